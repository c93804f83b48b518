/*
 * Runs one round of the coin multiplication offer. InitAccuracyGame stores the callback, coins,
 * level and look, sets up the buttons and texts, and the other methods work from those stored
 * values. A tap goes through OnGetRewardClick, which checks the connection and the ad, then calls
 * RequestAd at once in the button-only look, or stops the dial and calls it a second later.
 * RequestAd reports the outcome through the stored callback. Shop, ad and analytics calls go
 * through WinWindowServices, whose hooks may be empty, so they are tested before use.
 */
#include "kitchen/windows/accuracy/WinWindowAccuracyGameBlock.h"

#include <string>

#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "progress/controller/ProgressController.h"
#include "kitchen/windows/accuracy/WinWindowServices.h"
#include "kitchen/windows/controller/AccuracyGameController.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Kitchen::Windows {

using Core::Controller::AccuracyGameController;
using Position = AccuracyGameController::Position;

const ::Dozered::Common::SoundId& WinWindowAccuracyGameBlock::BlockAppearSound() {
    static const ::Dozered::Common::SoundId sound("Show_GetButton", "Common");
    return sound;
}

// Null when the game state has no such controller; the callers then fall back to a multiplier of 1
// or refuse to show the block.
AccuracyGameController* WinWindowAccuracyGameBlock::Controller() {
    return Core::State::GameState::TryGet<AccuracyGameController>();
}

// Ask answers false for an empty hook, so without a shop service the player gets the non-payer
// layout.
bool WinWindowAccuracyGameBlock::IsPayer() { return WinWindowServices::Ask(WinWindowServices::Current().IsPayer); }

// Reads the coins and level kept by InitAccuracyGame, so the result belongs to the last round set
// up.
float WinWindowAccuracyGameBlock::MaxMultiplier() const {
    auto* controller = Controller();
    return controller ? controller->GetRewardsMultiplier(Position::Max, _coins, _level) : 1.0f;
}

void WinWindowAccuracyGameBlock::StartPulse() {
    if (auto* pulse = PulsingButton.Get()) pulse->StartAnimation(AccuracyGame::FullCycleTime());
}

void WinWindowAccuracyGameBlock::InitAccuracyGame(AccuracyGameVisualType visualType, int32_t coins, int32_t level,
                                                  std::function<void(float)> onAccuracyGameFinished) {
    // Must come before the assignments: Deinit clears _onFinished and would wipe the new callback.
    // It also kills a sequence left from an earlier round.
    Deinit();
    _onFinished = std::move(onAccuracyGameFinished);
    _coins = coins;
    _level = level;
    _visualType = visualType;
    const bool payer = IsPayer();
    const bool buttonOnly = visualType == AccuracyGameVisualType::ButtonOnly;
    // Exactly one of the two parents ends up active. A payer in the button-only look gets the
    // payers' buttons; a payer with the dial, or a non-payer in either look, gets the common ones.
    if (auto* payers = PayersButtonsParent.Get()) payers->SetActive(buttonOnly && payer);
    if (auto* buttons = ButtonsParent.Get()) buttons->SetActive(!buttonOnly || !payer);

    if (buttonOnly) {
        // Picks the label under the parent that was just activated.
        auto* label = payer ? AccuracyGameAdPayersText.Get() : AccuracyGameAdButtonText.Get();
        if (label) label->SetTextFormat(ForcedMaxAccuracyGameMultiplierButtonId, {MaxMultiplier()});
        if (!payer) StartPulse();
    } else {
        auto* controller = Controller();
        // Captures by reference, which is fine only because it is called before this method
        // returns.
        auto multiplier = [&](Position position) {
            return controller ? controller->GetRewardsMultiplier(position, coins, level) : 1.0f;
        };
        if (auto* game = AccuracyGame.Get())
            game->Init(multiplier(Position::Lateral), multiplier(Position::Average), multiplier(Position::Max), coins,
                       visualType);
        if (auto* label = AccuracyGameAdButtonText.Get()) label->SetText(AccuracyGameAdButtonTextId);
    }
    // The listeners hold a handle instead of this, so a tap after the block is gone finds null and
    // does nothing.
    const auto self = HandleAs<WinWindowAccuracyGameBlock>();
    auto tap = [self] {
        if (auto* block = self.Get()) block->OnGetRewardClick();
    };
    // Old listeners are removed first; otherwise a second InitAccuracyGame would make one tap run
    // the click twice.
    if (auto* button = GetRewardButton.Get()) button->RemoveAllAndAddListener(tap);
    if (auto* button = GetRewardPayers.Get()) button->RemoveAllAndAddListener(tap);
}

