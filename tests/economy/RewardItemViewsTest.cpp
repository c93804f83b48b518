/*
 * Checks which views a list of rewards turns into, what count, picture and size they show, and how
 * their flight and fade run over time. Every test starts with a newly made holder. A typical test
 * turns reward infos into items, hands them to the holder's Init, reads the resulting views back
 * through ActiveItems and lets time run with Seconds before it looks again. The last two tests
 * build their views by hand and leave the holder alone.
 */
#include <gtest/gtest.h>

#include "economy/ui/rewards/CustomRewardItemView.h"
#include "economy/ui/rewards/RewardCountViews.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/economy/RewardsFixture.h"
#include "economy/ui/rewards/SponsorRewardItemView.h"
#include "tests/util/LogRecorder.h"
#include "ui/common/art/UiArt.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace rewardstest;
using Dozered::Core::Rewards::RewardItemList;
using Dozered::Economy::UI::Rewards::BaseRewardItemView;
using Dozered::Economy::UI::Rewards::PrestigeCountView;
using Dozered::Economy::UI::Rewards::RewardItemViewsHolder;
using Dozered::Economy::UI::Rewards::SoftCurrencyRewardItemView;
using Dozered::Economy::UI::Rewards::TimeCountView;

class RewardItemViewsTest : public EnglishRewardsFixture {
protected:
    // The base SetUp runs first, because the lines after it already create objects in the world.
    // RewardsOrder is filled before any Init, and the tests count on it when they expect coins at
    // index 0.
    void SetUp() override {
        EnglishRewardsFixture::SetUp();
        auto& object = GetWorld().CreateObject("Holder");
        object.AddComponent<engine::RectTransform>();
        holder = &object.AddComponent<RewardItemViewsHolder>();
        holder->RewardsOrder = {RewardItemType::Currency, RewardItemType::Booster};
        holder->CreateDefaultTemplates(true);
    }
    // Each result is pushed unchecked, and the converter can return null for a type it has no item
    // for, so pass only kinds it knows.
    static RewardItemList Items(Dozered::Core::Config::RewardItemInfoList infos) {
        RewardItemList items;
        for (auto& info : infos)
            items.push_back(Dozered::Core::Controller::RewardsController::ConvertRewardInfoToRewardItem(info));
        return items;
    }
    // Points at a component that belongs to the "Holder" object; the fixture never deletes it.
    RewardItemViewsHolder* holder = nullptr;
};

TEST_F(RewardItemViewsTest, ViewsFollowTheKindOrderAndOneViewServesOneKindAndName) {
    // Three infos give two views. The booster is listed first but comes second, and the two coin
    // rewards share one view that shows the later amount, 250, not the sum of 350.
    holder->Init(Items({Info("KingsFeast", RewardItemType::Booster, 2), Coins(100), Coins(250)}));
    // A copy of the pointers, so views[0] can still be compared after the next Init has changed
    // the active list.
    const auto views = holder->ActiveItems();
    ASSERT_EQ(views.size(), 2u);
    // Coins first, as their own pile of coins over the wrapped view, its picture hidden.
    auto* coins = dynamic_cast<SoftCurrencyRewardItemView*>(views[0]);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->RewardItemInfo()->Value, 250);
    EXPECT_EQ(coins->ActiveCountView()->Text->GetText(), "250");
    ASSERT_NE(coins->BaseView(), nullptr);
    EXPECT_FALSE(coins->BaseView()->RewardImage->Object()->ActiveSelf());
    EXPECT_EQ(views[1]->RewardItemInfo()->Name, "KingsFeast");
    EXPECT_EQ(views[1]->ActiveCountView()->Text->GetText(), "x2");
    // The order has to hold among the scene objects too, not just in the returned list.
    EXPECT_LT(views[0]->Object()->SiblingIndex(), views[1]->Object()->SiblingIndex());

    // The pooled views come back for the next list; the glow shows on request only.
    holder->Init(Items({Coins(10)}));
    ASSERT_EQ(holder->ActiveItems().size(), 1u);
    EXPECT_EQ(holder->ActiveItems()[0], views[0]);
    // The glow is requested on the outer coin view and read on the view it wraps, which shows that
    // the request is passed on.
    auto* inner = holder->ActiveItems()[0]->BaseView();
    EXPECT_FALSE(inner->IsGlowShown());
    holder->ActiveItems()[0]->ShowGlow();
    EXPECT_TRUE(inner->IsGlowShown());
}

