/*
 * Shows a falling value from 1 to 0 as a bar split into hearts, and animates those hearts as they
 * appear, refill and go. InitializeHearts gives each heart its slice of the bar and fills
 * _activeHearts. After that SetSliderValue drives everything: it updates the bar and the warning
 * frame and passes the value to the active hearts, and a heart whose fill reaches 0 moves to
 * _deactivatedHearts and the new count is announced. The slider and each heart hold one _sequence
 * of their own, replaced whenever a new animation starts.
 */
#include "kitchen/play/bubble/OrderHearts.h"

#include "kitchen/play/bubble/OrderView.h"

#include <algorithm>

#include "kitchen/play/KitchenEvents.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"
#include "engine/tween/Tweens.h"
#include "foundation/events/EventManager.h"
#include "kitchen/level/flows/RunningEvents.h"

namespace Dozered::Kitchen::Visitor::Order {

namespace {
namespace tw = engine::tween;
constexpr float AppearTime = 0.3f;
constexpr float TastyStep = 0.1f;
constexpr float TastyRefill = 0.12f;
constexpr float TastyTail = 0.6f;

using GraphicWrapper = Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper;

// An effect switched on and its first animation played once from the start.
void PlayOnce(GraphicWrapper* effect) {
    if (!effect || !effect->Object()) return;
    effect->Object()->SetActive(true);
    effect->SetupPause(false);
    effect->PlayFirstAnimation(false);
}

// An effect switched off, rewound for its next play.
void SwitchOff(GraphicWrapper* effect) {
    if (!effect || !effect->Object()) return;
    effect->RewindToStartFrame();
    effect->Object()->SetActive(false);
}
}  // namespace

void OrderHeart::Init(float startValue, float endValue, OrderSlider* slider) {
    _minValue = startValue;
    _maxValue = endValue;
    _orderSlider = slider;
}

void OrderHeart::SetFill(float fill) {
    _fill = fill;
    if (auto* slider = HeartSlider.Get()) slider->SetValueWithoutNotify(fill);
}

// The transform that is scaled for the appearance and whose position the event item flies from. It
// falls back to the component's own transform, and is null only when there is no object either, so
// callers must check.
engine::Transform* OrderHeart::Heart() {
    if (HeartRectTransform) return &HeartRectTransform->GetTransform();
    return Object() ? &GetTransform() : nullptr;
}

engine::Transform* OrderHeart::HeartSprite() {
    if (HeartAnimation) return &HeartAnimation->GetTransform();
    return Heart();
}

// Maps the bar's value onto this heart's slice: with a slice from 0.5 to 1, a value of 0.75 gives
// a fill of 0.5, and anything at or below 0.5 gives 0. An empty slice is caught first to avoid
// dividing by zero. While the timer is paused the fill stays as it is, so the heart cannot run
// down.
void OrderHeart::UpdateHeartState(float value) {
    if (_isTimerPaused) return;
    if (_maxValue == _minValue) return SetFill(0);
    SetFill(std::clamp((value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f));
}

void OrderHeart::PlayBursts() {
    using Skeletal = Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper;
    for (engine::GameObject* effect : {HeartsDisappearanceAnimationGlow.Get(), HeartsDisappearanceAnimation.Get()}) {
        if (!effect) continue;
        effect->SetActive(true);
        if (effect == HeartsDisappearanceAnimationGlow.Get())
            if (auto* glow = effect->GetComponent<engine::anim::SkeletonGraphic>()) glow->SetColor(HeartsDisappearanceColor);
        if (auto* burst = effect->GetComponent<Skeletal>()) {
            burst->SetTimeScale(DisappearanceAnimationTimeScale);
            burst->PlayFirstAnimation(false);
        }
    }
}

void OrderHeart::HideBursts() {
    if (HeartsDisappearanceAnimationGlow) HeartsDisappearanceAnimationGlow->SetActive(false);
    if (HeartsDisappearanceAnimation) HeartsDisappearanceAnimation->SetActive(false);
}

// Brings the heart back to full, still and at normal size. The pause flag is cleared here because
// the sequence that would have cleared it at the end of the tasty-time refill is dropped.
void OrderHeart::Reset() {
    _sequence = Utils::TweenHelper::ResetSequence(_sequence, false);
    _isTimerPaused = false;
    SetFill(1);
    SwitchOff(TastyTimeAnimation.Get());
    HideBursts();
    if (auto* heart = Heart()) heart->SetLocalScale({1, 1, 1});
    if (HeartAnimation) HeartAnimation->ResetSpriteHeart();
}

void OrderHeart::AnimateAppearance(float delay) {
    engine::Transform* heart = Heart();
    if (!heart) return;
    heart->SetLocalScale({0, 0, 0});
    _sequence = Utils::TweenHelper::ReplaceSequence(this, _sequence, false);
    auto scale = tw::DOScale(*heart, 1.0f, AppearTime);
    scale->SetEase(tw::Ease::InOutQuad);
    _sequence->AppendInterval(delay).Append(scale);
}

// Returns the planned length in seconds, 0 when there is nothing to scale. An active heart during
// the cascade event first swells, bursts and sends off its event item, which adds two
// ScaleDuration steps; other hearts just shrink.
float OrderHeart::AnimateDisappearance() {
    engine::Transform* heart = HeartSprite();
    if (!heart) return 0;
    _sequence = Utils::TweenHelper::ReplaceSequence(this, _sequence, false);
    float swell = 0;
    if (IsHeartActive() && OrderSlider::IsEventActive()) {
        auto up = tw::DOScale(*heart, ScaleFactor, ScaleDuration);
        up->SetEase(tw::Ease::InOutSine);
        _sequence->Append(up);
        _sequence->AppendCallback([this] { PlayBursts(); });
        _sequence->AppendInterval(ScaleDuration);
        _sequence->AppendCallback([this] {
            if (auto* at = Heart(); at && _orderSlider) _orderSlider->AnimateEventItem(at->Position());
        });
        swell = 2 * ScaleDuration;
    }
    _sequence->Append(tw::DOScale(*heart, 0.0f, DisappearanceTime)).AppendInterval(DelayBetweenHearts);
    _sequence->AppendCallback([this] { HideBursts(); });
    return swell + DisappearanceTime + DelayBetweenHearts;
}

// The pause starts at once, before the delay, so the falling value cannot drain the heart while it
// waits for its turn. It ends in the same callback that fills the heart.
void OrderHeart::AnimateTastyTime(float delay) {
    _isTimerPaused = true;
    _sequence = Utils::TweenHelper::ReplaceSequence(this, _sequence, false);
    engine::Handle<GraphicWrapper> effect = TastyTimeAnimation;
    _sequence->AppendInterval(delay);
    _sequence->AppendCallback([effect] { PlayOnce(effect.Get()); });
    _sequence->AppendInterval(TastyRefill);
    _sequence->AppendCallback([this] {
        SetFill(1);
        _isTimerPaused = false;
    });
}

void OrderHeart::OnDestroy() { _sequence = Utils::TweenHelper::ResetSequence(_sequence, false); }

void OrderSlider::Init(OrderView* orderView) {
    _orderView = orderView;
    SetSliderValue(1);
    if (Frame && Frame->Object()) Frame->Object()->SetActive(false);
    if (auto* items = EventItemsAnimator.Get()) items->Init();
}

bool OrderSlider::IsEventActive() { return ::Dozered::Manager::RunningEvents::IsCascadeEventActive(); }

void OrderSlider::AnimateEventItem(engine::Vector3 position) {
    if (auto* items = EventItemsAnimator.Get(); items && IsEventActive()) items->ShowEventItems(position, 1);
}

bool OrderSlider::FrameShown() const { return Frame && Frame->Object() && Frame->Object()->ActiveSelf(); }

// The frame's animation is restarted only when the value crosses below WarningBelow. Restarting it
// on each update would hold it at its start.
void OrderSlider::SetSliderValue(float value) {
    _value = value;
    if (auto* slider = Slider()) slider->SetValueWithoutNotify(value);
    if (Frame && Frame->Object()) {
        const bool warn = value < WarningBelow;
        const bool was = Frame->Object()->ActiveSelf();
        Frame->Object()->SetActive(warn);
        if (warn && !was) Frame->RestartAnimLoop();
    }
    UpdateHearts();
}

void OrderSlider::FireCount() {
    QF::Events::EventManager::Fire(Events::OrderHeartCountChanged{_orderView, LeftHeartsCount()});
    if (_orderView && _orderView->OnHeartCountChanged) _orderView->OnHeartCountChanged(LeftHeartsCount());
}

void OrderSlider::UpdateHearts() {
    // The index moves on only when a heart stays, because erasing shifts the next one into the
    // same place. One large drop can empty several hearts, and the count is then fired once for
    // each.
    for (size_t i = 0; i < _activeHearts.size();) {
        OrderHeart* heart = _activeHearts[i];
        heart->UpdateHeartState(_value);
        if (heart->Fill() > 0) {
            ++i;
            continue;
        }
        _activeHearts.erase(_activeHearts.begin() + static_cast<std::ptrdiff_t>(i));
        _deactivatedHearts.push_back(heart);
        FireCount();
    }
}

void OrderSlider::InitializeHearts(int count) {
    _activeHearts.clear();
    _deactivatedHearts.clear();
    const int n = std::max(count, 0);
    for (size_t i = 0; i < Hearts.size(); ++i) {
        OrderHeart* heart = Hearts[i].Get();
        if (!heart) continue;
        heart->Reset();
        const int index = static_cast<int>(i);
        if (heart->Object()) heart->Object()->SetActive(index < n);
        if (index >= n) continue;
        // The bar is cut into n equal slices from the top down. With 3 hearts, index 0 covers 2/3
        // to 1, index 1 covers 1/3 to 2/3 and index 2 covers 0 to 1/3, so index 0 empties first. A
        // count of 0 never gets here, so n is not 0 in the division.
        heart->Init(1.0f - static_cast<float>(index + 1) / static_cast<float>(n),
                    1.0f - static_cast<float>(index) / static_cast<float>(n), this);
        _activeHearts.push_back(heart);
    }
    FireCount();
}

void OrderSlider::AnimateHeartsAppearance() {
    const size_t n = _activeHearts.size();
    for (size_t i = 0; i < n; ++i) {
        _activeHearts[i]->Reset();
        // The last heart shows up first.
        _activeHearts[i]->AnimateAppearance(DelayBetweenHeartsAppear * static_cast<float>(n - i));
    }
}

void OrderSlider::HideTastyTimeBar() { SwitchOff(TastyTimeBarAnimation.Get()); }

void OrderSlider::AnimateTastyTime(int count) {
    PlayOnce(TastyTimeBarAnimation.Get());
    _sequence = Utils::TweenHelper::ReplaceSequence(this, _sequence, false);
    for (int i = 0; i < count && i < static_cast<int>(Hearts.size()); ++i)
        if (OrderHeart* heart = Hearts[static_cast<size_t>(i)].Get())
            heart->AnimateTastyTime(static_cast<float>(count - i) * TastyStep);
    // The restore has to wait until the refills are done, as InitializeHearts resets every heart
    // and switches its effect off. With 3 hearts the longest refill ends at 0.3 + 0.12 = 0.42
    // seconds, and the restore comes at 0.1 * 6 + 0.6 = 1.2.
    const float restoreAt =
        count < 1 ? TastyTail : TastyStep * static_cast<float>(count * (count + 1)) / 2.0f + TastyTail;
    _sequence->InsertCallback(restoreAt, [this, count] { InitializeHearts(count); });
}

// Walks the list backwards and moves `at` on for the caller, so a second list carries on where the
// first one stopped. With one lost heart and two held ones, the starts fall at 0, 1 and 2 times
// DelayBetweenHeartsHide.
void OrderSlider::ProcessToHideHearts(const std::vector<OrderHeart*>& hearts, float& at) {
    for (auto it = hearts.rbegin(); it != hearts.rend(); ++it) {
        OrderHeart* heart = *it;
        _sequence->InsertCallback(at, [heart] { heart->AnimateDisappearance(); });
        at += DelayBetweenHeartsHide;
    }
}

void OrderSlider::AnimateHeartHide(bool isFree) {
    if (!isFree) return;
    _sequence = Utils::TweenHelper::ReplaceSequence(this, _sequence, false);
    float at = 0;
    // The lost hearts, last lost first; then the held ones from the bottom of the bar up.
    ProcessToHideHearts(_deactivatedHearts, at);
    ProcessToHideHearts(_activeHearts, at);
    _sequence->AppendInterval(0);
}

void OrderSlider::HideAnimations() {
    HideTastyTimeBar();
    for (OrderHeart* heart : _activeHearts) heart->Reset();
}

// The callbacks in the sequence capture this slider, so the sequence is dropped along with it.
void OrderSlider::OnDestroy() { _sequence = Utils::TweenHelper::ResetSequence(_sequence, false); }

}  // namespace Dozered::Kitchen::Visitor::Order
