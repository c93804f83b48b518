#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/model/UpgradesInfo.h"
#include "engine/core/Handle.h"
#include "foundation/events/EventBus.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/dozered/DozeredPlaceGroup.h"
#include "kitchen/play/place/FoodProvider.h"

namespace Dozered::Kitchen::Mechanics {

// Drives one machine: wires its food sources, dozered places and ready places
// together and decides what a tap on each does. The places cook by themselves.
class KitchenMechanic : public BaseKitchenComponent {
public:
    Models::MachineModel MachineName;

    int RunOrder() const override { return 200; }
    void PostInit(KitchenStarterBase&) override {}

    bool IsMachineUnlocked() const { return _isMachineUnlocked; }
    virtual int DozeredCapacity() const;
    virtual float MinimumDozeredTime() const;
    const std::optional<Core::Config::UpgradeLevelInfo>& UpgradeLevelInfo() const { return _upgradeLevelInfo; }

    static bool IsAutoPlacingRawFoodBoosterEnabled();
    static bool IsInstantDozeredEnabled();
    void DefaultFoodTrashHandler(FoodPlace* place);
    void DefaultFoodServeHandler(FoodPlace* place);
    // Authoring aid: the object is named after the machine without "Machine".
    void SetupName();

protected:
    // The shared set-up every concrete Init runs first: the machine's upgrade
    // level, and whether the machine is open (a closed one is switched off).
    void Init();
    // A subscription to a bus of `owner` that the mechanic drops when its object
    // goes, unless the owner went first.
    template <typename... T, typename F>
    void Listen(engine::Component* owner, QF::Events::EventBus<T...>& bus, F&& callback) {
        if (!owner) return;
        QF::Events::Action<T...> action(std::forward<F>(callback));
        bus.Subscribe(this, action);
        engine::Handle<engine::Component> alive = owner->HandleAs<engine::Component>();
        auto* target = &bus;
        _unsubscribe.push_back([alive, target, action] {
            if (alive) target->Unsubscribe(action);
        });
    }
    void OnDestroy() override;
    // Drops every subscription made through Listen.
    void StopListening();

    std::optional<Core::Config::UpgradeLevelInfo> _upgradeLevelInfo;

private:
    bool _isMachineUnlocked = false;
    std::vector<std::function<void()>> _unsubscribe;
};

// A plain frying machine: raw food from a provider onto its pans, ready food
// onto plates on the ready places, addings onto the plates, serving from them.
class DefaultFryingMechanic : public KitchenMechanic {
public:
    Models::FoodModel BaseDozeredFoodName;
    Models::FoodModel PlateFoodName;
    Models::UpgradeModel BaseDozeredFoodUpgrade;
    engine::Handle<FoodProvider> DozeredFoodProvider;
    engine::Handle<DozeredPlaceGroup> DozeredPlaces;
    engine::Handle<PlaceGroup> ReadyPlaces;
    std::vector<FoodProviderDescription> Addings;
    bool FillAllDozeredPlaces = false;
    bool DozeredTapFill = false;
    bool CombineSinglePlaceOnGroupTap = false;
    bool SortByTimeToBurnOnGroupTap = false;

    void Init(KitchenStarterBase& starter) override;

    void FillDozeredPlaces(int amount);
    void OnRawFoodTap(FoodProvider* provider);
    void OnCookPlaceTap(FoodPlace* place);
    void OnCookGroupPlaceTap();
    void OnAddingTap(FoodProvider* provider);

protected:
    virtual void TryCombineAndFreePlace(FoodPlace* place);
    bool TryFillOnPlaceTap(FoodPlace* place);
    void TryRefillWithBooster();
    static bool HasReadyFood(FoodPlace* place);

private:
    std::vector<BaseDozeredPlace*> _utilFryPlaces;
};

// A frying machine whose cooked food reaches the ready places as the first
// listed ready food that fits there.
class ReadyFoodReplacementMechanic : public DefaultFryingMechanic {
public:
    std::vector<Models::FoodModel> ReadyFoodNames;

protected:
    void TryCombineAndFreePlace(FoodPlace* place) override;
};

// Cooks an adding for another machine's provider; the adding burns like any food.
class AddingCanBurnMechanic : public KitchenMechanic {
public:
    Models::FoodModel RawFoodName;
    engine::Handle<BaseDozeredPlace> DozeredPlace;
    engine::Handle<::Dozered::Kitchen::FoodProvider> FoodProvider;
    int MaxCapacity = 3;

    void Init(KitchenStarterBase& starter) override;
    void FillDozeredPlace();
    void FillFoodProvider();
    void OnDozeredPlaceTap(FoodPlace* place);
};

}  // namespace Dozered::Kitchen::Mechanics
