/*
 * Gives the common windows access to pending rewards and to the sales logic through two callbacks
 * that look up their controllers at each call.
 */
#include "game/WindowPorts.h"

#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "shop/controller/PurchasesController.h"
#include "ui/windows/CommonWindowsPort.h"

namespace Dozered::Game {

void InstallWindowPorts() {
    Common::UI::CommonWindowsPort port;
    port.hasPendingRewards = [](Core::Rewards::RewardsTrack track) {
        auto* state = Core::State::GameState::Instance();
        auto* rewards = state ? state->Get<Core::Controller::RewardsController>() : nullptr;
        return rewards && rewards->HasPendingRewards(track);
    };
    port.oneTimeOfferClosed = [] {
        auto* state = Core::State::GameState::Instance();
        auto* purchases = state ? state->Get<Core::Controller::PurchasesController>() : nullptr;
        // Each link may be missing: without a game state, a purchases controller or its sales
        // part, the closing is dropped silently.
        if (auto* sales = purchases ? purchases->SalesSubController() : nullptr) sales->OnOneTimeOfferClosed();
    };
    Common::UI::SetCommonWindowsPort(std::move(port));
}

}  // namespace Dozered::Game
