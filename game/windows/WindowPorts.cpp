/*
 * Supplies the shared windows and helpers with callbacks into the rewards, purchases, sound and
 * pause code. Each Install function sets one independent hook, and the lookups inside run when the
 * hook is called, not when it is installed.
 */
#include "game/windows/WindowPorts.h"

#include <memory>

#include "config/controller/PayerStatus.h"
#include "core/state/GameState.h"
#include "core/view/ViewSound.h"
#include "economy/controller/RewardsController.h"
#include "progress/controller/PauseController.h"
#include "shop/controller/PurchasesController.h"
#include "shop/offers/SalesSubController.h"
#include "ui/windows/CommonWindowsPort.h"
#include "ui/windows/WindowContentLoader.h"
#include "util/sound/ViewSoundPlayer.h"

namespace Dozered::Game {

void InstallWindowPorts() {
    Common::UI::CommonWindowsPort port;
    // Instance() can be null, so it is checked before Get; no state or no rewards controller
    // counts as no pending rewards.
    port.hasPendingRewards = [](Core::Rewards::RewardsTrack track) {
        auto* state = Core::State::GameState::Instance();
        auto* rewards = state ? state->Get<Core::Controller::RewardsController>() : nullptr;
        return rewards && rewards->HasPendingRewards(track);
    };
    port.oneTimeOfferClosed = [] {
        auto* state = Core::State::GameState::Instance();
        auto* purchases = state ? state->Get<Core::Controller::PurchasesController>() : nullptr;
        // State, purchases and sales may each be missing, and the first gap ends the call quietly.
        if (auto* sales = purchases ? purchases->SalesSubController() : nullptr) sales->OnOneTimeOfferClosed();
    };
    Common::UI::SetCommonWindowsPort(std::move(port));
}

void InstallPayerLookup() {
    Core::Controller::SetPayerLookup([] {
        auto* purchases = Core::State::GameState::TryGet<Core::Controller::PurchasesController>();
        return purchases && purchases->IsPayer();
    });
}

void InstallViewSoundPlayer() {
    ::Dozered::Common::ViewSound::SetPlayer(std::make_shared<::Dozered::Utils::Sound::ViewSoundPlayer>());
}

void InstallWindowPause() {
    // The holder is passed on only as an identity. A request made while no pause controller exists
    // is dropped, not kept for later.
    Common::UI::WindowPause::SetHook([](const void* holder, bool pause) {
        auto* pauses = Core::Controller::PauseController::Instance();
        if (!pauses) return;
        if (pause) pauses->PauseBy(holder);
        else pauses->UnpauseBy(holder);
    });
}

}  // namespace Dozered::Game
