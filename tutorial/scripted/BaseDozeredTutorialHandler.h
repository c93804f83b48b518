#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/events/EventBus.h"
#include "kitchen/play/place/FoodProvider.h"
#include "tutorial/handler/BaseTutorialHandler.h"

namespace Dozered::Events {
struct SceneInitializedPost;
}
namespace Dozered::Kitchen {
class BaseDozeredPlace;
class FoodPlace;
namespace Mechanics {
class KitchenMechanic;
}
namespace PlaceFry {
class CallbackTimer;
}
namespace Visitor {
class VisitorOrderController;
}
}  // namespace Dozered::Kitchen

namespace Dozered::Tutorial::Handler::Implementation {

// A visitor a tutorial seated: the seat and the aliases of its order.
struct DozeredTutorialVisitorInfo {
    Kitchen::Visitor::VisitorOrderController* OrderController = nullptr;
    std::vector<std::string> Aliases;
};

// Food a tutorial put on a place, and whether the place is emptied when the tutorial ends.
struct TutorialSpawnFoodInfo {
    TutorialSpawnFoodInfo(Kitchen::FoodPlace* place, std::vector<std::string> foods)
        : Foods(std::move(foods)), FoodPlace(place), FreeAfterTutorialCompleted(true) {}
    TutorialSpawnFoodInfo(Kitchen::FoodPlace* place, std::vector<std::string> foods, bool freeAfterTutorialCompleted)
        : Foods(std::move(foods)), FoodPlace(place), FreeAfterTutorialCompleted(freeAfterTutorialCompleted) {}
    std::vector<std::string> Foods;
    Kitchen::FoodPlace* FoodPlace = nullptr;
    bool FreeAfterTutorialCompleted = true;
};

// The base of the tutorials that run inside a kitchen level: it stages the
// tutorial once the kitchen scene has finished initialising, and offers the
// tools to stage a small situation (seats, visitors with fixed orders, food on
// places, dozered timers held, the level's clock stopped) and undo it again.
class BaseDozeredTutorialHandler : public BaseTutorialHandler {
public:
    BaseDozeredTutorialHandler();
    ~BaseDozeredTutorialHandler() override;

    // The visitors CreateCustomers seated; none until then.
    const std::vector<DozeredTutorialVisitorInfo>* SpawnedVisitors() const { return _spawnedVisitors.get(); }

    // The seats, left to right; seats less than one unit apart keep their order.
    static std::vector<Kitchen::Visitor::VisitorOrderController*> FindVisitorOrderControllers();
    template <class T>
    static T* FindComponent() {
        return FindObject<T>();
    }
    // The first unlocked machine of type T with that name (any name when empty).
    template <class T>
    static T* FindUnlockedMechanic(const std::string& machineName) {
        for (T* machine : FindObjects<T>())
            if (IsUnlockedMachineNamed(machine, machineName)) return machine;
        return nullptr;
    }
    static Kitchen::FoodProvider* FindUnlockedFoodProvider(const std::vector<Kitchen::FoodProviderDescription>& descriptions,
                                                          const std::string& foodName);
    static bool IsFoodProviderUnlocked(const Kitchen::FoodProvider* provider);

    // Visitors: the present ones leave, then the tutorial's own are seated.
    engine::Promise<> CreateCustomers(const std::vector<std::string>& orders);
    engine::Promise<> CreateCustomers(const std::vector<std::vector<std::string>>& orders);
    engine::Promise<> SpawnVisitors(const std::vector<DozeredTutorialVisitorInfo>& visitors);
    engine::Promise<> FinishVisitors();
    bool SpawnSpecialVisitor(Kitchen::Visitor::VisitorOrderController* orderController, const std::vector<std::string>& aliases);
    Kitchen::Visitor::VisitorOrderController* GetCustomerWithOrder(const std::string& order) const;
    // Holds every seated visitor's patience at that share left.
    void SetVisitorsTimer(float leftTimeNormalized);

