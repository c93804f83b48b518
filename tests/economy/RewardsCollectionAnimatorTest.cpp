/*
 * Runs the collection animator by itself on the meta screen, without a reward window. A reward
 * goes in, a task comes out, and the tests step frames while icons fly to a target that counts
 * landings and counter starts. The same animator serves several runs, so each run must end with
 * its icons off before the next begins. The target's tallies carry over between runs unless a test
 * zeroes them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "economy/ui/rewards/FlyingReward.h"
#include "economy/ui/rewards/RewardsCollectionAnimator.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/scene/MetaRewardsFlowHook.h"
#include "tests/economy/RewardsFixture.h"
#include "ui/views/DrawnViewParts.h"

namespace {

using namespace rewardstest;
using Dozered::Economy::UI::Rewards::RewardsCollectionAnimator;
using QF::Utils::TimeDelta;

class RewardsCollectionAnimatorTest : public RewardsFixture {
protected:
    // The base fixture only prepares the game state; the screen is opened here because the
    // animator and the target are both attached to its view.
    void SetUp() override {
        RewardsFixture::SetUp();
        OpenMeta();
        animator = &Dozered::Meta::MetaRewardsFlowHook::BuildAnimator(*view->Object());
        // Placed well away from the icons' start point, so that a flight has a distance to
        // measure.
        auto& targetObject = Dozered::Common::UI::DrawnViewParts::Box(*view->Object(), "Target", {500, 300}, {40, 40});
        target = &targetObject.AddComponent<CountingTarget>();
        target->IgnoredByUIManager = true;
    }

    // The icon views are kept and reused between runs; one that is not in use is switched off, so
    // the number at rest is 0.
    int ActiveIcons() const {
        int n = 0;
        for (auto& icon : animator->Views) n += icon->Object()->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Steps until the task ends; the seconds it took, none when it did not end in 5 s.
    std::optional<float> Run(engine::Task<void>& task) {
        int frames = 0;
        while (!task.IsCompleted() && frames < 300) {
            Step(1);
            ++frames;
        }
        if (!task.IsCompleted()) return std::nullopt;
        return frames * FrameTime;
    }

    RewardsCollectionAnimator* animator = nullptr;
    CountingTarget* target = nullptr;
};

TEST_F(RewardsCollectionAnimatorTest, TheIconsLandOneAfterTheOtherAndTheFirstStartsTheCounter) {
    struct Case {
        std::shared_ptr<RewardItemInfo> info;
        int icons;
        float lastLanding;
        std::string label;
    };
    // The last landing is 0.8 s for one icon plus 0.1 s for each further one: 10 icons give 0.8 +
    // 0.9 = 1.7, 3 give 1.0. The icons follow the amount up to 10, so 250 coins fly as 10, while
    // 60 minutes of endless energy fly as a single icon.
    const Case cases[] = {
        {Coins(250), 10, 1.7f, "250"},
        {Coins(3), 3, 1.0f, "3"},
        {Info("", RewardItemType::EndlessEnergy, 60, TimeDelta::FromMin(60)), 1, 0.8f, "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The target is shared by the cases, so its tallies start again; the number of sounds
        // played is not reset.
        target->acquired = target->counterStarts = 0;
        EXPECT_FLOAT_EQ(animator->LastLandingTime(animator->IconCount(*c.info)), c.lastLanding);
        auto task = animator->RunCollectionAnimation(c.info, {}, target);
        Step(2);
        EXPECT_EQ(ActiveIcons(), c.icons);
        EXPECT_EQ(animator->CounterText->GetText(), c.label);
        // The icons wait at the start point, then the first lands after its flight.
        const float beforeFirst = animator->AnimationStartDuration + animator->FirstRewardFlightAnimation - 0.1f;
        Seconds(beforeFirst);
        EXPECT_EQ(target->acquired, 0);
        const auto took = Run(task);
        ASSERT_TRUE(took);
        // The whole run is the sum of its three stretches: the two frames, the wait before the
        // first landing and what Run stepped.
        EXPECT_NEAR(2 * FrameTime + beforeFirst + *took, c.lastLanding, 0.1f);
        EXPECT_EQ(target->acquired, c.icons);
        // One start per run, even when ten icons land.
        EXPECT_EQ(target->counterStarts, 1);
        // The pointer difference is the index of the case. Sounds add up over the cases at one per
        // run, so the third case expects 2 + 1 = 3.
        EXPECT_EQ(target->CollectSoundsPlayed(), &c - cases + 1);
        // Back at rest.
        EXPECT_EQ(ActiveIcons(), 0);
        EXPECT_FLOAT_EQ(animator->CounterText->Alpha(), 0);
    }
}

TEST_F(RewardsCollectionAnimatorTest, TheAmountAndTheIconFadeInAtAnEvenPace) {
    for (const bool withTarget : {true, false}) {
        SCOPED_TRACE(withTarget ? "with a target" : "without a target");
        // Pickaxes have no target on the meta screen.
        auto task = withTarget ? animator->RunCollectionAnimation(Coins(5), {}, target)
                               : animator->RunCollectionAnimation(Info("", RewardItemType::ArcheologyPickaxe, 4), {});
        // Half of the 0.2 s fade-ins: an even fade is half-way, an eased-out one far past it.
        Seconds(0.1f);
        // One frame moves a 0.2 s fade by about 0.08, so the tolerance allows for a frame either
        // way. A quadratic ease-out would already stand at 0.75.
        EXPECT_NEAR(animator->CounterText->Alpha(), 0.5f, 0.1f);
        EXPECT_NEAR(animator->Views.front()->RewardImage->GetColor().a, 0.5f, 0.1f);
        // Played to the end so that the second pass starts with the icons at rest.
        ASSERT_TRUE(Run(task));
    }
}

TEST_F(RewardsCollectionAnimatorTest, AnIconSpeedsUpIntoItsTargetCoveringLittleOfTheWayByHalfItsFlight) {
    // A single coin gives a single icon, so the front view is the one in flight.
    auto task = animator->RunCollectionAnimation(Coins(1), {}, target);
    auto& icon = *animator->Views.front()->Object();
    // The start is measured when the wait is over, just as the flight begins.
    Seconds(animator->AnimationStartDuration);
    const engine::Vector3 start = icon.GetTransform().Position();
    const engine::Vector3 landing = target->RewardTargetPosition();
    const auto distance = [](engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    // The ratio below means little over a short way, so the distance is checked first.
    ASSERT_GT(distance(start, landing), 100);
    Seconds(animator->FirstRewardFlightAnimation / 2);
    // A strongly eased start (a fifth power: 1/32 of the way at half time), not a gentler one.
    EXPECT_LT(distance(start, icon.GetTransform().Position()) / distance(start, landing), 0.075f);
    ASSERT_TRUE(Run(task));
    EXPECT_EQ(target->acquired, 1);
}

// With the built-in reward pictures: a drawn picture flies as it is drawn, untinted; the kind's colour
// is only the plate of a reward without a picture.
class RewardsCollectionAnimatorPicturesTest : public RewardsCollectionAnimatorTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which reads it to decide whether to install the
        // picture loaders.
        servesRewardPictures = true;
        RewardsCollectionAnimatorTest::SetUp();
        // The pictures arrive asynchronously. A failure here is fatal, and the framework then
        // skips the test body.
        ASSERT_TRUE(RewardPicturesLoaded());
    }
};

TEST_F(RewardsCollectionAnimatorPicturesTest, ADrawnPictureFliesUntinted) {
    for (const auto& info : {Info("", RewardItemType::ArcheologyPickaxe, 4), Info("AdditionalTime", RewardItemType::Booster, 1)}) {
        SCOPED_TRACE(static_cast<int>(info->Type));
        auto task = animator->RunCollectionAnimation(info, {});
        Step(2);
        ASSERT_GE(ActiveIcons(), 1);
        auto* image = animator->Views.front()->RewardImage.Get();
        ASSERT_TRUE(image && image->GetSprite());
        // White multiplies a picture by 1 and leaves it as drawn. Alpha is not checked, since the
        // icon is still fading in after two frames.
        const auto colour = image->GetColor();
        EXPECT_FLOAT_EQ(colour.r, 1);
        EXPECT_FLOAT_EQ(colour.g, 1);
        EXPECT_FLOAT_EQ(colour.b, 1);
        ASSERT_TRUE(Run(task));
    }
}

TEST_F(RewardsCollectionAnimatorTest, ARewardWithoutATargetRisesAndFadesWhereItAppeared) {
    // Nothing on the meta screen takes pickaxes (the dig's own scene counts them).
    auto task = animator->RunCollectionAnimation(Info("", RewardItemType::ArcheologyPickaxe, 4), {});
    Step(2);
    ASSERT_EQ(ActiveIcons(), 1);
    auto& icon = *animator->Views.front()->Object();
    // Taken in the first frames, before the rise, as the base for the comparison.
    const float startY = icon.GetTransform().LocalPosition().y;
    Seconds(0.75f);
    EXPECT_GT(icon.GetTransform().LocalPosition().y, startY + 100);
    EXPECT_EQ(animator->CounterText->GetText(), "4");
    ASSERT_TRUE(Run(task));
    EXPECT_EQ(ActiveIcons(), 0);
    // The target was not handed to this run, so a landing on it would mean the animator had picked
    // it by itself.
    EXPECT_EQ(target->acquired, 0);
}

TEST_F(RewardsCollectionAnimatorTest, NoAdsFliesWithoutItsAmountAndCascadeItemsWithoutTheirEventDoNothing) {
    // The value of 1440 is a duration in minutes, not a number of things, so just one icon flies.
    auto noAds = animator->RunCollectionAnimation(Info("", RewardItemType::NoAds, 1440, TimeDelta::FromMin(1440)), {}, target);
    Step(2);
    EXPECT_FALSE(animator->CounterText->Object()->ActiveSelf());
    ASSERT_TRUE(Run(noAds));
    EXPECT_EQ(target->acquired, 1);

    auto cascade = animator->RunCollectionAnimation(Info("", RewardItemType::CascadeEvent, 3), {}, target);
    // Finished without a frame being stepped: the run is refused at the start.
    EXPECT_TRUE(cascade.IsCompleted());
    EXPECT_EQ(ActiveIcons(), 0);
    // The animator asks this port whether the event runs. TearDown puts the port back to empty, so
    // the answer does not reach other tests.
    RewardsEventsPort::Current().isCascadeEventActive = [] { return true; };
    auto running = animator->RunCollectionAnimation(Info("", RewardItemType::CascadeEvent, 3), {}, target);
    EXPECT_FALSE(running.IsCompleted());
    ASSERT_TRUE(Run(running));
    // The tally was not reset: 1 landing from the no-ads run plus 3 from the cascade items.
    EXPECT_EQ(target->acquired, 4);
}

TEST_F(RewardsCollectionAnimatorTest, ACancelledAnimationStopsItsIconsAndEndsWithTheCancellation) {
    engine::CancellationTokenSource source;
    auto task = animator->RunCollectionAnimation(Coins(50), source.Token(), target);
    // Well before the first landing at about 0.8 s, so the cancellation finds the icons on their
    // way or still waiting.
    Seconds(0.5f);
    source.Cancel();
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 10));
    EXPECT_EQ(task.Status(), engine::TaskStatus::Canceled);
    // Longer than the 1.7 s a full set of ten icons needs, so an icon left running would have
    // landed by now.
    Seconds(2);
    EXPECT_EQ(target->acquired, 0);
    // The next animation starts from rest.
    auto next = animator->RunCollectionAnimation(Coins(2), {}, target);
    ASSERT_TRUE(Run(next));
    // Exactly the two new coins; icons left over from the cancelled run would raise the number.
    EXPECT_EQ(target->acquired, 2);
}

}  // namespace
