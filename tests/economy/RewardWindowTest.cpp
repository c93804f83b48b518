/*
 * Drives the reward window from queue to close on a stepped clock, as a player would see it. A
 * test queues rewards on a track, opens the window for that track and steps frames until the
 * window reaches the state it wants to read. Opening grants the rewards, so the balance changes
 * long before the HUD number does; the tests read the two apart. The window is asynchronous: its
 * views may be read only once it is on top, and it must be gone before another case opens its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/ui/rewards/CustomRewardItemView.h"
#include "economy/ui/rewards/RewardCountViews.h"
#include "economy/ui/rewards/RewardItemShown.h"
#include "economy/ui/rewards/RewardEffects.h"
#include "economy/ui/rewards/ShowRewardAnimation.h"
#include "economy/ui/rewards/RewardsCollectionAnimator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/RectTransform.h"
#include "meta/hud/CurrencyUI.h"
#include "meta/hud/HealthUI.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "events/controller/CascadeEventController.h"
#include "engine/ui/Text.h"
#include "tests/config/BuiltInConfigFacade.h"
#include "tests/economy/RewardsFixture.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"

namespace {

using namespace rewardstest;
using Dozered::Economy::UI::Rewards::BaseRewardItemView;

class RewardWindowTest : public EnglishRewardsFixture {
protected:
    // Starts the window and returns its task at once. The callback runs when the window has hidden
    // and writes to this fixture, so the window has to be gone before the test ends.
    engine::Task<void> Open(RewardsTrack track, RewardTrayType tray = RewardTrayType::Default) {
        return CommonWindowsHelper::TryShowCommonRewardWindow(engine::CancellationToken{}, [this] { ++hidden; }, track,
                                                              std::nullopt, tray);
    }
    // Reads the top window without a null check: wait for TopReward() first. The vector is a copy,
    // but the pointers in it stay valid only as long as the window's views do.
    std::vector<BaseRewardItemView*> Views() const { return TopReward()->RewardHolder()->ActiveItems(); }

    // How many times the hide callback has run. It begins at 0 in each test because the framework
    // makes a new fixture object per test.
    int hidden = 0;
};

TEST_F(RewardWindowTest, OpeningGrantsTheTrackAtOnceAndShowsOneViewPerShownReward) {
    Queue(RewardsTrack::General, {Info("KingsFeast", RewardItemType::Booster, 2), Coins(500)});
    Queue(RewardsTrack::General, {Info("", RewardItemType::CascadeEvent, 3)});
    // Read before Open, since opening is what changes the balance.
    const int32_t before = Balance();
    auto shown = Open(RewardsTrack::General);
    ASSERT_TRUE(RunUntil([&] { return TopReward() != nullptr; }));
    // Granted before anything shows: losing the window loses nothing.
    EXPECT_EQ(Balance(), before + 500);
    // The two Queue calls went to the same track, and one opening takes both.
    EXPECT_FALSE(Rewards().HasPendingRewards(RewardsTrack::General));
    // The cascade reward is granted too, as 3 pending items, although it gets no view below.
    EXPECT_EQ(GameState::Instance()->Require<::Dozered::Core::Controller::CascadeEventController>().PendingItemsCount(),
              3);
    // The HUD is held at its old number while the window is up; the collect test checks that the
    // hold ends.
    EXPECT_TRUE(Currency()->FreezeViews());
    // No cascade event runs: its items have no view. Coins come first.
    const auto views = Views();
    // An assertion that stops the test, because the lines below index into the vector.
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]->RewardItemInfo()->Type, RewardItemType::Currency);
    EXPECT_EQ(views[0]->ActiveCountView()->Text->GetText(), "500");
    EXPECT_EQ(views[1]->RewardItemInfo()->Name, "KingsFeast");
    // A booster's amount carries an x, a currency's does not: 2 reads "x2" while 500 reads "500".
    EXPECT_EQ(views[1]->ActiveCountView()->Text->GetText(), "x2");
    EXPECT_EQ(TopReward()->Track(), RewardsTrack::General);
    // Closed without collecting. The task must still finish and the callback must still run, just
    // once.
    Top()->Hide(true);
    ASSERT_TRUE(WindowsGone());
    ASSERT_TRUE(RunUntil([&] { return shown.IsCompleted(); }));
    EXPECT_EQ(hidden, 1);
}

// A timed no-ads pack shows its time; ads switched off for good read as such.
TEST_F(RewardWindowTest, ABoughtNoAdsShowsItsTimeUnlessItIsForGood) {
    // 30 minutes is shown as a time. 3650 days of 1440 minutes make 5,256,000 minutes, about ten
    // years, which counts as for good and reads as words instead of a number.
    const struct {
        QF::Utils::TimeDelta duration;
        const char* count;
    } cases[] = {{QF::Utils::TimeDelta::FromMin(30), "30 min"}, {QF::Utils::TimeDelta::FromMin(3650.0f * 1440), "No ads"}};
    for (const auto& c : cases) {
        auto info = Info("NoAds", RewardItemType::NoAds, 0, c.duration);
        // The value repeats the duration in whole minutes: the first case gets 30, the second
        // 5,256,000, which still fits 32 bits.
        info->Value = static_cast<int32_t>(c.duration.Span().count() / QF::Utils::TicksPerMinute);
        Queue(RewardsTrack::AllPurchases, {info});
        auto shown = Open(RewardsTrack::AllPurchases);
        ASSERT_TRUE(RunUntil([&] { return TopReward() != nullptr; }));
        const auto views = Views();
        ASSERT_EQ(views.size(), 1u);
        EXPECT_EQ(views[0]->RewardItemInfo()->Type, RewardItemType::NoAds);
        // The count view is a pointer that can be null, so it is checked before its text is read.
        auto* count = views[0]->ActiveCountView();
        if (c.count) {
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->Text->GetText(), c.count);
        } else {
            EXPECT_EQ(count, nullptr);
        }
        Top()->Hide(true);
        // The next case waits for TopReward() to be non-null, which this window would satisfy at
        // once if it were still up.
        ASSERT_TRUE(WindowsGone());
        ASSERT_TRUE(RunUntil([&] { return shown.IsCompleted(); }));
    }
}

TEST_F(RewardWindowTest, CollectFliesTheIconsToTheHudThenHidesTheWindowAndFreesTheCounters) {
    Queue(RewardsTrack::AllPurchases, {Coins(300), Info("KingsFeast", RewardItemType::Booster, 1)});
    // The HUD number from before the grant. The check during the flight compares with this, not
    // with the balance, which is 300 higher by then.
    const int32_t shownBefore = ShownCoins();
    auto shown = Open(RewardsTrack::AllPurchases);
    // Being on top is not enough here: the shade is read next and has its full alpha only when the
    // window has finished showing.
    ASSERT_TRUE(RunUntil([&] { return TopReward() && Top()->IsVisible(); }));
    auto* window = TopReward();
    // The shade comes up at the image's full alpha; its depth is held by a group of its own.
    EXPECT_FLOAT_EQ(window->Background->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(window->Background->Object()->GetComponent<engine::ui::CanvasGroup>()->Alpha(),
                    Dozered::Economy::UI::Rewards::RewardWindow::BackgroundShade);
    std::vector<BaseRewardItemView*> told;
    QF::Events::Action<Dozered::Events::RewardItemShown> onShown(
        [&](const Dozered::Events::RewardItemShown& e) { told.push_back(e.RewardItemView); });
    // The handler writes to a vector on this stack frame, so the subscription is ended further
    // down with the same action object, before the vector goes out of scope.
    QF::Events::EventManager::Subscribe<Dozered::Events::RewardItemShown>(this, onShown);
    // Copied before collecting. At the end only the addresses are compared, so it does not matter
    // that the window has gone by then.
    const auto items = window->RewardHolder()->ActiveItems();
    // Before the items have appeared the collect button takes no tap.
    window->CollectRewardButton->Object()->GetComponent<engine::ui::Button>()->Click();
    EXPECT_FALSE(window->IsCollecting());
    // Taps until a tap is taken, so from here on the window is collecting.
    ASSERT_TRUE(Collect());
    window->CollectRewardButton->Object()->GetComponent<engine::ui::Button>()->Click();  // a second tap does nothing
    // Coins fly to the coin counter after one extra start time; the booster, with no HUD target, at once.
    ASSERT_TRUE(RunUntil([&] { return window->CollectionAnimators().size() == 2; }));
    const float start = window->RewardsCollectionAnimatorTemplate->AnimationStartDuration;
    EXPECT_FLOAT_EQ(window->CollectionAnimators()[0]->AnimationStartDuration, 2 * start);
    EXPECT_EQ(window->CollectionAnimators()[0]->MaxViewsCount, 10);
    EXPECT_FLOAT_EQ(window->CollectionAnimators()[1]->AnimationStartDuration, start);
    EXPECT_EQ(window->CollectionAnimators()[1]->MaxViewsCount, 1);
    // The counter waits at the old balance while the icons fly, and the shade fades out under them.
    EXPECT_EQ(ShownCoins(), shownBefore);
    float lowest = 1;
    // The alpha is sampled on every poll and the lowest kept, so the fade is caught even if its
    // end falls between two checks of the window. It is read before the visibility test so that
    // the last poll counts too.
    ASSERT_TRUE(RunUntil([&] { lowest = std::min(lowest, window->Background->GetColor().a); return !window->Controller()->IsVisible(); }));
    EXPECT_NEAR(lowest, 0.0f, 1e-4f);
    ASSERT_TRUE(WindowsGone());
    // The hide names each shown item to the counters that follow them.
    QF::Events::EventManager::Unsubscribe<Dozered::Events::RewardItemShown>(onShown);
    // Same views in the same order, each told once: a missing, repeated or swapped event makes the
    // vectors differ.
    EXPECT_EQ(told, items);
    ASSERT_TRUE(RunUntil([&] { return shown.IsCompleted(); }));
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Currency()->FreezeViews());
    // The counter runs up to the balance over some frames after the hold ends, so equality has to
    // be waited for.
    ASSERT_TRUE(RunUntil([&] { return ShownCoins() == Balance(); }));
    // Exactly the 300 that were queued: collecting plays the flight and adds nothing to the
    // balance.
    EXPECT_EQ(Balance(), 300);
}

// The collect button and its prompt take their words from the language table: with the
// German one they read German, not the English they were once written in.
TEST_F(RewardWindowTest, TheCollectButtonAndItsPromptReadInThePlayersLanguage) {
    const auto german = configtest::BuiltInConfigs(false).Locale("German");
    ASSERT_TRUE(german);
    // The pointer shares ownership with the whole locale while pointing at its table, so the
    // locale lives as long as anything holds the table. The swap comes after SetUp has loaded the
    // English texts and before the window opens; the fixture's TearDown resets it.
    QF::Localization::LocalizationSystem::Instance().UpdateLocaleTranslations(
        std::shared_ptr<const QF::Localization::LocalizationSystem::Translations>(german, &german->Translations));
    Queue(RewardsTrack::General, {Coins(100)});
    auto shown = Open(RewardsTrack::General);
    ASSERT_TRUE(RunUntil([&] { return TopReward() && Top()->IsVisible(); }));
    auto* window = TopReward();
    auto* caption = window->CollectRewardButton->Object()->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->GetText(), "Einsammeln");
    ASSERT_TRUE(window->ContinueText);
    EXPECT_EQ(window->ContinueText->GetText(), "Tippe auf Einsammeln, um deine Belohnungen zu nehmen");
    Top()->Hide(true);
    ASSERT_TRUE(WindowsGone());
}

TEST_F(RewardWindowTest, TheTrayTypePicksItsSkinClampedToTheSkins) {
    struct Case {
        RewardTrayType tray;
        size_t skin;
    };
    // The type is used as an index and held within 0 to 3: Pink gives 2, 5 is cut to 3 and -1 is
    // raised to 0.
    const Case cases[] = {{RewardTrayType::Default, 0}, {RewardTrayType::Pink, 2},
                          {static_cast<RewardTrayType>(5), 3}, {static_cast<RewardTrayType>(-1), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tray));
        Queue(RewardsTrack::CascadeEvent, {Coins(10)});
        auto shown = Open(RewardsTrack::CascadeEvent, c.tray);
        ASSERT_TRUE(RunUntil([&] { return TopReward() && Top()->IsVisible(); }));
        auto* window = TopReward();
        // The skin names and the tray colours run in parallel, so one index must fit both. A skin
        // added to one list needs its entry in the other.
        EXPECT_EQ(window->TrayAnim->Skeleton()->skin, window->AnimationSkins.at(c.skin));
        const auto color = window->TrayImage->GetColor();
        EXPECT_FLOAT_EQ(color.r, RewardWindow::TrayColors()[c.skin].r);
        Top()->Hide(true);
        ASSERT_TRUE(WindowsGone());
    }
}

// Every item comes out of the tray with a burst of sparks under it, made from the
// window's own template; a burst that has run its time leaves.
TEST_F(RewardWindowTest, EachItemAppearsWithABurstUnderItThatLeavesWhenItHasRun) {
    Queue(RewardsTrack::General, {Coins(200), Info("KingsFeast", RewardItemType::Booster, 1)});
    auto shown = Open(RewardsTrack::General);
    ASSERT_TRUE(RunUntil([&] { return TopReward() && Top()->IsVisible(); }));
    auto* window = TopReward();
    ASSERT_TRUE(window->RewardItemParticleTemplate);
    EXPECT_FALSE(window->RewardItemParticleTemplate->Object()->ActiveSelf());
    // Bursts are made as the items come out, not when the window is built, so this must be read
    // before the first item appears.
    EXPECT_TRUE(window->RewardItemParticles().empty());
    const auto views = Views();
    ASSERT_EQ(views.size(), 2u);
    // Finds a burst by its parent and ignores those switched off. Null therefore means either that
    // the item has not appeared yet or that its burst is over.
    const auto burstOf = [&](const BaseRewardItemView* item) -> engine::anim::ParticleSystem* {
        for (auto* particles : window->RewardItemParticles())
            if (particles->Object()->Parent() == item->Object() && particles->Object()->ActiveSelf()) return particles;
        return nullptr;
    };
    // Waiting for the burst to exist has to come before waiting for it to leave: with no burst
    // made yet, the later wait would succeed at once.
    ASSERT_TRUE(RunUntil([&] { return burstOf(views[1]) != nullptr; }));
    auto* burst = burstOf(views[1]);
    EXPECT_TRUE(burst->IsPlaying());
    const auto& transform = burst->Object()->GetTransform();
    // Scale and position come from the window's own settings, so a burst must be placed anew under
    // its item and not keep the template's place.
    EXPECT_FLOAT_EQ(transform.LocalScale().x, window->RewardItemParticleScale);
    const auto at = burst->Object()->GetComponent<engine::RectTransform>()->AnchoredPosition();
    EXPECT_FLOAT_EQ(at.x, window->RewardItemParticleLocalPosition.x);
    EXPECT_FLOAT_EQ(at.y, window->RewardItemParticleLocalPosition.y);
    // Under the item's picture and count: the first of the item's children.
    EXPECT_EQ(views[1]->Object()->Children().front().get(), burst->Object());
    ASSERT_TRUE(RunUntil([&] { return !burstOf(views[0]) && !burstOf(views[1]); }));
    // At most one burst per item. A finished one may stay in the list, switched off, so the size
    // is bounded and not expected to be zero.
    EXPECT_LE(window->RewardItemParticles().size(), 2u);
    Top()->Hide(true);
    ASSERT_TRUE(WindowsGone());
    ASSERT_TRUE(RunUntil([&] { return shown.IsCompleted(); }));
}

// The HUD counter a reward lands on bumps with its collect effect as the icons arrive.
TEST_F(RewardWindowTest, TheCounterTheIconsLandOnBumpsWithItsCollectEffect) {
    const struct {
        const char* name;
        std::shared_ptr<Dozered::Core::Config::RewardItemInfo> reward;
        Dozered::Economy::UI::Flying::FlyingRewardTarget* target;
        engine::GameObject* icon;
    } cases[] = {{"coins", Coins(300), view->Coins.Get(), view->Coins->Object()},
                 {"lives", Info("", RewardItemType::Energy, 2), view->Lives.Get(), view->Lives->RewardTarget.Get()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* effect = c.target->RewardCollectEffect.Get();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->IconImage.Get(), c.icon);
        EXPECT_FALSE(effect->IsPlaying());
        Queue(RewardsTrack::General, {c.reward});
        auto shown = Open(RewardsTrack::General);
        ASSERT_TRUE(Collect());
        // The bump is short and ends at the size it began with, so it shows only in the largest
        // scale seen over all the frames.
        float largest = 0;
        bool played = false;
        ASSERT_TRUE(RunUntil([&] {
            largest = std::max(largest, c.icon->GetTransform().LocalScale().x);
            played = played || effect->IsPlaying();
            return shown.IsCompleted();
        }));
        // The task can finish while the effect is still running; sampling goes on until the effect
        // stops, so a late peak is not missed.
        ASSERT_TRUE(RunUntil([&] {
            largest = std::max(largest, c.icon->GetTransform().LocalScale().x);
            played = played || effect->IsPlaying();
            return !effect->IsPlaying();
        }));
        EXPECT_TRUE(played);
        EXPECT_GT(largest, 1.05f);
        // Some time for the scale to settle, so that the next look finds the icon at exactly its
        // own size.
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(c.icon->GetTransform().LocalScale().x, 1.0f);
    }
}

// Every item is set up unseen (its group clear, its picture at no size) and comes in
// with its own appear: the group fades in while the picture grows past its size and
// settles; the coins grow in as a pile in place of the hidden picture.
TEST_F(RewardWindowTest, EachItemIsHiddenUntilItsAppearFadesItInAndPopsItsPicture) {
    using Dozered::Economy::UI::Rewards::ShowRewardAnimation;
    using Dozered::Economy::UI::Rewards::SoftCurrencyRewardItemView;
    Queue(RewardsTrack::General, {Coins(200), Info("KingsFeast", RewardItemType::Booster, 1)});
    auto shown = Open(RewardsTrack::General);
    // Waits only for the window to be on top, not for it to be visible: the items must be read
    // while they are still unseen.
    ASSERT_TRUE(RunUntil([&] { return TopReward() != nullptr; }));
    const auto views = Views();
    ASSERT_EQ(views.size(), 2u);
    std::vector<ShowRewardAnimation*> appears;
    for (auto* view : views) {
        auto* appear = view->GetShowRewardAnimation();
        ASSERT_TRUE(appear);
        ASSERT_TRUE(appear->AlphaItem && appear->RewardImageTransform);
        EXPECT_FLOAT_EQ(appear->AlphaItem->Alpha(), 0);
        EXPECT_FLOAT_EQ(appear->RewardImageTransform->GetTransform().LocalScale().x, 0);
        appears.push_back(appear);
    }
    auto* coins = dynamic_cast<SoftCurrencyRewardItemView*>(views[0]);
    ASSERT_TRUE(coins);
    // For coins the animated transform is the root of the pile, so the scales sampled below are
    // those of the pile.
    EXPECT_EQ(appears[0]->RewardImageTransform.Get(), coins->CoinsRoot.Get());
    std::vector<float> peak(views.size(), 0);
    // The peak is part of the condition because the scale passes 1 twice, on the way up and on the
    // way back. At 1 with a peak of 1.0 an item is still growing; at 1 with a peak of 1.15 it is
    // done. The loop does not stop at the first unsettled item, so every peak is updated on each
    // poll.
    const auto settled = [&] {
        bool all = true;
        for (size_t i = 0; i < appears.size(); ++i) {
            const float scale = appears[i]->RewardImageTransform->GetTransform().LocalScale().x;
            peak[i] = std::max(peak[i], scale);
            all = all && appears[i]->AlphaItem->Alpha() == 1 && peak[i] > 1.1f && scale == 1;
        }
        return all;
    };
    ASSERT_TRUE(RunUntil(settled));
    // Frames sample the curve at intervals and may step over its very top, hence the tolerance
    // around 1.15.
    for (float value : peak) EXPECT_NEAR(value, 1.15f, 0.03f);
    Top()->Hide(true);
    ASSERT_TRUE(WindowsGone());
    ASSERT_TRUE(RunUntil([&] { return shown.IsCompleted(); }));
}

// A prestige reward shows its amount in the prestige count alone; coins and lives keep
// the plain amount count.
TEST_F(RewardWindowTest, APrestigeRewardShowsItsAmountInThePrestigeCountAlone) {
    using Dozered::Economy::UI::Rewards::PrestigeCountView;
    Queue(RewardsTrack::General, {Info("Prestige", RewardItemType::Currency, 40), Coins(100),
                                  Info("Energy", RewardItemType::Energy, 2)});
    auto shown = Open(RewardsTrack::General);
    ASSERT_TRUE(RunUntil([&] { return TopReward() != nullptr; }));
    const auto views = Views();
    ASSERT_EQ(views.size(), 3u);
    for (auto* view : views) {
        const auto& info = *view->RewardItemInfo();
        auto* count = view->ActiveCountView();
        ASSERT_TRUE(count) << info.Name;
        int countsShown = 0;
        // Adds 1 for each count that exists and is shown; an empty handle adds 0.
        for (const auto& handle : view->BaseView()->CountViews) countsShown += handle && handle->IsShown();
        EXPECT_EQ(countsShown, 1) << info.Name;
        // Checks both directions: the prestige reward must use the prestige count, and the other
        // two must not.
        EXPECT_EQ(dynamic_cast<PrestigeCountView*>(count) != nullptr, info.Name == "Prestige") << info.Name;
        // Bare numbers for all three: 40, 100 and 2, without the x a booster gets.
        EXPECT_EQ(count->Text->GetText(), std::to_string(info.Value)) << info.Name;
    }
    Top()->Hide(true);
    ASSERT_TRUE(WindowsGone());
    ASSERT_TRUE(RunUntil([&] { return shown.IsCompleted(); }));
}

}  // namespace
