// The staged events' views on a stepped engine: the sub-stage slot, the
// grand-prize block, the countdown label, the leaderboard list and its rows,
// and the tournament button's badge (the tournament's window and button in a
// game state: TournamentViewsTest.cpp, TournamentScreenshotTest.cpp).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "config/model/LiveEventConfigs.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "events/ui/CascadeEventViews.h"
#include "events/ui/TournamentViews.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "util/localization/behaviours/LocalizedTimeDeltaText.h"
#include "events/staged/CascadeEventSystem.h"
#include "tests/events/StagedEventFixture.h"
#include "tests/events/StagedViewChecks.h"
#include "tests/support/EngineFixture.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/WindowParts.h"

namespace {

using namespace Dozered::Events::UI;
using namespace stagedviewtest;
// The economy fixture has a Row of its own.
using Dozered::Events::UI::Row;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemType;
using Dozered::Core::Config::RewardPackInfo;
using QF::CascadeEvent::CascadeEventProgress;
namespace Parts = Dozered::Common::UI::Parts;
// ---- the sub-stage slot over a running engine

class SubRewardSlotTest : public stagedtest::StagedEventFixture {};

// One event is put through the fixture's engine and RewardToShow is then asked about hand-made
// progress values. The progress is an argument and not read from the engine, so the cases need no
// items to be collected and can run in any order.
TEST_F(SubRewardSlotTest, TheSlotShowsOnlyTheStagesFirstSubRewardUntilItIsPassed) {
    using namespace std::chrono_literals;
    auto root = std::make_shared<QF::CascadeEvent::Configs::CascadeEventRootInfo>();
    root->EventInfos.push_back(stagedtest::Event(
        "e", "e_view", stagedtest::T0 - 1h, stagedtest::T0 + 24h,
        {stagedtest::Stage(4, "s0"), stagedtest::Stage(8, "s1"), stagedtest::Stage(20, "s2", {{5, "five"}, {12, "twelve"}})}));
    Configure(root);
    // The event's view is marked as loaded before the state is loaded and the manager ticks. The
    // ASSERT further down ends the test if no event has become active by then, since the lookups
    // after it would say nothing about sub-stages.
    resources->loaded = {"e_view"};
    system->LoadState("");
    Manager().IntervalUpdate();
    ASSERT_TRUE(Manager().HasActiveEvent());
    // This getter finds a pack for both of the ids the stages use, so an empty result in the table
    // below comes from the progress and not from a pack that could not be found.
    const PackGetter packs = [](const std::string& id) -> PackPtr { return id == "missing" ? nullptr : Pack({Coins(5)}); };
    // A progress is a stage index and the item count within that stage. Stage 2 ends at 20 items
    // and has sub-rewards at 5 and 12: a count of 4 still shows "five", a count of 5 already
    // counts as reached, and 6 or 11 do not move on to "twelve". Stage 0 has no sub-rewards, so
    // nothing is shown there.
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
    // With {2, 3} the table above gets "five". The same progress gives nothing once the getter
    // returns null, so an id without a pack leaves the slot empty.
    const PackGetter none = [](const std::string&) -> PackPtr { return nullptr; };
    EXPECT_EQ(CascadeEventSubRewardsView::RewardToShow(Manager(), {2, 3}, none), std::nullopt);
    // The end of a stage is its full item count, 20 for stage 2, and not its last sub-reward at
    // 12. Index 9 lies past the three stages: the index comes back as asked with a count of 0.
    EXPECT_EQ(CascadeEventSubRewardsView::GetEndProgress(Manager(), 2), (CascadeEventProgress{2, 20}));
    EXPECT_EQ(CascadeEventSubRewardsView::GetEndProgress(Manager(), 9), (CascadeEventProgress{9, 0}));
}

// ---- drawn views without a game state

class DrawnStagedViewsTest : public testkit::EngineFixture {
protected:
    // A call makes another object named Root, so a test that calls this twice builds its views
    // under two separate parents. The explicit size delta gives the layout a real area to work
    // with.
    engine::GameObject& Root() {
        auto& root = GetWorld().CreateObject("Root");
        root.AddComponent<engine::RectTransform>().SetSizeDelta({2000, 2000});
        return root;
    }
};

// ChoosePreset sorts the caller's list in place and returns an index into the sorted list. An
// index or a position remembered from before the call would point at another preset afterwards.
TEST_F(DrawnStagedViewsTest, PresetsAreSortedByIconsAndTheSmallestWithRoomIsTaken) {
    // The icon counts start as 1, 3, 2. A new list is made for each case, because after one call
    // the list is already in order and later cases would no longer show that sorting happens.
    const auto presets = [] {
        std::vector<CascadeEventRewardTemplate::RewardPreset> list(3);
        list[0].BoosterIcons.resize(1);
        list[1].BoosterIcons.resize(3);
        list[2].BoosterIcons.resize(2);
        return list;
    };
    // No boosters takes the smallest preset, not none at all. Counts of 4 and 9 exceed the largest
    // preset and settle on its 3 icons, so the choice never fails for a long pack.
    const struct {
        size_t boosters;
        size_t chosenIcons;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {9, 3}};
    for (const auto& c : cases) {
        auto list = presets();
        const size_t chosen = CascadeEventRewardTemplate::ChoosePreset(list, c.boosters);
        // The size is asserted, not just expected, because the following lines index the first
        // three entries.
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0].BoosterIcons.size(), 1u);
        EXPECT_EQ(list[1].BoosterIcons.size(), 2u);  // reordered 1, 2, 3
        EXPECT_EQ(list[2].BoosterIcons.size(), 3u);
        EXPECT_EQ(list[chosen].BoosterIcons.size(), c.chosenIcons) << c.boosters << " boosters";
    }
}

