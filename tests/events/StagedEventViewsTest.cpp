// The staged events' views on a stepped engine: the sub-stage slot, the
// grand-prize block, the countdown label, the leaderboard list and its rows,
// the tournament button's badge and bar, and the tournament window's lock and
// completion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/controller/AchievementsController.h"
#include "content/services/CdnBundledResourcesProvider.h"
#include "config/model/LiveEventConfigs.h"
#include "core/common/InternetWatcher.h"
#include "economy/controller/RewardsController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/text/Font.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "events/controller/TournamentController.h"
#include "events/ui/CascadeEventViews.h"
#include "events/ui/TournamentViews.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "meta/hud/StagedEventButtons.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/events/BotsSettingsForTests.h"
#include "tests/events/EventArtFolder.h"
#include "tests/events/StagedEventFixture.h"
#include "tests/support/PixelNear.h"
#include "tests/ui/BuiltInWindowBundles.h"
#include "tests/ui/MetaSceneFixture.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/WindowParts.h"

namespace {

using namespace Dozered::Events::UI;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemType;
using Dozered::Core::Config::RewardPackInfo;
using Dozered::Core::Controller::TournamentController;
using QF::CascadeEvent::CascadeEventProgress;
namespace Parts = Dozered::Common::UI::Parts;

std::shared_ptr<RewardPackInfo> Pack(std::vector<std::shared_ptr<RewardItemInfo>> rewards) {
    auto pack = std::make_shared<RewardPackInfo>();
    pack->Rewards = std::move(rewards);
    return pack;
}

std::shared_ptr<RewardItemInfo> Coins(int32_t value) {
    return std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, value);
}
std::shared_ptr<RewardItemInfo> Booster(const std::string& name, int32_t value = 1) {
    return std::make_shared<RewardItemInfo>(name, RewardItemType::Booster, value);
}

bool Shown(const engine::Handle<engine::GameObject>& object) { return object.Get() && object.Get()->ActiveSelf(); }
template <class T>
bool ShownComponent(const engine::Handle<T>& component) {
    return component.Get() && component.Get()->Object()->ActiveSelf();
}
std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text.Get() ? text.Get()->GetText() : ""; }
// The drawn picture an image is set to show.
std::string PictureOf(const engine::Handle<engine::ui::Image>& image) {
    auto* art = image.Get() ? image.Get()->Object()->GetComponent<Dozered::Common::UI::UiArtImage>() : nullptr;
    return art ? art->Picture : "";
}

// ---- the sub-stage slot over a running engine

class SubRewardSlotTest : public stagedtest::StagedEventFixture {};

TEST_F(SubRewardSlotTest, TheSlotShowsOnlyTheStagesFirstSubRewardUntilItIsPassed) {
    using namespace std::chrono_literals;
    auto root = std::make_shared<QF::CascadeEvent::Configs::CascadeEventRootInfo>();
    root->EventInfos.push_back(stagedtest::Event(
        "e", "e_view", stagedtest::T0 - 1h, stagedtest::T0 + 24h,
        {stagedtest::Stage(4, "s0"), stagedtest::Stage(8, "s1"), stagedtest::Stage(20, "s2", {{5, "five"}, {12, "twelve"}})}));
    Configure(root);
    resources->loaded = {"e_view"};
    system->LoadState("");
    Manager().IntervalUpdate();
    ASSERT_TRUE(Manager().HasActiveEvent());
    const PackGetter packs = [](const std::string& id) -> PackPtr { return id == "missing" ? nullptr : Pack({Coins(5)}); };
    const struct {
        CascadeEventProgress progress;
        std::optional<std::string> shown;
    } cases[] = {
        {{2, 0}, "five"}, {{2, 3}, "five"}, {{2, 4}, "five"}, {{2, 5}, std::nullopt},  // reached: passed
        {{2, 6}, std::nullopt}, {{2, 11}, std::nullopt},                               // the 12 is never in the slot
        {{0, 1}, std::nullopt},                                                        // a stage without sub-stages
    };
    for (const auto& c : cases)
        EXPECT_EQ(CascadeEventSubRewardsView::RewardToShow(Manager(), c.progress, packs), c.shown)
            << c.progress.Stage << "," << c.progress.ItemsCount;
    const PackGetter none = [](const std::string&) -> PackPtr { return nullptr; };
    EXPECT_EQ(CascadeEventSubRewardsView::RewardToShow(Manager(), {2, 3}, none), std::nullopt);
    EXPECT_EQ(CascadeEventSubRewardsView::GetEndProgress(Manager(), 2), (CascadeEventProgress{2, 20}));
    EXPECT_EQ(CascadeEventSubRewardsView::GetEndProgress(Manager(), 9), (CascadeEventProgress{9, 0}));
}

// ---- drawn views without a game state

