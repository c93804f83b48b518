// The openers of the upgrade window, the offer windows, the push-permission
// request, the offerwall's windows and the archeology event's start window.
#include <memory>
#include <string>

#include "engine/async/Waits.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/StandInSetUp.h"
#include "ui/windows/WindowController.h"

namespace Dozered::Common::UI {

namespace {

engine::Task<void> ShowPlain(const char* type, engine::CancellationToken token) {
    auto wait = CommonWindowsHelper::ShowWindowAsync(
        WindowType{type}, SetUpOrTitle<IPlainInitWindow>([](IPlainInitWindow& window) { window.Init(); }, {}),
        std::move(token));
    co_await wait;
}

}  // namespace

void CommonWindowsHelper::ShowUpgradeWindow(bool openedManually, std::function<void()> startLevelCallback) {
    ShowWindow(WindowType{UpgradesWindow},
               SetUpOrTitle<IUpgradesWindow>(
                   [openedManually, startLevelCallback = std::move(startLevelCallback)](IUpgradesWindow& window) {
                       window.Init(openedManually, startLevelCallback);
                   },
                   {}));
}

void CommonWindowsHelper::ShowOneTimeOfferConfirmWindow(const std::string& saleName,
                                                        std::function<void(bool)> hideCallback) {
    ShowWindow(WindowType{OneTimeOfferConfirmWindow}, [saleName, hideCallback](BaseWindow& window) {
        if (auto* confirm = dynamic_cast<IOneTimeOfferConfirmWindow*>(&window)) {
            confirm->Init(saleName, hideCallback);
            // The hide action is left empty because Init already handed over the callback; passing
            // it here too could report the same closing twice.
            StandInInit({}, {})(window);
            return;
        }
        std::function<void()> declined;
        if (hideCallback) declined = [hideCallback] { hideCallback(false); };
        StandInInit(std::string(OneTimeOfferConfirmWindow) + ": " + saleName, std::move(declined))(window);
    });
}

void CommonWindowsHelper::TryShowNoAdsOfferWindow(std::function<void()> onHideAction) {
    ShowWindow(WindowType{NoAdsOfferWindow},
               SetUpOrTitle<IPlainInitWindow>([](IPlainInitWindow& window) { window.Init(); }, {},
                                              std::move(onHideAction)));
}

engine::Task<void> CommonWindowsHelper::ShowNoAdsOfferWindowAsync() { return ShowPlain(NoAdsOfferWindow, {}); }

engine::Task<void> CommonWindowsHelper::ShowCustomPushRequestWindow(engine::CancellationToken token) {
    return ShowPlain(CustomPushRequestWindow, std::move(token));
}

engine::Task<void> CommonWindowsHelper::ShowOfferwallWarningWindow(engine::CancellationToken token) {
    // No set-up of its own: shown as it is.
    auto wait = ShowWindowAsync(WindowType{OfferwallWarningWindow}, StandInInit({}, {}), std::move(token));
    co_await wait;
}

engine::Task<void> CommonWindowsHelper::ShowFakeTapjoyWindow(engine::CancellationToken token) {
    return ShowPlain(FakeTapjoyWindow, std::move(token));
}

engine::Task<void> CommonWindowsHelper::ShowArcheologyEventStartWindow(engine::CancellationToken cancellationToken) {
    // A request the window manager ignores would never report a finish.
    if (IsShowIgnored(WindowType{ArcheologyEventStartWindow})) co_return;
    // The flag is shared because the window may hold finish after a cancelled wait has let this
    // coroutine go; a local bool would then dangle.
    auto finished = std::make_shared<bool>(false);
    const auto finish = [finished] { *finished = true; };
    ShowWindow(WindowType{ArcheologyEventStartWindow}, [finish](BaseWindow& window) {
        if (auto* start = dynamic_cast<IArcheologyEventStartWindow*>(&window)) {
            start->Init(finish);
            StandInInit({}, {})(window);
        } else {
            StandInInit({}, finish)(window);
        }
    });
    const auto isFinished = [finished] { return *finished; };
    // The token reaches only this wait. ShowWindow was not given it, so cancelling does not close
    // the window from here.
    co_await engine::WaitUntil(isFinished, cancellationToken);
}

}  // namespace Dozered::Common::UI
