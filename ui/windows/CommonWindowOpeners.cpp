// The openers of the shared windows that chain or guard their windows: the
// reward window, the purchase-failed window, the sale and offerwall flows.
#include <memory>
#include <string>

#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "core/common/InternetWatcher.h"
#include "core/context/HearthmereContext.h"
#include "values/RewardsTrack.h"
#include "engine/async/Waits.h"
#include "foundation/logging/Log.h"
#include "foundation/util/EnumDescription.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/CommonWindowsPort.h"
#include "ui/windows/PurchaseWindowSetUps.h"
#include "ui/windows/StandInSetUp.h"
#include "ui/windows/TitledWindow.h"
#include "ui/windows/WindowController.h"

namespace Dozered::Common::UI {

using Core::Controller::PurchaseFailReason;
using Core::Rewards::RewardsTrack;
using QF::Utils::Logger::Log;

namespace {

OfferwallPort& Offerwall() {
    static OfferwallPort port;
    return port;
}

CommonWindowsPort& Port() {
    static CommonWindowsPort port;
    return port;
}

// An unset hook counts as nothing pending. Until SetCommonWindowsPort supplies one, the reward
// openers therefore run their hide action and open no window.
bool HasPendingRewards(RewardsTrack track) {
    const auto& ask = Port().hasPendingRewards;
    return ask && ask(track);
}

// Completes without suspending, so RunOfferwallFlow can await the same task type whether or not a
// receive hook is set.
engine::Task<void> Nothing() { co_return; }

}  // namespace

void CommonWindowsHelper::TryShowExitConfirmationWindow() {
    ShowWindow(WindowType{ExitConfirmationWindow},
               SetUpOrTitle<IPlainInitWindow>([](IPlainInitWindow& window) { window.Init(); }, {}));
}

// Starts the awaitable overload, chosen by the token as first argument, and does not wait for it.
// The token is a default one. Forget is needed only while the task is still suspended, which it is
// not when the track had nothing pending.
void CommonWindowsHelper::TryShowCommonRewardWindow(std::function<void()> hideAction, RewardsTrack track,
                                                    std::optional<RewardTitleInfo> titleInfo, RewardTrayType trayType) {
    auto task = TryShowCommonRewardWindow(engine::CancellationToken{}, std::move(hideAction), track, titleInfo, trayType);
    if (!task.IsCompleted()) std::move(task).Forget();
}

engine::Task<void> CommonWindowsHelper::TryShowCommonRewardWindow(engine::CancellationToken token,
                                                                  std::function<void()> hideAction, RewardsTrack track,
                                                                  std::optional<RewardTitleInfo> titleInfo,
                                                                  RewardTrayType trayType) {
    // Nothing to hand out: the caller's continuation runs here, synchronously, as if a window had
    // already closed.
    if (!HasPendingRewards(track)) {
        if (hideAction) hideAction();
        co_return;
    }
    // A missing title means the default heading, so passing std::nullopt and passing
    // RewardTitleInfo::Default give the same window.
    const RewardTitleInfo title = titleInfo.value_or(RewardTitleInfo::Default);
    auto shown = ShowWindowAsync(
        WindowType{RewardWindow},
        [title, track, trayType, hideAction = std::move(hideAction)](BaseWindow& window) {
            if (auto* reward = dynamic_cast<IRewardWindow*>(&window)) {
                reward->Init(title, track, trayType);
            } else if (auto* titled = dynamic_cast<TitledWindow*>(&window)) {
                // A window without IRewardWindow gets a descriptive title instead: "RewardWindow:
                // ", the track's member name, then " PurchaseResult" or " Default". Any title
                // other than PurchaseResult ends in " Default".
                const bool purchase = title == RewardTitleInfo::PurchaseResult;
                titled->SetTitle(std::string(RewardWindow) + ": " + std::string(QF::Utils::Enums::MemberName(track)) +
                                 (purchase ? " PurchaseResult" : " Default"));
            }
            auto* controller = window.Controller();
            if (!controller) return;
            // Attached before Show, so the action is in place before the window can hide. It
            // belongs to the window this request opened; a request ignored by ShowWindowAsync
            // never reaches this set-up.
            if (hideAction) controller->Hidden().Then(hideAction);
            controller->Show();
        },
        std::move(token));
    co_await shown;
}

// The event is logged inside the set-up, so an ignored request logs nothing. The wait takes no
// token from the caller and therefore lasts until the window has hidden.
engine::Task<void> CommonWindowsHelper::ShowAndWaitPurchaseFailedWindow(PurchaseFailReason failReason) {
    auto shown = ShowWindowAsync(WindowType{PurchaseFailWindow}, [failReason](BaseWindow& window) {
        const std::string reason(QF::Utils::Enums::MemberName(failReason));
        ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(
            Analytics::PurchaseFailedWindowShownEvent(reason));
        // Builds an init for either kind of window and runs it on this one straight away. The
        // empty last argument means no extra hide action: ShowWindowAsync adds its own hide
        // callback for the wait.
        SetUpWithHideOrTitle<IPurchaseFailWindow>(
            [failReason](IPurchaseFailWindow& failed, std::function<void()> hideAction) {
                failed.Setup(failReason, std::move(hideAction));
            },
            std::string(PurchaseFailWindow) + ": " + reason, {})(window);
    });
    co_await shown;
}

void CommonWindowsHelper::TryShowPurchaseFailedWindow(PurchaseFailReason failReason) {
    auto task = ShowAndWaitPurchaseFailedWindow(failReason);
    if (!task.IsCompleted()) std::move(task).Forget();
}

void CommonWindowsHelper::TryShowSaleWindow(std::shared_ptr<Core::Config::PurchaseInfo> purchaseInfo,
                                            const std::string& reason,
                                            std::function<void(SaleWindowFinishResult)> onHideAction) {
    // Reports synchronously, before this call returns. RunSaleWindowFlow depends on that when it
    // checks its flag ahead of the wait.
    if (!purchaseInfo) {
        if (onHideAction) onHideAction({SaleWindowFinishReason::Failed, PurchaseFailReason::Unknown});
        return;
    }
    // The set-up captures this and hands the helper to the sale window, so the helper has to be
    // alive when the set-up runs.
    ShowWindow(WindowType{SaleWindow}, [this, purchaseInfo, reason, onHideAction](BaseWindow& window) {
        if (auto* sale = dynamic_cast<ISaleWindow*>(&window)) {
            sale->Setup(*this, purchaseInfo, reason, onHideAction);
        } else if (auto* controller = window.Controller(); controller && onHideAction) {
            // The stand-in sells nothing: it can only be closed.
            controller->Hidden().Then([onHideAction] {
                onHideAction({SaleWindowFinishReason::ClosedByCloseButton, PurchaseFailReason::Unknown});
            });
        }
        // Runs for both kinds of window. With an empty title and no hide action, all it adds is
        // the controller's Show, which is why the result callback is attached above it.
        StandInInit({}, {})(window);
    });
}

engine::Task<void> CommonWindowsHelper::RunSaleWindowFlow(std::shared_ptr<Core::Config::PurchaseInfo> purchaseInfo,
                                                          std::string saleWindowOpenReason,
                                                          engine::CancellationToken token) {
    // The result and the flag are shared with the callback, so a sale window that closes after
    // this coroutine has ended still writes to live memory.
    auto result = std::make_shared<SaleWindowFinishResult>();
    auto closed = std::make_shared<bool>(false);
    TryShowSaleWindow(std::move(purchaseInfo), saleWindowOpenReason, [result, closed](SaleWindowFinishResult r) {
        *result = r;
        *closed = true;
    });
    const auto isClosed = [closed] { return *closed; };
    // Already set when there was no purchaseInfo, because TryShowSaleWindow then answers during
    // the call; the flow goes straight on with Failed.
    if (!*closed) co_await engine::WaitUntil(isClosed, token);
    // Runs for every finish reason, Failed included, and before any follow-up window opens.
    if (const auto& closedOffer = Port().oneTimeOfferClosed) closedOffer();
    auto after = ShowSaleWindowResult(*result, token);
    co_await after;
}

// Maps the finish reason to at most one further window. BoughtFreeSale, for example, opens the
// AllPurchases rewards under the default heading, while BoughtHardSale opens the same track under
// PurchaseResult. None and ClosedByCloseButton complete at once. The token reaches the reward
// windows but not the purchase-failed one.
engine::Task<void> CommonWindowsHelper::ShowSaleWindowResult(SaleWindowFinishResult result,
                                                             engine::CancellationToken token) {
    switch (result.Reason) {
        case SaleWindowFinishReason::Failed: {
            auto failed = ShowAndWaitPurchaseFailedWindow(result.FailReason);
            co_await failed;
            break;
        }
        case SaleWindowFinishReason::BoughtAdSale:
        case SaleWindowFinishReason::BoughtFreeSale: {
            auto reward = TryShowCommonRewardWindow(token, {}, RewardsTrack::AllPurchases, std::nullopt);
            co_await reward;
            break;
        }
        case SaleWindowFinishReason::BoughtIapSale:
        case SaleWindowFinishReason::BoughtHardSale: {
            auto reward = TryShowCommonRewardWindow(token, {}, RewardsTrack::AllPurchases, RewardTitleInfo::PurchaseResult);
            co_await reward;
            break;
        }
        case SaleWindowFinishReason::None:
        case SaleWindowFinishReason::ClosedByCloseButton:
            break;
    }
}

// Replaces the whole port: a hook left unset in the new one is cleared, not kept from the previous
// one.
void CommonWindowsHelper::SetOfferwallPort(OfferwallPort port) { Offerwall() = std::move(port); }
const OfferwallPort& CommonWindowsHelper::CurrentOfferwallPort() { return Offerwall(); }

void SetCommonWindowsPort(CommonWindowsPort port) { Port() = std::move(port); }
const CommonWindowsPort& CurrentCommonWindowsPort() { return Port(); }

engine::Task<void> CommonWindowsHelper::RunOfferwallFlow(std::function<void()> offerwallShown) {
    if (!Common::InternetWatcher::IsInternetAvailable()) {
        ShowNoInternetConnectionErrorWindow();
        co_return;
    }
    // A copy, because the flow suspends several times: a SetOfferwallPort call in between neither
    // switches hooks midway nor destroys one whose task is still running.
    const OfferwallPort port = Offerwall();
    if (!port.showOfferwall) co_return;
    auto show = port.showOfferwall();
    const bool shown = co_await show;
    // Not shown: no rewards are fetched, offerwallShown is not called and no window follows.
    if (!shown) co_return;
    // Has to finish before the pending check below, which decides between the reward window and
    // the warning.
    auto receive = port.tryReceiveRewards ? port.tryReceiveRewards() : Nothing();
    co_await receive;
    // Called once the rewards have been received but before the reward or warning window opens.
    if (offerwallShown) offerwallShown();
    // Asked for only now, so the token is the one that applies after the offerwall, not the one
    // from the start of the flow.
    const engine::CancellationToken token = port.cancellationToken ? port.cancellationToken() : engine::CancellationToken{};
    // The two endings exclude each other: with pending rewards the warning is not even considered,
    // and without them it needs a hook that answers true.
    if (HasPendingRewards(RewardsTrack::Offerwall)) {
        auto reward = TryShowCommonRewardWindow(token, {}, RewardsTrack::Offerwall, std::nullopt);
        co_await reward;
        co_return;
    }
    if (port.allowWarningWindow && port.allowWarningWindow()) {
        auto warning = ShowOfferwallWarningWindow(token);
        co_await warning;
    }
}

}  // namespace Dozered::Common::UI
