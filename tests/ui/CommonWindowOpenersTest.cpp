/*
 * Calls the shared window openers and checks what their caller gets: which window comes up, when
 * the hide action runs and when the returned task completes. A typical test starts an opener,
 * waits for its window to be on top, sees that the task is pending or the hide count still zero,
 * closes the window and waits for the outcome. Rewards reach their window through the tracks of
 * RewardsController, which have to be filled before the opener runs. The reachability source, the
 * offerwall port and the held analytics events are shared between tests, so the fixture resets
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/client/GameAnalytics.h"
#include "config/model/PurchasesConfig.h"
#include "config/controller/DefsController.h"
#include "account/windows/SettingsWindowController.h"
#include "config/model/RewardItemInfo.h"
#include "config/model/SettingsWindowInfo.h"
#include "core/common/InternetWatcher.h"
#include "economy/controller/RewardsController.h"
#include "shop/ui/purchase/SmallPurchaseWindows.h"
#include "economy/ui/rewards/RewardWindow.h"
#include "tests/ui/MetaSceneFixture.h"
#include "ui/windows/WindowParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/support/HelpshiftSdk.h"
#include "util/wrappers/ButtonWrapper.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace {

using namespace metatest;
namespace Parts = Dozered::Common::UI::Parts;
using Dozered::Analytics::GameAnalytics;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemType;
using Dozered::Core::Controller::PurchaseFailReason;
using Dozered::Core::Rewards::RewardsTrack;

// What the purchase-failed window on top says, or the title of a stand-in.
std::string PurchaseFailText(WindowController* top) {
    // No window, a window of another type and a missing DescText all end in the same placeholder,
    // so a comparison fails with a readable text instead of a crash.
    auto* failed = top ? dynamic_cast<Dozered::Shop::UI::PurchaseFailWindow*>(top->Window()) : nullptr;
    return failed && failed->DescText ? failed->DescText->GetText() : std::string("<no purchase-failed window>");
}
std::string FailText(const char* suffix) {
    // The expected text comes from the same lookup the windows' text ids go through:
    // FailText("PurchaseFailed") translates "Windows.PurchaseResultWindow.PurchaseFailed". The
    // checks therefore do not depend on the wording.
    return Dozered::Common::UI::Parts::Translate(std::string("Windows.PurchaseResultWindow.") + suffix);
}

class CommonWindowOpenersTest : public MetaSceneFixture {
protected:
    void SetUp() override {
        MetaSceneFixture::SetUp();
        // FailedWindowEvents reads the singleton's held events, so those left by an earlier test
        // would be counted in this one.
        GameAnalytics::Instance().Reset();
    }
    void TearDown() override {
        // Both setters are static, so what they hold outlives the test. Some of the lambdas
        // installed capture a test's locals or its fixture by reference or pointer and must not be
        // called once the test is over; empty values replace them before the base fixture is torn
        // down.
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
        CommonWindowsHelper::SetOfferwallPort({});
        MetaSceneFixture::TearDown();
    }
    void Queue(RewardsTrack track) {
        // Puts a single reward, 25 of "Soft", on the given track. It stays pending there until
        // something such as the reward window grants it.
        GameState::Instance()->Require<::Dozered::Core::Controller::RewardsController>().AddPendingRewards(
            {std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, 25)}, "test", track);
    }
    // The title the reward window on top shows.
    std::string RewardTitle() const {
        auto* reward = Top() ? dynamic_cast<Dozered::Economy::UI::Rewards::RewardWindow*>(Top()->Window()) : nullptr;
        // With no reward window on top the title is empty, which cannot match a translated title
        // by accident.
        return reward ? reward->ShownTitle() : std::string();
    }
    // The "content_type" of every "purchase_failed_window_shown" held so far.
    static std::vector<std::string> FailedWindowEvents() {
        std::vector<std::string> reasons;
        for (const auto& call : GameAnalytics::Instance().DelayedEvents()) {
            if (call.Operation != "LogEvent" || call.Name != "purchase_failed_window_shown") continue;
            const auto found = call.Properties.find("content_type");
            // An event without the property is kept as an empty string, so the list still tells
            // how many windows were logged. A property that holds something other than a string
            // would make std::get throw and fail the test.
            reasons.push_back(found == call.Properties.end() ? "" : std::get<std::string>(found->second));
        }
        return reasons;
    }
    template <class T>
    bool Finish(engine::Task<T>& task) {
        // The task is taken by reference and polled while the engine steps, so it has to stay
        // alive in the caller. Callers assert the result, which keeps them from reading GetResult
        // on a task that has not completed.
        return RunUntil([&] { return task.IsCompleted(); });
    }

    CommonWindowsHelper helper;
};

TEST_F(CommonWindowOpenersTest, TheRewardWindowOnAnEmptyTrackRunsItsHideActionAndShowsNothing) {
    int hidden = 0;
    // With nothing on the track the hide action runs inside the call itself. The count is
    // therefore checked before any step: 1 after the callback form, 2 after the awaitable one,
    // whose task is already complete when it returns.
    CommonWindowsHelper::TryShowCommonRewardWindow([&] { ++hidden; }, RewardsTrack::General);
    EXPECT_EQ(hidden, 1);
    auto awaited = CommonWindowsHelper::TryShowCommonRewardWindow(engine::CancellationToken{}, [&] { ++hidden; },
                                                                  RewardsTrack::Offerwall);
    EXPECT_TRUE(awaited.IsCompleted());
    EXPECT_EQ(hidden, 2);
    // Gives a window that was asked for by mistake the time to load before the stack is checked.
    Step(10);
    EXPECT_FALSE(Windows().HasWindows());
}

TEST_F(CommonWindowOpenersTest, TheRewardWindowOfATrackWithRewardsRunsItsHideActionOnceHidden) {
    Queue(RewardsTrack::General);
    int hidden = 0;
    auto shown = CommonWindowsHelper::TryShowCommonRewardWindow(engine::CancellationToken{}, [&] { ++hidden; },
                                                                RewardsTrack::General);
    ASSERT_TRUE(WaitForTop("RewardWindow"));
    EXPECT_EQ(RewardTitle(), Parts::Translate(RewardTitleInfo::Default.TextId));
    // Opening the window granted the rewards.
    EXPECT_FALSE(GameState::Instance()->Require<::Dozered::Core::Controller::RewardsController>().HasPendingRewards(
        RewardsTrack::General));
    // Granting belongs to the opening and the hide action to the closing, so at this point the
    // track is empty while the count is still 0.
    EXPECT_EQ(hidden, 0);
    CloseTop();
    ASSERT_TRUE(Finish(shown));
    EXPECT_EQ(hidden, 1);
}

// The purchase-failed window's support button opens the support desk's FAQ.
TEST_F(CommonWindowOpenersTest, ThePurchaseFailedWindowsSupportButtonOpensTheFaq) {
    // The list of screens shown exists on the simulated SDK, so the test needs that implementation
    // behind the shared instance.
    auto sdk = std::dynamic_pointer_cast<platform::support::SimulatedHelpshiftSdk>(platform::support::HelpshiftSdk::Instance());
    ASSERT_TRUE(sdk);
    // The SDK instance is shared and may already hold screens, so the test compares against the
    // size before the click rather than against 1.
    const size_t before = sdk->Shown().size();
    // A flow without a sale goes straight to the purchase-failed window, which is a short way to
    // reach its support button.
    auto flow = helper.RunSaleWindowFlow(nullptr, "test");
    ASSERT_TRUE(WaitForTop("PurchaseFailWindow"));
    auto* failed = dynamic_cast<Dozered::Shop::UI::PurchaseFailWindow*>(Top()->Window());
    ASSERT_TRUE(failed && failed->SupportButton);
    failed->SupportButton->Object()->GetComponent<engine::ui::Button>()->Click();
    ASSERT_EQ(sdk->Shown().size(), before + 1);
    EXPECT_EQ(sdk->Shown().back().first, platform::support::SupportScreen::Faq);
    // Opening the FAQ does not end the sale flow; closing the window does.
    CloseTop();
    ASSERT_TRUE(Finish(flow));
}

TEST_F(CommonWindowOpenersTest, ASaleFlowWithoutItsSaleShowsThePurchaseFailedWindowAndLogsIt) {
    auto flow = helper.RunSaleWindowFlow(nullptr, "test");
    ASSERT_TRUE(WaitForTop("PurchaseFailWindow"));
    // Without a sale there is no specific reason to report, so the window uses its general text
    // and the event says "Unknown". A cancelled purchase gets a different text, as the Failed row
    // of the next test shows.
    EXPECT_EQ(PurchaseFailText(Top()), FailText("PurchaseFailed"));
    EXPECT_EQ(FailedWindowEvents(), std::vector<std::string>{"Unknown"});
    EXPECT_FALSE(flow.IsCompleted());
    CloseTop();
    ASSERT_TRUE(Finish(flow));
}

TEST_F(CommonWindowOpenersTest, TheSaleResultPicksTheWindowAfterTheSale) {
    struct Case {
        SaleWindowFinishReason reason;
        std::string window;  // empty: none
        std::string title;
    };
    // Each row is run with UserCancelled as the fail reason, yet it shows only in the Failed row,
    // where it selects the "PurchaseCancelled" text. The bought rows differ in title alone: IAP
    // and hard sales announce a purchase result, ad and free sales use the default reward title.
    const Case cases[] = {
        {SaleWindowFinishReason::Failed, "PurchaseFailWindow", FailText("PurchaseCancelled")},
        {SaleWindowFinishReason::BoughtIapSale, "RewardWindow", Parts::Translate(RewardTitleInfo::PurchaseResult.TextId)},
        {SaleWindowFinishReason::BoughtHardSale, "RewardWindow", Parts::Translate(RewardTitleInfo::PurchaseResult.TextId)},
        {SaleWindowFinishReason::BoughtAdSale, "RewardWindow", Parts::Translate(RewardTitleInfo::Default.TextId)},
        {SaleWindowFinishReason::BoughtFreeSale, "RewardWindow", Parts::Translate(RewardTitleInfo::Default.TextId)},
        {SaleWindowFinishReason::ClosedByCloseButton, "", ""},
        {SaleWindowFinishReason::None, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        // A reward is queued even for rows that expect no reward window, so an empty stack there
        // proves that the finish reason decided it and not an empty track. Rewards left over by
        // such rows are the reason for the clear() after the loop.
        Queue(RewardsTrack::AllPurchases);
        auto after = helper.ShowSaleWindowResult({c.reason, PurchaseFailReason::UserCancelled});
        if (c.window.empty()) {
            // Nothing to wait for means a task that is complete on return; the steps after it rule
            // out a window that opens late.
            EXPECT_TRUE(after.IsCompleted());
            Step(5);
            EXPECT_FALSE(Windows().HasWindows());
            continue;
        }
        ASSERT_TRUE(WaitForTop(c.window));
        // For the failed window the title column holds its description text, for the reward window
        // the title it shows.
        EXPECT_EQ(c.window == "PurchaseFailWindow" ? PurchaseFailText(Top()) : c.window == "RewardWindow" ? RewardTitle() : TopTitle(), c.title);
        CloseTop();
        ASSERT_TRUE(Finish(after));
        // Several rows in succession expect a RewardWindow. If the old one were still on the
        // stack, the next WaitForTop could be satisfied by it and check the wrong title.
        ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
    }
    // A bought sale with nothing pending shows nothing.
    GameState::Instance()
        ->Require<::Dozered::Core::Controller::RewardsController>()
        .GetRewardsTrack(RewardsTrack::AllPurchases)
        .clear();
    // The same reason opened a reward window in the loop, so here the emptied track alone makes
    // the difference.
    auto nothing = helper.ShowSaleWindowResult({SaleWindowFinishReason::BoughtIapSale, PurchaseFailReason::Unknown});
    EXPECT_TRUE(nothing.IsCompleted());
}

TEST_F(CommonWindowOpenersTest, TheOfferwallFlowOfflineShowsOnlyTheNoInternetWindow) {
    Dozered::Common::InternetWatcher::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    bool asked = false;
    OfferwallPort port;
    port.showOfferwall = [&]() -> engine::Task<bool> {
        // Set only when the coroutine body runs, so it stays false if the flow never asks the port
        // for the offerwall.
        asked = true;
        co_return true;
    };
    CommonWindowsHelper::SetOfferwallPort(port);
    bool shown = false;
    auto flow = helper.RunOfferwallFlow([&] { shown = true; });
    // The offline flow does not wait for its notice: the task is already complete while the window
    // is still to come up and be closed.
    EXPECT_TRUE(flow.IsCompleted());
    ASSERT_TRUE(WaitForTop("NoInternetConnectionWindow"));
    Step(10);
    EXPECT_EQ(Stack(), std::vector<std::string>{"NoInternetConnectionWindow"});
    EXPECT_FALSE(asked);
    // The caller's action belongs to a shown offerwall and must not run for the no-internet
    // notice.
    EXPECT_FALSE(shown);
}

TEST_F(CommonWindowOpenersTest, TheOfferwallFlowShowsItsRewardsRatherThanItsNotice) {
    Dozered::Common::InternetWatcher::SetReachabilitySource(
        [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
    OfferwallPort port;
    port.showOfferwall = []() -> engine::Task<bool> { co_return true; };
    // A coroutine lambda reaches its captures, here the fixture pointer, through the closure
    // object, so the closure has to live for as long as the task runs. The body plays the
    // delivery: what it queues on the Offerwall track is what the flow then finds to show.
    port.tryReceiveRewards = [this]() -> engine::Task<void> {
        Queue(RewardsTrack::Offerwall);
        co_return;
    };
    // The notice is permitted in both runs of this test, so it is the received reward that keeps
    // it away in the first.
    port.allowWarningWindow = [] { return true; };
    CommonWindowsHelper::SetOfferwallPort(port);
    bool shown = false;
    auto flow = helper.RunOfferwallFlow([&] { shown = true; });
    ASSERT_TRUE(WaitForTop("RewardWindow"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(RewardTitle(), Parts::Translate(RewardTitleInfo::Default.TextId));
    CloseTop();
    ASSERT_TRUE(Finish(flow));
    // Checked with no further wait after the flow ends: the notice is not opened behind the reward
    // window either.
    EXPECT_FALSE(Windows().HasWindows());

    // Nothing received: the notice instead.
    port.tryReceiveRewards = {};
    CommonWindowsHelper::SetOfferwallPort(port);
    GameState::Instance()
        ->Require<::Dozered::Core::Controller::RewardsController>()
        .GetRewardsTrack(RewardsTrack::Offerwall)
        .clear();
    auto notice = helper.RunOfferwallFlow();
    ASSERT_TRUE(WaitForTop("OfferwallWarningWindow"));
    CloseTop();
    ASSERT_TRUE(Finish(notice));
}

TEST_F(CommonWindowOpenersTest, TheFacebookRewardIsQueuedOnTheVisitAndCollectedOnlyOnce) {
    auto& settings = GameState::Instance()->Require<::Dozered::Core::Controller::SettingsWindowController>();
    Dozered::Configs::SettingsWindowInfo info;
    // The size of the award comes from this configuration: the 40 set here is the Value checked on
    // the queued reward below.
    info.FacebookAward = 40;
    GameState::Instance()->Require<::Dozered::Core::Controller::DefsController>().SetSettingsWindowInfo(info);
    auto& rewards = GameState::Instance()->Require<::Dozered::Core::Controller::RewardsController>();

    settings.TryShowFacebookReward();  // not visited: nothing
    Step(5);
    EXPECT_FALSE(Windows().HasWindows());
    EXPECT_FALSE(settings.IsFacebookVisitRewardCollected());

    settings.SetFacebookVisited();
    // Queuing is a step of its own and opens no window, so the track can be inspected before
    // TryShowFacebookReward uses it up.
    settings.ProduceSoftReward();
    // This refers to the controller's own track and is no snapshot. Its entries have to be read
    // now, because opening the reward window empties the track.
    const auto& queued = rewards.GetRewardsTrack(RewardsTrack::General);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].Source, "facebook_visit_reward");
    ASSERT_EQ(queued[0].RewardItemInfos.size(), 1u);
    EXPECT_EQ(queued[0].RewardItemInfos[0]->Name, "Soft");
    EXPECT_EQ(queued[0].RewardItemInfos[0]->Type, RewardItemType::Currency);
    EXPECT_EQ(queued[0].RewardItemInfos[0]->Value, 40);

    settings.TryShowFacebookReward();
    // The reward counts as collected as soon as the window is asked for, before it is on top, and
    // does not depend on how the window is closed.
    EXPECT_TRUE(settings.IsFacebookVisitRewardCollected());
    ASSERT_TRUE(WaitForTop("RewardWindow"));
    EXPECT_EQ(RewardTitle(), Parts::Translate(RewardTitleInfo::Default.TextId));
    CloseTop();
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));

    settings.TryShowFacebookReward();  // collected: never again
    Step(10);
    EXPECT_FALSE(Windows().HasWindows());
}

TEST_F(CommonWindowOpenersTest, TheLoginWindowYieldsTrueOnceShownAndHiddenAndRunsItsHideAction) {
    struct Case {
        LoginWindowMode mode;
        const char* title;
    };
    // The drawn window titles itself by the mode it was given.
    for (const Case c : {Case{LoginWindowMode::AreYouSure, "Windows.LoginWindow.Title.AreYouSure"},
                         Case{LoginWindowMode::Reminder, "Windows.LoginWindow.Title.Reminder"},
                         Case{LoginWindowMode::Settings, "Windows.LoginWindow.Title.Settings"}}) {
        // The three modes run through the same lines, so the title id is what tells a failing mode
        // apart.
        SCOPED_TRACE(c.title);
        int hidden = 0;
        auto login = CommonWindowsHelper::TryShowLoginWindow(c.mode, {}, [&] { ++hidden; });
        ASSERT_TRUE(WaitForTop("LoginWindow"));
        EXPECT_TRUE(TopShowsTextId(c.title));
        // A second request while it is open is ignored and yields false at once.
        auto again = CommonWindowsHelper::TryShowLoginWindow(c.mode);
        ASSERT_TRUE(again.IsCompleted());
        EXPECT_FALSE(again.GetResult());
        // The refused request must leave the first one alone: its task goes on waiting for the
        // open window.
        EXPECT_FALSE(login.IsCompleted());
        CloseTop();
        ASSERT_TRUE(Finish(login));
        // True says that this call showed the window and saw it hidden, not that a login took
        // place: the test closes the window without choosing anything.
        EXPECT_TRUE(login.GetResult());
        // The refused request was given no action, so the count covers the first call alone and
        // must be exactly one.
        EXPECT_EQ(hidden, 1);
        ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
    }
}

TEST_F(CommonWindowOpenersTest, TheLoginScreenYieldsItsNoLoginErrorAsItHid) {
    // Closed without its panel's continue: no login went through without an error.
    auto screen = CommonWindowsHelper::TryShowLoginScreen();
    ASSERT_TRUE(WaitForTop("LoginScreen"));
    EXPECT_FALSE(screen.IsCompleted());
    CloseTop();
    ASSERT_TRUE(Finish(screen));
    // The screen was shown and hidden here too, but unlike the login window it does not report
    // that as success: without a login the result stays false.
    EXPECT_FALSE(screen.GetResult());
}

TEST_F(CommonWindowOpenersTest, TheLoginDialogsTellTheirKindAndRunTheirHideAction) {
    struct Case {
        std::function<void(std::function<void()>)> open;
        const char* window;
        const char* title;
    };
    // The openers take different arguments, so each lambda reduces one to a call that needs the
    // hide action only. Four of them open the same LoginInformationWindow; the window's name could
    // not tell these apart, but the text id of the title does.
    const Case cases[] = {
        {[](auto hide) { CommonWindowsHelper::TryShowLoginInformationWindowLogoutChoice(hide, [] {}, "Google"); },
         "LoginInformationWindow", "Windows.LoginInformationWindow.LogoutAreYouSure.Title"},
        {[](auto hide) { CommonWindowsHelper::TryShowLoginInformationWindowLogoutInformation(hide, "Apple"); },
         "LoginInformationWindow", "Windows.LoginInformationWindow.LogoutInformation.Title"},
        {[](auto hide) { CommonWindowsHelper::TryShowLoginInformationWindowDeleteUserChoice(hide, [] {}); },
         "LoginInformationWindow", "Windows.LoginInformationWindow.DeleteUserAreYouSure.Title"},
        {[](auto hide) { CommonWindowsHelper::TryShowLoginInformationWindowDeleteUserInformation(hide); },
         "LoginInformationWindow", "Windows.LoginInformationWindow.DeleteUserInformation.Title"},
        {[](auto hide) { CommonWindowsHelper::ShowAttPreviewWindow(hide); }, "AttPreviewWindow", ""},
        {[](auto hide) { CommonWindowsHelper::ShowPrivacyPreviewWindow(hide); }, "PrivacyPreviewWindow", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        int hidden = 0;
        c.open([&] { ++hidden; });
        ASSERT_TRUE(WaitForTop(c.window));
        // The drawn dialogs show their title's text id; the others are told apart by their title.
        if (std::string_view(c.window) == "LoginInformationWindow")
            EXPECT_TRUE(TopShowsTextId(c.title));
        else
            EXPECT_EQ(std::string_view(c.window) == "PurchaseFailWindow" ? PurchaseFailText(Top()) : TopTitle(), c.title);
        // Still zero with the window up, so an action that runs on opening is told from one that
        // runs on hiding.
        EXPECT_EQ(hidden, 0);
        CloseTop();
        // The callback captures this iteration's counter by reference, so the window has to be
        // gone before the iteration ends.
        ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
        EXPECT_EQ(hidden, 1);
    }
    // The instructions are awaited until hidden.
    using platform::backend::AuthenticationType;
    // Both the direction and the service go into the text id: true with GameCenter gives
    // "Windows.GameCenterLoginInstructionWindow.Message", false with Google gives
    // "Windows.GoogleLogoutInstructionWindow.Message".
    for (const bool login : {true, false}) {
        auto instruction = login ? CommonWindowsHelper::ShowLoginInformationWindow(AuthenticationType::GameCenter)
                                 : CommonWindowsHelper::ShowLogoutInformationWindow(AuthenticationType::Google);
        ASSERT_TRUE(WaitForTop("InstructionWindow"));
        EXPECT_TRUE(TopShowsTextId(login ? "Windows.GameCenterLoginInstructionWindow.Message"
                                         : "Windows.GoogleLogoutInstructionWindow.Message"));
        // The extra steps show that the task is waiting for the close and does not finish by
        // itself while the window is up.
        Step(5);
        EXPECT_FALSE(instruction.IsCompleted());
        CloseTop();
        ASSERT_TRUE(Finish(instruction));
        ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
    }
}

TEST_F(CommonWindowOpenersTest, TheOfferAndPermissionOpenersShowTheirWindowsAndWaitWhereAwaited) {
    struct Case {
        // Some openers need a helper object and others are static. Passing the helper to each
        // lambda lets one loop run both kinds.
        std::function<engine::Task<void>(CommonWindowsHelper&)> open;
        const char* window;
    };
    const Case cases[] = {
        {[](CommonWindowsHelper& h) { return h.ShowNoAdsOfferWindowAsync(); }, "NoAdsOfferWindow"},
        {[](CommonWindowsHelper&) { return CommonWindowsHelper::ShowCustomPushRequestWindow(); },
         "CustomPushRequestWindow"},
        {[](CommonWindowsHelper& h) { return h.ShowOfferwallWarningWindow(); }, "OfferwallWarningWindow"},
        {[](CommonWindowsHelper&) { return CommonWindowsHelper::ShowFakeTapjoyWindow(); }, "FakeTapjoyWindow"},
        {[](CommonWindowsHelper&) { return CommonWindowsHelper::ShowArcheologyEventStartWindow(); },
         "ArcheologyEventStartWindow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        auto shown = c.open(helper);
        ASSERT_TRUE(WaitForTop(c.window));
        Step(5);
        EXPECT_FALSE(shown.IsCompleted());
        CloseTop();
        ASSERT_TRUE(Finish(shown));
        ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
    }
    int hidden = 0;
    // The same window as in the first row, through the form that reports by callback. There is no
    // task to wait on, so the empty stack marks the end.
    helper.TryShowNoAdsOfferWindow([&] { ++hidden; });
    ASSERT_TRUE(WaitForTop("NoAdsOfferWindow"));
    CloseTop();
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
    EXPECT_EQ(hidden, 1);

    // A list records how often the callback ran as well as its answer; a plain flag would hide a
    // second call.
    std::vector<bool> confirmed;
    helper.ShowOneTimeOfferConfirmWindow("starter_pack", [&](bool yes) { confirmed.push_back(yes); });
    ASSERT_TRUE(WaitForTop("OneTimeOfferConfirmWindow"));
    auto* confirm = dynamic_cast<Dozered::Shop::UI::OneTimeOfferConfirmWindow*>(Top()->Window());
    ASSERT_NE(confirm, nullptr);
    // The button closes the window by itself, so no CloseTop follows; the test only waits for the
    // stack to empty.
    confirm->ReturnToSaleButton->Object()->GetComponent<engine::ui::Button>()->Click();
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
    EXPECT_EQ(confirmed, std::vector<bool>{false});  // back to the offer, not confirmed

    // Only the opening is checked here, and the window is still up when the test ends.
    helper.ShowUpgradeWindow(true);
    ASSERT_TRUE(WaitForTop("UpgradesWindow"));
}

TEST_F(CommonWindowOpenersTest, TheArcheologyStartWindowAskedForTwiceEndsTheSecondWaitAtOnce) {
    auto first = CommonWindowsHelper::ShowArcheologyEventStartWindow();
    ASSERT_TRUE(WaitForTop("ArcheologyEventStartWindow"));
    auto second = CommonWindowsHelper::ShowArcheologyEventStartWindow();
    // A completed task from this opener does not prove that the window was hidden: a repeated
    // request completes while the window of the first is still open.
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FALSE(first.IsCompleted());
    CloseTop();
    ASSERT_TRUE(Finish(first));
}

TEST_F(CommonWindowOpenersTest, TheErrorWindowsRunTheirHideActionOnceHidden) {
    struct Case {
        std::function<void(std::function<void()>)> open;
        const char* window;
    };
    const Case cases[] = {
        {[](auto hide) { CommonWindowsHelper::ShowNoInternetConnectionErrorWindow(hide, true, "ad timed out"); },
         "NoInternetConnectionWindow"},
        {[](auto hide) { CommonWindowsHelper::ShowNoDiskSpaceErrorWindow(hide); }, "NoDiskSpaceErrorWindow"},
        {[](auto hide) { CommonWindowsHelper::ShowErrorWindow(ErrorWindowType::GameError, "broken", false, hide); },
         "ErrorWindow"},
    };
    // Shared contract of the rows: the action does not run on opening, and runs exactly once after
    // the window is closed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        int hidden = 0;
        c.open([&] { ++hidden; });
        ASSERT_TRUE(WaitForTop(c.window));
        EXPECT_EQ(hidden, 0);
        CloseTop();
        ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
        EXPECT_EQ(hidden, 1);
    }
    int hidden = 0;
    // The awaitable form reports in two ways, and a single close has to bring about both the
    // completed task and one run of the action.
    auto awaited = CommonWindowsHelper::ShowNoInternetConnectionErrorWindowAsync({}, [&] { ++hidden; });
    ASSERT_TRUE(WaitForTop("NoInternetConnectionWindow"));
    CloseTop();
    ASSERT_TRUE(Finish(awaited));
    EXPECT_EQ(hidden, 1);
}

}  // namespace
