#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/windows/AchievementsWindow.h"
#include "account/windows/ProfileWindows.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/gameservices/SimulatedGameServices.h"
#include "tests/account/AccountWindowsFixture.h"
#include "ui/windows/MetaWindowsHelper.h"

// The account's windows where the rest of the game takes part: the events the
// running analytics client stores, and the rewards flow's reward window.
namespace {

using namespace accountwindowstest;

// Only the continue button closes the preview; the privacy policy may be
// opened any number of times. Each opening logs its event again.
TEST_F(AccountWindowsTest, ThePrivacyPreviewStaysUntilContinueAndLogsItsEvents) {
    bool hidden = false;
    CommonWindowsHelper::ShowPrivacyPreviewWindow([&] { hidden = true; });
    auto& preview = OpenedAs<PrivacyPreviewWindow>("PrivacyPreviewWindow");
    Click(preview.PrivacyButton);
    Click(preview.PrivacyButton);
    Step(5);
    EXPECT_EQ(shell->OpenedUrls().size(), 2u);
    EXPECT_TRUE(Top()->IsVisible());
    Click(preview.ContinueButton);
    EXPECT_TRUE(RunUntil([&] { return hidden; }));
    EXPECT_EQ(Events("privacy_"), (std::vector<std::string>{"privacy_opened", "privacy_confirmed"}));

    CommonWindowsHelper::ShowAttPreviewWindow();
    auto& att = OpenedAs<Dozered::Account::Windows::AttPreviewWindow>("AttPreviewWindow");
    Click(att.View.Get()->AcceptButton);
    Step(40);
    EXPECT_NE(TopType(), "AttPreviewWindow");
    EXPECT_EQ(Events("custom_att_"),
              (std::vector<std::string>{"custom_att_window_opened", "custom_att_window_confirmed"}));
}

// The social page button: the first visit queues its reward once, the reward
// shows a second after the player comes back to the game (a focus change), and
// the dot follows the connection until the settings open again after the visit.
TEST_F(AccountWindowsTest, TheSocialPageButtonRewardsTheFirstVisitOnce) {
    using Dozered::Account::Windows::FacebookButton;
    using Dozered::Common::InternetWatcher;
    using Dozered::Core::Rewards::RewardsTrack;
    const auto online = [](bool up) {
        InternetWatcher::SetReachabilitySource([up] {
            return up ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
        });
    };
    struct Restore {
        ~Restore() { Dozered::Common::InternetWatcher::SetReachabilitySource({}); }
    } restore;
    auto& settings = GameState::Instance()->Require<Dozered::Core::Controller::SettingsWindowController>();
    auto& rewards = GameState::Instance()->Require<Dozered::Core::Controller::RewardsController>();
    Dozered::Configs::SettingsWindowInfo info;
    info.FacebookAward = 150;
    GameState::Instance()->Require<Dozered::Core::Controller::DefsController>().SetSettingsWindowInfo(info);
    const int award = info.FacebookAward;
    const auto pendingSoft = [&] {
        int total = 0;
        for (const auto& item : rewards.GetAllPendingRewards(RewardsTrack::General)) total += item->Value();
        return total;
    };

    online(true);
    auto* button = OpenSettings().FacebookButton.Get();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->ButtonText.Get()->TextId(), FacebookButton::FacebookRewardNotCollectedTextId);
    EXPECT_TRUE(button->RewardBlock.Get()->ActiveSelf());
    EXPECT_TRUE(button->RedDotIcon.Get()->ActiveSelf());
    EXPECT_EQ(button->RewardAmountText.Get()->GetText(), "+" + std::to_string(award));
    // The caption keeps clear of the reward block beside it.
    const auto corners = [](const engine::Component& part) {
        return part.Object()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    };
    EXPECT_LE(corners(*button->ButtonText.Get())[3].x, corners(*button->RewardBlock.Get()->GetComponent<engine::RectTransform>())[0].x);

    // Offline: the no-internet window, no page, no reward.
    online(false);
    Click(button->Button);
    EXPECT_TRUE(WaitForTop(Dozered::Common::UI::CommonWindowsHelper::NoInternetWindow)) << TopType();
    CloseTop();
    EXPECT_TRUE(shell->OpenedUrls().empty());
    EXPECT_FALSE(settings.IsFacebookPageVisited());

