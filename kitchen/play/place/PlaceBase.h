#pragma once

#include "config/codecs/HoleScreenState.h"
#include "engine/core/Handle.h"
#include "kitchen/play/effects/KitchenKnightEffect.h"
#include "kitchen/play/effects/TrashFoodEffect.h"
#include "kitchen/play/place/IPlace.h"
#include "kitchen/play/place/PlaceCommonViewBase.h"

namespace Dozered::Common {
enum class LevelLimitType : int32_t;
}

namespace Dozered::Kitchen {

// A place with the global place events, the trash rules and the knight sparkle.
class PlaceBase : public Place::PlaceCommonViewBase, public Place::IPlace {
public:
    engine::Handle<Place::KitchenKnightEffect> OrlaneKnightEffect;
    engine::Handle<Place::TrashFoodEffect> TrashFoodEffect;

    void Init(KitchenStarterBase& starter) override;

    const Place::FoodsItem& Info() const override { return PlaceCommonBase::Info(); }
    std::vector<Models::FoodModel> FoodModels() const override { return _info.FoodModels(); }
    bool IsEmpty() const override { return PlaceCommonBase::IsEmpty(); }
    bool ContainsBurnt() const override { return PlaceInfo().ContainsBurnt(); }
    bool ContainsOnlyReady() const { return !ContainsBurnt() && !PlaceInfo().ContainsRaw(); }
    bool ContainsFood(const Models::FoodModel& food) const { return PlaceInfo().ContainsFood(food); }
    void FreePlace(bool callEvent) override { PlaceCommonBase::FreePlace(callEvent); }
    void ReceiveFoods(const std::vector<Models::FoodModel>& foods, bool isFlyingFood) override {
        PlaceCommonBase::ReceiveFoods(foods, isFlyingFood);
    }
    bool CanCombine(const std::vector<Models::FoodModel>& foods) const override { return PlaceCommonBase::CanCombine(foods); }
    using PlaceCommonBase::CanCombine;

    // Food that is all add-ons (or none) stays; a base with add-ons, or anything burnt, may go.
    bool AbleToThrowToTrash() const override;
    // Callers test AbleToThrowToTrash first.
    void ThrowToTrash() override;
    // The tutorial's highlight over the place: centred, at its world position.
    Common::HoleScreen::HoleScreenState GetHoleScreenState() {
        const engine::Vector3 position = GetTransform().Position();
        return {Common::HoleScreen::HoleAnchor::Center, {1, 1}, {position.x, position.y}};
    }
    // A place has nothing to fix when a level limit is reached.
    void FixLoseByLimit(Common::LevelLimitType) {}

protected:
    void OnFoodAdd(const std::vector<Models::FoodModel>& foods) override;
    void OnFreePlace(const std::vector<Models::FoodModel>& foodModels) override;

private:
    void TrashNow();
    bool _waitingForTrash = false;
};

}  // namespace Dozered::Kitchen

namespace Dozered::Kitchen::Place {
using Kitchen::PlaceBase;
}
