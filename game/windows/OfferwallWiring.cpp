/*
 * Connects the windows and flows that use the offerwall to the controller in the running game
 * state. InstallOfferwall chooses between the simulated offerwall and the SDK route, then fills a
 * port for the common windows. The port's hooks and the two free functions look the controller up
 * on every call, so none of them holds a pointer to a controller that may since be gone.
 */
#include "game/windows/OfferwallWiring.h"

#include "ads/controller/OfferwallController.h"
#include "ads/offerwall/FakeTapjoyWindow.h"
#include "core/state/GameState.h"
#include "platform/offerwall/TapjoySdk.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Game {

using Core::Controller::Offerwall::OfferwallController;

namespace {

// May return null; each caller checks before using it.
OfferwallController* RunningOfferwall() { return Core::State::GameState::TryGet<OfferwallController>(); }

// Gives callers a task to await even when there is no controller.
engine::Task<void> Nothing() { co_return; }

// The simulated SDK's offerwall: the offerwall window, dismissed when it closes.
engine::Task<void> PresentSdkOfferwall(std::function<void()> dismissed) {
    auto window = Common::UI::CommonWindowsHelper::ShowFakeTapjoyWindow();
    co_await window;
    dismissed();
}

void PresentOfferwallOfTheSimulatedSdk() {
    // The cast gives null when the shared SDK isn't the simulated one, and then no presenter is
    // set.
    auto sdk = std::dynamic_pointer_cast<platform::offerwall::SimulatedTapjoySdk>(platform::offerwall::TapjoySdk::Shared());
    if (!sdk) return;
    sdk->SetPresenter([](const std::string&, std::function<void()> dismissed) {
        auto present = PresentSdkOfferwall(std::move(dismissed));
        // The presenter is a plain callback and can't await, so a show still in progress is
        // detached.
        if (!present.IsCompleted()) std::move(present).Forget();
    });
}

}  // namespace

void InstallOfferwall() {
    // The flag is read at installation: changing it later affects neither this setting nor the
    // presenter until InstallOfferwall runs again.
    OfferwallController::SetSimulatedInPlaceOfSdk(!OfferwallThroughSdk);
    Core::Controller::Offerwall::FakeTapjoyWindow::Register();
    if (OfferwallThroughSdk) PresentOfferwallOfTheSimulatedSdk();

    Common::UI::OfferwallPort port;
    port.isEnabled = [] {
        auto* offerwall = RunningOfferwall();
        return offerwall && offerwall->IsEnabled();
    };
    port.showOfferwall = []() -> engine::Task<bool> {
        auto* offerwall = RunningOfferwall();
        if (!offerwall) co_return false;
        auto show = offerwall->ShowOfferwall();
        co_return co_await show;
    };
    // Not a coroutine, unlike showOfferwall: it passes the controller's own task straight back.
    port.tryReceiveRewards = []() -> engine::Task<void> {
        auto* offerwall = RunningOfferwall();
        if (!offerwall) return Nothing();
        return offerwall->TryReceiveRewards();
    };
    port.allowWarningWindow = [] {
        auto* offerwall = RunningOfferwall();
        return offerwall && offerwall->AllowWarningWindow();
    };
    port.cancellationToken = [] {
        auto* offerwall = RunningOfferwall();
        return offerwall ? offerwall->CancellationToken() : engine::CancellationToken{};
    };
    Common::UI::CommonWindowsHelper::SetOfferwallPort(std::move(port));
}

engine::Task<void> InitializeOfferwall() {
    auto* offerwall = RunningOfferwall();
    if (!offerwall) return Nothing();
    return offerwall->TryInitializeSdk();
}

void ReceiveOfferwallRewards() {
    auto* offerwall = RunningOfferwall();
    if (!offerwall) return;
    auto receive = offerwall->TryReceiveRewards();
    if (!receive.IsCompleted()) std::move(receive).Forget();
}

}  // namespace Dozered::Game
