/*
 * Turns combo step events into the flame's animation and, when a chain ends, into a flight of its
 * rewards. OnStep shows, bounces or hides the flame and passes the step to the block, while
 * OnTotals keeps the sums and starts the flight. Both work on _flameBehaviour: hiding builds the
 * sequence and the flight is appended to its end, so the rewards leave after the block has
 * collapsed. For that OnStep must handle an event before OnTotals; Init subscribes them in that
 * order.
 */
#include "kitchen/view/combo/ComboView.h"

#include "config/codecs/BoosterType.h"
#include "core/state/GameState.h"
#include "economy/manager/BoosterManager.h"
#include "engine/tween/Tweens.h"
#include "progress/common/GameStateAccess.h"

namespace Dozered::Kitchen::View {

using engine::tween::Ease;
using QF::Events::EventManager;
using Utils::TweenHelper;
using BoosterType = Common::Enum::BoosterType;

namespace {

std::shared_ptr<engine::tween::Tween> ScaleTo(engine::Transform& target, float scale, float duration, Ease ease) {
    auto tween = engine::tween::DOScale(target, scale, duration);
    tween->SetEase(ease);
    return tween;
}

}  // namespace

float ComboView::DecreaseTimeScale(float decreaseSeconds, float cooldownSeconds) {
    // Without this test a zero cooldown would give 2 - 0 = 2 for a positive length instead of no
    // speed at all.
    if (cooldownSeconds == 0) return 0;
    // Both formulas give 1 when the two lengths match. A 4 s burn with a 2 s cooldown runs at 2 -
    // 2/4 = 1.5, and a 2.5 s burn with a 5 s cooldown at 2.5/5 = 0.5.
    if (cooldownSeconds < decreaseSeconds) return 2 - cooldownSeconds / decreaseSeconds;
    return decreaseSeconds / cooldownSeconds;
}

engine::Transform* ComboView::Flame() const { return FlameAnimation ? &FlameAnimation->GetTransform() : nullptr; }

engine::Transform* ComboView::Block() const { return ComboBlockView ? &ComboBlockView->GetTransform() : nullptr; }

void ComboView::Init() {
    const auto boosters = Core::State::GameState::TryGetManager<Manager::BoosterManager>(false);
    _isOrlane = boosters && boosters->IsBoosterActive({BoosterType::OrlaneLevel});

    // Drops earlier handlers, so a second Init does not leave the old ones subscribed.
    Unsubscribe();
    _onLevelFinished = QF::Events::Action<Events::LevelFinished>::Bind(this, &ComboView::OnLevelFinished);
    _onStep = QF::Events::Action<Events::ComboStepChanged>::Bind(this, &ComboView::OnStep);
    _onTotals = QF::Events::Action<Events::ComboStepChanged>::Bind(this, &ComboView::OnTotals);
    _onPause = QF::Events::Action<Events::OnPauseChanged>::Bind(this, &ComboView::OnPause);
    EventManager::Subscribe<Events::LevelFinished>(this, _onLevelFinished);
    EventManager::Subscribe<Events::ComboStepChanged>(this, _onStep);
    EventManager::Subscribe<Events::ComboStepChanged>(this, _onTotals);
    EventManager::Subscribe<Events::OnPauseChanged>(this, _onPause);

    if (FlameAnimation) {
        FlameAnimation->SetupSkin(_isOrlane ? OrlaneFlameSkinName : NormalFlameSkinName);
        FlameAnimation->GetTransform().SetLocalScale({0, 0, 0});
    }
    auto* defs = Core::State::GameState::TryGet<Core::Controller::DefsController>();
    const auto combo = defs ? defs->ComboInfo() : nullptr;
    // Missing combo settings give a cooldown of 0, which DecreaseTimeScale turns into a speed of
    // 0.
    _comboCooldown = combo ? (_isOrlane ? combo->OrlaneCooldown : combo->Cooldown).Sec() : 0;
    _decreaseAnimationName = _isOrlane ? OrlaneFlameDecreaseAnimationName : NormalFlameDecreaseAnimationName;
    // Stays 0 when the skeleton data or the named animation is missing; the offset alone then
    // counts as the burn length.
    _decreaseDuration = 0;
    if (FlameAnimation)
        if (const auto data = FlameAnimation->SkeletalDataAsset())
            if (const auto* animation = data->FindAnimation(_decreaseAnimationName))
                _decreaseDuration = animation->duration;
    if (ComboSplashEffect)
        if (auto* renderer = ComboSplashEffect->Renderer())
            renderer->SetColor(_isOrlane ? OrlaneSplashColor : NormalSplashColor);

    if (ComboBlockView) ComboBlockView->Init();
}

void ComboView::OnStep(const Events::ComboStepChanged& e) {
    // Set even by a step 0 that lights no flame, and held until the chain or the level ends.
    if (e.Money > 0) _isFlightPending = true;
    if (e.Step >= 1 && !_isFlameShown) {
        ToggleFlame(true);
        _isFlameShown = true;
    } else {
        if (e.Step == -1 && _isFlameShown) {
            ToggleFlame(false);
            _isFlameShown = false;
        }
        // Step 0 leaves the flame as it is and -1 has done its work above; neither bounces the
        // flame nor reaches the block's text.
        if (e.Step < 1) return;
    }

    if (engine::Transform* flame = Flame()) {
        // A sequence of its own, so the bounce runs beside the animation callbacks below.
        _flameScale = TweenHelper::ReplaceSequence(this, _flameScale, true, false);
        _flameScale->Append(ScaleTo(*flame, FlameBoundInFirst, FlameBoundInFirstDuration, Ease::InOutCubic));
        _flameScale->Append(ScaleTo(*flame, FlameBoundOutFirst, FlameBoundOutFirstDuration, Ease::InOutCubic));
        _flameScale->Append(ScaleTo(*flame, FlameBoundInSecond, FlameBoundInSecondDuration, Ease::InOutCubic));
    }

    _flameBehaviour = TweenHelper::ReplaceSequence(this, _flameBehaviour, true, false);
    _flameBehaviour->InsertCallback(0, [this] {
        // Asked when the callback runs, not when it is queued: the block gets the new step only at
        // the end of OnStep, after this sequence is built.
        const bool mega = ComboBlockView && ComboBlockView->IsMegaComboActive();
        if (FlameContainer) {
            engine::Transform& container = FlameContainer->GetTransform();
            engine::Vector3 scale = container.LocalScale();
            scale.x = mega ? FlameMegaComboScale : FlameRegularComboScale;
            container.SetLocalScale(scale);
        }
        if (ComboSplashEffect) ComboSplashEffect->PlayFirstAnimation(false);
        if (mega && MegaComboSplashEffect) MegaComboSplashEffect->PlayFirstAnimation(false);
    });
    _flameBehaviour->AppendCallback([this] {
        if (FlameAnimation) FlameAnimation->PlayAnimation(FlameInAnimationName, false);
    });
    _flameBehaviour->AppendCallback([this] {
        if (!FlameAnimation) return;
        // A 2 s animation counts as 2.5 s here, so with a 5 s cooldown it runs at 0.5 and lasts 4
        // s, ending before the cooldown does.
        FlameAnimation->SetupTimeScale(DecreaseTimeScale(_decreaseDuration + DecreaseDurationOffset, _comboCooldown));
        FlameAnimation->PlayAnimation(_decreaseAnimationName, false);
    });

    if (ComboBlockView) ComboBlockView->SetupStepText(e.Step, true);
}

void ComboView::ToggleFlame(bool show) {
    _flameBehaviour = TweenHelper::ReplaceSequence(this, _flameBehaviour, true, false);
    engine::Transform* flame = Flame();
    if (flame)
        _flameBehaviour->Append(
            ScaleTo(*flame, show ? FlameAppearanceScaleIn : 0.0f, show ? FlameAppearanceDuration : 0.0f, Ease::InOutQuad));
    if (show) {
        if (flame) _flameBehaviour->Append(ScaleTo(*flame, 1.0f, FlameAppearanceDuration, Ease::OutQuad));
        return;
    }
    if (flame) _flameBehaviour->Append(ScaleTo(*flame, 0.0f, 0.0f, Ease::OutQuad));
    if (engine::Transform* block = Block()) {
        _flameBehaviour->Append(
            ScaleTo(*block, ComboBlockDisappearanceScaleIn, ComboBlockDisappearanceScaleInDuration, Ease::InOutCubic));
        // Only x shrinks, so the block closes to a vertical line at the height the pop gave it.
        // The lambdas keep a raw pointer, so the block's transform must outlive this sequence.
        auto collapse = engine::tween::To([block] { return block->LocalScale().x; },
                                          [block](float x) {
                                              engine::Vector3 scale = block->LocalScale();
                                              scale.x = x;
                                              block->SetLocalScale(scale);
                                          },
                                          0.0f, ComboBlockDisappearanceScaleOutDuration);
        collapse->SetEase(Ease::OutCubic);
        _flameBehaviour->Append(collapse);
    }
    _flameBehaviour->AppendCallback([this] {
        if (ComboDisappearanceGlow) ComboDisappearanceGlow->PlayAnimation(SplashAnimationName, false);
        if (ComboDisappearanceSparks) ComboDisappearanceSparks->PlayAnimation(SplashAnimationName, false);
    });
}

void ComboView::OnTotals(const Events::ComboStepChanged& e) {
    // A closing event without money must not wipe the sums the flight needs, so only positive
    // money totals update them.
    if (e.TotalMoney > 0) {
        _comboMoney = e.TotalMoney;
        _comboScore = e.TotalScore;
    }
    if (e.Step == -1 && _isFlightPending) {
        StartRewardFlight();
        _isFlightPending = false;
    }
}

void ComboView::StartRewardFlight() {
    const engine::Vector3 position =
        EventItemsAnimator ? EventItemsAnimator->GetTransform().Position() : GetTransform().Position();
    // A sequence that already ran out (the flame was never shown) takes nothing more.
    if (!_flameBehaviour || !_flameBehaviour->IsActive() || _flameBehaviour->IsComplete()) return;
    // Copied now, since a new chain may change the members before the callback runs.
    const int32_t coins = _comboMoney;
    const int32_t items = _comboScore;
    _flameBehaviour->AppendCallback([this, position, coins, items] {
        if (!FlyingItems) return;
        FlyingItems->FlyMoney(position, coins);
        FlyingItems->ShowEventItems(position, items);
    });
}

void ComboView::OnLevelFinished(const Events::LevelFinished&) {
    if (!_isFlightPending) return;
    // A level that ends in mid-chain closes it as step -1 would. Hiding the flame builds the live
    // sequence that StartRewardFlight appends to, so it has to come first.
    ToggleFlame(false);
    _isFlameShown = false;
    StartRewardFlight();
    _isFlightPending = false;
    // Later step events can then neither relight the flame nor start another flight.
    Unsubscribe();
}

void ComboView::OnPause(const Events::OnPauseChanged& e) {
    if (_flameBehaviour) {
        if (e.IsPaused)
            _flameBehaviour->Pause();
        else
            _flameBehaviour->Play();
    }
    // The skeletal animation is not part of the sequence and has to be paused on its own, or the
    // flame could go on burning down.
    if (FlameAnimation) FlameAnimation->SetupPause(e.IsPaused);
}

void ComboView::Unsubscribe() {
    EventManager::Unsubscribe(_onLevelFinished);
    EventManager::Unsubscribe(_onStep);
    EventManager::Unsubscribe(_onTotals);
    EventManager::Unsubscribe(_onPause);
}

void ComboView::OnDestroy() {
    Unsubscribe();
    // The callbacks hold this, so both sequences are dropped before the base class cleans up.
    _flameBehaviour = TweenHelper::ResetSequence(_flameBehaviour, true, false);
    _flameScale = TweenHelper::ResetSequence(_flameScale, true, false);
    BaseUI::OnDestroy();
}

}  // namespace Dozered::Kitchen::View
