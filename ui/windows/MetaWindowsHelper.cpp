/*
 * Opens meta scene windows by handing the shared helper a window type and a set-up that prepares
 * the window once it is there. Most set-ups go through SetUpOrTitle, so a window lacking the
 * expected interface still shows, titled with its type name. The plain calls return at once, while
 * the coroutines wait for their window to close and may then choose a next one.
 */
#include "ui/windows/MetaWindowsHelper.h"

#include <memory>

#include "analytics/client/GameAnalytics.h"
#include "ui/windows/StandInSetUp.h"

namespace Dozered::Meta {

using ::Dozered::Common::UI::CommonWindowsHelper;
using ::Dozered::Common::UI::IPlainInitWindow;
using ::Dozered::Common::UI::IUserNamePopupWindow;
using ::Dozered::Common::UI::SetUpOrTitle;
using ::Dozered::Common::UI::UserNamePopupCloseReason;
using ::Dozered::Common::UI::WindowType;

void MetaWindowsHelper::TryShowEndOfContentWindow() {
    // The event is logged inside the set-up, so a request that waits in the queue counts when its
    // window is prepared, not when it is made.
    ShowOrEnqueueSingleWindow(::Dozered::Common::UI::WindowType{EndOfContentWindow}, [](::Dozered::Common::UI::BaseWindow& window) {
        ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(EocClickedEvent, std::nullopt);
        InitAndShow(window);
    });
}

void MetaWindowsHelper::ShowProfileWindow() {
    ShowWindow(WindowType{ProfileWindow},
               SetUpOrTitle<IPlainInitWindow>([](IPlainInitWindow& window) { window.Init(); }, ProfileWindow));
}

engine::Task<void> MetaWindowsHelper::ShowUserNamePopupWindow(engine::CancellationToken cancellation) {
    auto reason = std::make_shared<UserNamePopupCloseReason>(UserNamePopupCloseReason::None);
    auto popup = ShowWindowAsync(WindowType{UserNamePopupWindow},
                                 SetUpOrTitle<IUserNamePopupWindow>(
                                     [reason](IUserNamePopupWindow& window) {
                                         window.Init([reason](UserNamePopupCloseReason r) { *reason = r; });
                                     },
                                     UserNamePopupWindow),
                                 cancellation);
    // The reason is read only after the popup has closed; before that it could still be None.
    co_await popup;
    if (*reason == UserNamePopupCloseReason::Success) {
        auto profile = ShowWindowAsync(
            WindowType{ProfileWindow},
            SetUpOrTitle<IPlainInitWindow>([](IPlainInitWindow& window) { window.Init(); }, ProfileWindow), cancellation);
        co_await profile;
    } else if (*reason == UserNamePopupCloseReason::NoInternet) {
        auto noInternet = ShowNoInternetConnectionErrorWindowAsync(cancellation);
        co_await noInternet;
    }
}

}  // namespace Dozered::Meta

namespace Dozered::Meta {

// The trigger is taken by value because the coroutine suspends, and a reference could outlive the
// caller's object.
engine::Task<bool> MetaWindowsHelper::TryShowRateDialogWindow(::Dozered::Core::Config::RateDialogueTriggerInfo trigger,
                                                              engine::CancellationToken cancellation) {
    const WindowType type{RateWindow};
    // Checked before anything opens, so a false result means that no window was shown.
    if (!IsWindowDownloaded(type)) co_return false;
    auto shown = ShowWindowAsync(
        type,
        SetUpOrTitle<::Dozered::Common::UI::IRateWindow>(
            [trigger](::Dozered::Common::UI::IRateWindow& window) { window.Init(trigger); }, RateWindow),
        std::move(cancellation));
    co_await shown;
    co_return true;
}

// The set-up keeps its own copy of the trigger, so it does not depend on how long the caller's
// object lives.
void MetaWindowsHelper::TryShowBadReviewWindow(const ::Dozered::Core::Config::RateDialogueTriggerInfo& trigger) {
    ShowWindow(WindowType{BadReviewWindow},
               SetUpOrTitle<::Dozered::Common::UI::IBadReviewWindow>(
                   [trigger](::Dozered::Common::UI::IBadReviewWindow& window) { window.Init(trigger); }, BadReviewWindow));
}

}  // namespace Dozered::Meta
