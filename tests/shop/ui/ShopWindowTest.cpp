/*
 * Starts a shop from configs made in the test, opens its window and checks what it lists, shows
 * and sells. Tests that open the window start the shop first, because the sales, the ad switch and
 * the store's products are inputs to what the window builds. ActiveItems then gives the entries
 * made from one template, and the tests read their views or click their buttons. The effects of a
 * purchase are read from the coin count, the window on top, the recorded updates or the log. A few
 * tests work on a single view or parser without opening the window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/controller/AdvertisementController.h"
#include "config/model/ShopConfig.h"
#include "core/common/InternetWatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/TimeDelta.h"
#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "meta/hud/CurrencyUI.h"
#include "platform/store/SimulatedStore.h"
#include "shop/ui/shop/ShopWindow.h"
#include "shop/ui/views/BoosterLayouts.h"
#include "shop/ui/views/LifeCounter.h"
#include "shop/ui/views/OfferArt.h"
#include "shop/ui/views/YooMoneyLabel.h"
#include "tests/foundation/LogCapture.h"
#include "tests/shop/ui/ShopWindowWorld.h"
#include "util/ui/ScrollViewWrapper.h"
#include "ui/windows/WindowHelperHolder.h"

namespace {

using namespace shopuitest;
using Dozered::Shop::UI::BaseShopItem;
using Dozered::Shop::UI::SaleView;
using Dozered::Shop::UI::ShopItem;
using Dozered::Shop::UI::ShopWindow;

// Entries that are not a ShopItem, or have no info yet, are skipped, so such an entry shows up in
// a comparison as a missing name. The order of the input is kept.
std::vector<std::string> Names(const std::vector<BaseShopItem*>& items) {
    std::vector<std::string> names;
    for (auto* item : items)
        if (auto* shown = dynamic_cast<ShopItem*>(item); shown && shown->Info()) names.push_back(shown->Info()->Name);
    return names;
}

// The sales of the list in their places, over both sale templates.
std::vector<std::string> ListedSales(ShopWindow& shop) {
    // Each template yields its own list, so neither alone tells how the sales stand relative to
    // one another. The lists are joined and sorted by sibling index, which gives the order on
    // screen as long as both kinds of entry share one parent.
    auto items = shop.ActiveItems(shop.SaleTemplate.Get());
    const auto soft = shop.ActiveItems(shop.SaleSoftOnlyTemplate.Get());
    items.insert(items.end(), soft.begin(), soft.end());
    std::sort(items.begin(), items.end(), [](auto* a, auto* b) {
        return a->Object()->SiblingIndex() < b->Object()->SiblingIndex();
    });
    return Names(items);
}

// Adds nothing to the world; it is the common base of the window fixtures below.
class ShopWindowTest : public ShopWindowWorld {};

// Starter packs first whatever their payment; then the other sales with exactly one
// way to pay and coins in their pack; ad sales last and only with the switch, never
// a multiplied one; coin sales, one-time offers and two-way sales never.
class ShopSalesTest : public ShopWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShopSalesTest, TheSalesSectionListsStarterPacksFirstAndAdSalesLastOnlyWithTheSwitch) {
    const bool adsInShop = GetParam();
    // Each sale differs in how it is paid or what it holds, so each one tries a single rule of the
    // list. my_starter_pack is paid with ads and comes third here, yet has to be listed first.
    const std::string sales = ShopSale("ad_sale", 1, "ad_price=\"3\"") +
                              ShopSale("money_sale", 2, "iap_price=\"0.99\" product_id=\"coins_1\"") +
                              ShopSale("my_starter_pack", 3, "ad_price=\"2\"") + ShopSale("coin_sale", 4, "hard_price=\"50\"") +
                              ShopSale("ad_multiplied", 5, "ad_price=\"2\" mult_ad_option=\"2\"") +
                              ShopSale("two_ways", 6, "ad_price=\"2\" iap_price=\"0.99\" product_id=\"coins_1\"") +
                              ShopSale("boosters_only", 7, "iap_price=\"0.99\" product_id=\"coins_1\"", "boosters") +
                              ShopSale("free_sale", 8, "has_free_option=\"true\"");
    StartShop(sales, adsInShop);
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Every sale has to be running before the list is compared. A name absent from the list was
    // then left out by the window, not by a sale that never started.
    for (const char* name : {"ad_sale", "money_sale", "my_starter_pack", "coin_sale", "ad_multiplied", "two_ways",
                             "boosters_only", "free_sale"})
        ASSERT_TRUE(IsRunning(name)) << name;
    // The starter pack is listed even with the switch off, although it costs ads. free_sale counts
    // as having one way to pay. coin_sale, ad_multiplied, two_ways and boosters_only are missing
    // with either value of the switch.
    std::vector<std::string> listed{"my_starter_pack", "money_sale", "free_sale"};
    if (adsInShop) listed.push_back("ad_sale");
    EXPECT_EQ(ListedSales(*shop), listed);
}

// Runs the test once with the switch off, expecting three names, and once with it on, expecting
// four.
INSTANTIATE_TEST_SUITE_P(AdsInShop, ShopSalesTest, ::testing::Bool());

TEST_F(ShopWindowTest, SectionsStandBeforeTheirFirstEntriesAndTheSalesHeaderHidesWithoutSales) {
    StartShop("", false);
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Step(2);
    // Bundles, then coin packs sorted by price; no sale and no no-ads pack.
    EXPECT_EQ(Names(shop->ActiveItems(shop->BundleTemplate.Get())), (std::vector<std::string>{"bundle_big", "bundle_small"}));
    EXPECT_EQ(Names(shop->ActiveItems(shop->SoftCurrencyPackTemplate.Get())),
              (std::vector<std::string>{"coins_pack", "coins_pack_big"}));
    // The shop was started with no sales, so the header would stand over nothing.
    EXPECT_FALSE(shop->SaleSection->ActiveSelf());
    ASSERT_TRUE(shop->BundlesSection->ActiveSelf());
    ASSERT_TRUE(shop->MoneySection->ActiveSelf());
    EXPECT_EQ(shop->ShopCarousel->Object()->SiblingIndex(), 0);
    // On a phone the list keeps its own scrolling.
    EXPECT_EQ(shop->ScrollView->ScrollSensitivity(), 1.0f);
    // The header has to be directly before its first entry: if it stands at index 4, the first
    // bundle stands at 5. Any object placed between them breaks this, as does a header left behind
    // when the entries are reordered.
    EXPECT_EQ(shop->BundlesSection->SiblingIndex() + 1,
              shop->ActiveItems(shop->BundleTemplate.Get()).front()->Object()->SiblingIndex());
    EXPECT_EQ(shop->MoneySection->SiblingIndex() + 1,
              shop->ActiveItems(shop->SoftCurrencyPackTemplate.Get()).front()->Object()->SiblingIndex());
    // Badges and names of the entries.
    auto* big = dynamic_cast<Dozered::Shop::UI::BundleView*>(shop->ActiveItems(shop->BundleTemplate.Get()).front());
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->CurrencyText->GetText(), "5000");
    // The size is asserted first because the next lines index the badges directly. Just one of the
    // two visuals may be on for this bundle.
    ASSERT_EQ(big->ItemBadge->ItemBadges.size(), 2u);
    EXPECT_TRUE(big->ItemBadge->ItemBadges[0].BadgeVisual->ActiveSelf());  // BestValue
    EXPECT_FALSE(big->ItemBadge->ItemBadges[1].BadgeVisual->ActiveSelf());
    EXPECT_EQ(big->ItemBadge->ItemBadges[0].BadgeText->GetText(),
              Dozered::Shop::UI::ShopUiParts::Translate("Windows.ShopWindow.Badges.BestValue"));
    // Extras only with lives or no-ads: the small bundle has coins alone.
    auto* small = dynamic_cast<Dozered::Shop::UI::BundleView*>(shop->ActiveItems(shop->BundleTemplate.Get()).back());
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(big->AdditionalBlock->ActiveSelf());
    EXPECT_FALSE(small->AdditionalBlock->ActiveSelf());
    EXPECT_FALSE(small->Boosters->Object()->ActiveSelf());
}

// On the desktop a wheel step moves the shop's list as far as every other list of the game.
class DesktopShopWindowTest : public ShopWindowTest {
protected:
    // The platform is the one setting changed, so a different sensitivity in the test below comes
    // from it. The default world expects 1.
    void Configure(engine::EngineSettings& settings) const override {
        settings.identity.platform = engine::RuntimePlatform::Desktop;
    }
};

TEST_F(DesktopShopWindowTest, TheListScrollsADesktopStepPerWheelTurn) {
    StartShop("", false);
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Compared with the shared constant rather than a number, so the shop's list follows if the
    // common step is changed.
    EXPECT_EQ(shop->ScrollView->ScrollSensitivity(), Dozered::Utils::ScrollViewWrapper::DesktopScrollSensitivity);
}

// A bundle's rewards show the game's drawn coin, heart and booster icon once the
// shared pictures are loaded, not the shop's plain discs.
TEST_F(ShopWindowTest, ABundlesRewardsShowTheDrawnCoinHeartAndBoosterIcon) {
    StartShop("", false);
    using Dozered::Shop::UI::OfferArt;
    // The discs stand in for the drawn pictures. They are put into the templates' cache under the
    // names the rewards look up, before the window opens, and the checks below compare pointers,
    // so an equal-looking disc made elsewhere would not pass.
    const auto coin = OfferArt::Disc("Coin", {1, 0.8f, 0.2f, 1});
    const auto heart = OfferArt::Disc("Heart", {0.9f, 0.2f, 0.2f, 1});
    const auto booster = OfferArt::Disc("Booster_AdditionalTime", {0.3f, 0.6f, 0.9f, 1});
    Dozered::Core::State::GameState::Instance()->Require<Dozered::Core::Controller::TemplatesController>().AddAssetsToCache(
        std::vector<std::shared_ptr<engine::Sprite>>{coin, heart, booster});
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Step(3);
    auto* big = dynamic_cast<Dozered::Shop::UI::BundleView*>(shop->ActiveItems(shop->BundleTemplate.Get()).front());
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(big->Info()->Name, "bundle_big");
    const auto images = big->CurrencyBlock->GetComponentsInChildren<engine::ui::Image>();
    // The block can hold other images besides the coin, so one match among them is enough.
    EXPECT_TRUE(std::any_of(images.begin(), images.end(), [&](auto* image) { return image->GetSprite() == coin; }))
        << "the coins' mark";
    ASSERT_TRUE(big->LifeCounter->Object()->ActiveInHierarchy());
    EXPECT_EQ(big->LifeCounter->Heart->GetSprite(), heart);
    const auto icons = big->Boosters->Object()->GetComponentsInChildren<Dozered::Shop::UI::BundleBoosterView>();
    ASSERT_EQ(icons.size(), 1u) << "the one booster of the bundle";
    EXPECT_EQ(icons[0]->Image->GetSprite(), booster);
    // Also rules out the shop's own sprite for the same booster, which is what the view would show
    // without the cached picture.
    EXPECT_NE(icons[0]->Image->GetSprite(), big->Boosters->BoosterSprites->GetSingleBoostSprite(
                                                 Dozered::Common::Enum::BoosterType::AdditionalTime));
}

// A coin pack bought in the shop against the store stand-in: the store pays, the
// reward window of the purchases hands the coins out and the shop stays open.
TEST_F(ShopWindowTest, ACoinPackBoughtInTheShopGivesItsCoinsThroughTheStore) {
    StartShop("", false);
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Taken after the shop has opened, so the difference below belongs to the purchase alone.
    const int32_t before = Coins();
    auto packs = shop->ActiveItems(shop->SoftCurrencyPackTemplate.Get());
    ASSERT_FALSE(packs.empty());
    auto* pack = dynamic_cast<ShopItem*>(packs.front());
    ASSERT_EQ(pack->Info()->Name, "coins_pack");
    // The button has to show the store's own price text, not one from the config.
    EXPECT_EQ(pack->BuyButton->PriceText->GetText(), Shop()->GetPriceString("coins_pack"));
    Click(pack->BuyButton->ButtonWrapper);
    ASSERT_TRUE(WaitForTop("RewardWindow"));
    // The 300 coins are already counted while the reward window is still on top; hiding it
    // afterwards only has to bring the shop back.
    EXPECT_EQ(Coins(), before + 300);
    windows.Top()->Hide(true);
    ASSERT_TRUE(WaitForTop("ShopWindow"));
}

// A coin pack shows the front and back pictures that the window's icon set
// names for its image, looked up in the set the loaded window holds (const);
// an image the set lacks leaves the pack without a picture.
TEST_F(ShopWindowTest, ACoinPackShowsTheIconSetsPicturesForItsImage) {
    auto setup = std::make_shared<Dozered::Shop::UI::ShopSpriteSetup>();
    const auto picture = [](const char* name) {
        return std::make_shared<engine::Sprite>(name, "png", std::vector<uint8_t>{});
    };
    const auto small = picture("small"), large = picture("large"), back = picture("back");
    // The two icons and the unknown name cover the three outcomes: coins_small has a front and a
    // back, coins_large has a front alone, and coins_huge is not in the set, so it has neither.
    setup->ShopPackIcons.Icons = {{"coins_small", small, back}, {"coins_large", large, nullptr}};
    const struct {
        const char* image;
        std::shared_ptr<engine::Sprite> front;
        std::shared_ptr<engine::Sprite> back;
    } cases[] = {{"coins_small", small, back}, {"coins_large", large, nullptr}, {"coins_huge", nullptr, nullptr}};
    for (const auto& c : cases) {
        auto& object = GetWorld().CreateObject(std::string("pack ") + c.image);
        auto& itemObject = GetWorld().CreateObject("item");
        itemObject.SetParent(&object);
        auto& backObject = GetWorld().CreateObject("back");
        backObject.SetParent(&object);
        auto& front = itemObject.AddComponent<engine::ui::Image>();
        auto& backImage = backObject.AddComponent<engine::ui::Image>();
        // Starts disabled, so for coins_small Init has to switch it on itself, while for the other
        // two images it has to stay off.
        backImage.SetEnabled(false);
        auto& view = object.AddComponent<Dozered::Shop::UI::PurchaseView>();
        view.Item = front.HandleAs<engine::ui::Image>();
        view.Back = backImage.HandleAs<engine::ui::Image>();
        view.ShopSpriteSetup = setup;
        Dozered::Core::Config::PurchaseViewInfo info;
        info.Image = c.image;
        // The purchase is default-constructed and the image name is given in the view info alone,
        // so the picture can come from nowhere else.
        view.Init(Dozered::Core::Config::PurchaseInfo(), &info);
        EXPECT_EQ(front.Enabled(), c.front != nullptr) << c.image;
        if (c.front) EXPECT_EQ(front.GetSprite(), c.front) << c.image;
        EXPECT_EQ(backImage.Enabled(), c.back != nullptr) << c.image;
        if (c.back) EXPECT_EQ(backImage.GetSprite(), c.back) << c.image;
    }
}

struct MomentOfNeedCase {
    bool kitchen;
    // False makes the purchase fail through the debug switch, and PurchaseFailWindow is then
    // expected instead of RewardWindow.
    bool pays;
    // Whether the shop is still among the open windows after the result.
    bool stays;
};

class MomentOfNeedShopTest : public ShopWindowTest, public ::testing::WithParamInterface<MomentOfNeedCase> {};

// On the meta screen the moment-of-need shop closes after any result; in the kitchen it stays.
TEST_P(MomentOfNeedShopTest, TheShopClosesAfterAPurchaseResultOnlyOutsideTheKitchen) {
    const MomentOfNeedCase c = GetParam();
    StartShop("", false);
    // The scene and the failure switch are set before the shop opens and the pack is clicked, so
    // the whole purchase runs under them.
    UseScene(c.kitchen);
    // A test build: the debug switch fails the next purchases.
    Purchases().SetSimulatePurchaseFail(!c.pays);
    // The 120 is the number of coins the player lacks; passing it is what opens the shop as a
    // moment-of-need shop here.
    auto* shop = OpenShop(120);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->RequiredCoinsCount(), 120);
    // The coin counter takes flying coins only in the kitchen.
    EXPECT_EQ(shop->SoftCurrencyUI->SupportedRewardTypes.empty(), !c.kitchen);
    auto* pack = dynamic_cast<ShopItem*>(shop->ActiveItems(shop->SoftCurrencyPackTemplate.Get()).front());
    Click(pack->BuyButton->ButtonWrapper);
    // The result arrives some time after the click, so the test waits for the first recorded
    // update before it reads the last one.
    ASSERT_TRUE(RunUntil([&] { return !updates.empty(); }));
    EXPECT_EQ(updates.back().success, c.pays);
    ASSERT_TRUE(WaitForTop(c.pays ? "RewardWindow" : "PurchaseFailWindow")) << windows.TopType();
    // Asks for the shop anywhere among the windows, not on top, because the result window covers
    // it in all three cases.
    EXPECT_EQ(windows.Windows().HasWindow("ShopWindow"), c.stays);
    Purchases().SetSimulatePurchaseFail(false);
}

// Outside the kitchen the shop closes after a success and after a failure; in the kitchen it stays
// after a success.
INSTANTIATE_TEST_SUITE_P(Scenes, MomentOfNeedShopTest,
                         ::testing::Values(MomentOfNeedCase{false, true, false}, MomentOfNeedCase{false, false, false},
                                           MomentOfNeedCase{true, false, true}));

TEST_F(ShopWindowTest, AnAdSaleShowsOneAdLeftOrItsProgress) {
    StartShop(ShopSale("ad_sale", 1, "ad_price=\"3\""), true);
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The switch given to StartShop is on, without which the ad sale would not be listed and front
    // would be called on an empty list.
    auto* sale = dynamic_cast<SaleView*>(shop->ActiveItems(shop->SaleSoftOnlyTemplate.Get()).front());
    ASSERT_NE(sale, nullptr);
    auto* ad = sale->AdButton.Get();
    ASSERT_TRUE(ad && ad->Object()->ActiveSelf());
    EXPECT_FALSE(sale->BuyButton->Object()->ActiveSelf());
    struct Case {
        int watched;
        bool single;
        const char* progress;
    };
    // The watch count carries over from case to case and can only be raised, so the cases must
    // stay in ascending order. With three ads to watch, two watched leave one, and the single
    // state replaces the progress.
    for (const Case& c : {Case{0, false, "0/3"}, Case{1, false, "1/3"}, Case{2, true, nullptr}}) {
        while (Purchases().GetSaleAdWatchCount("ad_sale") < c.watched) Purchases().TryIncreasedSaleAdWatchedCounter("ad_sale");
        // The counter was raised directly rather than by clicks, so the button is refreshed by
        // hand.
        ad->UpdateView();
        EXPECT_EQ(ad->SingleAdState->Object()->ActiveSelf(), c.single) << c.watched;
        EXPECT_EQ(ad->MultipleAdState->Object()->ActiveSelf(), !c.single) << c.watched;
        if (c.progress) {
            EXPECT_EQ(ad->ProgressText->GetText(), c.progress);
            // The ads still to watch, written into the text ("{0} ads left").
            EXPECT_EQ(ad->MultipleAdState->GetText(),
                      Dozered::Shop::UI::ShopUiParts::TranslateFormat(
                          Dozered::Shop::UI::BundleAdButtonView::MoreThenOneAdRemainingLocaleId, {3 - c.watched}));
            // The text above comes from the same translation helper, so a placeholder left in both
            // would still compare equal; this check catches it. With one ad watched, the number
            // put in its place is 2.
            EXPECT_EQ(ad->MultipleAdState->GetText().find("{0}"), std::string::npos);
        }
    }
    // The last ad buys the sale: its coins come through the reward window.
    const int32_t before = Coins();
    Click(ad->AdButton);
    ASSERT_TRUE(WaitForTop("RewardWindow"));
    // Two ads were counted in the loop, so this click is the third and completes the price. The
    // sale's 100 coins are there once the reward window shows.
    EXPECT_EQ(Coins(), before + 100);
}

TEST_F(ShopWindowTest, ACoinSaleBoughtWithEnoughCoinsThatStillFailsLogsAndChangesNothing) {
    StartShop("", false);
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The template's own coin button, given an offer that does not run.
    auto* hard = shop->SaleTemplate->HardButton.Get();
    ASSERT_NE(hard, nullptr);
    // 500 coins against a price of 50, so the button takes the path for a player who can pay
    // instead of the one for too few coins.
    AddCoins(500);
    auto info = std::make_shared<Dozered::Core::Config::PurchaseInfo>();
    // The shop was started without sales, so no running offer has this name and the purchase
    // cannot go through.
    info->Name = "not_running";
    info->HardPrice = 50;
    hard->Init(info);
    const int32_t before = Coins();
    testlog::LogCapture log;
    hard->OnClick();
    // The log line is what tells this failure from a click that did nothing, since the coin count
    // is the same in both.
    EXPECT_TRUE(log.Contains("Something went wrong. Can't process hard sale purchase with enough currency."));
    EXPECT_EQ(Coins(), before);
}

TEST(PriceInfoTest, OnlyOneWholeNumberParses) {
    struct Case {
        const char* text;
        bool ok;
        int points;
    };
    // Empty pieces between commas are dropped, so ",12," still holds one number, while "1,2" holds
    // two and fails. A minus sign is accepted, a fraction is not.
    for (const Case& c : {Case{"12", true, 12}, Case{",12,", true, 12}, Case{"-3", true, -3}, Case{"1,2", false, 0},
                          Case{"", false, 0}, Case{"x", false, 0}, Case{"1.5", false, 0}}) {
        // Starts at 99 so that a failed parse is seen to write 0 and not merely to leave the value
        // alone.
        Dozered::Shop::UI::PriceInfo info{99};
        EXPECT_EQ(Dozered::Shop::UI::PriceInfo::TryParse(c.text, info), c.ok) << c.text;
        EXPECT_EQ(info.ImprovementPoints, c.points) << c.text;
    }
}

}  // namespace

namespace {

class ShopAdSaleTest : public ShopWindowTest {
protected:
    // The one listed sale, paid with ads.
    SaleView* ListedAdSale() {
        // Needs the shop to be started first with ad sales switched on. The result is null when
        // the window does not open, when no sale is listed or when the entry is not a SaleView, so
        // callers assert it before use.
        auto* shop = OpenShop();
        if (!shop) return nullptr;
        const auto items = shop->ActiveItems(shop->SaleSoftOnlyTemplate.Get());
        return items.empty() ? nullptr : dynamic_cast<SaleView*>(items.front());
    }
};

// Offline, the ad pay button opens the no-internet window and shows no ad.
TEST_F(ShopAdSaleTest, AnAdSaleClickedOfflineOpensTheNoInternetWindow) {
    StartShop(ShopSale("ad_sale", 1, "ad_price=\"3\""), true);
    auto* sale = ListedAdSale();
    ASSERT_TRUE(sale && sale->AdButton.Get());
    // Set after the shop has opened, so the window itself is built online and the click is what
    // meets the missing connection.
    Dozered::Common::InternetWatcher::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    Click(sale->AdButton->AdButton);
    // The source is shared by the whole process, so it is cleared before the next assertion can
    // end the test. The offline decision therefore has to be made within the click itself.
    Dozered::Common::InternetWatcher::SetReachabilitySource({});
    ASSERT_TRUE(WaitForTop("NoInternetConnectionWindow"));
    EXPECT_EQ(Purchases().GetSaleAdWatchCount("ad_sale"), 0);
}

// The sale's no-ads mark follows successful purchases only: shown once endless
// no-ads is owned, untouched by a failed purchase.
TEST_F(ShopAdSaleTest, ASalesNoAdsMarkShowsAfterAPurchaseLeavesEndlessNoAdsOwned) {
    StartShop(ShopSale("ad_sale", 1, "ad_price=\"3\""), true);
    auto* sale = ListedAdSale();
    ASSERT_TRUE(sale && sale->NoAdsRoot.Get());
    auto* mark = sale->NoAdsRoot->Object();
    // Nothing is owned yet; this fixes the starting state that the two events below are measured
    // against.
    EXPECT_FALSE(mark->ActiveSelf());
    auto* ads = Dozered::Core::State::GameState::TryGet<Dozered::Core::Controller::AdvertisementController>();
    ASSERT_NE(ads, nullptr);
    ads->AddNoAdsTime(QF::Utils::TimeDelta::FromValues(3650, 0, 0, 0));
    // The two events differ in their success flag alone. The no-ads time is already added when
    // this one fires, so a mark that refreshed on any result, or on the added time itself, would
    // show too early.
    Dozered::Events::PurchaseStateUpdated failed{nullptr, false, Dozered::Core::Controller::PurchaseFailReason::Unknown};
    QF::Events::EventManager::Fire(failed);
    EXPECT_FALSE(mark->ActiveSelf());
    Dozered::Events::PurchaseStateUpdated bought{nullptr, true, Dozered::Core::Controller::PurchaseFailReason::Unknown};
    QF::Events::EventManager::Fire(bought);
    EXPECT_TRUE(mark->ActiveSelf());
}

}  // namespace

namespace {

// Five boosters outgrow the rows of icons: the typed preset shows them a row per kind,
// the one in-level booster drawn large.
TEST_F(ShopWindowTest, ABundleWithManyBoostersSplitsThemByCategory) {
    StartShop("", false);
    using Dozered::Core::Config::RewardItemInfo;
    Dozered::Core::Config::RewardPackInfo pack;
    // TrashCan is the one reward with a value other than 1, which lets the counter checked below
    // identify it.
    for (const auto& [name, value] : {std::pair{"KingsFeast", 1}, std::pair{"NonStickShield", 1},
                                      std::pair{"KitchenKnight", 1}, std::pair{"AdditionalTime", 1},
                                      std::pair{"TrashCan", 4}}) {
        auto reward = std::make_shared<RewardItemInfo>();
        reward->Name = name;
        reward->Type = Dozered::Core::Config::RewardItemType::Booster;
        reward->Value = value;
        pack.Rewards.push_back(reward);
    }
    auto* shop = OpenShop();
    // A shop that failed to open gives a null grid as well, so the one assertion covers both. The
    // grid is the template's own and is filled directly, without a bundle in the config.
    auto* grid = shop ? shop->BundleTemplate->Boosters.Get() : nullptr;
    ASSERT_NE(grid, nullptr);
    grid->Init(pack, std::nullopt);
    // The typed preset is the last in the list. The checks rely on that place, so a preset added
    // after it would be taken for it.
    const auto& typed = grid->Presets.back();
    ASSERT_TRUE(typed.grid.Get());
    EXPECT_TRUE(typed.PresetObjects->ActiveSelf());
    // Comparing i + 1 with the size stops before the last preset, the one that has to be on.
    for (size_t i = 0; i + 1 < grid->Presets.size(); ++i) EXPECT_FALSE(grid->Presets[i].PresetObjects->ActiveSelf()) << i;
    const auto& entries = typed.grid->BoosterInitializerEntries;
    ASSERT_EQ(entries.size(), 3u);
    auto* six = dynamic_cast<Dozered::Shop::UI::BoosterIcon6ImagesInitializer*>(entries[1].Initializer.Get());
    ASSERT_NE(six, nullptr);
    ASSERT_TRUE(six->BigBoosterView->Object()->ActiveSelf());
    // The 4 is the value of TrashCan, so that is the booster drawn large.
    EXPECT_EQ(six->BigBoosterView->CounterText->GetText(), "x4");
    // Counts the icons that are switched on, each adding 0 or 1. The row has to be a
    // BoosterIconInitializer, as the result of the cast is used unchecked.
    const auto shown = [](const Dozered::Shop::UI::BoosterIconInitializerBase* row) {
        int n = 0;
        for (const auto& icon : dynamic_cast<const Dozered::Shop::UI::BoosterIconInitializer*>(row)->BoosterIcons)
            n += icon->Object()->ActiveSelf();
        return n;
    };
    // Three icons here, one large booster in the middle row and one icon in the last account for
    // all five rewards.
    EXPECT_EQ(shown(entries[0].Initializer.Get()), 3) << "before a level";
    EXPECT_EQ(shown(six->InnerInitializer.Get()), 0) << "the one in-level booster is drawn large";
    EXPECT_EQ(shown(entries[2].Initializer.Get()), 1) << "after a level";
}

}  // namespace

namespace {

// The YooKassa mark shows only while rouble payments go through that back-end.
class YooKassaMarkTest : public ShopWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(YooKassaMarkTest, TheYooKassaMarkShowsWhilePaymentsGoThroughIt) {
    const bool roubles = GetParam();
    if (roubles)
        for (const char* id : {"gp.coins_1", "gp.coins_2", "gp.broken"}) store->AddProduct(id, "149 ₽", 149.0, "RUB");
    // The feature is on in both runs, so the currency of the store's products is what decides. It
    // has to be served before StartWith reads the configs.
    served.configs["FeaturesConfig"] =
        Read<Dozered::Core::Config::FeaturesConfig>(R"(<root><features yoo_money="true"/></root>)");
    StartWith(ShopXml(""));
    UseScene(false);
    if (roubles) {
        // The back-end does not become active at once, so the rouble run waits for it before the
        // window is opened.
        ASSERT_TRUE(RunUntil([this] { return Purchases().IsYooMoneyActive(); }, 600));
    }
    EXPECT_EQ(Purchases().IsYooMoneyActive(), roubles);
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The label has to be found in both runs, also when its picture is hidden; otherwise a missing
    // label could pass for a hidden mark.
    auto* label = shop->Object()->GetComponentInChildren<Dozered::Shop::UI::YooMoneyLabel>(true);
    ASSERT_TRUE(label && label->Image.Get());
    EXPECT_EQ(label->Image->Object()->ActiveInHierarchy(), roubles);
}

// Runs once with the store's default products and once with the rouble prices.
INSTANTIATE_TEST_SUITE_P(Currencies, YooKassaMarkTest, ::testing::Bool());

}  // namespace
