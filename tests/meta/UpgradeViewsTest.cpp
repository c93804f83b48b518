/*
 * Tests what the upgrade views display: the tab's badge, button and price texts, stars,
 * transitions, row order, the coin counter, and the sprite records behind the pictures. Text,
 * sound and scroll rules are plain functions and run without a world. The other views are built
 * from bare objects wired up by hand, then initialised, and they read the manager that Scene() has
 * set up, so config, progress and Scene() come before Init. Changes after that reach the views
 * through coin changes and purchase events, with frames stepped wherever something is animated.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/bundles/Asset.h"
#include "core/events/MetaEvents.h"
#include "foundation/events/EventManager.h"
#include "economy/controller/CurrencyController.h"
#include "engine/render/RectTransform.h"
#include "meta/hud/CurrencyUI.h"
#include "meta/scene/MetaBottomBar.h"
#include "meta/ui/upgrades/UpgradesPanel.h"
#include "meta/ui/upgrades/UpgradesWindow.h"
#include "meta/upgrades/MetaArtBundles.h"
#include "tests/meta/UpgradesScenario.h"

namespace metatest {
namespace {

using Dozered::Meta::UI::ActiveUpgradeView;
using Dozered::Meta::UI::IconBlock;
using Dozered::Meta::UI::MaxOutUpgradeView;
using Dozered::Meta::UI::UpgradesPanel;
using Dozered::Meta::UI::UpgradeStarView;
using Dozered::Meta::UI::UpgradeTransition;
using Dozered::Meta::UI::UpgradeType;

class UpgradeViewsTest : public UpgradesFixture {};

// The upgrades tab's badge over the scene's managers: a number badge and an arrow.
class UpgradeBadgeTest : public UpgradesFixture {
protected:
    // Wires a badge with a counter and an arrow as its children. Init comes last, once the handles
    // are set, and draws the first state at once, so config, scene, saved levels and coins must be
    // in place before this is called.
    Dozered::Meta::MetaBottomBarUpgradeNotification& Badge() {
        auto& object = GetWorld().CreateObject("Badge");
        auto& badge = object.AddComponent<Dozered::Meta::MetaBottomBarUpgradeNotification>();
        auto& counter = GetWorld().CreateObject("Counter");
        counter.SetParent(&object);
        badge.CounterRoot = counter.GetHandle();
        badge.CounterText = counter.AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>();
        auto& arrow = GetWorld().CreateObject("Arrow");
        arrow.SetParent(&object);
        // A resting height other than zero shows that the bobbing is relative to it: the arrow
        // rises from 5 to 25 and returns to 5, not to 0.
        arrow.GetTransform().SetLocalPosition({0, 5, 0});
        badge.UpgradeArrow = arrow.GetHandle();
        // Static so that it outlives the badges that are given it by reference.
        static Dozered::Meta::MetaStarterBase starter;
        badge.Init(starter);
        return badge;
    }
    static float ArrowY(Dozered::Meta::MetaBottomBarUpgradeNotification& badge) {
        return badge.UpgradeArrow->GetTransform().LocalPosition().y;
    }
};

// Three upgrades whose next levels are open (one of them twice over), one locked,
// one at its maximum: the badge counts the three next levels.
TEST_F(UpgradeBadgeTest, AnAffordableLevelBobsTheArrowAndWithoutTheCoinsTheBadgeCountsTheOpenLevels) {
    // The Fries unlock exactly at the progress index, 2, which counts as open. With Grill and Soda
    // that makes three.
    upgrades->Upgrades = {Upgrade("Grill", {Row(0), Row(0, 300), Row(0, 500)}), Upgrade("Soda", {Row(0), Row(1, 200)}),
                          Upgrade("Fries", {Row(0), Row(2, 900)}), Upgrade("Oven", {Row(0), Row(9, 100)}),
                          Upgrade("Cake", {Row(0), Row(0, 50)})};
    features->Features->UpgradeArrow = true;
    SetProgressLevel(2);
    Scene(2);
    // Level 1 is the Cake's last row, so it has no next level to offer.
    Controller().SetUpgradeLevel("Cake", Restaurant, 1);
    SetCoins(0);
    auto& badge = Badge();
    EXPECT_TRUE(badge.CounterRoot->ActiveSelf());
    EXPECT_FALSE(badge.UpgradeArrow->ActiveSelf());
    EXPECT_EQ(badge.CounterText->GetText(), "3");

    // The badge follows the balance by itself; no update is asked for.
    SetCoins(200);  // the soda's price
    EXPECT_FALSE(badge.CounterRoot->ActiveSelf());
    EXPECT_TRUE(badge.UpgradeArrow->ActiveSelf());
    // Half a bob takes 1.2 seconds. Adding 0.5 before the cast rounds to the nearest whole frame,
    // so the step count isn't cut one short.
    Step(static_cast<int>(1.2f / FrameTime + 0.5f));
    EXPECT_NEAR(ArrowY(badge), 25, 0.5f);
    Step(static_cast<int>(1.2f / FrameTime + 0.5f));
    EXPECT_NEAR(ArrowY(badge), 5, 0.5f);
    EXPECT_TRUE(badge.IsArrowAnimating());  // it loops
    // Moves the arrow off its resting place, so the check below that it is put back has something
    // to prove.
    Step(10);

    // One coin below the Soda's price. The Oven's 100 and the Cake's 50 would fit the balance, but
    // one is locked and the other already bought, so neither keeps the arrow up.
    SetCoins(199);
    EXPECT_FALSE(badge.IsArrowAnimating());
    EXPECT_FLOAT_EQ(ArrowY(badge), 5);  // back where it rests
    EXPECT_FALSE(badge.UpgradeArrow->ActiveSelf());
    EXPECT_EQ(badge.CounterText->GetText(), "3");

    // With the switch off the affordable levels are counted too.
    features->Features->UpgradeArrow = false;
    // The balance now covers both remaining Grill levels, and the number still stays at one per
    // upgrade.
    SetCoins(5000);
    EXPECT_FALSE(badge.UpgradeArrow->ActiveSelf());
    EXPECT_EQ(badge.CounterText->GetText(), "3");
}

TEST_F(UpgradeBadgeTest, WithNoOpenLevelTheCounterIsHidden) {
    // The price of 100 is well within the coins below, so it is the unlock index of 9 alone that
    // keeps both the number and the arrow away.
    upgrades->Upgrades = {Upgrade("Oven", {Row(0), Row(9, 100)})};
    features->Features->UpgradeArrow = true;
    Scene(0);
    SetCoins(5000);
    auto& badge = Badge();
    EXPECT_FALSE(badge.CounterRoot->ActiveSelf());
    EXPECT_FALSE(badge.UpgradeArrow->ActiveSelf());
}

TEST(UpgradeViewTexts, TheAdButtonShowsWhatOneAdTakesOffTheCurrentPrice) {
    struct Case {
        // `price` is the current price, after the ads already watched, so the same 250 is a
        // growing share: 250 of 1000 is 25 %, of 750 it is 33 %, of 500 it is 50 %. When one more
        // ad would make the level free there is no percentage to show.
        int price, needed, watched;
        std::optional<std::string> text;
    };
    // Price 1000, 4 ads: each ad takes 250 off.
    const Case cases[] = {
        {1000, 4, 0, "-25%"}, {750, 4, 1, "-33%"}, {500, 4, 2, "-50%"}, {250, 4, 3, std::nullopt},
        {1000, 1, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActiveUpgradeView::AdReductionText(1000 / c.needed, c.price, c.needed, c.watched), c.text) << c.price;
    // Halves go to the even neighbour: 1 of 8 is 12.5 %.
    EXPECT_EQ(ActiveUpgradeView::AdReductionText(1, 8, 4, 0), "-12%");
}

TEST(UpgradeViewTexts, AGroupsLastPriceRiseReadsInPercent) {
    // The rise is measured against the old price: 10 on 40 is 25 %, and 10 on 30 is 33.3 %, shown
    // as 33.
    EXPECT_EQ(MaxOutUpgradeView::GroupCostText(40, 50), "+25%");
    EXPECT_EQ(MaxOutUpgradeView::GroupCostText(0, 50), "+Nan%");
    EXPECT_EQ(MaxOutUpgradeView::GroupCostText(30, 40), "+33%");
}

TEST(UpgradeViewTexts, PurchaseSoundsFollowTheLevelReached) {
    // The argument is a level index: below zero there is no sound, 0 and 1 have their own, and 5
    // gets the third.
    EXPECT_EQ(Dozered::Meta::UI::UpgradesSounds::SoundFor(-1), std::nullopt);
    EXPECT_EQ(Dozered::Meta::UI::UpgradesSounds::SoundFor(0), "Upgrade_1");
    EXPECT_EQ(Dozered::Meta::UI::UpgradesSounds::SoundFor(1), "Upgrade_2");
    EXPECT_EQ(Dozered::Meta::UI::UpgradesSounds::SoundFor(5), "Upgrade_3");
}

TEST(UpgradeViewTexts, ScrollingToARowKeepsWithinTheList) {
    // The arguments are the row's position, the list's height, the view's height and an added
    // offset. 1000 less 400 leaves 600 to scroll, and a row 300 down is halfway, so the result is
    // 0.5 plus the offset.
    EXPECT_FLOAT_EQ(UpgradesPanel::ContentElementPosition(-300, 1000, 400, 0.065f), 1 - 0.5f + 0.065f);
    // 900 of 600 would give a negative position, so it is held at 0, the bottom of the list.
    EXPECT_FLOAT_EQ(UpgradesPanel::ContentElementPosition(-900, 1000, 400, 0.065f), 0);
    // A list no taller than its view stays at the top.
    EXPECT_FLOAT_EQ(UpgradesPanel::ContentElementPosition(-100, 300, 400, 0.065f), 1);
}

TEST(MetaArtRecords, UpdatingAnUpgradesPreviewsMovesItLastWithARowPerLevel) {
    // The pictures are compared by pointer, so no image data is needed.
    const auto picture = std::make_shared<const engine::Sprite>("p", "png", std::vector<uint8_t>{});
    Dozered::Meta::Upgrades::UpgradesSpriteSetup setup("s");
    setup.UpgradePreviews = {{"grill", {{picture}}}, {"soda", {}}};
    // The grill's entry is taken from the front to the end and filled up to three levels, while
    // the picture it already had stays at level 0.
    setup.UpdatePreviewsForUpgrade(metatest::Upgrade("grill", {metatest::Row(0), metatest::Row(1), metatest::Row(2)}));
    ASSERT_EQ(setup.UpgradePreviews.size(), 2u);
    EXPECT_EQ(setup.UpgradePreviews[0].Upgrade, "soda");
    EXPECT_EQ(setup.UpgradePreviews[1].Upgrade, "grill");
    ASSERT_EQ(setup.UpgradePreviews[1].LevelPreviews.size(), 3u);
    EXPECT_EQ(setup.UpgradePreviews[1].GetSprite(0), picture);
    // A new upgrade gets its own preview; fewer configured levels leave the entries there.
    setup.UpdatePreviewsForUpgrade(metatest::Upgrade("fryer", {metatest::Row(0), metatest::Row(1)}));
    // Updating the grill again moves it behind the new fryer, giving soda, fryer, grill.
    setup.UpdatePreviewsForUpgrade(metatest::Upgrade("grill", {metatest::Row(0)}));
    ASSERT_EQ(setup.UpgradePreviews.size(), 3u);
    EXPECT_EQ(setup.UpgradePreviews[1].Upgrade, "fryer");
    EXPECT_EQ(setup.UpgradePreviews[1].LevelPreviews.size(), 2u);
    EXPECT_EQ(setup.UpgradePreviews[2].LevelPreviews.size(), 3u);
    setup.Clear();
    EXPECT_TRUE(setup.UpgradePreviews.empty());
}

TEST(MetaArtRecords, PicturesAreFoundByFoldedNameAndLevel) {
    const auto picture = std::make_shared<const engine::Sprite>("p", "png", std::vector<uint8_t>{});
    const std::vector<std::pair<std::string, Dozered::Meta::Upgrades::SpritePtr>> pictures = {
        {"soda_upgrade_1", nullptr}, {"Soda_Upgrade2", picture}};
    EXPECT_EQ(Dozered::Meta::Upgrades::UpgradesSpriteSetup::FindUpgradeSprite("Soda_Upgrade", 2, pictures), picture);
    // Neither picture is for level 3, so nothing is found rather than a neighbouring level.
    EXPECT_EQ(Dozered::Meta::Upgrades::UpgradesSpriteSetup::FindUpgradeSprite("SodaUpgrade", 3, pictures), nullptr);
    Dozered::Meta::Upgrades::UpgradePreview preview{"SodaUpgrade", {{nullptr}, {picture}}};
    EXPECT_EQ(preview.GetSprite(1), picture);
    // The preview has two entries, and an index past them gives null instead of reading outside
    // the list.
    EXPECT_EQ(preview.GetSprite(5), nullptr);
}

TEST(MetaArtRecords, AnUnknownPackFallsBackToTheFirst) {
    Dozered::Meta::Upgrades::RoomBackSpriteSetup setup("BurgerPicnicParty_RestaurantBackgroundSetup");
    EXPECT_EQ(setup.GetNormalBackground("any"), nullptr);
    // Two sprites with equal content but separate objects, so the pointer comparison can tell
    // normal from prestige.
    const auto normal = std::make_shared<const engine::Sprite>("p", "png", std::vector<uint8_t>{});
    const auto prestige = std::make_shared<const engine::Sprite>("p", "png", std::vector<uint8_t>{});
    setup.RoomBackgrounds = {{"first", normal, prestige}, {"second", nullptr, nullptr}};
    EXPECT_EQ(setup.GetNormalBackground("missing"), normal);
    // The fallback is for unknown names only: "second" is known, so its missing picture stays null
    // and isn't replaced by the first pack's.
    EXPECT_EQ(setup.GetPrestigeBackground("second"), nullptr);
    EXPECT_EQ(Dozered::Meta::Upgrades::MetaBundleName("BurgerPicnicParty"), "meta_burgerpicnicparty");
}

TEST_F(UpgradeViewsTest, TheStarsShowBoughtOpenAndLockedLevels) {
    // Five levels, four stars, level 2 bought; the progress at index 3 unlocks level 3 only.
    upgrades->Upgrades = {Upgrade("grill", {Row(0), Row(0), Row(1), Row(3), Row(5)})};
    SetProgressLevel(3);
    Scene(3);
    Controller().SetUpgradeLevel("grill", Restaurant, 2);
    auto& object = GetWorld().CreateObject("Icon");
    auto& block = object.AddComponent<IconBlock>();
    std::vector<UpgradeStarView*> stars;
    // There is one star fewer than levels because level 0 is the start and isn't bought. Star i
    // stands for level i + 1.
    for (int i = 0; i < 4; ++i) {
        auto& star = GetWorld().CreateObject("Star");
        auto& view = star.AddComponent<UpgradeStarView>();
        for (auto* slot : {&view.ActiveUpgrade, &view.LockedUpgrade, &view.AvailableUpgrade})
            *slot = GetWorld().CreateObject("Look").GetHandle();
        block.Stars.push_back(view.HandleAs<UpgradeStarView>());
        stars.push_back(&view);
    }
    // Init comes after the stars are added, since it sets the look of those in the list.
    block.Init(manager->GetUpgradeInfo("grill"));
    // Reports "available" when neither of the other two looks is on, so it doesn't check the third
    // object itself.
    const auto look = [](UpgradeStarView* star) {
        if (star->ActiveUpgrade->ActiveSelf()) return "active";
        if (star->LockedUpgrade->ActiveSelf()) return "locked";
        return "available";
    };
    EXPECT_STREQ(look(stars[0]), "active");
    EXPECT_STREQ(look(stars[1]), "active");
    EXPECT_STREQ(look(stars[2]), "available");
    EXPECT_STREQ(look(stars[3]), "locked");
}

TEST_F(UpgradeViewsTest, TransitionsShowWhatTheNextLevelChanges) {
    FillScenario(*this, *upgrades, Controller());
    Scene(3);
    struct Case {
        const char* upgrade;
        UpgradeType type;
        int oldValue, newValue;
    };
    // A portions or cost change gives the old and new amounts. For the station the change is a
    // percentage, so the old value is 0 and the new one is the rise itself.
    const Case cases[] = {
        {"GrillMachineUpgrade", UpgradeType::Portions, 2, 3},
        {"SodaUpgrade", UpgradeType::Cost, 3, 4},
        {"BurgerStationUpgrade", UpgradeType::CostPercent, 0, 25},
        {"FryerMachineUpgrade", UpgradeType::Portions, 1, 2},
    };
    for (const Case& c : cases) {
        const auto values = UpgradeTransition::Compute(*manager->GetUpgradeInfo(c.upgrade));
        // Compute gives an empty result when there is no change to show, so this stops before the
        // values are read.
        ASSERT_TRUE(values) << c.upgrade;
        EXPECT_EQ(values->type, c.type) << c.upgrade;
        EXPECT_EQ(values->oldValue, c.oldValue) << c.upgrade;
        EXPECT_EQ(values->newValue, c.newValue) << c.upgrade;
    }
    // Faster dozered at the same portions: the seconds, fraction dropped.
    upgrades->Upgrades.push_back(Upgrade("OvenUpgrade", {Row(0, 0, 0, 0, 0, 0, 4.5f, 1), Row(0, 0, 0, 0, 0, 0, 2.9f, 1)}));
    // The portions stay at 1 and only the time falls, from 4.5 to 2.9 seconds, shown as 4 and 2.
    const auto speed = UpgradeTransition::Compute(*manager->GetUpgradeInfo("OvenUpgrade"));
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->type, UpgradeType::Speed);
    EXPECT_EQ(speed->oldValue, 4);
    EXPECT_EQ(speed->newValue, 2);
    // A row with no change to show shows no counters at all, and shows them again once it has one.
    auto& transition = GetWorld().CreateObject("Transition").AddComponent<UpgradeTransition>();
    transition.Init(nullptr);
    EXPECT_FALSE(transition.Object()->ActiveSelf());
    transition.Init(manager->GetUpgradeInfo("OvenUpgrade"));
    EXPECT_TRUE(transition.Object()->ActiveSelf());
}

TEST_F(UpgradeViewsTest, TheRowsReadFullThenAvailableByRecommendationThenLockedByUnlockLevel) {
    // The list is mixed on purpose, so the input order can't pass for the sorted one. "available7"
    // is recommended only from index 7, above the progress of 5, yet counts as available: a
    // recommendation affects the order and doesn't lock.
    upgrades->Upgrades = {
        Upgrade("locked12", {Row(0), Row(12)}), Upgrade("available7", {Row(0), Row(0, 10, 7)}),
        Upgrade("full", {Row(0), Row(0)}),      Upgrade("locked9", {Row(0), Row(9)}),
        Upgrade("available3", {Row(0), Row(0, 10, 3)}),
    };
    Controller().SetUpgradeLevel("full", Restaurant, 1);
    SetProgressLevel(5);
    Scene(5);
    std::vector<std::string> names;
    for (const auto* info : UpgradesPanel::GetSortedInfos(manager->GetVisibleUpgradeInfos())) names.push_back(info->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"full", "available3", "available7", "locked9", "locked12"}));
}

TEST_F(UpgradeViewsTest, ThePanelsCoinCounterShowsTheBalanceAndCountsToANewOne) {
    FillScenario(*this, *upgrades, Controller());
    Scene(3);
    SetCoins(1250);
    auto& card = GetWorld().CreateObject("Card");
    card.AddComponent<engine::RectTransform>();
    auto& title = GetWorld().CreateObject("Title");
    title.AddComponent<engine::RectTransform>();
    title.SetParent(&card);
    auto& panel = Dozered::Meta::UI::BuildUpgradesList(card, title, {{0, 0}, {1, 0.9f}});
    panel.Init(true);
    auto* counter = panel.CurrencyUI.Get();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->ShownCount(), 1250);
    // Coins are added through the currency controller while the panel is open, 250 on top of 1250.
    State().Require<::Dozered::Core::Controller::CurrencyController>().AddCurrency(
        Dozered::Common::Enum::CurrencyType::Soft, 250, "test");
    // The counter runs up over several frames, so the test steps until it reaches the total.
    EXPECT_TRUE(RunUntil([&] { return counter->ShownCount() == 1500; }));
    // Taken down with the panel, it no longer follows the balance.
    panel.Deinit();
    // A counter still listening would have moved towards 100 within these 60 frames.
    SetCoins(100);
    Step(60);
    EXPECT_EQ(counter->ShownCount(), 1500);
}

TEST_F(UpgradeViewsTest, APurchaseRebuildsThePanelAndTheFiringEnds) {
    // The panel's rebuild drops and takes its subscriptions again inside the
    // purchase's own firing; the firing must still end, purchase after purchase.
    FillScenario(*this, *upgrades, Controller());
    Scene(3);
    auto& panel = GetWorld().CreateObject("Panel").AddComponent<UpgradesPanel>();
    panel.Init(true);
    int seen = 0;
    // Counts the firings that reach a listener added after the panel's own subscriptions. The
    // events are fired directly, so no coins are spent.
    QF::Events::Action<Dozered::Events::UpgradePurchased> probe([&](const Dozered::Events::UpgradePurchased&) { ++seen; });
    QF::Events::EventManager::Subscribe<Dozered::Events::UpgradePurchased>(&panel, probe);
    for (int i = 0; i < 3; ++i)
        QF::Events::EventManager::Fire(Dozered::Events::UpgradePurchased{Restaurant, Info("SodaUpgrade"), 1, 100});
    EXPECT_EQ(seen, 3);
    // The probe holds a reference to the local `seen`, so it must be removed before the test
    // returns.
    QF::Events::EventManager::Unsubscribe<Dozered::Events::UpgradePurchased>(probe);
}

}  // namespace
}  // namespace metatest
