#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/client/GameAnalytics.h"
#include "config/model/PurchasesConfig.h"
#include "config/controller/DefsController.h"
#include "ui/windows/SettingsWindowController.h"
#include "config/model/RewardItemInfo.h"
#include "config/model/SettingsWindowInfo.h"
#include "core/common/InternetWatcher.h"
#include "economy/controller/RewardsController.h"
#include "tests/ui/MetaSceneFixture.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace {

using namespace metatest;
using Dozered::Analytics::GameAnalytics;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemType;
using Dozered::Core::Controller::PurchaseFailReason;
using Dozered::Core::Rewards::RewardsTrack;

class CommonWindowOpenersTest : public MetaSceneFixture {
protected:
    void SetUp() override {
        MetaSceneFixture::SetUp();
        GameAnalytics::Instance().Reset();
    }
    void TearDown() override {
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
        CommonWindowsHelper::SetOfferwallPort({});
        MetaSceneFixture::TearDown();
    }
    void Queue(RewardsTrack track) {
        GameState::Instance()->RewardsController().AddPendingRewards(
            {std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, 25)}, "test", track);
    }
    // The "content_type" of every "purchase_failed_window_shown" held so far.
    static std::vector<std::string> FailedWindowEvents() {
        std::vector<std::string> reasons;
        for (const auto& call : GameAnalytics::Instance().DelayedEvents()) {
            if (call.Operation != "LogEvent" || call.Name != "purchase_failed_window_shown") continue;
            const auto found = call.Properties.find("content_type");
            reasons.push_back(found == call.Properties.end() ? "" : std::get<std::string>(found->second));
        }
        return reasons;
    }
    template <class T>
    bool Finish(engine::Task<T>& task) {
        return RunUntil([&] { return task.IsCompleted(); });
    }

    CommonWindowsHelper helper;
};

TEST_F(CommonWindowOpenersTest, TheRewardWindowOnAnEmptyTrackRunsItsHideActionAndShowsNothing) {
    int hidden = 0;
    CommonWindowsHelper::TryShowCommonRewardWindow([&] { ++hidden; }, RewardsTrack::General);
    EXPECT_EQ(hidden, 1);
    auto awaited = CommonWindowsHelper::TryShowCommonRewardWindow(engine::CancellationToken{}, [&] { ++hidden; },
                                                                  RewardsTrack::Offerwall);
    EXPECT_TRUE(awaited.IsCompleted());
    EXPECT_EQ(hidden, 2);
    Step(10);
    EXPECT_FALSE(Windows().HasWindows());
}

TEST_F(CommonWindowOpenersTest, TheRewardWindowOfATrackWithRewardsRunsItsHideActionOnceHidden) {
    Queue(RewardsTrack::General);
    int hidden = 0;
    auto shown = CommonWindowsHelper::TryShowCommonRewardWindow(engine::CancellationToken{}, [&] { ++hidden; },
                                                                RewardsTrack::General);
    ASSERT_TRUE(WaitForTop("RewardWindow"));
    EXPECT_EQ(TopTitle(), "RewardWindow: General Default");
    EXPECT_EQ(hidden, 0);
    CloseTop();
    ASSERT_TRUE(Finish(shown));
    EXPECT_EQ(hidden, 1);
}

