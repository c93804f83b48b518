/*
 * Tests booster-related interface parts: a reward counter, the offer of a booster for a watched
 * ad, and the window that sells booster packs for coins. Most objects are wired by hand through
 * handles; a click or a fired event then drives them, and the outcome is read from object
 * activity, open windows, coins and booster amounts. The ad and window tests begin a level first,
 * and the fake ads are registered before the view is initialised. Within a test the steps build on
 * each other, so the coins, open windows and chosen boosters left by one step matter to the next.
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
#include "util/localization/LocalizationSystem.h"

namespace kitchenwindowstest {
namespace {

namespace W = Dozered::Kitchen::Windows;
using Dozered::Economy::Rewards::RewardCountView;
using Dozered::Utils::ComponentWrappers::ButtonWrapper;
using Dozered::Utils::ComponentWrappers::TextWrapper;
using RewardType = Dozered::Core::Config::RewardItemType;

TEST_F(HudViewsTest, ACountViewShowsOnlyTheKindsItAccepts) {
    auto& counter = Child("counter").AddComponent<RewardCountView>();
    counter.RewardItemTypes = {RewardType::Booster};
    Config::RewardItemInfo coins("Soft", RewardType::Currency, 30);
    Config::RewardItemInfo booster("KingsFeast", RewardType::Booster, 2);
    counter.Setup(&booster);
    EXPECT_TRUE(counter.IsShown());
    EXPECT_EQ(counter.Value, 2);
    // The counter is showing the booster at this point, so a kind it does not accept has to switch
    // it off again, object included.
    counter.Setup(&coins);
    EXPECT_FALSE(counter.IsShown());
    EXPECT_FALSE(counter.Object()->ActiveSelf());
    // A null reward is a valid argument and leaves the counter hidden.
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
    // Counts the calls to the owner's callback. Together with ads->shows, which counts the ads
    // shown, it separates a watched ad from one that was merely opened.
    int earned = 0;
    view.Init([&] { ++earned; });
    EXPECT_EQ(view.AvailableBoosters(), (std::vector<BoosterType>{BoosterType::KingsFeast, BoosterType::NonStickShield,
                                                                  BoosterType::KitchenKnight}));
    EXPECT_TRUE(root.ActiveSelf());

    // The offer needs both an available ad and a boost still to be earned; each of the last two
    // rows breaks one of these conditions.
    const struct {
        bool available, earnedAll;
        bool shown;
    } table[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const auto& row : table) {
        ads->available = row.available;
        ads->earnedAll = row.earnedAll;
        // Changing the fake's fields notifies nobody, so the view has to be refreshed by hand.
        view.RefreshView();
        EXPECT_EQ(root.ActiveSelf(), row.shown);
    }
    // The last row left every boost earned, and in that state the events below could not bring the
    // offer back.
    ads->available = true;
    ads->earnedAll = false;

    // Choosing every booster leaves nothing to win; giving one up offers it again.
    using Dozered::Events::BoosterSelected;
    for (BoosterType type : {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight})
        QF::Events::EventManager::Fire(BoosterSelected{type, true});
    EXPECT_FALSE(root.ActiveSelf());
    QF::Events::EventManager::Fire(BoosterSelected{BoosterType::NonStickShield, false});
    // No refresh is called here: the view reacts to the selection event itself.
    EXPECT_TRUE(root.ActiveSelf());
    // A single candidate remains, so the booster granted by the watched ad further down is certain
    // even though it is picked from the unchosen ones.
    EXPECT_EQ(view.AvailableBoosters(), (std::vector<BoosterType>{BoosterType::NonStickShield}));

    // Offline: the no-internet window and no ad.
    Dozered::Common::InternetWatcher::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    button.Button()->Click();
    EXPECT_TRUE(Opens(Dozered::Common::UI::CommonWindowsHelper::NoInternetWindow));
    // The connection is checked before an ad is asked for, so the count stays at zero.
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
    // The second ad was shown but not watched: shows has risen to 2 while the callback count stays
    // at 1.
    EXPECT_EQ(earned, 1);
    // Every boost earned: the tap does nothing.
    ads->earnedAll = true;
    button.Button()->Click();
    // The tap checks the limit itself and does not rely on the offer being hidden, since no
    // refresh came in between.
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

    // The pack size is set before InitWindow, which turns it into the text "x3".
    gameplay->Boosters->Boosters[1].PackCount = 3;  // NonStickShield, 100 coins
    window.InitWindow(BoosterType::NonStickShield, false);
    EXPECT_EQ(amountObject.GetComponent<engine::ui::Text>()->GetText(), "x3");
    EXPECT_EQ(priceText.GetText(), "100");

    // 40 coins: nothing is spent and the shop opens for the 60 missing.
    GiveCoins(40);
    // Later checks compare with this amount, so they hold whatever stock the player starts with.
    const int32_t had = Boosters().GetBoosterAmount(BoosterType::NonStickShield);
    buy.Button()->Click();
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::NonStickShield), had);
    ASSERT_TRUE(Opens(Dozered::Common::UI::CommonWindowsHelper::ShopWindow));
    // The cast gives null if the top window is of another type, and the ASSERT then stops the test
    // before the pointer is used.
    auto* shop = dynamic_cast<Dozered::Shop::UI::ShopWindow*>(manager->CurrentWindow()->Window());
    ASSERT_NE(shop, nullptr);
    // The price of 100 less the 40 coins held leaves 60.
    EXPECT_EQ(shop->RequiredCoinsCount(), 60);
    // The shop has to be closed here, or the check after the purchase would still find this one.
    CloseTop();

    // 130 coins: the pack is bought.
    GiveCoins(130);
    buy.Button()->Click();
    // 130 - 100 = 30. The 40 coins from before do not count, as GiveCoins sets the balance and
    // does not add to it.
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::NonStickShield), had + 3);
    EXPECT_FALSE(manager->HasWindow(Dozered::Common::UI::CommonWindowsHelper::ShopWindow));

    // Closed: the buy button no longer buys.
    window.DeInit();
    buy.Button()->Click();
    EXPECT_EQ(Coins(), 30);
}

// The window's own look: beside the pack, how many of the booster the player
// has, the number in its colour, following every change of the count.
TEST_F(HudViewsTest, TheBoosterWindowShowsTheCountThePlayerHasInItsOwnWords) {
    BeginLevel(true);
    auto& window = Child("BoosterWindow").AddComponent<W::BoosterWindow>();
    // This test wires no child objects: the count text and the shop item come from the window
    // itself, so the handle is checked before it is followed.
    ASSERT_TRUE(window.OwnedAmount);
    gameplay->Boosters->Boosters[1].PackCount = 3;
    const int32_t had = Boosters().GetBoosterAmount(BoosterType::NonStickShield);
    window.InitWindow(BoosterType::NonStickShield, false);
    auto* text = window.OwnedAmount->Object()->GetComponent<engine::ui::Text>();
    // The expected text goes through the localization system, so the check does not depend on the
    // wording of the current language. Colours change by opening tags alone: the text colour, then
    // the number's colour, then the text colour again for the words that follow.
    const auto expected = [](int32_t count) {
        const std::string inner = "<color=#D94D3B>" + std::to_string(count) + "<color=#452E29>";
        return "<color=#452E29>" +
               QF::Localization::LocalizationSystem::Instance().TranslateFormat("Windows.BoosterWindow.AmountText", {inner});
    };
    EXPECT_EQ(text->GetText(), expected(had));
    GiveCoins(500);
    window.BoosterShopItem->BuyButton->Button()->Click();
    // The 500 coins cover the price of 100, and the pack of 3 reaches the same text without a
    // second InitWindow.
    EXPECT_EQ(text->GetText(), expected(had + 3));
}

}  // namespace
}  // namespace kitchenwindowstest