// One block is given five packs in turn, so the checks also prove that a later Init clears what an
// earlier pack had switched on, such as the coins block before the boosters.
TEST_F(DrawnStagedViewsTest, TheGrandPrizeBlockShowsCoinsInPlaceOfBoostersAndAsManyBoostersAsThePresetHolds) {
    auto& block = CascadeEventRewardTemplate::Build(Root(), "Block");
    // Icons are counted just inside presets that are themselves shown; an icon left on within a
    // hidden preset does not add to the number. The pair (1, 2) reads as one visible preset with
    // two visible icons.
    const auto shownIcons = [&] {
        int shown = 0, presets = 0;
        for (const auto& preset : block.RewardPresets) {
            if (!Shown(preset.PresetObjects)) continue;
            ++presets;
            for (const auto& icon : preset.BoosterIcons) shown += Shown(icon.Root) ? 1 : 0;
        }
        return std::make_pair(presets, shown);
    };
    // With two currency rewards the text is the first one's 50, not the sum of 70. A single
    // currency reward is enough to keep the booster in the same pack from being drawn.
    block.Init(*Pack({Coins(50), Coins(20), Booster("KingsFeast")}));
    EXPECT_TRUE(Shown(block.CoinsBlock));
    EXPECT_EQ(TextOf(block.CurrencyText), "50");
    EXPECT_FALSE(Shown(block.BoostersBlock));
    EXPECT_FALSE(Shown(block.EndlessBoosterTimer));

    // Icons go by reward entries and not by amounts: KingsFeast with a value of 2 takes one icon
    // and TrashCan another, which makes two and not three.
    block.Init(*Pack({Booster("KingsFeast", 2), Booster("TrashCan")}));
    EXPECT_FALSE(Shown(block.CoinsBlock));
    EXPECT_TRUE(Shown(block.BoostersBlock));
    EXPECT_EQ(shownIcons(), std::make_pair(1, 2));
    block.Init(*Pack({Booster("KingsFeast"), Booster("TrashCan"), Booster("NonStickShield"), Booster("KitchenKnight")}));
    EXPECT_EQ(shownIcons(), std::make_pair(1, 3));  // the fourth is not shown
    block.Init(*Pack({Booster("NoSuchBooster"), Booster("TrashCan", 4)}));
    EXPECT_EQ(shownIcons(), std::make_pair(1, 1));  // an unknown name takes no icon
    EXPECT_FALSE(Shown(block.LifeCounterBlock));
    // Lives are written with a plus sign here, "+3", while the stage reward view tested further
    // down writes the same reward as "x3". The two formats are separate and both are fixed by
    // tests.
    block.Init(*Pack({std::make_shared<RewardItemInfo>("Energy", RewardItemType::Energy, 3)}));
    EXPECT_TRUE(Shown(block.LifeCounterBlock));
    EXPECT_EQ(TextOf(block.LifeCounterText), "+3");
}