    void PauseUpdateLevelHandler();
    void PauseVisitorsTimers();
    void ResumeVisitorsTimers();
    void PauseLevel();
    // Does nothing once the level has ended.
    void ContinueLevel();

    void PauseAllDozeredTimers();
    void PauseDozeredTimers(const std::vector<Kitchen::BaseDozeredPlace*>& dozeredPlaces);
    void ResumeDozeredTimers();
    // Whether this handler holds the place's current timer.
    bool HoldsDozeredTimer(const Kitchen::BaseDozeredPlace* place) const;

    bool TrySpawnFood(const std::string& foodName, Kitchen::FoodPlace* foodPlace);
    bool TrySpawnFoods(const std::vector<TutorialSpawnFoodInfo>& foodInfos);
    void FreeFoodPlaces(bool isTutorialCompleted);
    // The recorded food infos (a place the game freed is forgotten).
    size_t SpawnedFoodCount() const { return _spawnedFoodInfos.size(); }

protected:
    void Init() override;
    void DeInit() override;
    // Stages the tutorial and starts step 0 when it can.
    virtual void InitTutorial() = 0;
    // Undoes what InitTutorial and the steps did.
    virtual void DeInitTutorial() = 0;

    // A continuation that runs only while this handler is still in the set-up
    // it was made in: neither destroyed nor de-initialised since.
    std::function<void()> WhileStaged(std::function<void()> step);

    // A subscription to a bus of a scene object under a key, dropped with
    // Unlisten(key) or at de-initialisation, and never touched after the
    // object is gone. A key already listened to is not subscribed again.
    template <typename... T>
    void Listen(const std::string& key, engine::Component* owner, QF::Events::EventBus<T...>& bus,
                std::type_identity_t<std::function<void(const T&...)>> callback) {
        if (!owner || IsListening(key)) return;
        QF::Events::Action<T...> action(std::move(callback));
        bus.Subscribe(this, action);
        engine::Handle<engine::Component> alive = owner->HandleAs<engine::Component>();
        auto* target = &bus;
        _listening.push_back({key, [alive, target, action] {
                                  if (alive) target->Unsubscribe(action);
                              }});
    }
    template <class T>
    static engine::Handle<T> HandleOf(T* component) {
        return component ? component->template HandleAs<T>() : engine::Handle<T>();
    }
    static const engine::Transform* TransformOf(const engine::Component* component) {
        return component ? &component->GetTransform() : nullptr;
    }
    bool IsListening(const std::string& key) const;
    void Unlisten(const std::string& key);
    void UnlistenAll();

private:
    static bool IsUnlockedMachineNamed(const Kitchen::Mechanics::KitchenMechanic* machine, const std::string& name);
    void OnSceneInitializedPost(const Events::SceneInitializedPost& e);
    void OnSpawnedPlaceFreed(Kitchen::FoodPlace* place);

    std::unique_ptr<std::vector<DozeredTutorialVisitorInfo>> _spawnedVisitors;
    // A held timer with its place: the place may replace or drop its timer meanwhile.
    struct PausedTimer {
        engine::Handle<Kitchen::BaseDozeredPlace> place;
        Kitchen::PlaceFry::CallbackTimer* timer = nullptr;
    };
    std::vector<PausedTimer> _pausedDozeredTimers;
    struct SpawnedFood {
        TutorialSpawnFoodInfo info;
        engine::Handle<Kitchen::FoodPlace> place;
    };
    std::vector<SpawnedFood> _spawnedFoodInfos;
    struct Listening {
        std::string key;
        std::function<void()> unsubscribe;
    };
    std::vector<Listening> _listening;
    bool _subscribedToScene = false;
    // Bumped at every de-initialisation: a continuation made before it is stale.
    std::shared_ptr<int> _generation = std::make_shared<int>(0);
};

}  // namespace Dozered::Tutorial::Handler::Implementation
