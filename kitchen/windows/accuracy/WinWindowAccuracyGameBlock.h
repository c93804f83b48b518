/*
 * Declares the block with its scene handles, which are public, and the private state of the
 * current round. InitAccuracyGame fills that state, the queries and the tap read it, and Deinit
 * drops the callback and the sequence. The coins, level and look stay as they were until the next
 * InitAccuracyGame.
 */
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "kitchen/windows/accuracy/AccuracyGame.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"
#include "util/sound/SoundId.h"
#include "util/wrappers/AnimatedWrappers.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Core::Controller {
class AccuracyGameController;
}

namespace Dozered::Kitchen::Windows {

// The win window's offer to multiply the level's coins for a rewarded ad:
// the dial game, or in the button-only look one ad button with the maximum.
class WinWindowAccuracyGameBlock : public engine::Component {
public:
    using ButtonWrapper = Utils::ComponentWrappers::ButtonWrapper;
    static constexpr const char* AccuracyGameAdButtonTextId = "Windows.WinWindow.RadialSkillCheckButton";
    // Its text takes one argument, the value of MaxMultiplier.
    static constexpr const char* ForcedMaxAccuracyGameMultiplierButtonId = "Windows.WinWindow.AdButtonWithMultiplier";
    static const ::Dozered::Common::SoundId& BlockAppearSound();

    // The type is written Windows::AccuracyGame because the member takes the same name. In the
    // methods AccuracyGame:: still means the class, since lookup before :: skips members that are
    // not types. The handles may be empty, and the code tests each one before use.
    engine::Handle<Windows::AccuracyGame> AccuracyGame;
    engine::Handle<engine::GameObject> ButtonsParent;
    engine::Handle<ButtonWrapper> GetRewardButton;
    engine::Handle<engine::GameObject> PayersButtonsParent;
    engine::Handle<ButtonWrapper> GetRewardPayers;
    engine::Handle<Utils::ComponentWrappers::PulsingObjectWrapper> PulsingButton;
    engine::Handle<QF::Localization::Behaviours::LocaleTextDynamic> AccuracyGameAdButtonText;
    engine::Handle<QF::Localization::Behaviours::LocaleTextDynamic> AccuracyGameAdPayersText;

    // The callback receives the won multiplier, or -1 when the ad did not complete.
    void InitAccuracyGame(AccuracyGameVisualType visualType, int32_t coins, int32_t level,
                          std::function<void(float)> onAccuracyGameFinished);
    bool CanShowAccuracyGameBlock() const;
    void StartAccuracyGameAnimation();
    void Deinit();
    float MaxMultiplier() const;
    // Decides more than the look: with it true the maximum is granted and the dial's value is
    // ignored.
    bool IsForcedMaxMultiplicatorAdButton() const { return _visualType == AccuracyGameVisualType::ButtonOnly; }

    // The tap on either ad button.
    void OnGetRewardClick();

    // The copy takes over all fields, the callback and the shared sequence pointer included.
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<WinWindowAccuracyGameBlock>(*this); }

protected:
    void OnDestroy() override;

private:
    static Core::Controller::AccuracyGameController* Controller();
    static bool IsPayer();
    void StartPulse();
    void RequestAd();

    std::function<void(float)> _onFinished;
    // Set by a tap in the dial look, null again after Deinit or OnDestroy.
    std::shared_ptr<engine::tween::Sequence> _sequence;
    // Kept with the level because multipliers are looked up again after InitAccuracyGame has
    // returned.
    int32_t _coins = 0;
    int32_t _level = 0;
    // With this default CanShowAccuracyGameBlock demands an active dial until InitAccuracyGame
    // chooses a look.
    AccuracyGameVisualType _visualType = AccuracyGameVisualType::Mult;
};

}  // namespace Dozered::Kitchen::Windows