class DrawnStagedViewsTest : public testkit::EngineFixture {
protected:
    engine::GameObject& Root() {
        auto& root = GetWorld().CreateObject("Root");
        root.AddComponent<engine::RectTransform>().SetSizeDelta({2000, 2000});
        return root;
    }
};

TEST_F(DrawnStagedViewsTest, PresetsAreSortedByIconsAndTheSmallestWithRoomIsTaken) {
    const auto presets = [] {
        std::vector<CascadeEventRewardTemplate::RewardPreset> list(3);
        list[0].BoosterIcons.resize(1);
        list[1].BoosterIcons.resize(3);
        list[2].BoosterIcons.resize(2);
        return list;
    };
    const struct {
        size_t boosters;
        size_t chosenIcons;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {9, 3}};
    for (const auto& c : cases) {
        auto list = presets();
        const size_t chosen = CascadeEventRewardTemplate::ChoosePreset(list, c.boosters);
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0].BoosterIcons.size(), 1u);
        EXPECT_EQ(list[1].BoosterIcons.size(), 2u);  // reordered 1, 2, 3
        EXPECT_EQ(list[2].BoosterIcons.size(), 3u);
        EXPECT_EQ(list[chosen].BoosterIcons.size(), c.chosenIcons) << c.boosters << " boosters";
    }
}

TEST_F(DrawnStagedViewsTest, TheGrandPrizeBlockShowsCoinsInPlaceOfBoostersAndAsManyBoostersAsThePresetHolds) {
    auto& block = CascadeEventRewardTemplate::Build(Root(), "Block");
    const auto shownIcons = [&] {
        int shown = 0, presets = 0;
        for (const auto& preset : block.RewardPresets) {
            if (!Shown(preset.PresetObjects)) continue;
            ++presets;
            for (const auto& icon : preset.BoosterIcons) shown += Shown(icon.Root) ? 1 : 0;
        }
        return std::make_pair(presets, shown);
    };
    block.Init(*Pack({Coins(50), Coins(20), Booster("KingsFeast")}));
    EXPECT_TRUE(Shown(block.CoinsBlock));
    EXPECT_EQ(TextOf(block.CurrencyText), "50");
    EXPECT_FALSE(Shown(block.BoostersBlock));
    EXPECT_FALSE(Shown(block.EndlessBoosterTimer));

    block.Init(*Pack({Booster("KingsFeast", 2), Booster("TrashCan")}));
    EXPECT_FALSE(Shown(block.CoinsBlock));
    EXPECT_TRUE(Shown(block.BoostersBlock));
    EXPECT_EQ(shownIcons(), std::make_pair(1, 2));
    block.Init(*Pack({Booster("KingsFeast"), Booster("TrashCan"), Booster("NonStickShield"), Booster("KitchenKnight")}));
    EXPECT_EQ(shownIcons(), std::make_pair(1, 3));  // the fourth is not shown
    block.Init(*Pack({Booster("NoSuchBooster"), Booster("TrashCan", 4)}));
    EXPECT_EQ(shownIcons(), std::make_pair(1, 1));  // an unknown name takes no icon
    EXPECT_FALSE(Shown(block.LifeCounterBlock));
    block.Init(*Pack({std::make_shared<RewardItemInfo>("Energy", RewardItemType::Energy, 3)}));
    EXPECT_TRUE(Shown(block.LifeCounterBlock));
    EXPECT_EQ(TextOf(block.LifeCounterText), "+3");
}

// The booster icons of the grand prize show each booster's own picture.
TEST_F(DrawnStagedViewsTest, TheGrandPrizeBoosterIconsShowTheirBoostersPictures) {
    auto& block = CascadeEventRewardTemplate::Build(Root(), "Block");
    block.Init(*Pack({Booster("KingsFeast", 2), Booster("TrashCan")}));
    std::vector<std::string> pictures, counts;
    for (const auto& preset : block.RewardPresets)
        if (Shown(preset.PresetObjects))
            for (const auto& icon : preset.BoosterIcons)
                if (Shown(icon.Root)) {
                    pictures.push_back(PictureOf(icon.Icon));
                    counts.push_back(TextOf(icon.Text));
                }
    EXPECT_EQ(pictures, (std::vector<std::string>{"Booster_KingsFeast", "Booster_TrashCan"}));
    EXPECT_EQ(counts, (std::vector<std::string>{"x2", "x1"}));
}

