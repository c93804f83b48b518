#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/manager/AdvertisementManager.h"
#include "core/common/InternetWatcher.h"
#include "core/events/BoosterEvents.h"
#include "core/events/KitchenEvents.h"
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
#include "tests/kitchen/windows/KitchenWindowsFixture.h"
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
using Dozered::Utils::ComponentWrappers::ButtonWrapper;
using Dozered::Utils::ComponentWrappers::TextWrapper;
using RewardType = Dozered::Core::Config::RewardItemType;

std::shared_ptr<const engine::Sprite> Sprite(const char* name) {
    return std::make_shared<engine::Sprite>(name, "png", std::vector<uint8_t>{});
}

// An ad system whose pre-level boost is served as the test says.
class FakeAds : public Dozered::Manager::AdvertisementManager {
public:
    bool IsPreLevelAdBoostPlacementAvailable() const override { return available; }
    bool HasEarnedAllPreLevelAdBoost() const override { return earnedAll; }
    void TryShowPreLevelAdBoost(std::function<void(bool)> onFinish) override {
        ++shows;
        onFinish(watched);
    }
    bool available = true;
    bool earnedAll = false;
    bool watched = true;
    int shows = 0;
};

class HudViewsTest : public KitchenWindowsFixture {
protected:
    void TearDown() override {
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
        KitchenWindowsFixture::TearDown();
    }
    engine::GameObject& Child(const std::string& name, engine::GameObject* parent = nullptr) {
        auto& object = GetWorld().CreateObject(name);
        if (parent) object.SetParent(parent);
        return object;
    }
    template <typename View>
    View& ImageView(const std::string& name) {
        auto& object = Child(name);
        object.AddComponent<engine::ui::Image>();
        return object.AddComponent<View>();
    }
};

// --- asset pictures

TEST_F(HudViewsTest, AssetViewsShowTheirKeysPictureAndLogWhatIsMissing) {
    testkit::LogRecorder log;
    // Targets: a found key shows its picture on a switched-off image; a missing one names the key.
    auto targets = std::make_shared<H::LevelTargetAssetsHolder>();
    targets->AssetHolderItems = {{Sprite("coins"), Dozered::Common::LevelTarget::money},
                                 {Sprite("hearts"), Dozered::Common::LevelTarget::like}};
    auto& target = ImageView<W::LevelTargetView>("target");
    target.SetupSpriteByType(Dozered::Common::LevelTarget::money);
    EXPECT_EQ(log.Count("AssetsHolder is null"), 1);
    target.AssetsHolder = targets;
    target.Image()->SetEnabled(false);
    target.SetupSpriteByType(Dozered::Common::LevelTarget::like);
    EXPECT_EQ(target.Image()->GetSprite()->Name(), "hearts");
    EXPECT_TRUE(target.Image()->Enabled());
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
    GameState::DestroyInstanceForTests();

    BeginLevel(false);
    auto& icon = ImageView<W::LevelTargetAnimatedView>("icon");
    icon.GetTransform().SetLocalScale({2, 2, 2});
    icon.AssetsHolder = targets;
    // Set up twice: still one bounce per coin.
    icon.SetupSpriteByType(Dozered::Common::LevelTarget::money);
    icon.SetupSpriteByType(Dozered::Common::LevelTarget::money);
    EXPECT_EQ(icon.DefaultScale(), (engine::Vector3{2, 2, 2}));
    QF::Events::EventManager::Fire(Dozered::Events::CoinDeliveryFinished{});
    ASSERT_NE(icon.BounceSequence(), nullptr);
    Frame(15);  // the top of the default bounce, a quarter of a second in
    EXPECT_NEAR(icon.GetTransform().LocalScale().x, 2.5f, 0.1f);
    Frame(20);
    EXPECT_NEAR(icon.GetTransform().LocalScale().x, 2.0f, 0.01f);
}

// --- the grade's first-try reward

