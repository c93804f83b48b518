#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/controller/AvatarsController.h"
#include "account/controller/PlayerInfoController.h"
#include "account/windows/AchievementsWindow.h"
#include "account/windows/ProfileWindows.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/WindowsConfig.h"
#include "core/common/SceneName.h"
#include "core/view/AssetHolders.h"
#include "engine/ui/InputField.h"
#include "tests/support/IdleConfigsPort.h"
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

// ---- the profile and name windows ------------------------------------------------

// Three avatars the start scene has cached, a name popup configuration the test
// sets, and the connection up.
class ProfileWindowsTest : public AccountWindowsTest {
protected:
    void SetUp() override {
        AccountWindowsTest::SetUp();
        auto owned = std::make_unique<testkit::TypedConfigsPort>();
        port = owned.get();
        facade = std::make_unique<Dozered::Core::Configs::VevovivOrididOdariv>(std::move(owned));
        Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());
        auto defs = port->Set(std::make_shared<Dozered::Core::Config::DefsConfig>());
        avatars = defs->Avatars = std::make_shared<Dozered::Core::Config::AvatarsInfo>();
        defs->Avatars->DafualtAvatarId = "a";
        for (const char* id : {"a", "b", "c"}) {
            Dozered::Core::Config::AvatarInfo info;
            info.Id = id;
            defs->Avatars->AvatarInfos.push_back(info);
        }
        popup = port->Set(std::make_shared<Dozered::Core::Config::WindowsConfig>())->UserNamePopup =
            std::make_shared<Dozered::Core::Config::UserNamePopupInfo>();
        GameState::Instance()->Require<Dozered::Core::Controller::DefsController>().TryRefreshConfig();
        Avatars().SetSetupLoader([]() -> engine::Task<std::shared_ptr<Dozered::Common::AvatarsSetup>> {
            auto setup = std::make_shared<Dozered::Common::AvatarsSetup>();
            for (const char* id : {"a", "b", "c"})
                setup->Entries.push_back({id, std::make_shared<engine::Sprite>(id, "png", std::vector<uint8_t>{})});
            co_return setup;
        });
        auto load = Avatars().OnSceneLoad(Dozered::Core::Common::SceneName(Dozered::Core::Common::SceneType::Start, "Start"));
        ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }));
        Dozered::Common::InternetWatcher::SetReachabilitySource(
            [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
    }
    void TearDown() override {
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
        AccountWindowsTest::TearDown();
        Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
    }
    Dozered::Core::Controller::AvatarsController& Avatars() {
        return GameState::Instance()->Require<Dozered::Core::Controller::AvatarsController>();
    }
    Dozered::Core::Controller::PlayerInfoController& Player() {
        return GameState::Instance()->Require<Dozered::Core::Controller::PlayerInfoController>();
    }
    static std::string FieldText(const engine::Handle<engine::ui::InputField>& field) {
        return field.Get() ? field.Get()->GetText() : "<none>";
    }
    // The ids of the grid's shown cells, in grid order, and the number of hidden ones.
    static std::pair<std::vector<std::string>, int> Grid(const Dozered::Account::Windows::ProfileWindow& profile) {
        std::pair<std::vector<std::string>, int> grid;
        for (const auto& handle : profile.AvatarContainers()) {
            auto* cell = handle.Get();
            if (!cell) continue;
            if (cell->Root.Get() && cell->Root.Get()->ActiveSelf()) grid.first.push_back(cell->AvatarId.value_or("<none>"));
            else ++grid.second;
        }
        return grid;
    }

    testkit::TypedConfigsPort* port = nullptr;
    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> facade;
    std::shared_ptr<Dozered::Core::Config::UserNamePopupInfo> popup;
    std::shared_ptr<Dozered::Core::Config::AvatarsInfo> avatars;
};

// With the Facebook avatar and the Facebook login both on, the Facebook cell
// comes first, marked with its login reward while the profile has no Facebook
// identity; the configured avatars follow it.
TEST_F(ProfileWindowsTest, TheFacebookCellLeadsTheGridWhileBothItsSwitchesAreOn) {
    auto features = port->Set(std::make_shared<Dozered::Core::Config::FeaturesConfig>());
    features->Features = std::make_shared<Dozered::Core::Config::FeaturesInfo>();
    features->Features->FacebookLogin = true;
    avatars->FacebookAvatarsEnabled = true;
    GameState::Instance()->Require<Dozered::Core::Controller::DefsController>().TryRefreshConfig();
    Player().SetPlayerAvatarId(std::string("b"));
    Dozered::Meta::MetaWindowsHelper::ShowProfileWindow();
    auto& profile = OpenedAs<Dozered::Account::Windows::ProfileWindow>("ProfileWindow");
    std::vector<std::string> ids{Dozered::Core::Controller::PlayerInfoController::FacebookAvatarId};
    for (const auto& id : Avatars().GetAvailableAvatarIds()) ids.push_back(id);
    EXPECT_EQ(Grid(profile).first, ids);
    auto* facebook = profile.AvatarContainers().front().Get();
    ASSERT_TRUE(facebook && facebook->IsFacebook());
    EXPECT_TRUE(facebook->LoginRewardIndicatorRoot.Get()->ActiveSelf());
    EXPECT_TRUE(facebook->FacebookRoot.Get()->ActiveSelf()) << "not selected";
    EXPECT_TRUE(facebook->FacebookAvatarPlaceholderRoot.Get()->ActiveSelf()) << "no picture held";
    EXPECT_FALSE(facebook->CheckmarkRoot.Get()->ActiveSelf());
    for (const auto& handle : profile.AvatarContainers())
        if (auto* cell = handle.Get(); cell && cell->AvatarId && cell != facebook)
            EXPECT_FALSE(cell->LoginRewardIndicatorRoot.Get()->ActiveSelf()) << *cell->AvatarId;
}