// A stage reward: coins take the place of boosters; one booster item shows the
// single preset with its picture and count, more the multiple preset with the
// set's picture and the first count; an endless booster its time instead.
TEST_F(DrawnStagedViewsTest, AStageRewardShowsCoinsOverBoostersAndThePresetForTheBoosterCount) {
    auto& object = Parts::Child(Root(), "Reward", {0, 0}, {0.2f, 0.05f});
    auto& view = CascadeEventRewardView::Build(object, 40, StagedEventLook::RewardChip);
    auto& boosters = *view.Boosters.Get();
    auto* single = boosters.SingleBoosterPreset.Get();
    auto* multiple = boosters.MultipleBoosterPreset.Get();
    const auto endless = [](const std::string& name, int32_t minutes) {
        return std::make_shared<RewardItemInfo>(name, RewardItemType::EndlessBooster, 1, QF::Utils::TimeDelta::FromMin(minutes));
    };

    view.SetupReward(Pack({Coins(2), Booster("KingsFeast")}));
    EXPECT_TRUE(Shown(view.SoftBlock));
    EXPECT_EQ(TextOf(view.SoftCounter), "2");
    EXPECT_FALSE(Shown(boosters.BoosterBlock));

    view.SetupReward(Pack({Booster("KingsFeast", 3)}));
    EXPECT_FALSE(Shown(view.SoftBlock));
    EXPECT_TRUE(Shown(boosters.BoosterBlock));
    EXPECT_EQ(boosters.ActivePreset(), single);
    EXPECT_TRUE(Shown(single->PresetObject));
    EXPECT_FALSE(Shown(multiple->PresetObject));
    EXPECT_EQ(TextOf(single->BoosterCounter), "x3");
    EXPECT_EQ(PictureOf(single->BoosterIcon), "Booster_KingsFeast");

    view.SetupReward(Pack({Booster("TrashCan", 2), Booster("KingsFeast")}));
    EXPECT_EQ(boosters.ActivePreset(), multiple);
    EXPECT_FALSE(Shown(single->PresetObject));
    EXPECT_TRUE(Shown(multiple->PresetObject));
    EXPECT_EQ(TextOf(multiple->BoosterCounter), "x2");
    EXPECT_EQ(PictureOf(multiple->BoosterIcon), BoosterSetPictures::SetPicture);

    view.SetupReward(Pack({endless("NonStickShield", 30)}));
    EXPECT_EQ(boosters.ActivePreset(), single);
    EXPECT_FALSE(ShownComponent(single->BoosterCounter));
    EXPECT_TRUE(Shown(single->TimerSceneObject));
    EXPECT_EQ(TextOf(single->BoosterTimer),
              QF::Localization::Utils::TimeDeltaExtensions::GetOfferTimeString(QF::Utils::TimeDelta::FromMin(30)));

    // An unknown booster has no picture: the icon shows nothing rather than another's.
    view.SetupReward(Pack({Booster("NoSuchBooster")}));
    EXPECT_FALSE(single->BoosterIcon.Get()->Enabled());

    // Coins and lives side by side, each on half of the view.
    view.SetupReward(Pack({Coins(40), std::make_shared<RewardItemInfo>("Energy", RewardItemType::Energy, 3)}));
    EXPECT_TRUE(Shown(view.LifeBlock));
    EXPECT_EQ(TextOf(view.LifeCounter), "x3");
    EXPECT_EQ(view.SoftBlock.Get()->GetComponent<engine::RectTransform>()->AnchorMax().x, 0.5f);
    EXPECT_EQ(view.LifeBlock.Get()->GetComponent<engine::RectTransform>()->AnchorMin().x, 0.5f);

    view.ShowCompleted();
    EXPECT_TRUE(Shown(view.CompleteBlock));
    EXPECT_FALSE(Shown(view.SoftBlock));
    EXPECT_FALSE(Shown(view.LifeBlock));
    view.SetupReward(nullptr);
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(DrawnStagedViewsTest, ATimerAtZeroKeepsItsTextWithoutACompletedTextAndStopsWhenNotWorking) {
    auto& object = Parts::Child(Root(), "Timer", {0, 0}, {1, 1});
    auto& timer = object.AddComponent<CascadeEventTimer>();
    timer.TimerText = Parts::Label(object, "Text", {0, 0}, {1, 1}, 50).HandleAs<engine::ui::Text>();
    auto left = QF::Utils::TimeDelta::FromMin(90);
    timer.SetPlainTime = true;
    timer.Init([&left](const std::string&) { return left; }, "e", CascadeEventTimer::TimerTextId, {});
    const std::string running = TextOf(timer.TimerText);
    EXPECT_FALSE(running.empty());
    left = QF::Utils::TimeDelta::Zero;
    Step(2);
    EXPECT_EQ(TextOf(timer.TimerText), running);
    timer.Init([&left](const std::string&) { return left; }, "e", CascadeEventTimer::TimerTextId,
               "Windows.PrestigeLeaderboardWindow.TimerEnded");
    EXPECT_EQ(TextOf(timer.TimerText), Parts::Translate("Windows.PrestigeLeaderboardWindow.TimerEnded"));
    timer.SetIsWorking(false);
    EXPECT_EQ(TextOf(timer.TimerText), "---");
    left = QF::Utils::TimeDelta::FromMin(5);
    Step(2);
    EXPECT_EQ(TextOf(timer.TimerText), "---");
}

Row BoardRow(const std::string& name, int32_t score, bool player) {
    QF::TournamentBots::LeaderboardEntityName entity;
    entity.BaseFormat = name;
    return Row(entity, score, player, QF::TournamentBots::MinDate);
}

std::vector<Row> Rows(int count, int playerIndex) {
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) rows.push_back(BoardRow("Bot" + std::to_string(i), 1000 - i, i == playerIndex));
    return rows;
}

