/*
 * Walks visitor figures in and out of a seat frame by frame and checks where they stand, how they
 * sort, which clip plays and whether the spawn's promise is still pending. Each test builds its
 * seat with MakeSeat, spawns from the shared visitorPool and then moves time on with Step or
 * RunUntil. Frame counts come from Frames, with a few spare steps where a walk has to be over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/state/GameState.h"
#include "progress/controller/PauseController.h"
#include "tests/kitchen/play/VisitorsFixture.h"

namespace visitortest {
namespace {

class VisitorMovementTest : public VisitorsFixture {
protected:
    // Zero once the visitor is seated; a walk into the left seat at -150 starts at -1850.
    static float LocalX(V::BaseVisitorMover* mover) { return mover->GetTransform().LocalPosition().x; }
    static V::VisitorView* ViewOf(V::VisitorViewPoolItem* figure) { return figure ? figure->View() : nullptr; }
    // Reads track 0 and gives an empty string when nothing plays there. The figure must not be
    // null, since ViewOf would pass the null on to be dereferenced.
    static std::string Playing(V::VisitorViewPoolItem* figure) {
        auto* wrapper = ViewOf(figure)->AnimationWrapper();
        auto* entry = wrapper->AnimationState()->GetCurrent(0);
        return entry ? entry->GetAnimation().name : "";
    }
    static int Sorting(V::VisitorViewPoolItem* figure) { return ViewOf(figure)->Canvas()->SortingOrder(); }
    // Frames of a span of seconds.
    static int Frames(float seconds) { return static_cast<int>(std::lround(seconds / FrameTime)); }
};

TEST_F(VisitorMovementTest, AVisitorWalksInFromItsSideInTheWalkDurationAndIsThenSeated) {
    for (const bool left : {true, false}) {
        Seat seat = MakeSeat(left ? -150.0f : 150.0f, left);
        auto arrived = seat.visitor->SpawnVisitor(*visitorPool, false);
        V::VisitorViewPoolItem* figure = seat.visitor->CurrentVisitor();
        ASSERT_NE(figure, nullptr);
        auto* mover = seat.visitor->ComeInMover();
        EXPECT_FLOAT_EQ(LocalX(mover), (left ? -150.0f - 1700.0f : 150.0f + 1700.0f)) << left;
        EXPECT_FALSE(figure->Object()->ActiveSelf()) << "off until its walk starts";
        Step(2);
        EXPECT_TRUE(figure->Object()->ActiveSelf());
        EXPECT_EQ(Sorting(figure), -1) << "walking figures draw behind seated ones";
        EXPECT_EQ(ViewOf(figure)->AnimationWrapper()->GetTransform().LocalScale().x, left ? 1.0f : -1.0f);
        // The walk's length is bracketed: still pending after about 1.5 s, done after another 1.5
        // s and two spare frames.
        Step(Frames(1.5f));
        EXPECT_TRUE(arrived.IsPending());
        EXPECT_GT(std::abs(LocalX(mover)), 0.0f);
        Step(Frames(1.5f) + 2);
        EXPECT_FALSE(arrived.IsPending()) << left;
        EXPECT_FLOAT_EQ(LocalX(mover), 0.0f);
        EXPECT_EQ(Sorting(figure), 0);
        EXPECT_FLOAT_EQ(figure->GetTransform().LocalPosition().y, 0.0f) << "the bobs end on the ground";
        EXPECT_EQ(Playing(figure), "idle");
    }
}

TEST_F(VisitorMovementTest, AForcedSpawnPlacesTheFigureAtTheSeatAtOnce) {
    Seat seat = MakeSeat(-150, true);
    auto arrived = seat.visitor->SpawnVisitor(*visitorPool, true);
    Step(2);
    EXPECT_FALSE(arrived.IsPending());
    EXPECT_FLOAT_EQ(LocalX(seat.visitor->ComeInMover()), 0.0f);
}

TEST_F(VisitorMovementTest, ASeatWithoutFiguresGoesOnAsIfTheVisitorHadArrived) {
    Seat seat = MakeSeat(-150, true);
    // This pool was never initialised, so it has no figure to hand out, and the spawn settles at
    // once instead of leaving its caller waiting.
    auto& empty = GetWorld().CreateObject("NoFigures").AddComponent<V::PoolVisitorView>();
    auto arrived = seat.visitor->SpawnVisitor(empty, false);
    EXPECT_FALSE(arrived.IsPending());
    EXPECT_EQ(seat.visitor->CurrentVisitor(), nullptr);
    seat.visitor->ShowEmotion(V::VisitorEmotionType::angry);  // nothing to show it on
    seat.visitor->ReturnBack();
    EXPECT_EQ(seat.visitor->ComeOutMoverCount(), 0u);
    // A seat given no pool at all logs and goes on too.
    EXPECT_FALSE(seat.visitor->SpawnVisitor(false).IsPending());
}

TEST_F(VisitorMovementTest, TheStepCountGivesTheNumberOfBobs) {
    struct Case {
        int steps;
        float stepCount;
        int bobs;
    };
    // A part of a step makes a whole bob, so 2.5 gives three, while zero gives a walk without
    // bobs.
    for (const Case c : {Case{0, 0.0f, 0}, Case{2, 2.0f, 2}, Case{3, 2.5f, 3}}) {
        Seat seat = MakeSeat(-150, true);
        auto* mover = seat.visitor->ComeInMover();
        // Set before the spawn, because the spawn is what starts the walk.
        mover->StepCount = c.stepCount;
        seat.visitor->SpawnVisitor(*visitorPool, false);
        V::VisitorViewPoolItem* figure = seat.visitor->CurrentVisitor();
        int peaks = 0;
        float last = 0;
        bool rising = false;
        for (int f = 0; f < Frames(3.2f); ++f) {
            Step();
            const float y = figure->GetTransform().LocalPosition().y;
            // A peak counts on the first falling frame after a rise: heights 0, 4, 7, 5, 3 add one
            // at 5, and none at 3 because rising is already false.
            if (y < last && rising) ++peaks;
            rising = y > last;
            last = y;
        }
        EXPECT_EQ(peaks, c.bobs) << c.stepCount;
        seat.visitor->ResetCurrentVisitor();
    }
}

TEST_F(VisitorMovementTest, LeavingVisitorsWalkOnAndTakeSuccessiveBackLayers) {
    Seat seat = MakeSeat(-150, true);
    seat.visitor->SpawnVisitor(*visitorPool, true);
    Step(2);
    // Kept here because CurrentVisitor is null as soon as ReturnBack has run.
    V::VisitorViewPoolItem* first = seat.visitor->CurrentVisitor();
    seat.visitor->ReturnBack();
    EXPECT_EQ(seat.visitor->CurrentVisitor(), nullptr) << "the seat is free at once";
    seat.visitor->SpawnVisitor(*visitorPool, true);
    Step(2);
    V::VisitorViewPoolItem* second = seat.visitor->CurrentVisitor();
    ASSERT_NE(first, second);
    // The first figure is still walking out, so the second needs a mover of its own.
    seat.visitor->ReturnBack();
    EXPECT_EQ(seat.visitor->ComeOutMoverCount(), 2u) << "two walking out at once";
    Step(Frames(1.5f) + 2);
    // Later leavers draw in front of earlier ones, and both stay behind figures walking in, which
    // sort at -1.
    EXPECT_EQ(Sorting(first), -100);
    EXPECT_EQ(Sorting(second), -99);
    // A left-seat figure leaves to the right.
    Step(Frames(1.5f));
    EXPECT_GT(first->GetTransform().Position().x, seat.visitor->GetTransform().Position().x + 500);
    Step(Frames(1.5f) + 2);
    EXPECT_TRUE(first->IsInPool());
    EXPECT_TRUE(second->IsInPool());
    // An idle come-out mover is reused.
    seat.visitor->SpawnVisitor(*visitorPool, true);
    Step(2);
    seat.visitor->ReturnBack();
    EXPECT_EQ(seat.visitor->ComeOutMoverCount(), 2u);
}

TEST_F(VisitorMovementTest, AMoodPlaysOnceEvenWhenSetEveryTick) {
    Seat seat = MakeSeat(-150, true);
    seat.visitor->SpawnVisitor(*visitorPool, true);
    Step(2);
    V::VisitorViewPoolItem* figure = seat.visitor->CurrentVisitor();
    seat.visitor->ShowEmotion(V::VisitorEmotionType::angry);
    EXPECT_EQ(Playing(figure), "angry");
    Step(Frames(0.6f));
    EXPECT_EQ(Playing(figure), "idle") << "idle follows the mood";
    // The mood is compared with the last one asked for, not with the clip now playing: idle is on
    // screen, yet a second angry is ignored.
    seat.visitor->ShowEmotion(V::VisitorEmotionType::angry);
    EXPECT_EQ(Playing(figure), "idle") << "the same mood again does not replay";
    seat.visitor->ShowEmotion(V::VisitorEmotionType::happy);
    EXPECT_EQ(Playing(figure), "happy");
}

TEST_F(VisitorMovementTest, PausedWalksStandStill) {
    Seat seat = MakeSeat(-150, true);
    auto arrived = seat.visitor->SpawnVisitor(*visitorPool, false);
    Step(Frames(1.0f));
    const float at = LocalX(seat.visitor->ComeInMover());
    seat.visitor->PauseWalkAnimation();
    // Five seconds is longer than the whole walk, so a walk that went on in any way would show.
    Step(Frames(5.0f));
    EXPECT_FLOAT_EQ(LocalX(seat.visitor->ComeInMover()), at);
    seat.visitor->ResumeWalkAnimation();
    // One second was walked before the pause, so about two remain; the 2.2 s limit would fail a
    // walk that began again from the start.
    EXPECT_TRUE(RunUntil([&] { return !arrived.IsPending(); }, Frames(2.2f)));
}

TEST_F(VisitorMovementTest, TheGamePauseHoldsWalksAndFigures) {
    using Dozered::Core::State::GameState;
    // The game state is one shared instance, so it is made afresh here and destroyed at the end to
    // keep a pause out of other tests.
    GameState::DestroyInstanceForTests();
    GameState::TryCreate();
    auto& pause = GameState::Instance()->Require<::Dozered::Core::Controller::PauseController>();
    Seat seat = MakeSeat(-150, true);
    auto arrived = seat.visitor->SpawnVisitor(*visitorPool, false);
    Step(Frames(1.0f));
    pause.PauseBy(this);
    // The position is sampled a step after the pause, so a last move in that frame does not count.
    Step();
    const float at = LocalX(seat.visitor->ComeInMover());
    Step(Frames(4.0f));
    EXPECT_FLOAT_EQ(LocalX(seat.visitor->ComeInMover()), at);
    EXPECT_TRUE(arrived.IsPending());
    EXPECT_FLOAT_EQ(ViewOf(seat.visitor->CurrentVisitor())->AnimationWrapper()->TimeScale(), 0.0f);
    pause.UnpauseBy(this);
    // Animation speed is back as soon as the pause is lifted, without a frame in between.
    EXPECT_FLOAT_EQ(ViewOf(seat.visitor->CurrentVisitor())->AnimationWrapper()->TimeScale(), 1.0f);
    EXPECT_TRUE(RunUntil([&] { return !arrived.IsPending(); }, Frames(2.2f)));
    GameState::DestroyInstanceForTests();
}

}  // namespace
}  // namespace visitortest
