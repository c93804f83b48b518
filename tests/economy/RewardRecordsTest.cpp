/*
 * Checks how reward infos from the config become reward items: which item type each kind gives,
 * how names are parsed, and what an item shares with its info. Conversion goes through
 * RewardsController, or through a pack that converts its own list and keeps the result. The last
 * test swaps the global sources that event pictures come from and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/model/RewardPackInfo.h"
#include "economy/controller/RewardsController.h"
#include "economy/rewards/RewardItemSprite.h"
#include "engine/bundles/Asset.h"
#include "tests/foundation/LogCapture.h"

// The reward records' items, which the economy makes.
namespace {

using namespace Dozered::Core::Config;

std::shared_ptr<RewardItemInfo> Reward(std::string name, RewardItemType type, int32_t value) {
    return std::make_shared<RewardItemInfo>(std::move(name), type, value);
}

TEST(RewardPackInfo, RewardItemsAreMadeOnceAndShareTheInfos) {
    RewardPackInfo pack;
    pack.Rewards = {Reward("Soft", RewardItemType::Currency, 10), Reward("?", RewardItemType::Unknown, 1),
                    Reward("SweetDreams", RewardItemType::Booster, 2)};
    // Held by reference so that its address can be compared with that of a later call.
    const auto& items = pack.RewardItems();
    // The Unknown reward gets no item, so items[1] comes from the third info, not the second.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Source, "shop");
    // Compares pointers: the item holds the very info object of the pack, not a copy.
    EXPECT_EQ(items[0]->ItemInfo, pack.Rewards[0]);
    EXPECT_EQ(static_cast<const Dozered::Core::Rewards::BoosterRewardItem&>(*items[1]).BoosterType,
              Dozered::Common::Enum::BoosterType::SweetDreams);
    // Emptying the source list must not matter any more: the second call returns the same list,
    // still with two items.
    pack.Rewards.clear();
    EXPECT_EQ(&pack.RewardItems(), &items);
    EXPECT_EQ(pack.RewardItems().size(), 2u);
}

TEST(RewardItems, KindsAndParsedNames) {
    using Dozered::Core::Controller::RewardsController;
    using namespace Dozered::Core::Rewards;
    testlog::LogCapture log;
    // A currency name that can't be parsed still yields an item, marked Unknown; for a booster,
    // below, the mark is None.
    auto currency = RewardsController::ConvertRewardInfoToRewardItem(Reward("", RewardItemType::Currency, 1));
    EXPECT_EQ(static_cast<CurrencyRewardItem&>(*currency).CurrencyType, Dozered::Common::Enum::CurrencyType::Unknown);
    auto coins = RewardsController::ConvertRewardInfoToRewardItem(Reward("Soft", RewardItemType::Currency, 250));
    EXPECT_EQ(coins->ToString(), "Reward: (type: 'Currency', name: 'Soft', value: '250')");
    auto booster = RewardsController::ConvertRewardInfoToRewardItem(Reward("Nothing", RewardItemType::Booster, 1));
    EXPECT_EQ(static_cast<BoosterRewardItem&>(*booster).BoosterType, Dozered::Common::Enum::BoosterType::None);
    // A type without an item class gives null, so callers have to check the result.
    EXPECT_EQ(RewardsController::ConvertRewardInfoToRewardItem(Reward("", static_cast<RewardItemType>(3), 1)), nullptr);
    // The cast also gives null for a null item, so this covers both that an item is made and that
    // it has the right class.
    EXPECT_NE(
        dynamic_cast<ArcheologyPickaxesRewardItem*>(
            RewardsController::ConvertRewardInfoToRewardItem(Reward("", RewardItemType::ArcheologyPickaxe, 1)).get()),
        nullptr);
    EXPECT_TRUE(RewardsController::ConvertRewardInfosToRewardItems(nullptr, "x").empty());

    const auto shared = coins->ItemInfo;
    // The new value stays on the item; the info, which others may share, keeps 250.
    coins->OverrideValue(500);
    EXPECT_EQ(coins->Value(), 500);
    EXPECT_EQ(shared->Value, 250);
}

// The event items show their running event's own picture: the cascade event's meta icon, the
// tournament's window icon; none while the game gives no source or the event has no art.
TEST(RewardItems, EventItemsTakeTheirRunningEventsPicture) {
    using Dozered::Core::Controller::RewardsController;
    using Dozered::Core::Rewards::RewardItemSprite;
    auto cascade = RewardsController::ConvertRewardInfoToRewardItem(Reward("", RewardItemType::CascadeEvent, 3));
    auto tournament = RewardsController::ConvertRewardInfoToRewardItem(Reward("", RewardItemType::Tournament, 3));
    // References to the global sources themselves, so assigning to them changes what Of asks.
    auto& metaIcon = RewardItemSprite::CascadeMetaIcon();
    auto& windowIcon = RewardItemSprite::TournamentWindowIcon();
    // Saved because the sources outlive this test. The checks below are all EXPECT, which carries
    // on after a failure; an ASSERT would return early and skip the restore.
    const auto savedMeta = metaIcon;
    const auto savedWindow = windowIcon;
    metaIcon = {};
    windowIcon = {};
    EXPECT_EQ(RewardItemSprite::Of(*cascade, nullptr), nullptr);
    EXPECT_EQ(RewardItemSprite::Of(*tournament, nullptr), nullptr);
    const auto meta = std::make_shared<engine::Sprite>("Meta", "png", std::vector<uint8_t>{});
    const auto window = std::make_shared<engine::Sprite>("Window", "png", std::vector<uint8_t>{});
    metaIcon = [meta] { return meta; };
    windowIcon = [window] { return window; };
    EXPECT_EQ(RewardItemSprite::Of(*cascade, nullptr), meta);
    EXPECT_EQ(RewardItemSprite::Of(*tournament, nullptr), window);
    // A source that is set but has no picture also gives null. The change shows at once, so Of
    // asks the source again on each call.
    metaIcon = [] { return Dozered::Common::SpriteRef{}; };
    EXPECT_EQ(RewardItemSprite::Of(*cascade, nullptr), nullptr);
    metaIcon = savedMeta;
    windowIcon = savedWindow;
}

}  // namespace