TEST_F(DrawnStagedViewsTest, ARowOutsideThePrizeSpritesShowsTheNonPrizeIconAndTheDefaultPlaceColour) {
    auto& board = LeaderboardView::Build(Root(), "Board", 10);
    auto* row = board.LeaderboardEntryViews[6].Get();
    row->PrizePlacesSprites = {"P1", "P2", "P3", "P4", "P5"};
    row->NotPrizePlaceSprite = "NoPrize";
    row->PlaceTextDefaultColor = {0.4f, 0.5f, 0.6f, 1};
    const Dozered::Core::Config::RewardItemInfoList prize{Coins(100)};
    row->Init(6, BoardRow("Somebody", 3, false), [&](int32_t place) { return place <= 5 ? &prize : nullptr; });
    EXPECT_EQ(PictureOf(row->RewardIconImage), "NoPrize");
    EXPECT_EQ(row->PlaceText.Get()->GetColor(), (engine::Color{0.4f, 0.5f, 0.6f, 1}));
    EXPECT_EQ(TextOf(row->PlaceText), "7");
    EXPECT_FALSE(row->PlaceBackImage.Get()->Enabled());  // no prize back beyond the third
    for (const auto& icon : row->LeaderboardEntryRewardsView.Get()->RewardItemIcons) EXPECT_FALSE(icon.Get()->Object()->ActiveSelf());

    auto* first = board.LeaderboardEntryViews[0].Get();
    first->Init(0, BoardRow("A very long bot name indeed", 9, true), [&](int32_t place) { return place <= 5 ? &prize : nullptr; });
    EXPECT_EQ(PictureOf(first->RewardIconImage), "Leaderboard_Prize1");
    EXPECT_EQ(PictureOf(first->PlaceBackImage), "Leaderboard_Place1");
    EXPECT_TRUE(first->PlaceBackImage.Get()->Enabled());
    EXPECT_EQ(TextOf(first->NameText.Text), "A very long ...");
    EXPECT_EQ(first->BaseImage.Image.Get()->GetColor(), TournamentLook::PlayerRow);
    EXPECT_TRUE(first->LeaderboardEntryRewardsView.Get()->RewardItemIcons[0].Get()->Object()->ActiveSelf());
}

TEST_F(DrawnStagedViewsTest, SixtyRowsFillFiftyViewsAndAPlayerBeyondThemHasNoStickyRow) {
    auto& board = LeaderboardView::Build(Root(), "Board", 50);
    QF::Events::EventBus<> playerScore, botScore;
    auto rows = Rows(60, 54);
    board.Init(&playerScore, &botScore, {}, [&] { return rows; });
    int active = 0;
    for (const auto& entry : board.LeaderboardEntryViews) active += entry.Get()->Object()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 50);
    EXPECT_EQ(board.PlayerPlaceIndex(), 54);
    EXPECT_FALSE(ShownComponent(board.TopStickyView));
    EXPECT_FALSE(ShownComponent(board.BottomStickyView));
    // A score change redraws: the player moves up into the list.
    rows = Rows(60, 45);
    playerScore.Fire();
    EXPECT_TRUE(board.LeaderboardEntryViews[45].Get()->IsPlayer);
    EXPECT_EQ(board.PlayerPlaceIndex(), 45);
    board.DeInit();
    EXPECT_EQ(board.PlayerPlaceIndex(), -1);
    EXPECT_FALSE(board.LeaderboardEntryViews[0].Get()->Object()->ActiveSelf());
}

TEST_F(DrawnStagedViewsTest, TheListCentresOnThePlayerOnTheThirdFrameAndThenLeavesTheScrollAlone) {
    auto& board = LeaderboardView::Build(Root(), "Board", 50);
    QF::Events::EventBus<> playerScore, botScore;
    board.Init(&playerScore, &botScore, {}, [] { return Rows(50, 40); });
    auto* content = board.ScrollRect.Get()->Content();
    const float start = content->AnchoredPosition().y;
    Step(1);
    EXPECT_EQ(content->AnchoredPosition().y, start);
    Step(1);
    EXPECT_EQ(content->AnchoredPosition().y, start);
    Step(1);
    const float centred = content->AnchoredPosition().y;
    EXPECT_GT(centred, start);  // moved up to bring row 41 into the middle
    EXPECT_EQ(board.FramesDelay(), -1);
    // Below the viewport's bottom edge the bottom copy shows; scrolled back to the top it stays.
    content->SetAnchoredPosition({0, 0});
    board.UpdateStickyViews();
    EXPECT_TRUE(ShownComponent(board.BottomStickyView));
    EXPECT_FALSE(ShownComponent(board.TopStickyView));
    board.SetActiveStickyViews(false);
    EXPECT_FALSE(ShownComponent(board.BottomStickyView));
    board.SetActiveStickyViews(true);
    content->SetAnchoredPosition({0, 190 * 49});
    board.UpdateStickyViews();
    EXPECT_TRUE(ShownComponent(board.TopStickyView));
    EXPECT_FALSE(ShownComponent(board.BottomStickyView));
    Step(1);
    const float scrolled = content->AnchoredPosition().y;  // the scroll area holds its content in the viewport
    Step(3);
    EXPECT_EQ(content->AnchoredPosition().y, scrolled);  // no second centring
}

