/*
 * Checks the scene's upgrade manager against small hand-made upgrade lists: prices, statuses,
 * recommendations, purchases, the tab's badge and the timing of the window that opens by itself. A
 * test writes the rows, progress or coins it needs, calls Scene(index) for the manager and then
 * questions it, at times changing the saved levels through Controller() in between. A saved level
 * is an index into the upgrade's rows, so the next level to buy is described by the row after it.
 * Purchases come back as events, which the fixture collects for the tests to count and read.
 */
#include "config/controller/DefsController.h"
#include "engine/ui/Text.h"
#include "meta/scene/MetaBottomBar.h"
#include "tests/meta/UpgradesFixture.h"

namespace metatest {
namespace {

using Dozered::Manager::UpgradeManager;
using Dozered::Manager::UpgradesGroup;
using Dozered::Manager::UpgradeStatus;

class UpgradeManagerTest : public UpgradesFixture {
protected:
    // The base set-up runs before the subscription is made. The handler only appends, so
    // `purchases` keeps the events in the order they were fired.
    void SetUp() override {
        UpgradesFixture::SetUp();
        QF::Events::EventManager::Subscribe<Dozered::Events::UpgradePurchased>(
            this, QF::Events::Action<Dozered::Events::UpgradePurchased>(
                      [this](const Dozered::Events::UpgradePurchased& purchase) { purchases.push_back(purchase); }));
    }
    // A group carries an upgrade of its own, with its own name and rows, beside the names of its
    // members. It is stored in Groups and not in Upgrades, yet the manager finds it by name like a
    // plain upgrade.
    void AddGroup(const std::string& name, std::vector<std::string> members, std::vector<UpgradeLevelInfo> levels) {
        Dozered::Core::Config::UpgradesGroupInfo group;
        group.GroupedUpgrades = std::move(members);
        group.UpgradeInfo = std::make_shared<UpgradeInfo>(Upgrade(name, std::move(levels)));
        upgrades->Groups.push_back(group);
    }
    // Stays empty after a refused purchase; tests assert the size before reading an entry.
    std::vector<Dozered::Events::UpgradePurchased> purchases;
};

// Each watched ad takes an equal share off the price: 999 with 3 ads loses 333 per ad, so one ad
// leaves 666 and the third makes the level free.
TEST_F(UpgradeManagerTest, ThePriceFallsWithEachWatchedAd) {
    struct Case {
        int price, needed, watched, expected;
    };
    const Case cases[] = {
        {999, 3, 1, 666}, {999, 3, 2, 333}, {999, 3, 3, 0}, {1000, 4, 1, 750},
        // No ad reduction below one needed ad, whatever was watched.
        {500, 0, 2, 500}, {500, -1, 2, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + "/" + std::to_string(c.needed) + "/" + std::to_string(c.watched));
        // Level 0 is the starting row, so the price and the ad count under test belong to the
        // second row, the next level to buy.
        upgrades->Upgrades = {Upgrade("grill", {Row(0), Row(0, c.price, -1, 0, c.needed)})};
        auto& scene = Scene(0);
        Controller().SetWatchedAdCount("grill", Restaurant, c.watched);
        EXPECT_EQ(scene.GetUpgradePrice(Info("grill")), c.expected);
        // The loop calls Scene(0) again for the next case, so this case's managers are
        // unregistered first. `scene` must not be used after this.
        Resolver().UnregSceneScopedManagers(this);
    }
}

TEST_F(UpgradeManagerTest, TheAdButtonNeedsAdsAndRespectsTheLimit) {
    // The last two numbers of the "limited" row are the ads needed, 3, and the most that may be
    // watched, 2. The row of "none" asks for no ads, so it gets no ad button.
    upgrades->Upgrades = {Upgrade("limited", {Row(0), Row(0, 300, -1, 0, 3, 2)}), Upgrade("none", {Row(0), Row(0, 300)})};
    auto& scene = Scene(0);
    EXPECT_FALSE(scene.CanShowAdUpgradeButton(Info("none")));
    EXPECT_TRUE(scene.CanShowAdUpgradeButton(Info("limited")));
    scene.IncrementAdWatchedCount("limited");
    scene.IncrementAdWatchedCount("limited");
    EXPECT_EQ(scene.GetWatchedAdCount("limited"), 2);
    // Two of three ads watched: the limit holds the button back though the level isn't free.
    EXPECT_FALSE(scene.CanShowAdUpgradeButton(Info("limited")));
    // The two ads still count towards the price: 300 less two shares of 100.
    EXPECT_EQ(scene.GetUpgradePrice(Info("limited")), 100);
}

// The upgrades tab's badge counts the next levels that could be bought now
// (one per upgrade, whatever the balance), or shows the arrow once one of them
// is affordable and the arrow switch is on.
TEST_F(UpgradeManagerTest, TheTabsBadgeCountsTheNextLevelsOrShowsTheArrow) {
    // The grill has two levels left but counts once, the fryer counts once, and the oven's next
    // level opens only at index 9, which gives the expected "2".
    upgrades->Upgrades = {Upgrade("grill", {Row(0), Row(0, 300), Row(0, 600)}), Upgrade("fryer", {Row(0), Row(0, 500)}),
                          Upgrade("oven", {Row(0), Row(9, 100)})};
    // The returned manager isn't needed here, but the scene must exist before the badge is
    // updated, as the badge counts from its managers.
    Scene(0);
    auto& world = GetWorld();
    auto& badge = world.CreateObject("Badge").AddComponent<Dozered::Meta::MetaBottomBarUpgradeNotification>();
    auto& counter = world.CreateObject("Counter");
    auto& text = world.CreateObject("CounterText").AddComponent<engine::ui::Text>();
    auto& arrow = world.CreateObject("Arrow");
    badge.CounterRoot = counter.GetHandle();
    badge.CounterText = text.HandleAs<engine::ui::Text>();
    badge.UpgradeArrow = arrow.GetHandle();
    const struct {
        const char* name;
        int coins;
        bool arrowSwitch;
        bool arrowShown;
    } cases[] = {
        {"too poor for either", 299, true, false},
        {"the grill's next level is affordable", 300, true, true},
        {"affordable but the switch is off", 300, false, false},
    };
    for (const auto& c : cases) {
        // Coins and switch are both set before UpdateView, which is called by hand because this
        // badge is never initialised. 300 coins match the grill's price exactly and are enough;
        // 299 are not.
        SetCoins(c.coins);
        features->Features->UpgradeArrow = c.arrowSwitch;
        badge.UpdateView();
        EXPECT_EQ(arrow.ActiveSelf(), c.arrowShown) << c.name;
        EXPECT_EQ(counter.ActiveSelf(), !c.arrowShown) << c.name;
        // The grill's and the fryer's next levels; the oven's is still locked.
        if (!c.arrowShown) EXPECT_EQ(text.GetText(), "2") << c.name;
    }
}

TEST_F(UpgradeManagerTest, StatusesFollowTheProgressLevel) {
    // The first number of a row is the progress index that unlocks it. With progress at 3, level 0
    // leads to the row for 2 (available), level 1 to the row for 5 (locked), and level 3 is the
    // last row (fully upgraded).
    upgrades->Upgrades = {Upgrade("grill", {Row(0), Row(2), Row(5), Row(6)}), Upgrade("single", {Row(0)})};
    SetProgressLevel(3);
    auto& scene = Scene(3);
    const auto* grill = Info("grill");
    EXPECT_EQ(scene.GetUpgradeStatus(grill), UpgradeStatus::Available);
    Controller().SetUpgradeLevel("grill", Restaurant, 1);
    EXPECT_EQ(scene.GetUpgradeStatus(grill), UpgradeStatus::LevelLocked);
    Controller().SetUpgradeLevel("grill", Restaurant, 3);
    EXPECT_EQ(scene.GetUpgradeStatus(grill), UpgradeStatus::FullyUpgraded);
    // The first level needs more progress than there is: the machine is locked.
    upgrades->Upgrades[0] = Upgrade("grill", {Row(0), Row(7)});
    // The new list has only two rows, so the saved level goes back from 3 to 0. The info is also
    // looked up again below, since `grill` was taken before the entry was replaced.
    Controller().SetUpgradeLevel("grill", Restaurant, 0);
    EXPECT_EQ(scene.GetUpgradeStatus(Info("grill")), UpgradeStatus::MachineLocked);
    // One configured level: never listed, always fully upgraded.
    EXPECT_EQ(scene.GetUpgradeStatus(Info("single")), UpgradeStatus::FullyUpgraded);
    const auto visible = scene.GetVisibleUpgradeInfos();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0]->Name, "grill");
}