TEST_F(CommonWindowOpenersTest, ASaleFlowWithoutItsSaleShowsThePurchaseFailedWindowAndLogsIt) {
    auto flow = helper.RunSaleWindowFlow(nullptr, "test");
    ASSERT_TRUE(WaitForTop("PurchaseFailWindow"));
    EXPECT_EQ(TopTitle(), "PurchaseFailWindow: Unknown");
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
    const Case cases[] = {
        {SaleWindowFinishReason::Failed, "PurchaseFailWindow", "PurchaseFailWindow: UserCancelled"},
        {SaleWindowFinishReason::BoughtIapSale, "RewardWindow", "RewardWindow: AllPurchases PurchaseResult"},
        {SaleWindowFinishReason::BoughtHardSale, "RewardWindow", "RewardWindow: AllPurchases PurchaseResult"},
        {SaleWindowFinishReason::BoughtAdSale, "RewardWindow", "RewardWindow: AllPurchases Default"},
        {SaleWindowFinishReason::BoughtFreeSale, "RewardWindow", "RewardWindow: AllPurchases Default"},
        {SaleWindowFinishReason::ClosedByCloseButton, "", ""},
        {SaleWindowFinishReason::None, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        Queue(RewardsTrack::AllPurchases);
        auto after = helper.ShowSaleWindowResult({c.reason, PurchaseFailReason::UserCancelled});
        if (c.window.empty()) {
            EXPECT_TRUE(after.IsCompleted());
            Step(5);
            EXPECT_FALSE(Windows().HasWindows());
            continue;
        }
        ASSERT_TRUE(WaitForTop(c.window));
        EXPECT_EQ(TopTitle(), c.title);
        CloseTop();
        ASSERT_TRUE(Finish(after));
        ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
    }
    // A bought sale with nothing pending shows nothing.
    GameState::Instance()->RewardsController().GetRewardsTrack(RewardsTrack::AllPurchases).clear();
    auto nothing = helper.ShowSaleWindowResult({SaleWindowFinishReason::BoughtIapSale, PurchaseFailReason::Unknown});
    EXPECT_TRUE(nothing.IsCompleted());
}

TEST_F(CommonWindowOpenersTest, TheOfferwallFlowOfflineShowsOnlyTheNoInternetWindow) {
    Dozered::Common::InternetWatcher::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    bool asked = false;
    OfferwallPort port;
    port.showOfferwall = [&]() -> engine::Task<bool> {
        asked = true;
        co_return true;
    };
    CommonWindowsHelper::SetOfferwallPort(port);
    bool shown = false;
    auto flow = helper.RunOfferwallFlow([&] { shown = true; });
    EXPECT_TRUE(flow.IsCompleted());
    ASSERT_TRUE(WaitForTop("NoInternetConnectionWindow"));
    Step(10);
    EXPECT_EQ(Stack(), std::vector<std::string>{"NoInternetConnectionWindow"});
    EXPECT_FALSE(asked);
    EXPECT_FALSE(shown);
}

TEST_F(CommonWindowOpenersTest, TheOfferwallFlowShowsItsRewardsRatherThanItsNotice) {
    Dozered::Common::InternetWatcher::SetReachabilitySource(
        [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
    OfferwallPort port;
    port.showOfferwall = []() -> engine::Task<bool> { co_return true; };
    port.tryReceiveRewards = [this]() -> engine::Task<void> {
        Queue(RewardsTrack::Offerwall);
        co_return;
    };
    port.allowWarningWindow = [] { return true; };
    CommonWindowsHelper::SetOfferwallPort(port);
    bool shown = false;
    auto flow = helper.RunOfferwallFlow([&] { shown = true; });
    ASSERT_TRUE(WaitForTop("RewardWindow"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(TopTitle(), "RewardWindow: Offerwall Default");
    CloseTop();
    ASSERT_TRUE(Finish(flow));
    EXPECT_FALSE(Windows().HasWindows());

    // Nothing received: the notice instead.
    port.tryReceiveRewards = {};
    CommonWindowsHelper::SetOfferwallPort(port);
    GameState::Instance()->RewardsController().GetRewardsTrack(RewardsTrack::Offerwall).clear();
    auto notice = helper.RunOfferwallFlow();
    ASSERT_TRUE(WaitForTop("OfferwallWarningWindow"));
    CloseTop();
    ASSERT_TRUE(Finish(notice));
}

TEST_F(CommonWindowOpenersTest, TheFacebookRewardIsQueuedOnTheVisitAndCollectedOnlyOnce) {
    auto& settings = GameState::Instance()->SettingsWindowController();
    Dozered::Configs::SettingsWindowInfo info;
    info.FacebookAward = 40;
    GameState::Instance()->DefsController().SetSettingsWindowInfo(info);
    auto& rewards = GameState::Instance()->RewardsController();

    settings.TryShowFacebookReward();  // not visited: nothing
    Step(5);
    EXPECT_FALSE(Windows().HasWindows());
    EXPECT_FALSE(settings.IsFacebookVisitRewardCollected());

    settings.SetFacebookVisited();
    settings.ProduceSoftReward();
    const auto& queued = rewards.GetRewardsTrack(RewardsTrack::General);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].Source, "facebook_visit_reward");
    ASSERT_EQ(queued[0].RewardItemInfos.size(), 1u);
    EXPECT_EQ(queued[0].RewardItemInfos[0]->Name, "Soft");
    EXPECT_EQ(queued[0].RewardItemInfos[0]->Type, RewardItemType::Currency);
    EXPECT_EQ(queued[0].RewardItemInfos[0]->Value, 40);

    settings.TryShowFacebookReward();
    EXPECT_TRUE(settings.IsFacebookVisitRewardCollected());
    ASSERT_TRUE(WaitForTop("RewardWindow"));
    EXPECT_EQ(TopTitle(), "RewardWindow: General Default");
    CloseTop();
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));

    settings.TryShowFacebookReward();  // collected: never again
    Step(10);
    EXPECT_FALSE(Windows().HasWindows());
}

}  // namespace
