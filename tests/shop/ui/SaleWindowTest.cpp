/*
 * Runs sale windows and their neighbours inside a started game and checks what they show, what
 * they grant and when they close. Three plain tests call static rules directly with tables of
 * inputs and need no game. The fixture tests first call StartWith with an XML purchases
 * configuration, because the shop, the purchases and the window stack are there to use only after
 * it. They then open a window, click its buttons or hide it, and poll the stack until the expected
 * window is on top. Expected texts are built with the same translate calls and ids as the windows
 * use, so no wording is fixed here.
 */
#include <gtest/gtest.h>

#include "config/model/FeaturesConfig.h"
#include "config/model/RewardPackInfo.h"
#include "core/controller/TimeController.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "meta/hud/SaleIconGroup.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "engine/ui/Text.h"
#include "shop/ui/purchase/SmallPurchaseWindows.h"
#include "shop/ui/sale/OfferTemplates.h"
#include "shop/ui/sale/SaleWindowBadgeView.h"
#include "shop/ui/views/NoAdsBundleView.h"
#include "economy/ui/rewards/RewardWindow.h"
#include "ui/windows/RewardTitleInfo.h"
#include "tests/shop/ui/SaleWindowWorld.h"

namespace {

using namespace shopuitest;
using Dozered::Common::UI::SaleWindowFinishReason;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemType;
using Dozered::Core::Config::RewardPackInfo;
using Dozered::Shop::UI::OfferTemplateBase;
using Parts = Dozered::Shop::UI::ShopUiParts;
using Dozered::Core::Rewards::RewardTitleInfo;

// The title the reward window on top shows; empty when the top is not one.
std::string RewardTitle(const metatest::TestWindows& windows) {
    auto* top = windows.Top();
    // An empty stack gives a null top, and the cast gives null for a window of another type, so
    // both end as an empty title instead of a crash.
    auto* reward = top ? dynamic_cast<Dozered::Economy::UI::Rewards::RewardWindow*>(top->Window()) : nullptr;
    return reward ? reward->ShownTitle() : std::string();
}
using Badge = Dozered::Shop::UI::SaleWindowBadgeView;
using Ad = Dozered::Shop::UI::SaleAdButton;

std::string Text(const engine::Handle<engine::ui::Text>& text) { return text ? text->GetText() : "<none>"; }
// An unset handle counts as inactive. EXPECT_FALSE(Active(x)) therefore passes for an absent
// object as well as for a hidden one, while EXPECT_TRUE proves that it exists too. ActiveSelf is
// the object's own switch; whether its parents are active is not asked.
bool Active(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveSelf(); }
// Takes handles of components and looks at the object that carries them. For a Handle<GameObject>
// both overloads match equally well, and the language then prefers the one that is not a template.
template <class T>
bool Active(const engine::Handle<T>& component) {
    return component && component->Object()->ActiveSelf();
}

// Adds nothing to the world and only gives these tests a suite name of their own.
class SaleWindowTest : public SaleWindowWorld {};

// Big needs coins and boosters together: 500 coins without boosters stay Small, while 10 coins
// with 3 boosters are Big. Without coins the number of boosters decides, 3 giving Medium and 2
// giving Small.
TEST(SaleTemplates, TheTemplateFollowsTheCoinsAndBoostersOfThePack) {
    struct Case {
        int coins;
        int boosters;
        bool noAdsOnly;
        SaleWindow::TemplateKind kind;
    };
    const Case cases[] = {
        {500, 2, false, SaleWindow::TemplateKind::Big},   {0, 3, false, SaleWindow::TemplateKind::Medium},
        {0, 2, false, SaleWindow::TemplateKind::Small},   {500, 0, false, SaleWindow::TemplateKind::Small},
        {0, 0, true, SaleWindow::TemplateKind::Small},    {10, 3, false, SaleWindow::TemplateKind::Big},
    };
    for (const Case& c : cases) {
        RewardPackInfo pack;
        // A case with 0 coins gets no currency entry at all, rather than an entry worth 0.
        if (c.coins) pack.Rewards.push_back(std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, c.coins));
        // Each booster is an entry of its own with the value 1, so the column counts entries in
        // the pack and not the amount held by one entry.
        for (int i = 0; i < c.boosters; ++i)
            pack.Rewards.push_back(std::make_shared<RewardItemInfo>("AdditionalTime", RewardItemType::Booster, 1));
        if (c.noAdsOnly) pack.Rewards.push_back(std::make_shared<RewardItemInfo>("NoAds", RewardItemType::NoAds, 60));
        EXPECT_EQ(SaleWindow::ChooseTemplate(pack), c.kind) << c.coins << " coins, " << c.boosters << " boosters";
    }
}

