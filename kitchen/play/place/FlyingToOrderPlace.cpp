/*
 * Carries a set of foods to an order, changing scale on the way. FlyToOrderPlace fills one
 * sequence with the move, a wait and a closing callback, and inserts the scaling alongside from
 * time 0. Init subscribes to pause events and OnDestroy ends that, while the pause handler stops
 * and resumes the same sequence.
 */
#include "kitchen/play/place/FlyingToOrderPlace.h"

#include "core/events/LevelEvents.h"
#include "engine/tween/Tweens.h"
#include "foundation/events/EventManager.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Kitchen::Place {

QF::Events::Action<Events::OnPauseChanged> FlyingToOrderPlace::PauseCallback() {
    return QF::Events::Bind(this, &FlyingToOrderPlace::OnPauseChanged);
}

void FlyingToOrderPlace::Init(KitchenStarterBase& starter) {
    _starter = &starter;
    PlaceCommonViewBase::Init(starter);
    if (!_subscribed) QF::Events::EventManager::Subscribe<Events::OnPauseChanged>(this, PauseCallback());
    _subscribed = true;
}

void FlyingToOrderPlace::OnDestroy() {
    if (_subscribed) QF::Events::EventManager::Unsubscribe<Events::OnPauseChanged>(PauseCallback());
    _subscribed = false;
    PlaceCommonViewBase::OnDestroy();
}

void FlyingToOrderPlace::OnPauseChanged(const Events::OnPauseChanged& e) {
    // A finished or inactive flight is left alone, so leaving pause does not start it again.
    if (!_sequence || !_sequence->IsActive() || _sequence->IsComplete()) return;
    if (e.IsPaused) _sequence->Pause();
    else _sequence->Play();
}

std::vector<engine::Vector3> FlyingToOrderPlace::ConstructPath(engine::Vector3 start, engine::Vector3 destination) {
    // Up steeply first, then bending towards the order.
    const engine::Vector3 rise{start.x + (destination.x - start.x) * 0.1f, start.y + (destination.y - start.y) * 0.5f, 0};
    // From (0, 0) to (10, 10) the middle point is (1, 5). The start is left out, since the tween
    // sets off from the current position.
    return {rise, destination};
}

void FlyingToOrderPlace::FlyToOrderPlace(const std::vector<Models::FoodModel>& foods, engine::Transform& destination,
                                         float initialScale, const ScaleCurve* customScaleEase) {
    ReceiveFoods(foods, true);
    engine::Transform& transform = GetTransform();
    const std::vector<engine::Vector3> path = ConstructPath(transform.Position(), destination.Position());
    transform.SetLocalScale({initialScale, initialScale, initialScale});
    _sequence = Utils::TweenHelper::ReplaceSequence(this, _sequence, true, false);

    auto move = engine::tween::DOPath(transform, path, MoveDuration, PathResolution);
    move->SetEase(engine::tween::Ease::InOutCubic);
    _sequence->Append(move);
    // 0.43 s of movement and 0.1 s of wait add up to FlyingDuration, 0.53 s, so the callback is
    // not due before the scaling has run its time.
    _sequence->AppendInterval(WaitAfterMove);
    // The callbacks run after this call has returned, so they hold a handle and check it in case
    // the carrier is gone by then.
    engine::Handle<FlyingToOrderPlace> self = HandleAs<FlyingToOrderPlace>();
    _sequence->AppendCallback([self] {
        if (!self) return;
        if (auto* item = self->PoolItem) item->ReturnToPool();
        self->FreePlace(false);
    });

    if (customScaleEase && *customScaleEase) {
        // The curve gives the scale itself, so initialScale plays no part here.
        transform.SetLocalScale({0, 0, 0});
        const ScaleCurve curve = *customScaleEase;
        engine::Transform* target = &transform;
        _sequence->Insert(0, engine::tween::To([] { return 0.0f; },
                                               [self, target, curve](float t) {
                                                   if (!self) return;
                                                   const float s = curve(t);
                                                   target->SetLocalScale({s, s, s});
                                               },
                                               1.0f, FlyingDuration));
    } else {
        // An initialScale of 1 goes to 0.9 in 0.2838 s and then to 0, done at 0.5257 s, just
        // before the callback.
        _sequence->Insert(0, engine::tween::DOScale(transform, initialScale * GrowShare, GrowDuration));
        _sequence->Insert(GrowDuration, engine::tween::DOScale(transform, 0.0f, ShrinkDuration));
    }
}

}  // namespace Dozered::Kitchen::Place
