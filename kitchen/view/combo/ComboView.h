/*
 * Holds the flame's state and the settings for its animations. Init has to run once the handles
 * are set, since it dresses the flame, measures its burn animation and subscribes the handlers.
 * Two flags carry a chain from event to event: one tells whether the flame is lit, the other
 * whether money was earned that has not yet flown. OnStep and OnTotals receive the same event and
 * share the flame sequence.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kitchen/play/KitchenEvents.h"
#include "core/events/LevelEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "foundation/events/EventManager.h"
#include "kitchen/view/combo/ComboBlock.h"
#include "kitchen/view/combo/IFlyingRewards.h"
#include "ui/hud/BaseUI.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Kitchen::View {

// The combo's flame and the flight of a finished chain's rewards. It only
// follows the combo manager's steps; the block shows the number.
class ComboView : public Common::UI::BaseUI {
public:
    using AnimationWrapper = Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper;

    // Handles may stay empty; the code tests them before use and skips that part of the effect.
    engine::Handle<ComboBlock> ComboBlockView;
    engine::Handle<AnimationWrapper> ComboDisappearanceGlow;
    engine::Handle<AnimationWrapper> ComboDisappearanceSparks;
    engine::Handle<AnimationWrapper> FlameAnimation;
    engine::Handle<AnimationWrapper> ComboSplashEffect;
    engine::Handle<AnimationWrapper> MegaComboSplashEffect;
    engine::Handle<engine::GameObject> FlameContainer;
    // The place the rewards fly from.
    engine::Handle<engine::GameObject> EventItemsAnimator;
    // The kitchen's flights; nothing flies without them.
    IFlyingRewards* FlyingItems = nullptr;

    float FlameAppearanceScaleIn = 1.2f;
    float FlameAppearanceDuration = 0.33f;
    // Overshoot, dip and rest of each step's bounce; by default three times 0.16 s, 0.48 s in all.
    float FlameBoundInFirst = 1.2f;
    float FlameBoundInFirstDuration = 0.16f;
    float FlameBoundOutFirst = 0.95f;
    float FlameBoundOutFirstDuration = 0.16f;
    float FlameBoundInSecond = 1.0f;
    float FlameBoundInSecondDuration = 0.16f;
    // Applied to the container's x only, so the mega flame gets wider, not taller.
    float FlameRegularComboScale = 1.2f;
    float FlameMegaComboScale = 1.6f;
    float ComboBlockDisappearanceScaleIn = 1.2f;
    float ComboBlockDisappearanceScaleInDuration = 0.16f;
    float ComboBlockDisappearanceScaleOutDuration = 0.16f;
    std::string FlameInAnimationName = "in";
    // Has to name an animation in the flame's skeleton; otherwise its length is taken as 0.
    std::string NormalFlameDecreaseAnimationName = "decrease";
    std::string OrlaneFlameDecreaseAnimationName = "decrease";
    std::string NormalFlameSkinName = "normal";
    std::string OrlaneFlameSkinName = "orlane";
    engine::Color NormalSplashColor = engine::Color::White();
    engine::Color OrlaneSplashColor = engine::Color::White();
    std::string SplashAnimationName = "work";

    // The flame's burn-down speed: D the decrease animation's length with its
    // offset, C the combo cooldown.
    static float DecreaseTimeScale(float decreaseSeconds, float cooldownSeconds);

    void Init();
    bool IsFlameShown() const { return _isFlameShown; }
    bool IsFlightPending() const { return _isFlightPending; }

    void OnDestroy() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<ComboView>(*this); }

private:
    // Seconds added to the animation's length before the speed is worked out; a longer D gives a
    // higher speed, so the burn ends sooner.
    static constexpr float DecreaseDurationOffset = 0.5f;

    void OnStep(const Events::ComboStepChanged& e);
    void OnTotals(const Events::ComboStepChanged& e);
    void OnLevelFinished(const Events::LevelFinished& e);
    void OnPause(const Events::OnPauseChanged& e);
    void ToggleFlame(bool show);
    void StartRewardFlight();
    void Unsubscribe();
    engine::Transform* Flame() const;
    engine::Transform* Block() const;

    // Rebuilt by each toggle and each step of 1 or more; a finished chain's flight rides on its
    // end.
    Utils::TweenHelper::SequencePtr _flameBehaviour;
    Utils::TweenHelper::SequencePtr _flameScale;
    bool _isOrlane = false;
    bool _isFlameShown = false;
    // Set by a step with money and cleared at the chain's end, so one chain gives at most one
    // flight.
    bool _isFlightPending = false;
    // Last positive totals; they are not cleared between chains, as the next chain's first money
    // overwrites them.
    int32_t _comboMoney = 0;
    int32_t _comboScore = 0;
    float _comboCooldown = 0;
    float _decreaseDuration = 0;
    std::string _decreaseAnimationName;
    QF::Events::Action<Events::ComboStepChanged> _onStep;
    QF::Events::Action<Events::ComboStepChanged> _onTotals;
    QF::Events::Action<Events::LevelFinished> _onLevelFinished;
    QF::Events::Action<Events::OnPauseChanged> _onPause;
};

}  // namespace Dozered::Kitchen::View