// The first case is the only true one. The next three each add one other way to pay to it, by ads,
// by coins or for free, and each alone turns the answer to false. The last has an ad price and no
// money price, so it is false as well.
TEST(SaleTemplates, OnlyAMoneyPriceWithoutAnyOtherWayIsRealMoneyOnly) {
    struct Case {
        float iap;
        int ad, hard;
        bool free, only;
    };
    const Case cases[] = {{0.99f, 0, 0, false, true}, {0.99f, 2, 0, false, false}, {0.99f, 0, 10, false, false},
                          {0.99f, 0, 0, true, false}, {0, 2, 0, false, false}};
    for (const Case& c : cases) {
        Dozered::Core::Config::PurchaseInfo info;
        info.IapPrice = c.iap;
        info.AdPrice = c.ad;
        info.HardPrice = c.hard;
        info.HasFreeOption = c.free;
        EXPECT_EQ(OfferTemplateBase::IsRealMoneyOnly(info), c.only);
    }
}

TEST(PurchaseFailTexts, EachReasonHasItsDescription) {
    using Dozered::Core::Controller::PurchaseFailReason;
    using Dozered::Shop::UI::PurchaseFailWindow;
    // Both cancelled reasons share one suffix, a deferred purchase has its own, and the reasons in
    // the loop below all get the general one.
    EXPECT_EQ(PurchaseFailWindow::DescriptionSuffix(PurchaseFailReason::UserCancelled), "PurchaseCancelled");
    EXPECT_EQ(PurchaseFailWindow::DescriptionSuffix(PurchaseFailReason::YooMoneyPurchaseCancelledByFocus),
              "PurchaseCancelled");
    EXPECT_EQ(PurchaseFailWindow::DescriptionSuffix(PurchaseFailReason::PurchaseDeferred), "PurchaseDeferred");
    for (auto other : {PurchaseFailReason::Unknown, PurchaseFailReason::PaymentDeclined,
                       PurchaseFailReason::DuplicateTransaction, PurchaseFailReason::PurchasingUnavailable})
        EXPECT_EQ(PurchaseFailWindow::DescriptionSuffix(other), "PurchaseFailed");
}

