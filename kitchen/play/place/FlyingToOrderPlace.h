#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "foundation/events/Delegate.h"
#include "kitchen/play/place/PlaceCommonViewBase.h"

namespace Dozered::Events {
struct OnPauseChanged;
}

namespace Dozered::Kitchen::Place {

// The pooled carrier that takes copies of served food along a curve to the
// order they completed, then goes back to its pool with them. It raises no
// place events and stands still while the game is paused.
class FlyingToOrderPlace : public PlaceCommonViewBase {
public:
    static constexpr float FlyingDuration = 0.53f;
    static constexpr float MoveDuration = 0.43f;
    static constexpr float WaitAfterMove = 0.1f;
    static constexpr float GrowDuration = 0.2838f;
    static constexpr float ShrinkDuration = 0.2419f;
    static constexpr float GrowShare = 0.9f;
    // The share of the sum of a place's scale axes the carrier starts at.
    static constexpr float StartScaleShare = 0.33f;
    static constexpr int PathResolution = 5;

    Pools::FlyingPlacePoolItem* PoolItem = nullptr;
    using ScaleCurve = std::function<float(float)>;

    void Init(KitchenStarterBase& starter) override;
    KitchenStarterBase* Starter() const { return _starter; }

    void FlyToOrderPlace(const std::vector<Models::FoodModel>& foods, engine::Transform& destination, float initialScale,
                         const ScaleCurve* customScaleEase);
    static std::vector<engine::Vector3> ConstructPath(engine::Vector3 start, engine::Vector3 destination);
    const std::shared_ptr<engine::tween::Sequence>& Sequence() const { return _sequence; }

protected:
    void OnFoodAdd(const std::vector<Models::FoodModel>&) override {}
    void OnFreePlace(const std::vector<Models::FoodModel>&) override {}
    void OnDestroy() override;

private:
    void OnPauseChanged(const Events::OnPauseChanged& e);
    QF::Events::Action<Events::OnPauseChanged> PauseCallback();

    std::shared_ptr<engine::tween::Sequence> _sequence;
    KitchenStarterBase* _starter = nullptr;
    bool _subscribed = false;
};

}  // namespace Dozered::Kitchen::Place