// The booster icons of the grand prize show each booster's own picture.
TEST_F(DrawnStagedViewsTest, TheGrandPrizeBoosterIconsShowTheirBoostersPictures) {
    auto& block = CascadeEventRewardTemplate::Build(Root(), "Block");
    block.Init(*Pack({Booster("KingsFeast", 2), Booster("TrashCan")}));
    // Both lists are filled in icon order, so the comparison also fixes that the icons follow the
    // order of the pack. An amount of 1 is written out as "x1" and not left blank.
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
    // The two presets are fetched once and kept as pointers. ActivePreset is compared with them by
    // address, so SetupReward has to reuse the presets built with the view and must not create new
    // ones.
    auto& boosters = *view.Boosters.Get();
    auto* single = boosters.SingleBoosterPreset.Get();
    auto* multiple = boosters.MultipleBoosterPreset.Get();
    // An endless booster carries its worth as a duration and has its count fixed at 1. That is why
    // the checks for it look at the timer and expect the counter to be hidden.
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

    // The counter shows the first booster's own 2, not the sum of 3, and the picture belongs to
    // the set and not to TrashCan. The single preset, lit by the pack before, has to go off.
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
    // The duration is a time text: two units down to seconds, kept in the player's language.
    ASSERT_TRUE(single->BoosterTimer->Object()->GetComponent<QF::Localization::Behaviours::LocalizedTimeDeltaText>());
    // The expected text comes from the formatter, called with the same units and precisions, and
    // not from a literal, as the wording depends on the language in use.
    EXPECT_EQ(TextOf(single->BoosterTimer),
              QF::Localization::Utils::TimeDeltaExtensions::GetTimeString(
                  QF::Utils::TimeDelta::FromMin(30), 2, QF::Localization::Utils::TimePrecision::Seconds,
                  QF::Localization::Utils::TimePrecision::Month));

    // An unknown booster has no picture: the icon shows nothing rather than another's.
    view.SetupReward(Pack({Booster("NoSuchBooster")}));
    // Enabled is the image component's own flag. The active state of its object, which Shown
    // reads, is a different thing and would not tell whether a picture is drawn.
    EXPECT_FALSE(single->BoosterIcon.Get()->Enabled());

    // Coins and lives side by side, each on half of the view.
    view.SetupReward(Pack({Coins(40), std::make_shared<RewardItemInfo>("Energy", RewardItemType::Energy, 3)}));
    EXPECT_TRUE(Shown(view.LifeBlock));
    EXPECT_EQ(TextOf(view.LifeCounter), "x3");
    // The coins end at 0.5 of the width and the lives begin there, so the halves meet without
    // overlapping.
    EXPECT_EQ(view.SoftBlock.Get()->GetComponent<engine::RectTransform>()->AnchorMax().x, 0.5f);
    EXPECT_EQ(view.LifeBlock.Get()->GetComponent<engine::RectTransform>()->AnchorMin().x, 0.5f);

    // The completed mark replaces the reward: both blocks lit by the last pack go off. A null pack
    // afterwards switches off the whole object, so the mark does not stay behind for a stage
    // without a reward.
    view.ShowCompleted();
    EXPECT_TRUE(Shown(view.CompleteBlock));
    EXPECT_FALSE(Shown(view.SoftBlock));
    EXPECT_FALSE(Shown(view.LifeBlock));
    view.SetupReward(nullptr);
    EXPECT_FALSE(object.ActiveSelf());
}