TEST(TournamentLookTest, TheBadgeShowsThePictureBeforeJoiningAndTheLastSpriteForPlacesBeyondTheList) {
    const std::vector<std::string> sprites{"first", "second", "third"};
    const std::string before = "before";
    const struct {
        bool joined;
        int32_t place;
        std::string shown;
    } cases[] = {{false, 1, before}, {false, 40, before}, {true, 1, sprites[0]}, {true, 3, sprites[2]},
                 {true, 4, sprites[2]}, {true, 50, sprites[2]}, {true, 0, sprites[0]}};
    for (const auto& c : cases)
        EXPECT_EQ(TournamentLook::PlaceBackground(c.joined, c.place, sprites, before), c.shown) << c.joined << " " << c.place;
    EXPECT_EQ(TournamentLook::PlaceBackground(true, 2, {}, before), before);
}

// ---- the tournament in a whole game state with the built-in windows

struct ReadTournamentConfig : Dozered::Core::Config::TournamentConfig {
    void Read() { OnAfterParsing(); }
};

class TournamentViewsTest : public economytest::EconomyFixture {
protected:
    void SetUp() override {
        resources = std::make_shared<stagedtest::FakeResources>();
        resources->loaded = {"combo_view"};
        TournamentController::SetResourcesFactory([r = resources] { return r; });
        Dozered::Common::InternetWatcher::SetReachabilitySource([this] {
            return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
        });
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests([this] { return now; });
        TournamentViewTypes::Register();
        StagedEventViewTypes::Register();
        EconomyFixture::SetUp();
        auto config = std::make_shared<ReadTournamentConfig>();
        config->CascadeEventEventRootInfo = std::make_shared<QF::CascadeEvent::Configs::CascadeEventRootInfo>();
        config->CascadeEventEventRootInfo->EventInfos.push_back(stagedtest::Event(
            "combo", "combo_view", T0 - std::chrono::hours(1), T0 + std::chrono::hours(48),
            {stagedtest::Stage(10, "entry"), stagedtest::Stage(20, "stage1"), stagedtest::Stage(30, "stage2")}));
        auto pack = [](const std::string& name, int32_t coins) {
            auto p = Pack({Coins(coins)});
            p->Name = name;
            return p;
        };
        config->RewardInfos = {pack("stage1", 50), pack("stage2", 500)};
        config->BotsSettingsInfo = botstest::BotsSettings();
        auto table = std::make_shared<Dozered::Core::Config::LeaderboardRewardsInfo>();
        table->Name = "default";
        Dozered::Core::Config::LeaderboardReward prizes;
        prizes.MinPlace = 1;
        prizes.MaxPlace = 10;
        prizes.Rewards = {Coins(100)};
        table->LeaderboardRewards = {prizes};
        config->LeaderboardRewards = {table};
        config->Read();
        port->Set(std::shared_ptr<Dozered::Core::Config::TournamentConfig>(config));
        auto names = std::make_shared<Dozered::Core::Config::BotNamesConfig>();
        names->BotNames = std::make_shared<QF::TournamentBots::Configs::BotNamesInfo>();
        port->Set(names);
        Tournament().TryRefreshConfig();
        Tournament().ActiveEventManager()->IntervalUpdate();
        ASSERT_TRUE(Tournament().IsEventActive());
        windows.SetUp(DataDir());
    }
    void TearDown() override {
        windows.TearDown();
        EconomyFixture::TearDown();
        TournamentController::SetResourcesFactory({});
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests({});
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
    }
    TournamentController& Tournament() { return State().Require<TournamentController>(); }
    void Items(int32_t amount) {
        Tournament().AddPendingEventItems(amount);
        Tournament().ProcessPendingEventItems();
    }
    void Tick() {
        State().Require<Dozered::Core::Controller::TimeController>().Update();
        Tournament().ActiveEventManager()->IntervalUpdate();
        Tournament().Leaderboard().Refresh();
        Tournament().Update();
    }
    // Two days later: the engine's next tick ends the event by time.
    void EndByTime() {
        Tick();  // the bots join the player who passed the entry stage
        now += std::chrono::hours(49);
        SetNow(now);
        Tick();
        ASSERT_TRUE(Tournament().IsEventTimeCompleted())
            << static_cast<int>(Tournament().ActiveEventManager()->ActiveEventFinishReason()) << " active "
            << Tournament().IsEventActive() << " dt " << std::chrono::duration_cast<std::chrono::hours>(Now() - T0).count();
    }
    TournamentWindow* OpenWindow() {
        TournamentWindow::Open();
        if (!RunUntil([&] { return windows.TopType() == "TournamentWindow" && windows.Top()->IsVisible(); })) return nullptr;
        return dynamic_cast<TournamentWindow*>(windows.Top()->Window());
    }
    bool Achieved(const std::string& id) {
        return State().Require<Dozered::Core::Controller::Achievements::AchievementsController>().IsAchieved(id);
    }
    std::vector<std::string> GeneralSources() {
        std::vector<std::string> sources;
        for (const auto& reward : State().Require<Dozered::Core::Controller::RewardsController>().GetRewardsTrack(
                 Dozered::Core::Rewards::RewardsTrack::General))
            sources.push_back(reward.Source);
        return sources;
    }