TEST_F(UpgradeManagerTest, ARecommendationAtTheTargetIndexCountsOnlyForTheCounts) {
    // The third number of a row is the level index it is recommended for, here 5, the same as the
    // target. At that exact index the manager's own check says no while the static one, used with
    // an explicit upgrade level, says yes, and the count of levels to buy follows the static one.
    upgrades->Upgrades = {Upgrade("grill", {Row(0), Row(0, 100, 5)})};
    SetProgressLevel(5);
    auto& scene = Scene(5);
    const auto* grill = Info("grill");
    EXPECT_EQ(scene.GetRecommendationLevel(grill), 5);
    EXPECT_FALSE(scene.IsRecommended(grill));
    EXPECT_TRUE(UpgradeManager::IsRecommended(grill, 1, scene.Level()));
    EXPECT_EQ(scene.GetAvailableToBuyUpgradeLevelsCount(true), 1);
    Controller().SetUpgradeLevel("grill", Restaurant, 1);
    // At level 1 no further row exists, so there is nothing left to recommend.
    EXPECT_EQ(scene.GetRecommendationLevel(grill), UpgradeManager::NeverRecommended);
}

TEST_F(UpgradeManagerTest, BuyingSpendsCoinsLevelsUpAndAnnouncesIt) {
    upgrades->Upgrades = {Upgrade("grill", {Row(0), Row(0, 150), Row(0, 400)})};
    auto& scene = Scene(0);
    SetCoins(100);
    // 100 coins don't cover 150. A refused purchase must leave the balance, the level and the
    // event list as they were.
    EXPECT_FALSE(scene.TryBuyUpgrade(Info("grill"), 150, false));
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(scene.GetCurrentUpgradeLevel("grill"), 0);
    EXPECT_TRUE(purchases.empty());

    SetCoins(500);
    ASSERT_TRUE(scene.TryBuyUpgrade(Info("grill"), 150, false));
    EXPECT_EQ(Coins(), 350);
    EXPECT_EQ(scene.GetCurrentUpgradeLevel("grill"), 1);
    // Asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].EpisodeName, Restaurant);
    EXPECT_EQ(purchases[0].UpgradeInfo, Info("grill"));
    EXPECT_EQ(purchases[0].UpgradeLevel, 1);
    EXPECT_EQ(purchases[0].Cost, 150);
    EXPECT_EQ(scene.GetBoughtUpgradesCount(), 1);
    // The grill is at level 1 of 2, so one purchase is counted but not everything is upgraded.
    EXPECT_FALSE(scene.IsAllUpgraded(UpgradesGroup::None));
}