// A booster rewards component wired by hand gets the same packs as the one inside a stage reward
// view, and after each pack the two must look alike. A change to how one shows a pack has to reach
// the other as well.
TEST_F(DrawnStagedViewsTest, TheBoosterRewardsBlockShowsEveryPackLikeTheStageRewardsBoosters) {
    auto& object = Parts::Child(Root(), "Reward", {0, 0}, {0.2f, 0.05f});
    auto& view = CascadeEventRewardView::Build(object, 40, StagedEventLook::RewardChip);
    auto& reference = *view.Boosters.Get();
    auto& block = Parts::Child(Root(), "Booster Rewards", {0.3f, 0}, {0.5f, 0.05f});
    auto& twin = block.AddComponent<CascadeEventBoosterRewards>();
    // The block's own object serves as its BoosterBlock, and both presets are built below it, so
    // one flag switches the whole twin.
    twin.BoosterBlock = block.GetHandle();
    twin.SingleBoosterPreset = CascadeEventBoosterPreset::Build(block, "Single", {0, 0}, {1, 1}, 40).HandleAs<CascadeEventBoosterPreset>();
    twin.MultipleBoosterPreset = CascadeEventBoosterPreset::Build(block, "Multiple", {0, 0}, {1, 1}, 40).HandleAs<CascadeEventBoosterPreset>();
    const auto endless = std::make_shared<RewardItemInfo>("NonStickShield", RewardItemType::EndlessBooster, 1,
                                                          QF::Utils::TimeDelta::FromMin(30));
    const std::vector<std::shared_ptr<const RewardPackInfo>> packs{
        Pack({Coins(2), Booster("KingsFeast")}), Pack({Booster("KingsFeast", 3)}),
        Pack({Booster("TrashCan", 2), Booster("KingsFeast")}), Pack({endless}), Pack({Coins(5)})};
    // The two views own different preset objects, so their pointers can't be compared. The tuple
    // records instead whether the active preset is the view's single one, with its texts and
    // picture. Without an active preset the fields fall back to empty values, which still lets the
    // pack of plain coins be compared.
    const auto look = [](CascadeEventProgressBarBoostersView& v) {
        auto* active = v.ActivePreset();
        return std::make_tuple(Shown(v.BoosterBlock), active == v.SingleBoosterPreset.Get(),
                               active ? TextOf(active->BoosterCounter) : std::string(),
                               active ? ShownComponent(active->BoosterCounter) : false,
                               active ? Shown(active->TimerSceneObject) : false,
                               active ? active->IconPicture() : std::string());
    };
    // The packs run through the same two views one after the other, so anything left over from a
    // pack counts too. The endless booster, for one, comes after a set and must bring the single
    // preset back.
    for (size_t i = 0; i < packs.size(); ++i) {
        reference.SetupReward(*packs[i]);
        twin.SetupReward(*packs[i]);
        EXPECT_EQ(look(twin), look(reference)) << "pack " << i;
    }
}

// The timer is taken through three states: running out without a completed text, running out with
// one, and being stopped. The same component is set up again for the second state.
TEST_F(DrawnStagedViewsTest, ATimerAtZeroKeepsItsTextWithoutACompletedTextAndStopsWhenNotWorking) {
    auto& object = Parts::Child(Root(), "Timer", {0, 0}, {1, 1});
    auto& timer = object.AddComponent<CascadeEventTimer>();
    timer.TimerText = Parts::Label(object, "Text", {0, 0}, {1, 1}, 50).HandleAs<engine::ui::Text>();
    auto left = QF::Utils::TimeDelta::FromMin(90);
    timer.SetPlainTime = true;
    // The getter holds a reference to the local variable, so the test moves the clock by writing
    // to it, and the timer reads the new value the next time it asks.
    timer.Init([&left](const std::string&) { return left; }, "e", CascadeEventTimer::TimerTextId, {});
    const std::string running = TextOf(timer.TimerText);
    EXPECT_FALSE(running.empty());
    left = QF::Utils::TimeDelta::Zero;
    // Two frames let the timer notice that the time is up. With no completed text given, the last
    // running text stays and is neither cleared nor replaced by a zero.
    Step(2);
    EXPECT_EQ(TextOf(timer.TimerText), running);
    // Here the time is already zero when Init runs, and the text is checked without a step in
    // between. Init therefore has to write the completed text itself and not leave it to the next
    // frame.
    timer.Init([&left](const std::string&) { return left; }, "e", CascadeEventTimer::TimerTextId,
               "Windows.PrestigeLeaderboardWindow.TimerEnded");
    EXPECT_EQ(TextOf(timer.TimerText), Parts::Translate("Windows.PrestigeLeaderboardWindow.TimerEnded"));
    // Stopping writes the dashes at once. The five minutes set afterwards and the two frames must
    // not bring a time back, so a stopped timer no longer writes its text.
    timer.SetIsWorking(false);
    EXPECT_EQ(TextOf(timer.TimerText), "---");
    left = QF::Utils::TimeDelta::FromMin(5);
    Step(2);
    EXPECT_EQ(TextOf(timer.TimerText), "---");
}