    economytest::DateTime now = T0;
    bool online = true;
    std::shared_ptr<stagedtest::FakeResources> resources;
    metatest::TestWindows windows;
};

TEST_F(TournamentViewsTest, CompletingOfflineShowsTheNoInternetWindowAndTheEventStays) {
    Items(15);
    EndByTime();
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    std::vector<EventWindowResult> results;
    window->Init([&](EventWindowResult r) { results.push_back(r); });
    online = false;
    window->CompleteEvent();
    EXPECT_TRUE(RunUntil([&] { return windows.TopType() == "NoInternetConnectionWindow"; }));
    EXPECT_FALSE(Tournament().StateRecord().AllowFinishTournament);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(GeneralSources().empty());
    EXPECT_TRUE(Tournament().IsEventActive());
}

TEST_F(TournamentViewsTest, APrizePlaceQueuesItsRewardsAsTournamentAndFirstPlaceIsAnAchievement) {
    Items(10);
    Items(100000);  // far ahead of every bot
    EndByTime();
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Leaderboard.Get()->PlayerPlaceIndex(), 0);
    EXPECT_TRUE(ShownComponent(window->GetRewardsButton));
    EXPECT_FALSE(ShownComponent(window->EventTimer));
    std::vector<EventWindowResult> results;
    window->Init([&](EventWindowResult r) { results.push_back(r); });
    window->CompleteEvent();
    EXPECT_EQ(results, std::vector<EventWindowResult>{EventWindowResult::CompletedWithRewards});
    EXPECT_EQ(GeneralSources(), std::vector<std::string>{"tournament"});
    EXPECT_TRUE(Achieved(TournamentWindow::FirstPlaceAchievement));
    EXPECT_TRUE(Tournament().StateRecord().AllowFinishTournament);
}

TEST_F(TournamentViewsTest, OutsideThePrizePlacesTheResultIsCompletedAndNothingIsQueued) {
    Items(10);  // joined with the least score: last of fifty
    EndByTime();
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_GT(window->Leaderboard.Get()->PlayerPlaceIndex(), 9);
    EXPECT_FALSE(ShownComponent(window->GetRewardsButton));
    std::vector<EventWindowResult> results;
    window->Init([&](EventWindowResult r) { results.push_back(r); });
    window->CompleteEvent();
    EXPECT_EQ(results, std::vector<EventWindowResult>{EventWindowResult::Completed});
    EXPECT_TRUE(GeneralSources().empty());
    EXPECT_FALSE(Achieved(TournamentWindow::FirstPlaceAchievement));
}

TEST_F(TournamentViewsTest, TheFirstOpeningBeforeJoiningLocksAfterAPauseAndLaterOpeningsShowTheLockAtOnce) {
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    auto* lock = window->LockedAnimation.Get();
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(ShownComponent(window->LockedHintView));
    EXPECT_FALSE(Shown(window->Leaderboard.Get()->ListContent));
    EXPECT_FALSE(ShownComponent(window->GiftsCounter));
    EXPECT_FALSE(ShownComponent(window->HintButton));
    const auto frames = [](float seconds) { return static_cast<int>(seconds * 60); };
    Step(frames(0.2f));
    EXPECT_FALSE(Shown(lock->Lock));  // still open: the locking waits 0.3 s
    Step(frames(0.2f));
    EXPECT_TRUE(Shown(lock->Lock));
    EXPECT_TRUE(lock->IsLocked());
    EXPECT_TRUE(RunUntil([&] { return !lock->IsPlaying(); }));
    EXPECT_TRUE(Tournament().WindowWasShown());

    windows.Top()->Hide(true);
    Step(30);
    window = OpenWindow();
    ASSERT_NE(window, nullptr);
    lock = window->LockedAnimation.Get();
    EXPECT_TRUE(lock->IsLocked());
    EXPECT_TRUE(Shown(lock->Lock));
    EXPECT_FALSE(lock->IsPlaying());
}