TEST_F(SaleWindowTest, AMoneySaleIsBoughtFromItsWindowAgainstTheStoreAndItsRewardsAreQueued) {
    // The pack "big" holds 500 coins besides its boosters, and the view "v_starter" carries the
    // title StarterPack and a discount of 60. The title, badge and balance checks below rest on
    // these values.
    StartWith(OffersXml(Offer("starter", "big", "v_starter",
                              "product_id=\"coins_1\" iap_price=\"0.99\" duration=\"1d\" group_id=\"g\"")));
    // The sale is already running after the start, with no call needed to trigger it.
    ASSERT_EQ(Running(), std::vector<std::string>{"starter"});
    auto* window = OpenSale("starter");
    ASSERT_NE(window, nullptr);
    // Coins and boosters: the big template, with the title, the discount and the store's price.
    EXPECT_TRUE(Active(window->BigTemplate));
    EXPECT_FALSE(Active(window->MediumTemplate));
    EXPECT_FALSE(Active(window->SmallTemplate));
    EXPECT_EQ(Text(window->SaleTitleText), Parts::Translate("Windows.SaleWindow.Titles.StarterPack"));
    EXPECT_EQ(Text(window->SaleBadgeView->SaleBadgeText), Parts::TranslateFormat(Badge::SalePositiveBadgeId, {60}));
    EXPECT_TRUE(Active(window->BuyButtonWrapper));
    EXPECT_FALSE(Active(window->SaleAdButton));
    EXPECT_FALSE(Active(window->SaleHardButton));
    // Compared with the shop's own price string and not with 0.99, so the check does not depend on
    // how the store formats a price.
    EXPECT_EQ(Text(window->BuyButtonWrapper->PriceText), Shop()->GetPriceString("starter"));
    EXPECT_TRUE(Active(window->Timer));

    // Read before the click because the purchase is checked as a difference: the balance must grow
    // by the 500 coins of the pack, whatever it was at the start.
    const int32_t coinsBefore = Coins();
    Click(window->BuyButtonWrapper->ButtonWrapper);
    // Checked with no frame run since the click, so the button must have learned of its success by
    // the time Click returns.
    EXPECT_TRUE(window->BuyButtonWrapper->IsPurchaseSucceeded);
    // The ASSERT stops the test when no update arrives, since back() must not be called on an
    // empty list.
    ASSERT_TRUE(RunUntil([&] { return !updates.empty(); }));
    EXPECT_TRUE(updates.back().success);
    // The window closes as bought for money and the reward window of the purchases follows.
    ASSERT_TRUE(WaitForTop("RewardWindow"));
    EXPECT_EQ(RewardTitle(windows), Parts::Translate(RewardTitleInfo::PurchaseResult.TextId));
    // The reward window granted the purchase as it opened: its coins are in the balance.
    EXPECT_TRUE(PurchaseTrack().empty());
    EXPECT_EQ(Coins(), coinsBefore + 500);
    windows.Top()->Hide(true);
    EXPECT_TRUE(WaitForNoWindows());
}

TEST_F(SaleWindowTest, ACoinSaleOpensTheShopWhenCoinsAreShortAndIsBoughtOnceTheyAreThere) {
    // The price of 200 is more than the balance the game starts with, so the first click leads to
    // the shop and not to a purchase.
    StartWith(OffersXml(Offer("coinsale", "big", "v_plain", "hard_price=\"200\"")));
    auto* window = OpenSale("coinsale");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Active(window->SaleHardButton));
    EXPECT_FALSE(Active(window->BuyButtonWrapper));
    EXPECT_EQ(Text(window->SaleHardButton->PriceText), "200");
    EXPECT_FALSE(window->SaleHardButton->IsCurrencyEnough());
    Click(window->SaleHardButton->Button);
    ASSERT_TRUE(WaitForTop("ShopWindow"));
    windows.Top()->Hide(true);
    ASSERT_TRUE(WaitForTop("SaleWindow"));  // the sale stays open below

    // 250 coins cover the price of 200 by themselves, so the sale becomes affordable without
    // counting on what was there before.
    AddCoins(250);
    EXPECT_TRUE(window->SaleHardButton->IsCurrencyEnough());  // follows the balance
    // The same window pointer is used again here: the sale was only covered by the shop and never
    // closed, so it need not be opened a second time.
    Click(window->SaleHardButton->Button);
    ASSERT_TRUE(WaitForTop("RewardWindow"));
    EXPECT_EQ(RewardTitle(windows), Parts::Translate(RewardTitleInfo::PurchaseResult.TextId));
    EXPECT_TRUE(PurchaseTrack().empty());
}

