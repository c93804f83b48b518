#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/starter/GameComponent.h"
#include "engine/core/GameObject.h"
#include "kitchen/play/place/PlaceGroup.h"
#include "kitchen/view/anim/DozeredAnimations.h"

namespace Dozered::Kitchen::View {

// A food picture that rides a conveyor belt.
class ConveyorFood : public ::Dozered::Utils::GameComponent {
public:
    engine::Handle<SkeletalAnimationWrapper> AnimationWrapper;

    void SetupSortingLayer(const std::string& layer, int order);
};

// A conveyor machine's delivery: each food placed on its ready places sends a
// picture from the belt's start towards its end, where the pictures queue up
// one gap apart; an emptied place takes the oldest away. The belt runs in the
// frames in which a picture moves, and everything stands still while the
// machine's place cooks. Under KitchenKnight pictures appear on their slots.
class ConveyorAnimation : public BaseKitchenComponent {
public:
    engine::Handle<SkeletalAnimationWrapper> ConveyorAnimationWrapper;
    DozeredPlaceHandle DozeredPlace;
    engine::Handle<PlaceGroup> ReadyPlaces;
    engine::Handle<engine::GameObject> StartPoint;
    engine::Handle<engine::GameObject> EndPoint;
    std::vector<engine::Handle<ConveyorFood>> FoodViews;
    std::string FoodLayer;
    int StartFoodOrder = 0;
    // Conveyor speed based on dozered time.
    float ConveyorSpeedFactor = 0.1f;
    float DistanceBetweenFoodOnEndPoint = 0.1f;
    float ConveyorAnimationSpeedFactor = 1;

    void Init(KitchenStarterBase& starter) override;

    const std::deque<engine::Handle<ConveyorFood>>& FoodsOnConveyor() const { return _foodsOnConveyors; }
    bool IsMoving() const { return _isMoving; }
    bool IsPauseByDozered() const { return _isPauseByDozered; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnFoodPlaced(FoodPlace* place);
    void OnPlaceEmptied(FoodPlace* place);
    void MoveFoods();
    void UpdateBeltAnimation();
    void UpdateOrders();
    engine::Vector3 Start() const;
    engine::Vector3 End() const;
    float DozeredTime() const;

    std::deque<engine::Handle<ConveyorFood>> _foodsOnConveyors;
    bool _isMoving = false;
    bool _isPauseByDozered = false;
    DozeredPlaceSubscriptions _dozered;
    engine::Handle<PlaceGroup> _subscribedGroup;
    QF::Events::Action<FoodPlace*> _onPlaced, _onEmptied;
};

}  // namespace Dozered::Kitchen::View