TEST_F(TournamentViewsTest, PassingTheEntryStageInTheWindowUnlocksItAsTheFirstEnterAchievement) {
    Tournament().SetWindowWasShown(true);
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    auto* lock = window->LockedAnimation.Get();
    ASSERT_TRUE(lock->IsLocked());
    EXPECT_FALSE(Achieved(TournamentLockedAnimation::FirstEnterAchievement));
    Items(12);
    EXPECT_TRUE(RunUntil([&] { return !window->EventProgressView.Get()->IsAnimating() && !lock->IsPlaying(); }));
    EXPECT_FALSE(lock->IsLocked());
    EXPECT_FALSE(Shown(lock->Lock));
    EXPECT_TRUE(Achieved(TournamentLockedAnimation::FirstEnterAchievement));
    EXPECT_TRUE(Shown(window->Leaderboard.Get()->ListContent));
    EXPECT_TRUE(ShownComponent(window->HintButton));
}

TEST_F(TournamentViewsTest, TheButtonShowsThePlaceOnceJoinedAndItemsAfterTheEndSkipTheBar) {
    auto& root = GetWorld().CreateObject("Hud");
    root.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
    auto& button = Dozered::Meta::Hud::TournamentButton::Build(root);
    Step(2);
    EXPECT_TRUE(Shown(button.Face));
    EXPECT_FALSE(button.PlaceText.Get()->Object()->ActiveSelf());
    EXPECT_EQ(button.PlaceArt.Get()->Picture, "Tournament_BeforeStart");
    Items(10);
    Tick();
    button.UpdateView();
    EXPECT_TRUE(button.PlaceText.Get()->Object()->ActiveSelf());
    EXPECT_EQ(TextOf(button.PlaceText), std::to_string(Tournament().GetPlayerPlaceInLeaderboard()));
    const auto place = static_cast<size_t>(Tournament().GetPlayerPlaceInLeaderboard());
    ASSERT_GE(place, 1u);
    EXPECT_EQ(button.PlaceArt.Get()->Picture, button.PlaceSprites[std::min(place, button.PlaceSprites.size()) - 1]);

    // While the event runs, arriving items slide the bar out.
    Tournament().AddPendingEventItems(3);
    button.ProcessPendingItems();
    EXPECT_TRUE(button.IsProgressBarShown());
    EXPECT_EQ(Tournament().PendingItemsCount(), 0);
    EXPECT_TRUE(RunUntil([&] { return !button.IsProgressBarShown(); }));
    GetWorld().Destroy(root);
    Step(1);

    EndByTime();
    auto& later = GetWorld().CreateObject("Hud");
    later.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
    auto& again = Dozered::Meta::Hud::TournamentButton::Build(later);
    Step(2);
    Tournament().AddPendingEventItems(5);
    const int32_t before = Tournament().StateRecord().AdditionalItemsCount;
    again.ProcessPendingItems();
    EXPECT_FALSE(again.IsProgressBarShown());
    EXPECT_EQ(Tournament().StateRecord().AdditionalItemsCount, before + 5);
    EXPECT_EQ(Tournament().PendingItemsCount(), 0);
}

TEST_F(TournamentViewsTest, AnEventStartingUnderTheButtonRestartsItOnce) {
    auto& root = GetWorld().CreateObject("Hud");
    root.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
    auto& button = Dozered::Meta::Hud::TournamentButton::Build(root);
    Step(2);
    auto& started = Tournament().ActiveEventManager()->OnEventStarted;
    const size_t listeners = started.Subscribers().Actions().size();
    // The button restarts itself from this firing; it used to subscribe a new
    // restart each time, which the same firing called again, for ever.
    started.Fire();
    started.Fire();
    EXPECT_EQ(started.Subscribers().Actions().size(), listeners);
    Items(10);
    Tick();
    button.UpdateView();
    EXPECT_TRUE(button.PlaceText.Get()->Object()->ActiveSelf());
    GetWorld().Destroy(root);
    Step(1);
}

}  // namespace

// ---- the tournament window in a real window: ctest starts it under xvfb-run

