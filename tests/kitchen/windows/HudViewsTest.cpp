/*
 * Checks that small in-game views turn configuration and events into what the player sees:
 * pictures looked up by key, an icon that bounces on delivered coins, and a grade's reward with
 * its income marks. The tests hand assets and settings to the views directly, call their set-up,
 * then read back sprites, scales, visibility and log lines. Events go through the shared event
 * manager and the bounce is sampled by running frames, so the order of set-up, event and frames
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/manager/AdvertisementManager.h"
#include "core/common/InternetWatcher.h"
#include "core/events/BoosterEvents.h"
#include "kitchen/play/KitchenEvents.h"
#include "economy/manager/BoosterManager.h"
#include "config/model/RewardsConfig.h"
#include "economy/rewards/RewardCountView.h"
#include "engine/bundles/Asset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/windows/boosters/BoosterShopItem.h"
#include "kitchen/windows/boosters/BoosterView.h"
#include "kitchen/windows/boosters/BoosterWindow.h"
#include "kitchen/windows/boosters/PreLevelAdBoostView.h"
#include "kitchen/windows/grade/DifficultyRewardView.h"
#include "kitchen/windows/widgets/LevelAssetViews.h"
#include "shop/ui/shop/ShopWindow.h"
#include "tests/kitchen/windows/HudViewsFixture.h"
#include "tests/util/LogRecorder.h"
#include "ui/common/assets/CurrencyAssetView.h"
#include "ui/windows/TitledWindow.h"

namespace kitchenwindowstest {
namespace {

namespace W = Dozered::Kitchen::Windows;
namespace H = Dozered::Common::CommonAssetHolder;
using Dozered::Common::DifficultyGrade;
using Dozered::Common::LevelType;
using Dozered::Common::Enum::CurrencyType;
using Dozered::Economy::Rewards::RewardCountView;
using RewardType = Dozered::Core::Config::RewardItemType;

// The picture bytes are left empty because the tests compare sprites by name and never draw them.
std::shared_ptr<const engine::Sprite> Sprite(const char* name) {
    return std::make_shared<engine::Sprite>(name, "png", std::vector<uint8_t>{});
}

// --- asset pictures

TEST_F(HudViewsTest, AssetViewsShowTheirKeysPictureAndLogWhatIsMissing) {
    testkit::LogRecorder log;
    // Targets: a found key shows its picture on a switched-off image; a missing one names the key.
    auto targets = std::make_shared<H::LevelTargetAssetsHolder>();
    targets->AssetHolderItems = {{Sprite("coins"), Dozered::Common::LevelTarget::money},
                                 {Sprite("hearts"), Dozered::Common::LevelTarget::like}};
    auto& target = ImageView<W::LevelTargetView>("target");
    // No holder is assigned yet, so this call can only log. Its one line is also part of the count
    // of two checked further down.
    target.SetupSpriteByType(Dozered::Common::LevelTarget::money);
    EXPECT_EQ(log.Count("AssetsHolder is null"), 1);
    target.AssetsHolder = targets;
    target.Image()->SetEnabled(false);
    target.SetupSpriteByType(Dozered::Common::LevelTarget::like);
    EXPECT_EQ(target.Image()->GetSprite()->Name(), "hearts");
    EXPECT_TRUE(target.Image()->Enabled());
    // The holder has no entry for dish: the lookup fails, is logged with the key's name, and
    // leaves the earlier "hearts" picture in place.
    target.SetupSpriteByType(Dozered::Common::LevelTarget::dish);
    EXPECT_TRUE(log.Has("Can't find sprite by type dish"));
    EXPECT_EQ(target.Image()->GetSprite()->Name(), "hearts");

    auto kinds = std::make_shared<H::LevelTypeAssetsHolder>();
    kinds->AssetHolderItems = {{Sprite("clock"), LevelType::Time}};
    auto& kind = ImageView<W::LevelTypeIconView>("kind");
    kind.AssetsHolder = kinds;
    kind.SetupSpriteByType(LevelType::Time);
    EXPECT_EQ(kind.Image()->GetSprite()->Name(), "clock");
    kind.SetupSpriteByType(LevelType::Visitors);
    EXPECT_TRUE(log.Has("Can't find sprite by type Visitors"));

    auto& coin = ImageView<Dozered::Behaviour::CommonAssetsView::CurrencyAssetView>("coin");
    EXPECT_EQ(coin.GetAssetByType(CurrencyType::Soft), nullptr);
    // Two in total: one from the target before it had its holder, one from the coin, which never
    // gets one.
    EXPECT_EQ(log.Count("AssetsHolder is null"), 2);
    coin.SetupName();
    EXPECT_EQ(coin.Object()->Name(), "CurrencyAssetView");
}

TEST_F(HudViewsTest, TheTargetIconBouncesOnEachDeliveredCoinOnlyInALevelWithATarget) {
    auto targets = std::make_shared<H::LevelTargetAssetsHolder>();
    targets->AssetHolderItems = {{Sprite("coins"), Dozered::Common::LevelTarget::money}};
    // No level: the icon never bounces.
    Start();
    auto& idle = ImageView<W::LevelTargetAnimatedView>("idle");
    idle.AssetsHolder = targets;
    idle.SetupSpriteByType(Dozered::Common::LevelTarget::money);
    QF::Events::EventManager::Fire(Dozered::Events::CoinDeliveryFinished{});
    EXPECT_EQ(idle.BounceSequence(), nullptr);
    // Drops the state of the first half before BeginLevel starts a level, so the two halves don't
    // share one.
    GameState::DestroyInstanceForTests();

    BeginLevel(false);
    auto& icon = ImageView<W::LevelTargetAnimatedView>("icon");
    // A resting scale other than 1 shows that the bounce grows from the object's own scale and
    // returns to it.
    icon.GetTransform().SetLocalScale({2, 2, 2});
    icon.AssetsHolder = targets;
    // Set up twice: still one bounce per coin.
    icon.SetupSpriteByType(Dozered::Common::LevelTarget::money);
    icon.SetupSpriteByType(Dozered::Common::LevelTarget::money);
    EXPECT_EQ(icon.DefaultScale(), (engine::Vector3{2, 2, 2}));
    QF::Events::EventManager::Fire(Dozered::Events::CoinDeliveryFinished{});
    ASSERT_NE(icon.BounceSequence(), nullptr);
    Frame(15);  // the top of the default bounce, a quarter of a second in
    // 2.5 is a quarter above the resting scale of 2; the tolerance allows for the sample falling
    // slightly off the peak.
    EXPECT_NEAR(icon.GetTransform().LocalScale().x, 2.5f, 0.1f);
    // 35 frames have now passed since the coin, a little under 0.6 s at 60 frames a second, and
    // the icon is back at rest.
    Frame(20);
    EXPECT_NEAR(icon.GetTransform().LocalScale().x, 2.0f, 0.01f);
}

// --- the grade's first-try reward

TEST_F(HudViewsTest, TheGradeRewardShowsItsFirstItemAndTheIncomeMarksOnlyForARealMultiplier) {
    auto rewards = port->Set(std::make_shared<Config::RewardsConfig>());
    Config::DifficultyReward hard;
    hard.DifficultyGrade = DifficultyGrade::Hard;
    // Two items of the same currency with different amounts: both counters must later read 50, so
    // a view that took the second item, or added them up to 120, would fail.
    hard.Rewards = {std::make_shared<Config::RewardItemInfo>("Soft", RewardType::Currency, 50),
                    std::make_shared<Config::RewardItemInfo>("Soft", RewardType::Currency, 70)};
    // The configuration was handed over empty and is filled through the same pointer, before the
    // level begins.
    rewards->DifficultyRewards = {hard};
    gameplay->Balance->BoostersParams = std::make_shared<Config::BoosterParams>();
    gameplay->Balance->BoostersParams->OrlaneLevel = std::make_shared<Config::OrlaneLevelBoosterInfo>();
    BeginLevel(false);

    auto& root = Child("reward");
    auto& view = root.AddComponent<W::DifficultyRewardView>();
    auto& only = Child("only", &root);
    view.OnlyRewardView = only.GetHandle();
    std::vector<RewardCountView*> counters;
    for (int i = 0; i < 2; ++i) {
        auto& counter = Child("counter", &only).AddComponent<RewardCountView>();
        counter.RewardItemTypes = {RewardType::Currency};
        view.counters.push_back(counter.HandleAs<RewardCountView>());
        counters.push_back(&counter);
    }
    auto& doubled = Child("double", &root);
    view.DoubleIncomeCounters = {doubled.GetHandle()};

    // The reward depends on the grade alone: Hard has an entry in the configuration, Normal has
    // none. The income marks depend on the other two columns: they need the flag and a multiplier
    // above 1, so 1.0 with the flag and 1.5 without it both hide them, while Normal at 2.0 shows
    // the marks with no reward.
    const struct {
        DifficultyGrade grade;
        float multiplier;
        bool orlane;
        bool rewardShown;
        bool doubleShown;
    } table[] = {
        {DifficultyGrade::Hard, 1.0f, true, true, false},
        {DifficultyGrade::Hard, 1.5f, true, true, true},
        {DifficultyGrade::Hard, 1.5f, false, true, false},
        {DifficultyGrade::Normal, 2.0f, true, false, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.grade)) + " x" + std::to_string(row.multiplier));
        // Changed before Init, which decides from it whether the marks show. The same view is set
        // up again for each row, so whatever the previous row left visible must be corrected.
        gameplay->Balance->BoostersParams->OrlaneLevel->TipsMultiplier = row.multiplier;
        auto level = std::make_shared<Config::LevelInfo>();
        level->DifficultyGrade = row.grade;
        view.Init(level, row.orlane);
        EXPECT_EQ(only.ActiveSelf(), row.rewardShown);
        EXPECT_EQ(doubled.ActiveSelf(), row.doubleShown);
        // The counters sit under the reward object, so their contents only matter in the rows that
        // show it.
        if (row.rewardShown)
            for (auto* counter : counters) {
                EXPECT_EQ(counter->Value, 50);
                EXPECT_TRUE(counter->IsShown());
            }
    }

    // Choosing every booster, and then not, sets the view up again with the new choice.
    gameplay->Balance->BoostersParams->OrlaneLevel->TipsMultiplier = 1.5f;
    auto level = std::make_shared<Config::LevelInfo>();
    level->DifficultyGrade = DifficultyGrade::Hard;
    // Starts with the flag off, so the marks can only appear through the event that follows.
    view.Init(level, false);
    EXPECT_FALSE(doubled.ActiveSelf());
    QF::Events::EventManager::Fire(Dozered::Events::AllBoosterSelectionChanged{true});
    EXPECT_TRUE(doubled.ActiveSelf());
    QF::Events::EventManager::Fire(Dozered::Events::AllBoosterSelectionChanged{false});
    EXPECT_FALSE(doubled.ActiveSelf());
    view.Deinit();
    // The marks were last hidden, so a view still listening after Deinit would show them on this
    // event.
    QF::Events::EventManager::Fire(Dozered::Events::AllBoosterSelectionChanged{true});
    EXPECT_FALSE(doubled.ActiveSelf());

    testkit::LogRecorder log;
    // Without a level the view logs the problem and the reward ends up hidden, even with the flag
    // set.
    view.Init(nullptr, true);
    EXPECT_TRUE(log.Has("Can't init difficulty reward view - level info is null"));
    EXPECT_FALSE(only.ActiveSelf());
}

}  // namespace
}  // namespace kitchenwindowstest