TEST_F(HudViewsTest, TheGradeRewardShowsItsFirstItemAndTheIncomeMarksOnlyForARealMultiplier) {
    auto rewards = port->Set(std::make_shared<Config::RewardsConfig>());
    Config::DifficultyReward hard;
    hard.DifficultyGrade = DifficultyGrade::Hard;
    hard.Rewards = {std::make_shared<Config::RewardItemInfo>("Soft", RewardType::Currency, 50),
                    std::make_shared<Config::RewardItemInfo>("Soft", RewardType::Currency, 70)};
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
        gameplay->Balance->BoostersParams->OrlaneLevel->TipsMultiplier = row.multiplier;
        auto level = std::make_shared<Config::LevelInfo>();
        level->DifficultyGrade = row.grade;
        view.Init(level, row.orlane);
        EXPECT_EQ(only.ActiveSelf(), row.rewardShown);
        EXPECT_EQ(doubled.ActiveSelf(), row.doubleShown);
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
    view.Init(level, false);
    EXPECT_FALSE(doubled.ActiveSelf());
    QF::Events::EventManager::Fire(Dozered::Events::AllBoosterSelectionChanged{true});
    EXPECT_TRUE(doubled.ActiveSelf());
    QF::Events::EventManager::Fire(Dozered::Events::AllBoosterSelectionChanged{false});
    EXPECT_FALSE(doubled.ActiveSelf());
    view.Deinit();
    QF::Events::EventManager::Fire(Dozered::Events::AllBoosterSelectionChanged{true});
    EXPECT_FALSE(doubled.ActiveSelf());

    testkit::LogRecorder log;
    view.Init(nullptr, true);
    EXPECT_TRUE(log.Has("Can't init difficulty reward view - level info is null"));
    EXPECT_FALSE(only.ActiveSelf());
}

TEST_F(HudViewsTest, ACountViewShowsOnlyTheKindsItAccepts) {
    auto& counter = Child("counter").AddComponent<RewardCountView>();
    counter.RewardItemTypes = {RewardType::Booster};
    Config::RewardItemInfo coins("Soft", RewardType::Currency, 30);
    Config::RewardItemInfo booster("KingsFeast", RewardType::Booster, 2);
    counter.Setup(&booster);
    EXPECT_TRUE(counter.IsShown());
    EXPECT_EQ(counter.Value, 2);
    counter.Setup(&coins);
    EXPECT_FALSE(counter.IsShown());
    EXPECT_FALSE(counter.Object()->ActiveSelf());
    counter.Setup(nullptr);
    EXPECT_FALSE(counter.IsShown());
}

// --- the pre-level ad boost

