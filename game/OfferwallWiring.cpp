/*
 * Connects the common windows to the offerwall controller through a port of callbacks. Each
 * callback looks the controller up when called, so the port can be installed before the controller
 * exists, and answers disabled, empty or already finished while there is none. The simulated
 * offerwall is chosen and its window registered before the port is handed over.
 */
#include "game/OfferwallWiring.h"

#include "ads/controller/OfferwallController.h"
#include "ads/offerwall/FakeTapjoyWindow.h"
#include "core/state/GameState.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Game {

using Core::Controller::Offerwall::OfferwallController;

namespace {

OfferwallController* Offerwall() { return Core::State::GameState::TryGet<OfferwallController>(); }

engine::Task<void> Nothing() { co_return; }

}  // namespace

void InstallOfferwall() {
    OfferwallController::SetSimulatedInPlaceOfSdk(true);
    Core::Controller::Offerwall::FakeTapjoyWindow::Register();

    Common::UI::OfferwallPort port;
    port.isEnabled = [] {
        auto* offerwall = Offerwall();
        return offerwall && offerwall->IsEnabled();
    };
    port.showOfferwall = []() -> engine::Task<bool> {
        auto* offerwall = Offerwall();
        if (!offerwall) co_return false;
        // Held as a local of this coroutine, the task outlives the suspension and is destroyed
        // after its result is taken.
        auto show = offerwall->ShowOfferwall();
        co_return co_await show;
    };
    port.tryReceiveRewards = []() -> engine::Task<void> {
        auto* offerwall = Offerwall();
        if (!offerwall) return Nothing();
        return offerwall->TryReceiveRewards();
    };
    port.allowWarningWindow = [] {
        auto* offerwall = Offerwall();
        return offerwall && offerwall->AllowWarningWindow();
    };
    port.cancellationToken = [] {
        auto* offerwall = Offerwall();
        return offerwall ? offerwall->CancellationToken() : engine::CancellationToken{};
    };
    Common::UI::CommonWindowsHelper::SetOfferwallPort(std::move(port));
}

engine::Task<void> InitializeOfferwall() {
    auto* offerwall = Offerwall();
    if (!offerwall) return Nothing();
    return offerwall->TryInitializeSdk();
}

void ReceiveOfferwallRewards() {
    auto* offerwall = Offerwall();
    if (!offerwall) return;
    auto receive = offerwall->TryReceiveRewards();
    // A task that finished at once ends with this scope; one still running is detached, so the
    // caller does not wait for the rewards.
    if (!receive.IsCompleted()) std::move(receive).Forget();
}

}  // namespace Dozered::Game