// Call after InitAccuracyGame, since the look, coins and level come from there. The dial's own
// object must be active, except in the button-only look, which needs no dial.
bool WinWindowAccuracyGameBlock::CanShowAccuracyGameBlock() const {
    const auto* game = AccuracyGame.Get();
    const bool dialShown = game && game->Object() && game->Object()->ActiveSelf();
    if (!dialShown && _visualType != AccuracyGameVisualType::ButtonOnly) return false;
    auto* controller = Controller();
    if (!controller || !controller->DoesMultipliersInfoExists(_coins, _level)) return false;
    const auto& services = WinWindowServices::Current();
    std::string reason;
    // HasAds has to be tested first: calling an empty std::function throws.
    return services.HasAds() && services.CanShowMultiplicationAd(reason);
}

void WinWindowAccuracyGameBlock::StartAccuracyGameAnimation() {
    // Silent only for a payer in the button-only look; a payer with the dial still hears it.
    const bool soundsOn = !IsPayer() || _visualType != AccuracyGameVisualType::ButtonOnly;
    if (auto* game = AccuracyGame.Get()) game->StartAnimation(soundsOn);
    StartPulse();
}

void WinWindowAccuracyGameBlock::OnGetRewardClick() {
    if (!::Dozered::Common::InternetWatcher::IsInternetAvailable()) {
        ::Dozered::Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow();
        return;
    }
    const auto& services = WinWindowServices::Current();
    // With no ad hooks there is nothing to offer or explain, so the tap ends without a window.
    if (!services.HasAds()) return;
    std::string reason;
    if (!services.CanShowMultiplicationAd(reason)) {
        // The ad could not be had: the no-connection window in its no-ads wording, with why.
        ::Dozered::Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow({}, true, reason);
        return;
    }
    const auto* game = AccuracyGame.Get();
    // The button-only look logs a fixed 3 without asking the dial. Otherwise the index of the
    // dial's current multiplier is logged, or 0 without a dial.
    const float result = IsForcedMaxMultiplicatorAdButton()
                             ? 3.0f
                             : static_cast<float>(game ? game->GetNormalizedMultiplierIndexByMult(game->GetMultiplier()) : 0);
    auto* progress = Core::State::GameState::Instance()
                         ? Core::State::GameState::Instance()->Get<Core::Controller::ProgressController>()
                         : nullptr;
    // Without a progress controller the condition is false and the content type logged is
    // "linear".
    if (services.LogClickAccuracyGameGetButton)
        services.LogClickAccuracyGameGetButton(result, progress && progress->IsPrestigeRunning() ? "prestige" : "linear");

    // No dial has to come to rest here, so the ad is requested without the delay.
    if (IsForcedMaxMultiplicatorAdButton()) {
        RequestAd();
        return;
    }
    const auto self = HandleAs<WinWindowAccuracyGameBlock>();
    // The sequence is kept in the member so that Deinit and OnDestroy can kill it during the wait.
    _sequence = Utils::TweenHelper::ReplaceSequence(this, _sequence);
    // Order matters: the dial is stopped first and RequestAd reads its multiplier after the pause.
    // Both steps look the block up again, as it may be gone by then.
    _sequence
        ->AppendCallback([self] {
            if (auto* block = self.Get())
                if (auto* dial = block->AccuracyGame.Get()) dial->StopMovement();
        })
        .AppendInterval(1.0f)
        .AppendCallback([self] {
            if (auto* block = self.Get()) block->RequestAd();
        });
}

void WinWindowAccuracyGameBlock::RequestAd() {
    const auto& services = WinWindowServices::Current();
    if (!services.TryShowMultiplicationAd) return;
    const auto* game = AccuracyGame.Get();
    // Fixed before the ad starts and captured by value, so nothing that happens to the dial during
    // the ad changes the prize. With 2.5 read here, a completed ad reports 2.5 and a failed one
    // -1.
    const float multiplier = IsForcedMaxMultiplicatorAdButton() ? MaxMultiplier() : (game ? game->GetMultiplier() : 1.0f);
    const auto self = HandleAs<WinWindowAccuracyGameBlock>();
    services.TryShowMultiplicationAd([self, multiplier](bool success) {
        auto* block = self.Get();
        // Deinit empties the callback, so an ad that ends after it reports to nobody.
        if (!block || !block->_onFinished) return;
        // The callback may close the window, which clears it: call a copy.
        auto finished = block->_onFinished;
        finished(success ? multiplier : -1.0f);
    });
}

// Ends the round and can be repeated: the sequence is tested before the kill and reset afterwards.
// InitAccuracyGame relies on this to start from a clean state.
void WinWindowAccuracyGameBlock::Deinit() {
    _onFinished = nullptr;
    if (_sequence) _sequence->Kill(false);
    _sequence = nullptr;
    if (auto* pulse = PulsingButton.Get()) pulse->StopAnimation();
    if (auto* game = AccuracyGame.Get()) game->Deinit();
}

// Only the sequence is ended here; the pending lambdas reach the block through handles and need no
// clearing.
void WinWindowAccuracyGameBlock::OnDestroy() {
    if (_sequence) _sequence->Kill(false);
    _sequence = nullptr;
}

}  // namespace Dozered::Kitchen::Windows
