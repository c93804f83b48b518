#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/SceneName.h"
#include "core/manager/BaseManager.h"
#include "engine/async/Task.h"
#include "engine/core/Transform.h"
#include "foundation/events/Delegate.h"

namespace engine {
class GameObject;
}
namespace Dozered::Core::Config {
class TutorialInfo;
}
namespace Dozered::Core::Controller {
class TutorialsController;
}
namespace Dozered::Common::Enum {
enum class BoosterType : int32_t;
}
namespace Dozered::Events {
struct TutorialsStateChanged;
struct UpdateProgress;
}  // namespace Dozered::Events
namespace Dozered::Tutorial {
namespace Handler {
class BaseTutorialHandler;
class TutorialHandlersBox;
}  // namespace Handler
namespace View {
class TutorialView;
}
}  // namespace Dozered::Tutorial

namespace Dozered::Manager {

// What the tutorials ask of the layers above them: translations, the current
// scene, booster grants and which handler is the upgrade-shop tutorial. The
// game installs them once; without them texts read "---", no scene loads
// settings again on progress and no booster is granted.
struct TutorialsManagerPorts {
    std::function<std::string(const std::string& id)> Translate;
    std::function<::Dozered::Core::Common::SceneName()> CurrentScene;
    std::function<void(::Dozered::Common::Enum::BoosterType type, int32_t amount, const std::string& source)> AddBoosters;
    std::function<bool(const Tutorial::Handler::BaseTutorialHandler&)> IsUpgradeShopTutorial;
    // The object of the window manager's current window, or none.
    std::function<engine::GameObject*()> CurrentWindowObject;

    static void Install(TutorialsManagerPorts ports);
    static const TutorialsManagerPorts& Current();

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("Translate", Translate);
        visit("CurrentScene", CurrentScene);
        visit("AddBoosters", AddBoosters);
        visit("IsUpgradeShopTutorial", IsUpgradeShopTutorial);
        visit("CurrentWindowObject", CurrentWindowObject);
    }
};

// The scene side of the tutorials ("TutorialsManager", scene scope), for one
// restaurant: the handlers of the scene, which of them are initialised, the
// steps shown on the overlay, completions recorded and forgotten after a lost
// level, and whether a tutorial runs (the back key, the popup queue, the
// kitchen's focus handling and the internet check hold back while it does).
class TutorialsManager : public Core::Manager::BaseManager<TutorialsManager> {
public:
    static constexpr std::string_view CommonRestaurant = "Common";
    static constexpr std::string_view GoodMorningRestaurant = "GoodMorning";
    static constexpr std::string_view BuffetCarRestaurant = "BuffetCar";
    static constexpr std::string_view HealthyDayRestaurant = "HealthyDay";
    static constexpr std::string_view BellissimoRestaurant = "Bellissimo";
    static constexpr std::string_view BurgerPicnicPartyRestaurant = "BurgerPicnicParty";
    static constexpr std::string_view BeijingRestaurant = "Beijing";
    static constexpr std::string_view PancakesRestaurant = "Pancakes";
    static constexpr std::string_view SushiRestaurant = "Sushi";
    static constexpr std::string_view ShawarmaRestaurant = "Shawarma";
    static constexpr std::string_view KebabHouseRestaurant = "KebabHouse";
    static constexpr std::string_view BagelsRestaurant = "Bagels";
    static constexpr std::string_view UpgradeShop = "UpgradeShop";
    static constexpr std::string_view LocaleIdFormat = "Tutorials.{0}.{1}.Step_{2}";

    explicit TutorialsManager(std::string restaurantName);
    ~TutorialsManager() override;

    void Init();
    void DeInit() override;

    bool TryStartTutorial(Tutorial::Handler::BaseTutorialHandler* handler,
                          const std::vector<const engine::Transform*>& targets);
    void CompleteTutorial(Tutorial::Handler::BaseTutorialHandler* handler);
    void CompleteTutorial(const std::string& tutorialName, const std::string& restaurant);
    void HideCurrentTutorial();
    void ShowCurrentTutorial();
    void AllowSkipTutorial();
    static std::string GetTextForBubble(const Tutorial::Handler::BaseTutorialHandler& handler, int stepIndex);
    void AddBoostersOnFinish(::Dozered::Common::Enum::BoosterType boosterType);

    Tutorial::Handler::BaseTutorialHandler* ActiveTutorialHandler() const;
    bool IsActiveTutorial() const;
    bool IsShownTutorial(const Tutorial::Handler::BaseTutorialHandler& handler) const;
    bool IsShownTutorial(const std::string& tutorialName, const std::string& restaurantName) const;
    bool IsShownTutorial(const Core::Config::TutorialInfo& tutorialInfo) const;
    bool IsShownCommonTutorial(const std::string& tutorialName) const;
    bool IsShownRequirementTutorials(const Core::Config::TutorialInfo& tutorialInfo) const;
    bool IsShownAnyProhibitedTutorial(const Core::Config::TutorialInfo& tutorialInfo) const;
    bool CanStartTutorialRightAfterMetaStart() const;
    void ResetCurrentLevelTutorialsOnLevelLose();
    // Destroys every overlay of the loaded scenes but the one kept across scenes.
    void KillOtherViews();

    Tutorial::View::TutorialView* TutorialView() const;
    Core::Controller::TutorialsController* TutorialsController() const;
    Tutorial::Handler::TutorialHandlersBox* HandlersBox() const { return _tutorialHandlersBox.get(); }
    const std::string& Restaurant() const { return _restaurantName; }

    void InitTutorials();
    // The controller's loading, then the tutorials whose level range was just reached.
    static engine::Task<> LoadTutorials(::Dozered::Core::Common::SceneName sceneName);

private:
    // De-initialises the waiting tutorials that the completed one prohibits.
    void DropTutorialsProhibitedBy(const Tutorial::Handler::BaseTutorialHandler& completed);
    void OnTutorialsStateChanged(const Events::TutorialsStateChanged& e);
    void OnUpdateProgress(const Events::UpdateProgress& e);

    std::string _restaurantName;
    std::unique_ptr<Tutorial::Handler::TutorialHandlersBox> _tutorialHandlersBox;
    QF::Events::Action<Events::TutorialsStateChanged> _onTutorialsStateChanged;
    QF::Events::Action<Events::UpdateProgress> _onUpdateProgress;
    bool _subscribed = false;
};

}  // namespace Dozered::Manager
