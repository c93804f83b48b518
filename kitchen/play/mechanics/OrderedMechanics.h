#pragma once

#include <optional>
#include <vector>

#include "kitchen/play/mechanics/KitchenMechanic.h"

namespace Dozered::Kitchen::Mechanics {

// A conveyor that cooks one food at a time by itself: raw food is laid, each
// ready food moves to the first free ready place, and the next raw food follows
// after a delay while there is room.
class ConveyorDozeredMechanic : public KitchenMechanic {
public:
    Models::FoodModel RawFoodName;
    engine::Handle<BaseDozeredPlace> DozeredPlace;
    engine::Handle<PlaceGroup> ReadyPlaces;
    float DozeredDelayMultiplier = 0;

    void Init(KitchenStarterBase& starter) override;
    void PostInit(KitchenStarterBase& starter) override;

    static bool IsKitchenKnightEnabled();
    float DozeredDelay() const;
    void FillDozeredPlace();
    void OnDozeredPlaceStateChanged(const FoodPlaceState& state);
    void OnReadyPlacesTap();
    bool IsDozeredDelayed() const { return _isDozeredDelayed; }

protected:
    // On the engine's frame time: the delay runs on while the game is paused.
    void Update() override;

private:
    float _startDozeredTimer = 0;
    bool _isDozeredDelayed = false;
};

// A base on raw places takes addings; a tap sends the assembled raw dish into a
// free oven while more open orders want it than the ovens hold.
class AddThenFryMechanic : public KitchenMechanic {
public:
    engine::Handle<PlaceGroup> RawPlaces;
    engine::Handle<DozeredPlaceGroup> DozeredPlaces;
    bool AutoFillRawPlaces = false;
    Models::FoodModel BaseRawFoodName;
    engine::Handle<FoodProvider> BaseRawFoodProvider;
    Models::UpgradeModel BaseRawFoodUpgrade;
    Models::UpgradeModel BaseRawFoodPlateUpgrade;
    bool FillAllRawPlaces = false;
    std::vector<Models::FoodModel> RequiredRawFoods;
    std::vector<FoodProviderDescription> Addings;

    void Init(KitchenStarterBase& starter) override;

    int RawPlacesCapacity();
    void OnBaseRawFoodProviderTap(FoodProvider* provider);
    void OnAddingTap(FoodProvider* provider);
    void OnRawPlaceTap(FoodPlace* place);
    bool CanStartDozered(const std::vector<Models::FoodModel>& foods) const;
    // Same length, and every food of the first is in the second (repetitions not counted).
    static bool AreSequenceEqualNotOrderly(const std::vector<Models::FoodModel>& first, const std::vector<Models::FoodModel>& second);
    void OnDozeredPlacesGroupTap();
    void OnDozeredPlaceTap(FoodPlace* place);

private:
    std::optional<int> _rawPlacesCapacity;
};

// Food sources whose food needs no cooking: a tap puts it onto a plate.
class MultiInstantFoodServeMechanic : public KitchenMechanic {
public:
    struct DozeredVariant {
        Models::FoodModel RawFood;
        Models::UpgradeModel BaseDozeredFoodUpgrade;
        engine::Handle<::Dozered::Kitchen::FoodProvider> FoodProvider;
    };

    std::vector<DozeredVariant> DozeredVariants;
    engine::Handle<PlaceGroup> ReadyPlaces;
    Models::FoodModel PlateFoodName;

    void Init(KitchenStarterBase& starter) override;
    void OnVariantPlaceTap(::Dozered::Kitchen::FoodProvider* provider);
};

}  // namespace Dozered::Kitchen::Mechanics