// The upgrades tab's badge: the number of upgrades whose next level is open,
// or, with the arrow switched on, the arrow once one of them is affordable.
TEST_F(UpgradeManagerTest, TheTabBadgeCountsOpenUpgradesAndPointsAtAnAffordableOne) {
    // The fridge is the cheapest at 50 but opens only at index 5. With 100 coins it could be paid
    // for, and still it must neither raise the arrow nor be counted.
    upgrades->Upgrades = {Upgrade("grill", {Row(0), Row(0, 150), Row(0, 400)}), Upgrade("oven", {Row(0), Row(0, 400)}),
                          Upgrade("fridge", {Row(0), Row(5, 50)})};
    Scene(0);
    auto& object = GetWorld().CreateObject("Badge");
    auto& badge = object.AddComponent<Dozered::Meta::MetaBottomBarUpgradeNotification>();
    auto& counter = GetWorld().CreateObject("Counter");
    auto& text = counter.AddComponent<engine::ui::Text>();
    auto& arrow = GetWorld().CreateObject("Arrow");
    badge.CounterRoot = counter.GetHandle();
    badge.CounterText = text.HandleAs<engine::ui::Text>();
    badge.UpgradeArrow = arrow.GetHandle();
    const struct {
        int coins;
        bool arrowSwitch;
        // The arrow needs both an open level within the balance and the switch: 150 coins just
        // reach the grill's price, while 1000 with the switch off still show the number.
        bool arrowShown;
    } table[] = {{100, true, false}, {150, true, true}, {1000, false, false}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.coins);
        SetCoins(row.coins);
        features->Features->UpgradeArrow = row.arrowSwitch;
        badge.UpdateView();
        EXPECT_EQ(arrow.ActiveSelf(), row.arrowShown);
        EXPECT_EQ(counter.ActiveSelf(), !row.arrowShown);
        if (!row.arrowShown) EXPECT_EQ(text.GetText(), "2") << "grill and oven; the fridge opens later";
    }
}