TEST_F(RewardItemViewsTest, ThePileFliesAsManyCoinsAsItHoldsWhateverTheAmount) {
    for (const int32_t amount : {10, 100000}) {
        holder->Init(Items({Coins(amount)}));
        auto* coins = dynamic_cast<SoftCurrencyRewardItemView*>(holder->ActiveItems().at(0));
        ASSERT_NE(coins, nullptr);
        auto flight = coins->GetFlyingAnimation(0, false);
        ASSERT_NE(flight, nullptr) << "the coin counter takes coins";
        int flying = 0;
        // Counted before any time runs, so the coins must already be active when
        // GetFlyingAnimation returns.
        for (const auto& coin : coins->CurrentCoins()) flying += coin->Object()->ActiveSelf();
        EXPECT_EQ(flying, 5);
        // Half a second past the flight's own length, by which time every coin must be hidden
        // again.
        Seconds(flight->Duration() + 0.5f);
        for (const auto& coin : coins->CurrentCoins()) EXPECT_FALSE(coin->Object()->ActiveSelf());
    }
}

// The coins set off half a second into the flight, not half a second after the
// pile begins to grow.
TEST_F(RewardItemViewsTest, TheCoinsSetOffHalfASecondIntoTheFlight) {
    holder->Init(Items({Coins(100)}));
    auto* coins = dynamic_cast<SoftCurrencyRewardItemView*>(holder->ActiveItems().at(0));
    ASSERT_NE(coins, nullptr);
    auto flight = coins->GetFlyingAnimation(0, false);
    ASSERT_NE(flight, nullptr);
    auto& first = coins->CurrentCoins().front()->Object()->GetTransform();
    // Taken once the flight exists but before time moves, as the size to compare with. It must be
    // above zero, or a coin starting from nothing could not measure smaller.
    const float pile = first.LocalScale().x;
    ASSERT_GT(pile, 0);
    // The two steps stand on either side of the half second mark: 0.45 is just before it, 0.45 +
    // 0.1 = 0.55 just after.
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(first.LocalScale().x, pile) << "still in the pile";
    Seconds(0.1f);
    EXPECT_LT(first.LocalScale().x, pile) << "on its way, from nothing";
}