// The name goes into BaseFormat as it is, without placeholders or name parts to translate. The
// last play time is the same earliest date for each row, so rows made here never differ by
// recency.
Row BoardRow(const std::string& name, int32_t score, bool player) {
    QF::TournamentBots::LeaderboardEntityName entity;
    entity.BaseFormat = name;
    return Row(entity, score, player, QF::TournamentBots::MinDate);
}

// The tournament's rows group their rewards by kind.
ComboLeaderboardEntryRewardsView& ComboRewards(const LeaderboardEntryView& row) {
    // A board built without naming a rewards look is expected to carry this view type. The
    // prestige board further down is built with OnePerReward and is cast to
    // LeaderboardEntryRewardsView instead.
    auto* view = dynamic_cast<ComboLeaderboardEntryRewardsView*>(row.LeaderboardEntryRewardsView.Get());
    EXPECT_NE(view, nullptr);
    return *view;
}

// Scores fall by one from 1000, so the rows are already in board order and have no ties. The
// player index counts from 0: Rows(60, 54) makes the player the 55th, with a score of 946.
std::vector<Row> Rows(int count, int playerIndex) {
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) rows.push_back(BoardRow("Bot" + std::to_string(i), 1000 - i, i == playerIndex));
    return rows;
}

// Init takes an index counted from 0, while the text and the prize getter work with places counted
// from 1. Index 6 is thus drawn as "7" and has no prize, as the getter stops at place 5.
TEST_F(DrawnStagedViewsTest, ARowOutsideThePrizeSpritesShowsTheNonPrizeIconAndTheDefaultPlaceColour) {
    auto& board = LeaderboardView::Build(Root(), "Board", 10);
    auto* row = board.LeaderboardEntryViews[6].Get();
    row->PrizePlacesSprites = {"P1", "P2", "P3", "P4", "P5"};
    row->NotPrizePlaceSprite = "NoPrize";
    row->PlaceTextDefaultColor = {0.4f, 0.5f, 0.6f, 1};
    // The getters hand out a pointer to this list, so it has to live at least as long as the Init
    // calls that read it.
    const Dozered::Core::Config::RewardItemInfoList prize{Coins(100)};
    row->Init(6, BoardRow("Somebody", 3, false), [&](int32_t place) { return place <= 5 ? &prize : nullptr; });
    EXPECT_EQ(PictureOf(row->RewardIconImage), "NoPrize");
    EXPECT_EQ(row->PlaceText.Get()->GetColor(), (engine::Color{0.4f, 0.5f, 0.6f, 1}));
    EXPECT_EQ(TextOf(row->PlaceText), "7");
    EXPECT_FALSE(row->PlaceBackImage.Get()->Enabled());  // no prize back beyond the third
    for (const auto& icon : ComboRewards(*row).RewardItemIcons) EXPECT_FALSE(icon.Get()->Object()->ActiveSelf());

    auto* first = board.LeaderboardEntryViews[0].Get();
    // The name limit is 12 characters, with the space after "long" counted as the twelfth, and the
    // dots come on top of it. As the player's own row it also takes the player colour as its
    // background.
    first->Init(0, BoardRow("A very long bot name indeed", 9, true), [&](int32_t place) { return place <= 5 ? &prize : nullptr; });
    EXPECT_EQ(PictureOf(first->RewardIconImage), "Leaderboard_Prize1");
    EXPECT_EQ(PictureOf(first->PlaceBackImage), "Leaderboard_Place1");
    EXPECT_TRUE(first->PlaceBackImage.Get()->Enabled());
    EXPECT_EQ(TextOf(first->NameText.Text), "A very long ...");
    EXPECT_EQ(first->BaseImage.Image.Get()->GetColor(), TournamentLook::PlayerRow);
    EXPECT_TRUE(ComboRewards(*first).RewardItemIcons[0].Get()->Object()->ActiveSelf());
}