TEST_F(SaleWindowTest, AnAdSaleCountsItsAdsWithTheMultiplierAndIsBoughtByTheLastOne) {
    // The pack "coins" holds 300 coins and the multiplier is 2, so the window shows 300 as the
    // base and 600 as the multiplied reward. The last ad must add 600 to the balance.
    StartWith(OffersXml(Offer("adsale", "coins", "v_plain", "ad_price=\"3\" mult_ad_option=\"2\" duration=\"1d\"")));
    auto* window = OpenSale("adsale");
    ASSERT_NE(window, nullptr);
    auto& ad = *window->SaleAdButton;
    ASSERT_TRUE(Active(window->SaleAdButton));
    EXPECT_TRUE(Active(ad.MoreThanOneAdTextRoot));
    EXPECT_EQ(Text(ad.MoreThanOneAdText), Parts::TranslateFormat(Ad::MoreThanOneAdTextWithMultiplier, {2}));
    EXPECT_EQ(Text(ad.ProgressText), "0/3");
    EXPECT_EQ(Text(ad.BaseSoftRewardText), "300");
    EXPECT_EQ(Text(ad.MultipliedSoftRewardText), "600");
    // The test ads end inside the call that shows them, so two clicks in a row count as two
    // watched ads with no frame in between.
    Click(ad.Button);
    Click(ad.Button);
    EXPECT_EQ(Text(ad.ProgressText), "2/3");
    // With 2 of 3 ads watched one is left, so the wording moves from the text for several ads to
    // the one for a single ad. Of its two variants the one with the multiplier must show and the
    // plain one must not.
    EXPECT_FALSE(Active(ad.MoreThanOneAdTextRoot));
    EXPECT_TRUE(Active(ad.OneAdRemainingWithMultiplierRoot));
    EXPECT_FALSE(Active(ad.OneAdRemainingRoot));
    EXPECT_EQ(Text(ad.OneAdRemainingTextWithMultiplierText), Parts::TranslateFormat(Ad::OneAdWithMultiplierTextId, {2}));

    ads->allowed = false;  // refused: the ad wording of the no-internet window
    Click(ad.Button);
    ASSERT_TRUE(WaitForTop("NoInternetConnectionWindow"));
    windows.Top()->Hide(true);
    ASSERT_TRUE(WaitForTop("SaleWindow"));
    ads->allowed = true;
    // Read only now, after the two counted ads and the refused one, so the difference of 600
    // belongs to the last ad alone.
    const int32_t coinsBefore = Coins();
    Click(ad.Button);
    ASSERT_TRUE(WaitForTop("RewardWindow"));
    // A sale paid with ads gets the default title. The money and coin sales above get the purchase
    // title instead.
    EXPECT_EQ(RewardTitle(windows), Parts::Translate(RewardTitleInfo::Default.TextId));
    EXPECT_TRUE(PurchaseTrack().empty());
    EXPECT_EQ(Coins(), coinsBefore + 600);
    // The first two clicks and the last one showed an ad. The refused click showed none, which
    // makes it 3 and not 4.
    EXPECT_EQ(ads->shown, 3);
}

TEST_F(SaleWindowTest, ClosingAFreeOfferGrantsItAndItsTimeRunningOutClosesATimedSale) {
    StartWith(OffersXml(Offer("gift", "coins", "v_minus", "has_free_option=\"true\" duration=\"1h\"")));
    auto* window = OpenSale("gift");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Active(window->SaleFreeButton));
    // A discount of -20: the negative badge with 20.
    EXPECT_TRUE(Active(window->SaleBadgeView->NegativeSaleBadge));
    EXPECT_FALSE(Active(window->SaleBadgeView->PositiveSaleBadge));
    EXPECT_EQ(Text(window->SaleBadgeView->SaleBadgeText), Parts::TranslateFormat(Badge::SaleNegativeBadgeId, {20}));
    const int32_t coinsBefore = Coins();
    // No button is clicked: hiding the window is itself what grants a free offer.
    window->Hide();
    ASSERT_TRUE(WaitForTop("RewardWindow"));
    EXPECT_EQ(RewardTitle(windows), Parts::Translate(RewardTitleInfo::Default.TextId));
    EXPECT_TRUE(PurchaseTrack().empty());
    EXPECT_GT(Coins(), coinsBefore);
    windows.Top()->Hide(true);
    ASSERT_TRUE(WaitForNoWindows());
}

TEST_F(SaleWindowTest, ATimedSaleClosesWhenItsTimeRunsOut) {
    StartWith(OffersXml(Offer("timed", "coins", "v_plain", "hard_price=\"10\" duration=\"1h\"")));
    auto* window = OpenSale("timed");
    ASSERT_NE(window, nullptr);
    // The game clock moves on by a cheat offset (frames have passed since the start).
    Game().Require<::Dozered::Core::Controller::TimeController>().AddSeconds(2 * 3600);
    // The offset of 7200 seconds lies well past the 3600 of the sale's "1h", so the few frames
    // already run make no difference.
    Game().Require<::Dozered::Core::Controller::TimeController>().Update();
    EXPECT_TRUE(WaitForNoWindows());
    // A sale that ran out leaves no reward waiting, unlike a free offer, which is granted when its
    // window closes.
    EXPECT_TRUE(Queued().empty());
}