    // A focus change before any visit hands out nothing.
    online(true);
    QF::Events::EventManager::Fire(Dozered::Events::AppFocusChanged{false});
    Step(90);
    EXPECT_FALSE(settings.IsFacebookVisitRewardCollected());

    // The first visit: the page, its event, the reward queued once; the button shows it collected.
    ASSERT_TRUE(RunUntil([&] { return TopType() == "SettingsWindow"; }));
    Click(button->Button);
    Click(button->Button);
    ASSERT_EQ(shell->OpenedUrls().size(), 2u);
    EXPECT_EQ(shell->OpenedUrls().back(), Dozered::Context::Configs::Current().FacebookPageUrl);
    EXPECT_EQ(Events("facebook_open"), (std::vector<std::string>{"facebook_open", "facebook_open"}));
    EXPECT_TRUE(settings.IsFacebookPageVisited());
    EXPECT_EQ(pendingSoft(), award);
    EXPECT_EQ(button->ButtonText.Get()->TextId(), FacebookButton::FacebookRewardCollectedTextId);
    EXPECT_FALSE(button->RewardBlock.Get()->ActiveSelf());
    EXPECT_FALSE(button->RedDotIcon.Get()->ActiveSelf());
    // After the visit the dot follows the connection again, the reward block stays hidden.
    QF::Events::EventManager::Fire(Dozered::Events::InternetConnectionStatusChanged{true});
    EXPECT_TRUE(button->RedDotIcon.Get()->ActiveSelf());
    EXPECT_FALSE(button->RewardBlock.Get()->ActiveSelf());

    // The click alone hands out nothing: the reward stays queued while the game keeps its focus.
    Step(static_cast<int>(2.0 / FrameTime));
    EXPECT_FALSE(settings.IsFacebookVisitRewardCollected());
    EXPECT_EQ(TopType(), "SettingsWindow");
    EXPECT_EQ(pendingSoft(), award);

    // Back in the game: a second after the focus change the reward window hands it out, once.
    QF::Events::EventManager::Fire(Dozered::Events::AppFocusChanged{true});
    Step(static_cast<int>(0.9 / FrameTime));
    EXPECT_FALSE(settings.IsFacebookVisitRewardCollected());
    ASSERT_TRUE(RunUntil([&] { return settings.IsFacebookVisitRewardCollected(); }, static_cast<int>(0.2 / FrameTime)));
    EXPECT_TRUE(WaitForTop(Dozered::Common::UI::CommonWindowsHelper::RewardWindow)) << TopType();
    EXPECT_EQ(pendingSoft(), 0) << "paid by the window";
    // A later focus change, the reward collected, shows nothing more.
    CloseTop();
    QF::Events::EventManager::Fire(Dozered::Events::AppFocusChanged{false});
    Step(90);
    EXPECT_NE(TopType(), "RewardWindow");
}

// The profile window's achievements button opens the achievements through the
// achievements service, whose simulated view is a window of the game listing
// what was reported.
TEST_F(AccountWindowsTest, TheProfilesAchievementsButtonOpensTheAchievementsWindow) {
    auto& services = platform::gameservices::SimulatedGameServices::Instance();
    services.Clear();
    services.ReportAchievementProgress("first_dish", 40);
    services.ReportAchievementProgress("first_dish", 100);
    services.ReportAchievementProgress("tournament_enter", 100);
    Dozered::Meta::MetaWindowsHelper::ShowProfileWindow();
    auto& profile = OpenedAs<Dozered::Account::Windows::ProfileWindow>("ProfileWindow");
    Click(profile.AchievementButton);
    auto& achievements = OpenedAs<Dozered::Account::Windows::AchievementsWindow>("AchievementsWindow");
    EXPECT_EQ(services.AchievementWindowsShown(), 1);
    ASSERT_TRUE(achievements.ListText.Get());
    EXPECT_EQ(achievements.ListText.Get()->GetText(), "first_dish: 100%\ntournament_enter: 100%");
    Click(achievements.CloseButton);
    EXPECT_TRUE(RunUntil([&] { return TopType() == "ProfileWindow"; })) << TopType();
    services.Clear();
}

}  // namespace