// The popup starts empty unless the generated name is to be shown; a clean name
// is stored after the check, the popup closes with success and the profile opens.
TEST_F(ProfileWindowsTest, TheNamePopupStoresACheckedNameAndOpensTheProfile) {
    using Dozered::Account::Windows::UserNamePopupWindow;
    Player().GeneratePlayerName();
    const std::string generated = Player().PlayerDisplayName();
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        popup->ShowDefaultName = shown;
        auto flow = Dozered::Meta::MetaWindowsHelper::ShowUserNamePopupWindow();
        auto& window = OpenedAs<UserNamePopupWindow>("UserNamePopupWindow");
        EXPECT_EQ(FieldText(window.PlayerNameInputField), shown ? generated : "");
        if (shown) {
            CloseTop();
            ASSERT_TRUE(RunUntil([&] { return flow.IsCompleted(); }));
            EXPECT_FALSE(Player().WasNamePopupShown()) << "closing asks nothing";
            continue;
        }
        // A name the validator refuses is passed over: the popup stays.
        window.PlayerNameInputField.Get()->SetText("   ");
        Click(window.ContinueButton);
        Step(90);
        EXPECT_EQ(TopType(), "UserNamePopupWindow");
        window.PlayerNameInputField.Get()->SetText("  Mia   Rose ");
        Click(window.ContinueButton);
        auto& profile = OpenedAs<Dozered::Account::Windows::ProfileWindow>("ProfileWindow");
        EXPECT_EQ(Player().PlayerName(), std::optional<std::string>("Mia Rose"));
        EXPECT_TRUE(Player().WasNamePopupShown());
        EXPECT_EQ(Events("profile_name_updated"), std::vector<std::string>{"profile_name_updated"});
        EXPECT_EQ(FieldText(profile.PlayerNameInputField), "Mia Rose");
        CloseTop();
        ASSERT_TRUE(RunUntil([&] { return flow.IsCompleted(); }));
    }
}

// The grid shows the cached avatars and hides the cells it has no avatar for;
// a chosen avatar is kept only by the save button; the name is checked when
// its editing ends, and an invalid one snaps back.
TEST_F(ProfileWindowsTest, TheProfileKeepsAChosenAvatarOnlyOnSaveAndChecksAnEditedName) {
    using Dozered::Account::Windows::ProfileWindow;
    Player().SetPlayerName(std::string("Mia Rose"));
    Player().SetPlayerAvatarId(std::string("a"));
    Dozered::Meta::MetaWindowsHelper::ShowProfileWindow();
    auto* profile = &OpenedAs<ProfileWindow>("ProfileWindow");
    const auto [shown, hidden] = Grid(*profile);
    EXPECT_EQ(shown, Avatars().GetAvailableAvatarIds());
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_GT(hidden, 0) << "the cells built beyond the avatars stay hidden";
    EXPECT_EQ(profile->SelectedAvatarId(), "a");

    // Chosen, then closed without saving: the old avatar stays, the choice was logged.
    profile->TrySelectAvatar("b");
    EXPECT_EQ(profile->SelectedAvatarId(), "b");
    EXPECT_EQ(Events("profile_avatar_updated"), std::vector<std::string>{"profile_avatar_updated"});
    CloseTop();
    // Gone, not only off the stack: a window is opened again only once it has.
    ASSERT_TRUE(RunUntil([&] { return !profile->Object()->ActiveInHierarchy(); }));
    EXPECT_EQ(Player().PlayerAvatarId(), "a");
    Dozered::Meta::MetaWindowsHelper::ShowProfileWindow();
    profile = &OpenedAs<ProfileWindow>("ProfileWindow");
    EXPECT_EQ(profile->SelectedAvatarId(), "a");
    profile->TrySelectAvatar("c");
    Click(profile->SaveButton);
    ASSERT_TRUE(RunUntil([&] { return !profile->Object()->ActiveInHierarchy(); }));
    EXPECT_EQ(Player().PlayerAvatarId(), "c");

    Dozered::Meta::MetaWindowsHelper::ShowProfileWindow();
    profile = &OpenedAs<ProfileWindow>("ProfileWindow");
    auto* field = profile->PlayerNameInputField.Get();
    ASSERT_TRUE(field);
    // Unchanged: nothing is asked.
    profile->OnPlayerNameEndEdit("Mia Rose");
    EXPECT_FALSE(profile->IsRequestRunning());
    // Invalid: the name shown before comes back.
    field->SetText("   ");
    profile->OnPlayerNameEndEdit("   ");
    EXPECT_FALSE(profile->IsRequestRunning());
    EXPECT_EQ(FieldText(profile->PlayerNameInputField), "Mia Rose");
    // A clean new name is stored once the check answers.
    field->SetText("Ann  Lee");
    profile->OnPlayerNameEndEdit("Ann  Lee");
    EXPECT_TRUE(profile->IsRequestRunning());
    ASSERT_TRUE(RunUntil([&] { return !profile->IsRequestRunning(); }, static_cast<int>(2 / FrameTime)));
    EXPECT_EQ(Player().PlayerName(), std::optional<std::string>("Ann Lee"));
    EXPECT_EQ(FieldText(profile->PlayerNameInputField), "Ann Lee");
    EXPECT_EQ(TopType(), "ProfileWindow");
}

}  // namespace