// Before a view sets off on its own, its picture fades out through its appear group over half a
// second; a view without an appear animation waits the same half second.
TEST_F(RewardItemViewsTest, AViewAboutToFlyFadesOutThroughItsAppearGroup) {
    holder->Init(Items({Info("KingsFeast", RewardItemType::Booster, 2)}));
    auto* view = dynamic_cast<Dozered::Economy::UI::Rewards::RewardItemView*>(holder->ActiveItems().at(0));
    ASSERT_NE(view, nullptr);
    auto* group = view->ShowRewardAnimation->AlphaItem.Get();
    ASSERT_NE(group, nullptr);
    // Starts from fully opaque, so the readings below come from the fade alone: partly faded at
    // 0.25 of 0.5 seconds, gone at 0.25 + 0.35 = 0.6.
    group->SetAlpha(1);
    auto prepared = view->PrepareFlyingAnimation(0);
    EXPECT_FLOAT_EQ(prepared->Duration(), 0.5f);
    Seconds(0.25f);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    Seconds(0.35f);
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-4f);

    // With the animation removed nothing drives the group any more, so its alpha must stay at 1
    // while the wait still runs.
    view->ShowRewardAnimation = {};
    group->SetAlpha(1);
    // The argument is added to the half second: 0.2 + 0.5 = 0.7, and the 0.8 seconds below outlast
    // it.
    prepared = view->PrepareFlyingAnimation(0.2f);
    EXPECT_FLOAT_EQ(prepared->Duration(), 0.7f);
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(RewardItemViewsTest, TheDurationReadsAsTimeUpToAYearAndAsNoAdsFromThenOn) {
    auto& object = GetWorld().CreateObject("Time");
    auto& rect = object.AddComponent<engine::RectTransform>();
    auto& label = object.AddComponent<engine::ui::Text>();
    auto& time = object.AddComponent<TimeCountView>();
    time.Text = label.HandleAs<engine::ui::Text>();
    time.RewardItemTypes = {RewardItemType::NoAds};
    // A month counts as 30 days: 30 * 24 * 60 = 43200 minutes. A year of 525600 minutes is 12.17
    // such months, and the part month rounds up to 13. The year itself still reads as time; one
    // minute more switches to the words, which need the wider box.
    const struct {
        int32_t minutes;
        const char* text;
        engine::Vector2 size;
    } cases[] = {{43200, "1 mo", {262, 160}}, {525600, "13 mo", {262, 160}}, {525601, "No ads", {413, 160}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        // The info is a temporary that lives only until this statement ends, so the checks below
        // read the label and the rect, not the info.
        time.Setup(Info("NoAds", RewardItemType::NoAds, c.minutes).get());
        EXPECT_TRUE(time.IsShown());
        EXPECT_EQ(label.GetText(), c.text);
        EXPECT_EQ(rect.SizeDelta().x, c.size.x);
        EXPECT_EQ(rect.SizeDelta().y, c.size.y);
    }
    auto& prestige = GetWorld().CreateObject("Prestige").AddComponent<PrestigeCountView>();
    EXPECT_TRUE(prestige.CheckInfo(Info("Prestige", RewardItemType::Currency, 5).get()));
    EXPECT_FALSE(prestige.CheckInfo(Coins(5).get()));
}

// A sponsor chest's reward: its picture and count by its kind.
TEST_F(RewardItemViewsTest, ASponsorRewardShowsItsPictureAndCountByItsKind) {
    using Dozered::Economy::UI::Rewards::SponsorRewardItemView;
    auto& object = GetWorld().CreateObject("Sponsor Reward");
    auto& view = object.AddComponent<SponsorRewardItemView>();
    auto& icon = GetWorld().CreateObject("Icon");
    icon.SetParent(&object);
    view.Icon = icon.AddComponent<engine::ui::Image>().HandleAs<engine::ui::Image>();
    auto& count = GetWorld().CreateObject("Count");
    count.SetParent(&object);
    view.CounterText = count.AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>();
    // Only one booster gets a picture, which leaves the last two rows of the table without one.
    view.BoosterEntries = {{Dozered::Common::Enum::BoosterType::KingsFeast, "Booster_KingsFeast"}};
    // Looks the art component up at each call, since it may not be there before the first Init.
    const auto picture = [&] {
        auto* art = icon.GetComponent<Dozered::Common::UI::UiArtImage>();
        return art ? art->Picture : std::string();
    };
    struct Case {
        std::shared_ptr<Dozered::Core::Config::RewardItemInfo> info;
        std::string count, picture, error;
    } cases[] = {
        {Coins(150), "150", "Coin", ""},
        {Info("Energy", RewardItemType::Energy, 2), "2", "Heart", ""},
        {Info("Prestige", RewardItemType::Currency, 7), "7", "Coin", ""},
        {Info("KingsFeast", RewardItemType::Booster, 3), "x3", "Booster_KingsFeast", ""},
        // Without a picture of its own the booster keeps the last one and says so.
        {Info("TrashCan", RewardItemType::Booster, 1), "x1", "Booster_KingsFeast",
         "SponsorRewardItemView.Init: Icon for BoosterType TrashCan is not found"},
        {Info("NoSuchBooster", RewardItemType::Booster, 4), "x4", "Booster_KingsFeast",
         "SponsorRewardItemView.Init: BoosterType is not found for NoSuchBooster"},
    };
    // The rows share one view and their order matters: the last two expect the picture left by the
    // KingsFeast row, and right after the Prestige row they would find "Coin" instead.
    for (const auto& c : cases) {
        // A new recorder for each row, so the count of 1 covers this row's message alone.
        testkit::LogRecorder log;
        // Hides the object first, so that finding it active afterwards proves Init showed it. In
        // the first round this runs on a view that was never set up.
        view.Deinit();
        EXPECT_FALSE(object.ActiveSelf());
        view.Init(*c.info);
        EXPECT_TRUE(object.ActiveSelf()) << c.info->Name;
        EXPECT_EQ(view.CounterText->GetText(), c.count) << c.info->Name;
        EXPECT_EQ(picture(), c.picture) << c.info->Name;
        if (!c.error.empty()) {
            EXPECT_EQ(log.Count(c.error), 1) << c.info->Name;
        }
    }
    EXPECT_EQ(SponsorRewardItemView::GetBoosterType("SweetDreams"), Dozered::Common::Enum::BoosterType::SweetDreams);
    // A name that matches no booster gives None rather than failing.
    EXPECT_EQ(SponsorRewardItemView::GetBoosterType("Pizza"), Dozered::Common::Enum::BoosterType::None);
}

}  // namespace
