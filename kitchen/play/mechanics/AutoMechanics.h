#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Sequence.h"
#include "kitchen/play/input/TapListener.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"

namespace Dozered::Kitchen::Mechanics {

// One dozered place that cooks a batch and spreads it over the ready places,
// by itself when AutoPlace is set and on a tap otherwise.
class AutoDozeredMechanic : public KitchenMechanic {
public:
    Models::FoodModel RawFoodName;
    engine::Handle<BaseDozeredPlace> DozeredPlace;
    engine::Handle<PlaceGroup> ReadyPlaces;
    engine::Handle<FoodProvider> DozeredFoodProvider;
    Models::UpgradeModel BaseDozeredFoodUpgrade;
    bool AutoPlace = true;
    bool StartDozeredIfFilled = true;
    bool OnTapFreePlaceIfNoReadyPlaces = false;
    std::vector<FoodProviderDescription> Addings;
    Models::FoodModel PlateFoodName;
    bool OneTapAreaForPlacesWithAddings = false;

    void Init(KitchenStarterBase& starter) override;

    bool HasEmptyPlaces() const;
    void FillDozeredPlace();
    void OnCookPlaceTap(FoodPlace* place);
    void CombineOnReadyPlaces(const std::vector<Models::FoodModel>& foods, bool freeAnyways);
    void OnDozeredPlaceStateChanged(const FoodPlaceState& state);
    void OnRawFoodTap(FoodProvider* provider);
    void OnReadyPlaceTap(FoodPlace* place);
    void OnReadyPlacesTap();
    void OnAddingTap(FoodProvider* provider);

private:
    void PutOnDozeredPlace(const Models::FoodModel& food);
};

// A row of dozered places that refill themselves with raw food whenever one
// is served, emptied or thrown away.
class SeparatePlacesAutoCooker : public KitchenMechanic {
public:
    Models::FoodModel RawFoodName;
    engine::Handle<DozeredPlaceGroup> DozeredPlaces;
    bool ThrowFoodWithoutAddings = false;
    bool IsFillAlways = false;
    std::vector<FoodProviderDescription> Addings;

    void Init(KitchenStarterBase& starter) override;
    void PostInit(KitchenStarterBase& starter) override;

    void Refill();
    void OnDozeredPlaceTap();
    void AutoCookerFoodServeHandler(FoodPlace* place);
    void AutoCookerFoodTrashHandler(FoodPlace* place);
    void OnAddingTap(FoodProvider* provider);
};

// A cutting board: a tap starts a cut; after the cutting time the cut food
// joins the provider's stock, up to the stock limit.
class AutoCuttingMechanic : public KitchenMechanic {
public:
    QF::Events::EventBus<> OnCutInitialized;
    QF::Events::EventBus<> OnCutFinished;
    Models::FoodModel ReadyFoodName;
    Models::UpgradeModel FoodProviderUpgrade;
    engine::Handle<::Dozered::Kitchen::FoodProvider> FoodProvider;
    engine::Handle<PlaceGroup> ReadyPlaces;
    engine::Handle<::Dozered::Kitchen::TapListener> TapListener;
    std::vector<FoodProviderDescription> DishComponents;
    Models::FoodModel PlateFoodName;
    float CuttingTime = 0;

    ~AutoCuttingMechanic() override;
    void Init(KitchenStarterBase& starter) override;

    void OnTapReached();
    void FillFoodProvider();
    void FillFoodProviderCompletely();
    void OnDishComponentTap(::Dozered::Kitchen::FoodProvider* provider);
    bool IsCutPending() const;

protected:
    void OnDestroy() override;

private:
    void CancelPendingCut();

    std::optional<Core::Config::UpgradeLevelInfo> _cutLevelInfo;
    double _lastTapTime = 0;
    // The engine's clock starts with the program: a kitchen opened straight
    // from the command line would otherwise ignore its first cutting time of taps.
    bool _anyCutAccepted = false;
    struct PendingCut {
        int id;
        std::shared_ptr<engine::tween::Sequence> sequence;
    };
    std::vector<PendingCut> _pendingCuts;
    int _lastCutId = 0;
};

}  // namespace Dozered::Kitchen::Mechanics