TEST_F(UpgradeManagerTest, BuyingAGroupRaisesItsMembersWithIt) {
    upgrades->Upgrades = {Upgrade("a", {Row(0), Row(0), Row(0)}), Upgrade("b", {Row(0), Row(0), Row(0)})};
    AddGroup("station", {"a", "b"}, {Row(0), Row(0), Row(0)});
    auto& scene = Scene(0);
    // Group and members start on the same level, so the purchase below should take all three from
    // 1 to 2.
    for (const char* name : {"station", "a", "b"}) Controller().SetUpgradeLevel(name, Restaurant, 1);
    ASSERT_TRUE(scene.TryBuyUpgrade(scene.GetUpgradeInfo("station"), 0, false));
    for (const char* name : {"station", "a", "b"}) EXPECT_EQ(scene.GetCurrentUpgradeLevel(name), 2) << name;
    // One purchase of the group is announced once, under the group's name, although three levels
    // change.
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].UpgradeInfo->Name, "station");
    EXPECT_EQ(purchases[0].UpgradeLevel, 2);
    // Members are listed only through their group.
    const auto visible = scene.GetVisibleUpgradeInfos();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0]->Name, "station");
    EXPECT_TRUE(scene.IsAllUpgraded(UpgradesGroup::None));
}

TEST_F(UpgradeManagerTest, LevelRowsAreKeptWithinTheConfiguredLevels) {
    // Three rows with food prices 5, 7 and 10 make it visible which row was picked.
    upgrades->Upgrades = {Upgrade("grill", {Row(0, 0, -1, 5), Row(0, 0, -1, 7), Row(0, 0, -1, 10)})};
    auto& scene = Scene(0);
    // A saved level of 7 is beyond the last row, index 2. The current and the next row both
    // resolve to that last one.
    Controller().SetUpgradeLevel("grill", Restaurant, 7);
    EXPECT_EQ(scene.GetCurrentUpgradeLevelInfo("grill")->FoodPrice, 10);
    EXPECT_EQ(scene.GetNextUpgradeLevelInfo(Info("grill"))->FoodPrice, 10);
    // The next level number stops at the row count, 3, which is one past the last index; the row
    // lookup is what brings it back into range. A negative level resolves to the first row.
    EXPECT_EQ(scene.GetNextUpgradeLevel("grill"), 3);
    EXPECT_EQ(UpgradeManager::GetUpgradeLevelInfo(Info("grill"), -4)->FoodPrice, 5);
    EXPECT_EQ(scene.GetUpgradeInfo("unknown"), nullptr);
    EXPECT_EQ(scene.GetCurrentUpgradeLevelInfo("unknown"), nullptr);
}

