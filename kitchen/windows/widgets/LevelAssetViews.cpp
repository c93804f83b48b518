/*
 * Ties the icon's bounce to the coin delivery event. Setting a sprite runs the base setup and then
 * Init, which stores the resting scale and subscribes; each delivery then reaches PlayBounceAnim,
 * which fills a fresh sequence. OnDestroy drops both the subscription and the sequence, and Clone
 * returns a copy that has neither.
 */
#include "kitchen/windows/widgets/LevelAssetViews.h"

#include "core/state/GameState.h"
#include "engine/tween/Tweens.h"
#include "kitchen/level/manager/LevelManagers.h"

namespace Dozered::Kitchen::Windows {

using QF::Events::EventManager;
using Utils::TweenHelper;

void LevelTargetAnimatedView::SetupSprite(std::shared_ptr<const engine::Sprite> sprite, bool setNative) {
    LevelTargetViewBase::SetupSprite(std::move(sprite), setNative);
    Init();
}

void LevelTargetAnimatedView::Init() {
    // A zero scale stands for "not captured yet". Later sprite changes keep the captured value, so
    // a change in mid-bounce does not store an enlarged scale as the resting one.
    if (_defaultScale == engine::Vector3{0, 0, 0}) _defaultScale = GetTransform().LocalScale();
    const auto level = Core::State::GameState::TryGetManager<Manager::KitchenLevelManager>(false);
    const auto target = level ? level->TargetInfo() : nullptr;
    if (!target || target->Type == Common::LevelTarget::Unknown) return;
    // Set up again with each sprite: one subscription at a time.
    EventManager::Unsubscribe<Events::CoinDeliveryFinished>(_onCoinDelivered);
    // The action captures a raw this, so it must not outlive the view; OnDestroy unsubscribes it.
    _onCoinDelivered = QF::Events::Action<Events::CoinDeliveryFinished>(
        [this](const Events::CoinDeliveryFinished&) { PlayBounceAnim(); });
    EventManager::Subscribe<Events::CoinDeliveryFinished>(this, _onCoinDelivered);
}

void LevelTargetAnimatedView::PlayBounceAnim() {
    _sequence = TweenHelper::ReplaceSequence(this, _sequence, false, false);
    engine::Transform& transform = GetTransform();
    const engine::Vector3 from = transform.LocalScale();
    const engine::Vector3 to = _defaultScale * BounceStrength;
    const engine::Handle<LevelTargetAnimatedView> self = HandleAs<LevelTargetAnimatedView>();
    auto bounce = engine::tween::To(
        [] { return 0.0f; },
        [self, from, to](float t) {
            LevelTargetAnimatedView* view = self.Get();
            if (!view) return;
            const float k = view->BounceCurve.Evaluate(t);
            // From a scale of 1 with the default curve and strength, t = 0.5 gives k = 1 and scale
            // 1.25, and t = 1 gives k = 0 and scale 1 again.
            view->GetTransform().SetLocalScale(from + (to - from) * k);
        },
        1.0f, BounceDuration);
    // Linear keeps t equal to the elapsed fraction, so BounceCurve alone shapes the motion.
    bounce->SetEase(engine::tween::Ease::Linear);
    _sequence->Append(bounce);
    _sequence->InsertCallback(0, [self] {
        LevelTargetAnimatedView* view = self.Get();
        if (view && view->SparkEffectAnimation) view->SparkEffectAnimation->PlayAnimation(view->SparkEffectAnimationName, false, 0);
    });
}

void LevelTargetAnimatedView::OnDestroy() {
    EventManager::Unsubscribe<Events::CoinDeliveryFinished>(_onCoinDelivered);
    _sequence = TweenHelper::ResetSequence(_sequence, false, false);
    LevelTargetViewBase::OnDestroy();
}

std::shared_ptr<engine::Component> LevelTargetAnimatedView::Clone() const {
    auto copy = std::make_shared<LevelTargetAnimatedView>(*this);
    // A copy follows the coins only once it is set up itself.
    copy->_onCoinDelivered = {};
    // The member-wise copy shares the sequence pointer; kept, it would let the copy's next bounce
    // replace the original's.
    copy->_sequence = nullptr;
    return copy;
}

}  // namespace Dozered::Kitchen::Windows
