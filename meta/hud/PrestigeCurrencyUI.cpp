/*
 * Runs the common counter setup, then empties the list of accepted flying rewards if a prestige
 * leaderboard event is active; otherwise the saved list is put back.
 */
#include "meta/hud/PrestigeCurrencyUI.h"

#include "core/state/GameState.h"
#include "events/controller/PrestigeLeaderboardController.h"

namespace Dozered::Meta::Hud {

void PrestigeCurrencyUI::Init() {
    CurrencyUI::Init();
    _savedRewardTypes = SupportedRewardTypes;
    SupportedRewardTypes.clear();
    auto* state = Core::State::GameState::Instance();
    auto* leaderboard = state ? state->Get<Core::Controller::Progress::PrestigeLeaderboardController>() : nullptr;
    if (!leaderboard || !leaderboard->IsActiveEvent()) SupportedRewardTypes = _savedRewardTypes;
}

}  // namespace Dozered::Meta::Hud