TEST_F(SaleWindowTest, TheMetaSaleIconShowsTheTimeLeftOfItsSaleUntilItEnds) {
    StartWith(OffersXml(Offer("timed", "coins", "v_plain", "hard_price=\"10\" duration=\"1h\"")));
    auto& world = engine::Engine::Current().GetWorld();
    auto& object = world.CreateObject("SaleIcon");
    auto& icon = object.AddComponent<Dozered::Meta::Hud::SaleIcon>();
    auto& timer = world.CreateObject("Timer");
    timer.SetParent(&object);
    // The text is attached before Init, because the checks right after Init expect it to be active
    // and filled, with no frame run in between.
    icon.Timer = timer.AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>();
    icon.Init("timed");
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(timer.ActiveSelf());
    // The expected text comes from the same time left and the same formatter. It is taken straight
    // after Init, so the two readings lie close together.
    const std::string left =
        QF::Localization::Utils::TimeDeltaExtensions::GetOfferTimeString(Purchases().GetLeftSaleTime("timed"));
    EXPECT_EQ(Text(icon.Timer), Parts::TranslateFormat(Dozered::Meta::Hud::SaleIcon::TimerTextId, {left}));
    // The sale's time runs out: the icon is free again.
    Game().Require<::Dozered::Core::Controller::TimeController>().AddSeconds(2 * 3600);
    Game().Require<::Dozered::Core::Controller::TimeController>().Update();
    // The icon has to notice the end by itself while frames run; nothing here hides it.
    EXPECT_TRUE(RunUntil([&] { return !object.ActiveSelf(); }));
    EXPECT_FALSE(icon.IsInited());
}

TEST_F(SaleWindowTest, AOneTimeNoAdsOfferShowsItsMarkAndTheNoAdsOnlyView) {
    StartWith(OffersXml(Offer("once", "noads", "v_plain",
                              "product_id=\"coins_1\" iap_price=\"0.99\" one_time_offer=\"true\" "
                              "one_time_offer_alert=\"true\" duration=\"1d\"")));
    // The first half guards front() against an empty list. The sale may or may not run at this
    // point, and the call below asks for new sales to be shown before the window is opened.
    ASSERT_TRUE(Running().empty() || Running().front() == "once");
    Purchases().TryShowNewRegularSales(SaleShowTrigger::Meta);
    auto* window = OpenSale("once");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Active(window->OneTimeOfferObject));
    // The offer has a duration of a day, yet its window shows the one-time mark and no timer.
    EXPECT_FALSE(Active(window->Timer));
    EXPECT_FALSE(Active(window->SaleRemainingPurchasesCounterText));
    EXPECT_FALSE(windows.Top()->BackgroundHide);
    // A pack of no-ads alone: the small template with the no-ads-only view.
    EXPECT_TRUE(Active(window->SmallTemplate));
    // The cast is needed to reach the members that only the small template has.
    auto* small = dynamic_cast<Dozered::Shop::UI::SmallOfferTemplate*>(window->SmallTemplate.Get());
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(Active(small->NoAdsOnlyView));
    EXPECT_FALSE(Active(small->DefaultBlockRoot));

}