TEST_F(DrawnStagedViewsTest, APrestigeRowShowsOneIconPerRewardWithItsPictureAndAmount) {
    auto& parent = Root();
    auto& object = Parts::Child(parent, "Icon", {0, 0}, {0.2f, 0.2f});
    auto& icon = LeaderboardRewardItemIcon::Build(object, 40);
    // Amounts are written in full up to 9999 and shortened from 10000 on. Boosters get an "x"
    // before the number, currencies do not. A currency other than "Soft" keeps its amount but has
    // no picture of its own, lives lose the amount as well, and a null reward is drawn as unknown
    // and does not hide the icon.
    const struct {
        std::shared_ptr<RewardItemInfo> info;
        std::string picture, amount;
    } cases[] = {
        {Booster("KingsFeast", 3), "Booster_KingsFeast", "x3"},
        {Booster("AdTime", 2), "Reward_Unknown", "x2"},  // a booster without a picture
        {Coins(9999), "Coin", "9999"},
        {Coins(10000), "Coin", "10K"},
        {Coins(1500000), "Coin", "1.5M"},
        {std::make_shared<RewardItemInfo>("Prestige", RewardItemType::Currency, 40), "Reward_Unknown", "40"},
        {std::make_shared<RewardItemInfo>("", RewardItemType::Energy, 2), "Reward_Unknown", ""},
        {nullptr, "Reward_Unknown", ""},
    };
    for (const auto& c : cases) {
        icon.Init(c.info);
        EXPECT_TRUE(object.ActiveSelf());
        EXPECT_EQ(PictureOf(icon.TargetImage), c.picture) << c.picture << " " << c.amount;
        EXPECT_EQ(TextOf(icon.AmountText), c.amount) << c.picture;
    }
    // Hiding takes a Deinit: the last case above initialised the icon with null and it was still
    // active.
    icon.Deinit();
    EXPECT_FALSE(object.ActiveSelf());

    // A row of the prestige board: icon i shows reward i, the rest are cleared; the cups plate takes the player's look.
    auto& board = LeaderboardView::Build(Root(), "Prestige", 3, LeaderboardRewardsLook::OnePerReward);
    auto* row = board.LeaderboardEntryViews[0].Get();
    auto* rewards = dynamic_cast<LeaderboardEntryRewardsView*>(row->LeaderboardEntryRewardsView.Get());
    ASSERT_NE(rewards, nullptr);
    // The row has two icons and the first list three rewards, so the last 5 coins are not drawn.
    // The size is asserted because both icons are indexed below.
    ASSERT_EQ(rewards->RewardItemIcons.size(), 2u);
    const Dozered::Core::Config::RewardItemInfoList three{Coins(300), Booster("TrashCan", 2), Coins(5)};
    const Dozered::Core::Config::RewardItemInfoList one{Booster("SweetDreams")};
    row->Init(0, BoardRow("Me", 7, true), [&](int32_t place) { return place == 1 ? &three : &one; });
    EXPECT_EQ(PictureOf(rewards->RewardItemIcons[0].Get()->TargetImage), "Coin");
    EXPECT_EQ(TextOf(rewards->RewardItemIcons[0].Get()->AmountText), "300");
    EXPECT_EQ(PictureOf(rewards->RewardItemIcons[1].Get()->TargetImage), "Booster_TrashCan");
    EXPECT_EQ(row->CupsCounterBackImage.Image.Get()->GetColor(), TournamentLook::PlayerCupsBack);
    // The same row view now takes the second place, with a single reward. The second icon was lit
    // by the first place and has to be switched off, and the cups plate must return from the
    // player's colour to the common one.
    row->Init(1, BoardRow("Bot", 3, false), [&](int32_t place) { return place == 1 ? &three : &one; });
    EXPECT_TRUE(rewards->RewardItemIcons[0].Get()->Object()->ActiveSelf());
    EXPECT_FALSE(rewards->RewardItemIcons[1].Get()->Object()->ActiveSelf());
    EXPECT_EQ(row->CupsCounterBackImage.Image.Get()->GetColor(), TournamentLook::CupsBack);
    row->Init(2, BoardRow("Bot", 1, false), [](int32_t) { return nullptr; });
    for (const auto& i : rewards->RewardItemIcons) EXPECT_FALSE(i.Get()->Object()->ActiveSelf());
}

