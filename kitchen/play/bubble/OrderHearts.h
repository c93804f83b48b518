#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "kitchen/play/flying/FlyingItemsManager.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"
#include "util/tween/ObjectScaleAnimation.h"
#include "util/tween/TweenHelper.h"
#include "util/wrappers/AnimatedWrappers.h"
#include "util/wrappers/ImageWrapper.h"

namespace Dozered::Kitchen::Visitor::Order {

class OrderSlider;
class OrderView;

// One heart of the patience bar: it covers a range of the bar and empties as
// the bar runs through that range.
class OrderHeart : public engine::Component {
public:
    engine::Handle<engine::GameObject> HeartRectTransform;
    // The heart's picture: it swells and shrinks away when the heart goes,
    // and is brought back at rest by Reset. Without it the heart itself does.
    engine::Handle<Utils::ObjectScaleAnimation> HeartAnimation;
    // Shows the fill, when set (its value is the fill 0..1).
    engine::Handle<engine::ui::Slider> HeartSlider;
    // The restore effect, played once as the heart comes back; off at rest.
    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper> TastyTimeAnimation;
    // The bursts a held heart goes in while the cascade event runs: its glow,
    // tinted HeartsDisappearanceColor, and its burst, each switched on while
    // it plays (when set) and off once the heart has gone.
    engine::Handle<engine::GameObject> HeartsDisappearanceAnimationGlow;
    engine::Handle<engine::GameObject> HeartsDisappearanceAnimation;
    engine::Color HeartsDisappearanceColor{1.0f, 0.82f, 0.25f, 1};
    float ScaleDuration = 0.16f;
    float DelayBetweenHearts = 0.03f;
    float DisappearanceTime = 0.2f;
    float ScaleFactor = 2;
    float DisappearanceAnimationTimeScale = 0.5f;

    void Init(float startValue, float endValue, OrderSlider* slider);
    void UpdateHeartState(float value);
    void Reset();
    void AnimateAppearance(float delay);
    // Shrinks the heart away; while the cascade event runs a heart still
    // held first swells and sends out one event item. The returned time is
    // how long that takes.
    float AnimateDisappearance();
    void AnimateTastyTime(float delay);
    bool IsHeartActive() const { return _fill > 0; }
    float Fill() const { return _fill; }
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    bool IsTimerPaused() const { return _isTimerPaused; }

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<OrderHeart>(); }

protected:
    void OnDestroy() override;

private:
    void SetFill(float fill);
    void PlayBursts();
    void HideBursts();
    engine::Transform* Heart();
    engine::Transform* HeartSprite();

    float _maxValue = 1;
    float _minValue = 0;
    float _fill = 1;
    bool _isTimerPaused = false;
    OrderSlider* _orderSlider = nullptr;
    Utils::TweenHelper::SequencePtr _sequence;
};

// The bubble's patience bar (value: the patience share 0..1) with its hearts
// and the warning frame that pulses below a quarter.
class OrderSlider : public Utils::ComponentWrappers::SliderWrapper {
public:
    static constexpr float WarningBelow = 0.25f;

    engine::Handle<Utils::ComponentWrappers::AlphaAnimationImageWrapper> Frame;
    // Top of the bar first.
    std::vector<engine::Handle<OrderHeart>> Hearts;
    float DelayBetweenHeartsHide = 0.1f;
    float DelayBetweenHeartsAppear = 0.1f;
    // The bar's effect of the restore, played once; off at rest.
    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper> TastyTimeBarAnimation;
    // Switches the bar's restore effect off, rewound.
    void HideTastyTimeBar();
    // The event items that fly out of the hearts.
    engine::Handle<Order::EventItemsAnimator> EventItemsAnimator;

    void Init(OrderView* orderView);
    float SliderValue() const { return _value; }
    void SetSliderValue(float value);
    void InitializeHearts(int count);
    int LeftHeartsCount() const { return static_cast<int>(_activeHearts.size()); }
    const std::vector<OrderHeart*>& ActiveHearts() const { return _activeHearts; }
    const std::vector<OrderHeart*>& DeactivatedHearts() const { return _deactivatedHearts; }
    void AnimateTastyTime(int count);
    void AnimateHeartsAppearance();
    void AnimateHeartHide(bool isFree);
    void HideAnimations();
    bool FrameShown() const;
    // One event item from `position`, while the cascade event runs.
    void AnimateEventItem(engine::Vector3 position);
    static bool IsEventActive();

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<OrderSlider>(); }

protected:
    void OnDestroy() override;

private:
    void UpdateHearts();
    void FireCount();
    void ProcessToHideHearts(const std::vector<OrderHeart*>& hearts, float& at);

    std::vector<OrderHeart*> _activeHearts;
    std::vector<OrderHeart*> _deactivatedHearts;
    Utils::TweenHelper::SequencePtr _sequence;
    OrderView* _orderView = nullptr;
    float _value = 1;
};

}  // namespace Dozered::Kitchen::Visitor::Order