namespace {

constexpr int kShotWidth = 640;
constexpr int kShotHeight = 360;

class TournamentScreenshotTest : public TournamentViewsTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        TournamentViewsTest::SetUp();
        GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
    }
    void TearDown() override {
        if (!std::getenv("DISPLAY")) return;
        TournamentViewsTest::TearDown();
        engine::text::Fonts::SetDefault(nullptr);
    }
    void Configure(engine::EngineSettings& settings) const override {
        if (std::getenv("DISPLAY")) testkit::OpenScreenshotWindow(settings, kShotWidth, kShotHeight);
    }
    std::vector<uint32_t> Screenshot(const std::string& name) {
        auto image = testkit::TakeScreenshot(DataDir() / name);
        EXPECT_TRUE(image && image->width == kShotWidth && image->height == kShotHeight);
        return image ? image->pixels : std::vector<uint32_t>{};
    }
    // The pixel at x, y from the bottom left.
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) {
        return pixels.at(static_cast<size_t>(kShotHeight - 1 - y) * kShotWidth + x);
    }
    // Pixels of that colour down the board's column at x, between its bottom and top edges.
    static int CountDown(const std::vector<uint32_t>& pixels, int x, engine::Color c) {
        int count = 0;
        for (int y = 34; y < 290; ++y) count += testkit::Near(At(pixels, x, y), c) ? 1 : 0;
        return count;
    }
};

// The card spans x 38..602 and y 22..338: the purple title bar on top, the
// time, bar and grand prize at the left, the board at the right.
TEST_F(TournamentScreenshotTest, TheWindowShowsTheBoardWithThePlayersRowAmongTheBotsOnceJoined) {
    Items(12);
    Tick();
    ASSERT_TRUE(Tournament().BotsGenerated());
    Tournament().SetWindowWasShown(true);
    ASSERT_NE(OpenWindow(), nullptr);
    Step(60);
    const auto pixels = Screenshot("tournament_window.png");
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(testkit::Near(At(pixels, 100, 326), TournamentLook::Header));
    EXPECT_TRUE(testkit::Near(At(pixels, 45, 200), TournamentLook::Card));
    const int boardX = 319;  // between a row's place badge and its name
    EXPECT_GT(CountDown(pixels, boardX, TournamentLook::BotRow), 100);
    EXPECT_GT(CountDown(pixels, boardX, TournamentLook::PlayerRow), 8);
    EXPECT_EQ(CountDown(pixels, boardX, TournamentLook::Lock), 0);
}

// The tournament's own bundle, packed from its built-in source with the pictures the
// build drew, under the test's view id: the window's header is its drawing, not the plain band.
TEST_F(TournamentScreenshotTest, TheWindowDrawsTheTournamentsPicturesFromItsBundle) {
    namespace fs = std::filesystem;
    const fs::path source = eventarttest::BuiltInEventArt(DataDir() / "tournament_art", "tournament_event_combo",
                                                          "TournamentEvents", "combo", "combo_view");
    fs::create_directories(DataDir() / "packed");
    ASSERT_TRUE(fs::exists(source / "window_header.png")) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
    auto bundles = std::make_shared<windowtest::BuiltInBundles>(DataDir() / "packed");
    bundles->ServeFolder(source, "tournament_event_combo_view");
    QF::Scripts::Bundles::CdnBundledResourcesProvider provider(
        {bundles, TournamentController::BundleNameFormat, [](auto&&...) {}, [](auto&&...) {}});
    auto request = provider.LoadAssetSetupResourcesExtendedAsync("combo_view");
    ASSERT_TRUE(RunUntil([&] { return request.LoadTask().IsCompleted(); }));
    ASSERT_TRUE(provider.HasAssetSetupResources("combo_view"));
    resources->provider = &provider;
    ASSERT_NE(Tournament().GetCurrentEventResources(), nullptr);
    ASSERT_NE(Tournament().GetCurrentEventResources()->EventWindowHeader, nullptr);

    Tournament().SetWindowWasShown(true);
    ASSERT_NE(OpenWindow(), nullptr);
    Step(60);
    const auto pixels = Screenshot("tournament_window_art.png");
    resources->provider = nullptr;
    ASSERT_FALSE(pixels.empty());
    // The header's light top stripe and the gold diamond at its left end.
    EXPECT_TRUE(testkit::Near(At(pixels, 200, 331), engine::Color::FromBytes(0x9b, 0x78, 0xd1)));
    EXPECT_FALSE(testkit::Near(At(pixels, 200, 331), TournamentLook::Header));
    EXPECT_TRUE(testkit::Near(At(pixels, 64, 319), engine::Color::FromBytes(0xff, 0xd2, 0x3f)));
}

TEST_F(TournamentScreenshotTest, BeforeJoiningTheBoardIsLockedAway) {
    Tournament().SetWindowWasShown(true);
    ASSERT_NE(OpenWindow(), nullptr);
    Step(60);
    const auto pixels = Screenshot("tournament_window_locked.png");
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(CountDown(pixels, 319, TournamentLook::BotRow), 0);
    EXPECT_GT(CountDown(pixels, 319, TournamentLook::Lock), 100);
    EXPECT_TRUE(testkit::Near(At(pixels, 433, 160), TournamentLook::Gold));  // the padlock
}

}  // namespace