TEST_F(DrawnStagedViewsTest, SixtyRowsFillFiftyViewsAndAPlayerBeyondThemHasNoStickyRow) {
    auto& board = LeaderboardView::Build(Root(), "Board", 50);
    QF::Events::EventBus<> playerScore, botScore;
    auto rows = Rows(60, 54);
    // The board receives a getter, not the rows. It refers to the local list, so replacing that
    // list and firing a score event is enough to make the board show the new order.
    board.Init(&playerScore, &botScore, {}, [&] { return rows; });
    int active = 0;
    for (const auto& entry : board.LeaderboardEntryViews) active += entry.Get()->Object()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 50);
    // The place index comes from the rows and not from the views: 54 is reported although just 50
    // views exist. As no view stands for the player, neither sticky copy has a row to replace.
    EXPECT_EQ(board.PlayerPlaceIndex(), 54);
    EXPECT_FALSE(ShownComponent(board.TopStickyView));
    EXPECT_FALSE(ShownComponent(board.BottomStickyView));
    // A score change redraws: the player moves up into the list.
    rows = Rows(60, 45);
    // The event carries no data; the board asks its getter again. DeInit further down drops the
    // player index to -1 and hides the rows, so no old standing remains visible.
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
    // The position before any frame is the reference. Two frames must leave it untouched, the
    // third moves it, and a FramesDelay of -1 then says that no centring is pending.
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
    // The sticky copies are refreshed by hand, so the checks don't depend on a frame, in which the
    // scroll area could also move the content.
    board.UpdateStickyViews();
    EXPECT_TRUE(ShownComponent(board.BottomStickyView));
    EXPECT_FALSE(ShownComponent(board.TopStickyView));
    board.SetActiveStickyViews(false);
    EXPECT_FALSE(ShownComponent(board.BottomStickyView));
    board.SetActiveStickyViews(true);
    // This pushes the content 9310 units up, which puts the player's row above the viewport, so
    // the top copy has to take over from the bottom one.
    content->SetAnchoredPosition({0, 190 * 49});
    board.UpdateStickyViews();
    EXPECT_TRUE(ShownComponent(board.TopStickyView));
    EXPECT_FALSE(ShownComponent(board.BottomStickyView));
    Step(1);
    const float scrolled = content->AnchoredPosition().y;  // the scroll area holds its content in the viewport
    // Three more frames are as many as the first centring needed. If the countdown started again,
    // the content would have moved back to the player by now.
    Step(3);
    EXPECT_EQ(content->AnchoredPosition().y, scrolled);  // no second centring
}

TEST(TournamentLookTest, TheBadgeShowsThePictureBeforeJoiningAndTheLastSpriteForPlacesBeyondTheList) {
    const std::vector<std::string> sprites{"first", "second", "third"};
    const std::string before = "before";
    // Places count from 1, so place 3 takes the third sprite. Values outside the list are held at
    // its ends: 4 and 50 give the third, 0 gives the first. Without joining, the place is ignored.
    const struct {
        bool joined;
        int32_t place;
        std::string shown;
    } cases[] = {{false, 1, before}, {false, 40, before}, {true, 1, sprites[0]}, {true, 3, sprites[2]},
                 {true, 4, sprites[2]}, {true, 50, sprites[2]}, {true, 0, sprites[0]}};
    for (const auto& c : cases)
        EXPECT_EQ(TournamentLook::PlaceBackground(c.joined, c.place, sprites, before), c.shown) << c.joined << " " << c.place;
    // With an empty list there is no last sprite to hold on to, so even a player who has joined
    // gets the picture from before joining.
    EXPECT_EQ(TournamentLook::PlaceBackground(true, 2, {}, before), before);
}

// ---- the tournament in a whole game state with the built-in windows

}  // namespace