TEST_F(UpgradeManagerTest, AnUpgradeOpensAtItsFirstUnlockLevel) {
    // Only the first row decides: index 3 opens the cheese, and the 5 of the second row plays no
    // part.
    upgrades->Upgrades = {Upgrade("cheese", {Row(3), Row(5)})};
    EXPECT_FALSE(Scene(2).IsUpgradeOpened("cheese"));
    Resolver().UnregSceneScopedManagers(this);
    EXPECT_TRUE(Scene(3).IsUpgradeOpened("cheese"));
    EXPECT_FALSE(manager->IsUpgradeOpened("unknown"));
}

TEST_F(UpgradeManagerTest, TheAutomaticOpeningWaitsForItsTimeOutAndOnePanelPerScene) {
    upgrades->Upgrades = {Upgrade("grill", {Row(0), Row(0, 100, 1)})};
    features->Features->AutoupgradePopup = true;
    windows->AutoUpgradesPopup->UpgradesPopupTimeout = QF::Utils::TimeDelta::FromHours(24);
    // The timeout was just changed in the window settings, so the config is refreshed before the
    // manager is asked.
    State().Require<::Dozered::Core::Controller::DefsController>().TryRefreshConfig();
    // The later checks are offsets from this fixed time: 23 hours lie inside the timeout of 24, 25
    // hours outside it.
    const DateTime t0 = DateTime(std::chrono::hours(24 * 365 * 56));
    SetNow(t0);
    auto& scene = Scene(3);
    EXPECT_TRUE(scene.ShouldAutoShowUpgradeWindow());
    // Showing the window stores the current time in the controller, and the timeout is measured
    // from there.
    scene.ShowUpgradeWindow({});
    EXPECT_EQ(Controller().LastUpgradeAutoshowTime(), t0);
    scene.IsUpgradeWindowShown = true;
    EXPECT_FALSE(scene.ShouldAutoShowUpgradeWindow());

    // A new scene starts with no window shown, but the stored time lives in the controller and
    // survives, so the timeout still blocks the opening at 23 hours.
    Resolver().UnregSceneScopedManagers(this);
    auto& later = Scene(3);
    SetNow(t0 + std::chrono::hours(23));
    EXPECT_FALSE(later.ShouldAutoShowUpgradeWindow());
    SetNow(t0 + std::chrono::hours(25));
    EXPECT_TRUE(later.ShouldAutoShowUpgradeWindow());
    features->Features->AutoupgradePopup = false;
    EXPECT_FALSE(later.ShouldAutoShowUpgradeWindow());
}

TEST_F(UpgradeManagerTest, TheTargetFollowsTheProgress) {
    auto& scene = Scene(0);
    // The manager listens for progress events and takes over both the level and the name built
    // from its restaurant.
    QF::Events::EventManager::Fire(Dozered::Events::UpdateProgress{LevelId("Other", 4, LevelHandlerType::Normal)});
    EXPECT_EQ(scene.Level(), LevelId("Other", 4, LevelHandlerType::Normal));
    EXPECT_EQ(scene.Name(), "UpgradeManager: Other");
    // After DeInit the manager no longer listens, so the second event, with index 1, leaves the
    // target at 4.
    scene.DeInit();
    QF::Events::EventManager::Fire(Dozered::Events::UpdateProgress{LevelId(Restaurant, 1, LevelHandlerType::Normal)});
    EXPECT_EQ(scene.Level().LevelIndex, 4);
}

}  // namespace
}  // namespace metatest