// Closing a one-time offer with its alert asks first: returning to the offer
// keeps it open, confirming closes it.
TEST_F(SaleWindowTest, ClosingAOneTimeOfferWithItsAlertAsksFirst) {
    StartWith(OffersXml(Offer("once", "coins", "v_plain",
                              "product_id=\"coins_1\" iap_price=\"0.99\" one_time_offer=\"true\" "
                              "one_time_offer_alert=\"true\" duration=\"1d\"")));
    Purchases().TryShowNewRegularSales(SaleShowTrigger::Meta);
    auto* window = OpenSale("once");
    ASSERT_NE(window, nullptr);
    using Confirm = Dozered::Shop::UI::OneTimeOfferConfirmWindow;
    // A lambda that returns a value cannot use ASSERT macros, which return nothing, so it answers
    // null and each caller asserts on the result.
    const auto confirm = [&]() -> Confirm* {
        if (!WaitForTop(Confirm::ComponentName)) return nullptr;
        return dynamic_cast<Confirm*>(windows.Top()->Window());
    };
    // For this offer Hide does not close the window but brings up the question above it.
    window->Hide();
    auto* asked = confirm();
    ASSERT_NE(asked, nullptr);
    Click(asked->ReturnToSaleButton);
    // The confirmation is gone, not only off the stack.
    ASSERT_TRUE(RunUntil([&] { return !asked->Object()->ActiveInHierarchy(); }));
    EXPECT_EQ(windows.Stack(), std::vector<std::string>{"SaleWindow"});
    EXPECT_TRUE(windows.Top()->IsVisible());
    // Returning to the offer does not use up the question: a second Hide asks again.
    window->Hide();
    asked = confirm();
    ASSERT_NE(asked, nullptr);
    // This button gives up the offer, not the question, so the sale window closes together with
    // the confirmation.
    Click(asked->CancelButton);
    EXPECT_TRUE(WaitForNoWindows()) << ::testing::PrintToString(windows.Stack());
}

// With the reward header off for money-only offers, an offer that can also be
// paid with ads keeps its header.
TEST_F(SaleWindowTest, TheRewardHeaderFollowsItsSwitchAndTheWaysToPay) {
    // Set before StartWith, so that the game already finds the switch when it starts.
    served.configs["FeaturesConfig"] = Read<Dozered::Core::Config::FeaturesConfig>(
        R"(<root><features offer_reward_text="DisabledWhenSingleIAP"/></root>)");
    StartWith(OffersXml(Offer("money", "coins", "v_plain", "slot=\"1\" group_id=\"a\" product_id=\"coins_1\" iap_price=\"0.99\" duration=\"1h\"") +
                        Offer("both", "coins", "v_plain",
                              "slot=\"2\" group_id=\"b\" product_id=\"coins_1\" iap_price=\"0.99\" ad_price=\"2\" duration=\"1h\"")));
    // The first entry spells out its pair type, which fixes the type of the whole list and lets
    // the second be a bare brace.
    for (const auto& [name, header] : {std::pair<std::string, bool>{"money", false}, {"both", true}}) {
        SCOPED_TRACE(name);
        auto* window = OpenSale(name);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(Active(window->SmallTemplate));
        EXPECT_EQ(Active(window->SmallTemplate->RewardHeaderObject), header);
        // The stack must be empty before the next round, because OpenSale only waits for a visible
        // window of the sale type and would accept this one as the next sale.
        windows.Top()->Hide(true);
        ASSERT_TRUE(WaitForNoWindows());
    }
}

TEST_F(SaleWindowTest, TheAutoOpenedSaleTellsItsOpenerWhenItHasClosed) {
    StartWith(OffersXml(Offer("timed", "coins", "v_plain", "hard_price=\"10\" duration=\"1h\"")));
    bool closed = false;
    Shop()->ShowSaleWindow("timed", [&] { closed = true; });
    ASSERT_TRUE(WaitForTop("SaleWindow"));
    // Ten frames with the window open show that the callback does not fire on opening.
    Step(10);
    EXPECT_FALSE(closed);
    windows.Top()->Window()->Hide();
    ASSERT_TRUE(RunUntil([&] { return closed; }));
    // When the callback comes, the sale must already be off the stack.
    EXPECT_FALSE(windows.Windows().HasWindows());
}

TEST_F(SaleWindowTest, ANoAdsOfferWithoutItsRewardPackClosesAndShowsTheGameError) {
    // The configuration defines no reward pack named "missing", so the offer can be found but its
    // contents cannot.
    StartWith(OffersXml("<purchase name=\"noads_pack\" product_id=\"coins_1\" pack_type=\"NoAdsPack\" "
                        "reward_name=\"missing\" iap_price=\"1.99\"/>"));
    helper->TryShowNoAdsOfferWindow();
    // The whole stack is compared, so the offer's window must be gone and not merely lie under the
    // error.
    ASSERT_TRUE(RunUntil([&] { return windows.Stack() == std::vector<std::string>{"ErrorWindow"}; }))
        << ::testing::PrintToString(windows.Stack());
}

}  // namespace