TEST_F(HudViewsTest, TheAdBoostOfferShowsWhileAnAdCanStillGrantAnUnchosenUnlockedBooster) {
    BeginLevel(true);
    auto ads = Register(std::make_shared<FakeAds>());
    Boosters().UnlockAllBoosters();

    auto& root = Child("adboost");
    auto& view = root.AddComponent<W::PreLevelAdBoostView>();
    auto& buttonObject = Child("button", &root);
    buttonObject.AddComponent<engine::ui::Button>();
    auto& button = buttonObject.AddComponent<ButtonWrapper>();
    view.GetBoostButton = button.HandleAs<ButtonWrapper>();
    int earned = 0;
    view.Init([&] { ++earned; });
    EXPECT_EQ(view.AvailableBoosters(), (std::vector<BoosterType>{BoosterType::KingsFeast, BoosterType::NonStickShield,
                                                                  BoosterType::KitchenKnight}));
    EXPECT_TRUE(root.ActiveSelf());

    const struct {
        bool available, earnedAll;
        bool shown;
    } table[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const auto& row : table) {
        ads->available = row.available;
        ads->earnedAll = row.earnedAll;
        view.RefreshView();
        EXPECT_EQ(root.ActiveSelf(), row.shown);
    }
    ads->available = true;
    ads->earnedAll = false;

    // Choosing every booster leaves nothing to win; giving one up offers it again.
    using Dozered::Events::BoosterSelected;
    for (BoosterType type : {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight})
        QF::Events::EventManager::Fire(BoosterSelected{type, true});
    EXPECT_FALSE(root.ActiveSelf());
    QF::Events::EventManager::Fire(BoosterSelected{BoosterType::NonStickShield, false});
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_EQ(view.AvailableBoosters(), (std::vector<BoosterType>{BoosterType::NonStickShield}));

    // Offline: the no-internet window and no ad.
    Dozered::Common::InternetWatcher::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    button.Button()->Click();
    EXPECT_TRUE(Opens(Dozered::Common::UI::CommonWindowsHelper::NoInternetWindow));
    EXPECT_EQ(ads->shows, 0);
    CloseTop();

    // A watched ad grants one of the unchosen boosters and tells the owner.
    Dozered::Common::InternetWatcher::SetReachabilitySource(
        [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
    button.Button()->Click();
    EXPECT_EQ(ads->shows, 1);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(Random().SelectedPreLevelAdBoosters(), (std::vector<BoosterType>{BoosterType::NonStickShield}));
    // An ad that was not watched grants nothing.
    ads->watched = false;
    button.Button()->Click();
    EXPECT_EQ(ads->shows, 2);
    EXPECT_EQ(earned, 1);
    // Every boost earned: the tap does nothing.
    ads->earnedAll = true;
    button.Button()->Click();
    EXPECT_EQ(ads->shows, 2);
}

// --- the booster window's shop item

TEST_F(HudViewsTest, TheBoosterWindowBuysForCoinsOrOpensTheShopForTheMissingCoins) {
    BeginLevel(true);
    auto& root = Child("BoosterWindow");
    auto& window = root.AddComponent<W::BoosterWindow>();
    auto& itemObject = Child("item", &root);
    auto& item = itemObject.AddComponent<W::BoosterShopItem>();
    window.BoosterShopItem = item.HandleAs<W::BoosterShopItem>();
    auto& buyObject = Child("buy", &itemObject);
    buyObject.AddComponent<engine::ui::Button>();
    auto& buy = buyObject.AddComponent<ButtonWrapper>();
    item.BuyButton = buy.HandleAs<ButtonWrapper>();
    auto& amountObject = Child("amount", &itemObject);
    amountObject.AddComponent<engine::ui::Text>();
    item.Amount = amountObject.AddComponent<TextWrapper>().HandleAs<TextWrapper>();
    auto& priceObject = Child("price", &itemObject);
    auto& priceText = priceObject.AddComponent<engine::ui::Text>();
    auto& price = priceObject.AddComponent<W::PriceButtonView>();
    price.PriceText = priceText.HandleAs<engine::ui::Text>();
    item.PriceButtonView = price.HandleAs<W::PriceButtonView>();

    gameplay->Boosters->Boosters[1].PackCount = 3;  // NonStickShield, 100 coins
    window.InitWindow(BoosterType::NonStickShield, false);
    EXPECT_EQ(amountObject.GetComponent<engine::ui::Text>()->GetText(), "x3");
    EXPECT_EQ(priceText.GetText(), "100");

    // 40 coins: nothing is spent and the shop opens for the 60 missing.
    GiveCoins(40);
    const int32_t had = Boosters().GetBoosterAmount(BoosterType::NonStickShield);
    buy.Button()->Click();
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::NonStickShield), had);
    ASSERT_TRUE(Opens(Dozered::Common::UI::CommonWindowsHelper::ShopWindow));
    auto* shop = dynamic_cast<Dozered::Shop::UI::ShopWindow*>(manager->CurrentWindow()->Window());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->RequiredCoinsCount(), 60);
    CloseTop();

    // 130 coins: the pack is bought.
    GiveCoins(130);
    buy.Button()->Click();
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::NonStickShield), had + 3);
    EXPECT_FALSE(manager->HasWindow(Dozered::Common::UI::CommonWindowsHelper::ShopWindow));

    // Closed: the buy button no longer buys.
    window.DeInit();
    buy.Button()->Click();
    EXPECT_EQ(Coins(), 30);
}

}  // namespace
}  // namespace kitchenwindowstest
