/*
 * Runs the free chest through claims, a configuration change and an edited save. A test puts a
 * configuration into the served set and the game takes it up at TryRefreshConfigs; after that the
 * controller's pack index and reward time decide what is given and when. The tests move the clock
 * themselves, so waiting times can be compared exactly.
 */
#include "config/model/FreebieConfig.h"
#include "config/model/ShopConfig.h"
#include "economy/controller/RewardsController.h"
#include "shop/controller/FreebieController.h"
#include "shop/controller/ShopController.h"
#include "tests/shop/SalesWorld.h"

namespace {

using namespace shoptest;

// --- the free chest and the shop configuration ---------------------------------------

TEST_F(OfferPurchases, ChestPacksCycleAndAShrunkListIsClamped) {
    UseConfigTypes(FreebieChestTypes());
    // Pack i gives i Soft, so a claimed value tells which pack was used: chest(3) offers 0, 1 and
    // 2.
    const auto chest = [this](int packs) {
        std::string xml = "<root start_level=\"0\" loop_timeout=\"4h\"><freebie_rewards>";
        for (int i = 0; i < packs; ++i)
            xml += "<rewards><reward name=\"Soft\" type=\"Currency\" value=\"" + std::to_string(i) + "\"/></rewards>";
        served.configs["FreebieConfig"] = Read<Dozered::Core::Config::FreebieConfig>(xml + "</freebie_rewards></root>");
    };
    chest(3);
    served.configs["ShopConfig"] = Read<Dozered::Core::Config::ShopConfig>("<root shop_icon_min_level=\"2\"/>");
    StartGame(false);
    Game().TryRefreshConfigs();
    auto& freebie = Game().Require<::Dozered::Core::Controller::FreebieController>();
    std::vector<int> given;
    const auto claim = [&] {
        ASSERT_TRUE(freebie.IsRewardReadyToClaim());
        // The value is read before ClaimRewards, which moves the index on to the next pack.
        given.push_back(freebie.GetCurrentRewards()[0]->Value);
        freebie.ClaimRewards();
        EXPECT_FALSE(freebie.IsRewardReadyToClaim());
        EXPECT_EQ(freebie.LeftTime(), std::chrono::hours(4));
        Advance(std::chrono::hours(4));
    };
    for (int i = 0; i < 3; ++i) claim();
    EXPECT_EQ(given, (std::vector<int>{0, 1, 2}));
    // Shrunk to two packs while the index is... 0 after three claims; move it to 2 by two more.
    claim();
    claim();
    ASSERT_EQ(freebie.RewardPackIndex(), 2);
    chest(2);
    Game().TryRefreshConfigs();
    // Index 2 lies outside the two remaining packs, 0 and 1, so this claim is held to index 1 and
    // the index after it wraps to 0.
    claim();
    // The saved index past the shrunk list gives its last pack; the first one comes next.
    EXPECT_EQ(given.back(), 1);
    EXPECT_EQ(freebie.RewardPackIndex(), 0);
    // Three, two and one claims of single-reward packs make the six rewards.
    EXPECT_EQ(Game()
                  .Require<::Dozered::Core::Controller::RewardsController>()
                  .GetRewardsTrack(Dozered::Core::Rewards::RewardsTrack::General)
                  .size(),
              6u);
    EXPECT_FALSE(Game().Require<::Dozered::Core::Controller::ShopController>().IsShopIconActive());
    RestartGame(false);
    EXPECT_EQ(Game().Require<::Dozered::Core::Controller::FreebieController>().RewardPackIndex(), 0);
}

// Saves accept dates down to the clock's minimum: a chest saved as claimable since
// 1700 is simply ready (its time left does not wrap to centuries ahead).
TEST_F(OfferPurchases, AChestSavedCenturiesAgoIsReadyToClaim) {
    UseConfigTypes(FreebieChestTypes());
    served.configs["FreebieConfig"] = Read<Dozered::Core::Config::FreebieConfig>(
        R"(<root start_level="0" loop_timeout="4h"><freebie_rewards><rewards><reward name="Soft" type="Currency" value="7"/></rewards></freebie_rewards></root>)");
    StartGame(false);
    Game().TryRefreshConfigs();
    auto* freebie = &Game().Require<::Dozered::Core::Controller::FreebieController>();
    freebie->ClaimRewards();
    ASSERT_FALSE(freebie->IsRewardReadyToClaim());
    ASSERT_TRUE(Game().Save(true));
    // The running game is gone before the save is edited, so the next start has to load the edited
    // date.
    GameState::DestroyInstanceForTests();

    const int changed = EditSave([](nlohmann::ordered_json& node) {
        // The two keys together pick out the chest's node; the count checked below proves that
        // just one node was rewritten.
        if (!node.contains("RewardTime") || !node.contains("RewardPackIndex")) return false;
        node["RewardTime"] = "1700-01-01T00:00:00Z";
        return true;
    });
    ASSERT_EQ(changed, 1);

    StartGame(false);
    Game().TryRefreshConfigs();
    freebie = &Game().Require<::Dozered::Core::Controller::FreebieController>();
    // A 64-bit count of nanoseconds spans about 292 years each way, so the 325 years from 1700 to
    // 2025 would not fit in one.
    EXPECT_EQ(freebie->LeftTime(), QF::Utils::TimeSpan::zero());
    EXPECT_TRUE(freebie->IsRewardReadyToClaim());
    freebie->ClaimRewards();
    // The new wait runs from the moment of the claim; counted from the stored date it would be
    // long over.
    EXPECT_EQ(freebie->LeftTime(), std::chrono::hours(4));
}

}  // namespace
