/*
 * Flies coins from a start point to a counter and checks how many leave, when they land and which
 * events they send. The fixture gives the manager twelve pooled coins and a target, and counts one
 * event per landed coin and one per finished flight. Tests start a flight, step frames until its
 * task is no longer pending, then compare the counts and the free coins. Later tests add reward
 * paths, amount texts and tip smiles, and call Init again where the manager must pick up a new
 * animator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kitchen/play/KitchenEvents.h"
#include "economy/ui/flying/FlyingRewardBehaviour.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/flying/FlyingItemsManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Kitchen::Visitor::Order::CoinsTextAnimator;
using Dozered::Kitchen::Visitor::Order::FlyingItemsManager;
using QF::Events::EventManager;
namespace Ev = Dozered::Events;

class FlyingItemsTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EventManager::Subscribe<Ev::CoinDeliveryFinished>(this, _onCoin);
        EventManager::Subscribe<Ev::CoinsDeliveryFinished>(this, _onFlight);
        auto& canvas = GetWorld().CreateObject("Hud");
        canvas.AddComponent<engine::ui::Canvas>();
        auto& target = Child(canvas, "CoinCounter");
        target.GetTransform().SetLocalPosition({200, 150, 0});
        auto& object = Child(canvas, "FlyingItems");
        manager = &object.AddComponent<FlyingItemsManager>();
        // Twelve coins are two more than one flight may send, so a second flight can still start
        // while the first is in the air. The list is filled before Init, which builds the pool
        // from it.
        for (int i = 0; i < 12; ++i) manager->OrderCoins.push_back(Child(object, "Coin").GetHandle());
        manager->Init();
        EventManager::Fire(Ev::CoinsTargetSet{&target.GetTransform()});
        counter = &target;
    }
    void TearDown() override {
        // Both actions capture the fixture, so they are taken off the shared event manager before
        // the fixture goes away.
        EventManager::Unsubscribe<Ev::CoinDeliveryFinished>(_onCoin);
        EventManager::Unsubscribe<Ev::CoinsDeliveryFinished>(_onFlight);
        EngineFixture::TearDown();
    }
    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        auto& object = GetWorld().CreateObject(name);
        object.SetParent(&parent);
        object.AddComponent<engine::RectTransform>().SetSizeDelta({20, 20});
        return object;
    }
    int Flying() const {
        int n = 0;
        // A coin's object is active just while it is in use, so adding the flags as 0 or 1 counts
        // the coins in flight.
        for (auto& coin : manager->OrderCoins) n += coin->ActiveSelf();
        return n;
    }

    FlyingItemsManager* manager = nullptr;
    engine::GameObject* counter = nullptr;
    int coins = 0;
    int flights = 0;

private:
    // The counters are plain members that the tests reset or read directly; each event adds one,
    // whatever its contents.
    QF::Events::Action<Ev::CoinDeliveryFinished> _onCoin{[this](const Ev::CoinDeliveryFinished&) { ++coins; }};
    QF::Events::Action<Ev::CoinsDeliveryFinished> _onFlight{[this](const Ev::CoinsDeliveryFinished&) { ++flights; }};
};

TEST_F(FlyingItemsTest, AFlightSendsAtMostTenCoinsAndAlwaysEndsWithOneDeliveryEvent) {
    struct Case {
        int amount;
        int coins;
    };
    // 25 is capped at ten coins, smaller amounts send one coin each, and zero or a negative amount
    // sends none. Even a flight without coins must report one finished delivery, and the pool must
    // be back at twelve before the next case.
    for (const Case c : {Case{25, 10}, Case{3, 3}, Case{1, 1}, Case{0, 0}, Case{-4, 0}}) {
        coins = flights = 0;
        auto done = manager->FlyMoney({0, 0, 0}, c.amount);
        EXPECT_EQ(Flying(), c.coins) << c.amount;
        ASSERT_TRUE(RunUntil([&] { return !done.IsPending(); }, 300)) << c.amount;
        EXPECT_EQ(coins, c.coins) << c.amount;
        EXPECT_EQ(flights, 1) << c.amount;
        EXPECT_EQ(Flying(), 0) << c.amount;
        EXPECT_EQ(manager->FreeCoins(), 12) << c.amount;
    }
}

TEST_F(FlyingItemsTest, CoinsLeaveOneAfterAnotherAndLandOnTheCounter) {
    auto done = manager->FlyMoney({-100, -50, 0}, 3);
    // Coin i leaves 0.43 s + 0.03 s x i after the pop-in; each flight takes 0.5 s.
    Step(static_cast<int>((0.43f + 0.5f) / FrameTime) + 1);
    // At about 0.93 s the first coin has landed. The second leaves 0.03 s later and lands at about
    // 0.96 s, so it is still in the air but already close to the counter.
    EXPECT_EQ(coins, 1);
    const auto landing = manager->OrderCoins[1]->GetTransform().Position();
    EXPECT_NEAR(landing.x, counter->GetTransform().Position().x, 40);
    ASSERT_TRUE(RunUntil([&] { return !done.IsPending(); }, 60));
    EXPECT_EQ(coins, 3);
}

TEST_F(FlyingItemsTest, ACoinWithARewardFlightTakesItsPathToTheCounter) {
    for (auto& coin : manager->OrderCoins) {
        auto& flight = coin->AddComponent<Dozered::Economy::UI::Flying::FlyingRewardBehaviour>();
        flight.RewardMoveDuration = 0.5f;
        // A path that rises first: halfway across the coin is already at the counter's height.
        flight.PathType = Dozered::Economy::UI::Flying::FlyingRewardBehaviour::PathKind::Linear;
        // The curve doubles the progress of the rise: a quarter of the way along gives half the
        // height, and from the middle on the coin stays level with the counter.
        flight.PathCurve = [](float t) { return t < 0.5f ? 2 * t : 1.0f; };
        flight.InitPath();
    }
    const engine::Vector3 start{-100, -50, 0};
    auto done = manager->FlyMoney(start, 1);
    // The pop-in and the first fly delay, then a quarter of the flight's half-second.
    Step(static_cast<int>((0.43f + 0.125f) / FrameTime) + 1);
    // The coin must still be flying, or the position read next would be that of a finished flight.
    ASSERT_EQ(coins, 0);
    const auto midway = manager->OrderCoins[0]->GetTransform().Position();
    const auto target = counter->GetTransform().Position();
    // Both distances are taken as fractions of the whole way, so they can be compared although the
    // counter is farther across than up. A quarter of the flight gives about 0.25 across and 0.5
    // up, and a straight line would make them equal.
    const float across = (midway.x - start.x) / (target.x - start.x);
    const float up = (midway.y - start.y) / (target.y - start.y);
    EXPECT_GT(up, across + 0.2f) << "the coin follows its curve, not a straight line";
    ASSERT_TRUE(RunUntil([&] { return !done.IsPending(); }, 60));
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(flights, 1);
    EXPECT_EQ(manager->FreeCoins(), 12);
    EXPECT_FALSE(manager->OrderCoins[0]->ActiveSelf());
}

TEST_F(FlyingItemsTest, WithEveryCoinInFlightANewFlightShowsItsTextButNoCoins) {
    auto& text = Child(*manager->Object(), "CoinsText");
    text.AddComponent<engine::ui::Text>();
    auto& animatorObject = Child(*manager->Object(), "OrderTexts");
    auto& animator = animatorObject.AddComponent<CoinsTextAnimator>();
    animator.CoinsAmountTemplate = text.GetHandle();
    // A pool of one forces the animator to create more texts when three flights overlap.
    animator.InitialPoolSize = 1;
    manager->OrderCoinsTextAnimator = animator.HandleAs<CoinsTextAnimator>();
    // The animator was attached after the fixture's Init, so Init runs again to fill its pool.
    manager->Init();
    EXPECT_EQ(animator.FreeCount(), 1);

    // The first flight takes ten of the twelve coins, the second gets the two left although it
    // asked for five, and the third gets none.
    auto first = manager->FlyMoney({0, 0, 0}, 10);
    auto second = manager->FlyMoney({0, 0, 0}, 5);  // two coins left
    auto third = manager->FlyMoney({0, 0, 0}, 5);   // none left
    EXPECT_EQ(Flying(), 12);
    // No frame has been stepped yet: a flight without coins finishes inside the call and sends its
    // delivery event there, while the other two are still pending.
    EXPECT_FALSE(third.IsPending());
    EXPECT_EQ(flights, 1);
    // Three texts on screen: the pool made two more.
    int texts = 0;
    for (auto& child : animatorObject.Children()) texts += child->ActiveSelf();
    EXPECT_EQ(texts, 3);
    ASSERT_TRUE(RunUntil([&] { return !first.IsPending() && !second.IsPending(); }, 300));
    // Twelve coins land for the twenty asked for, and all three flights report their end, the
    // empty one included.
    EXPECT_EQ(coins, 12);
    EXPECT_EQ(flights, 3);
}

TEST_F(FlyingItemsTest, TipsOfAnOrderCompletedByTheBoosterStartLater) {
    // The delay is set to a known length so that it can be measured in frames below.
    manager->TipsBlockAppearanceDelay = 0.2f;
    auto& smileObject = Child(*manager->Object(), "Smiles");
    auto& smiles = smileObject.AddComponent<Dozered::Kitchen::Visitor::Order::TipsSmileAnimator>();
    smiles.TipsSmileTemplate = Child(*manager->Object(), "Smile").GetHandle();
    manager->TipsSmile = smiles.HandleAs<Dozered::Kitchen::Visitor::Order::TipsSmileAnimator>();
    manager->Init();
    EXPECT_EQ(smiles.FreeCount(), 1);
    auto& bubble = Child(*manager->Object(), "Bubble");
    auto framesUntilCoins = [&](bool byBooster) {
        auto done = manager->FlyTips(&bubble.GetTransform(), 2, byBooster);
        int frames = 0;
        // Frames are counted until the first coin becomes active, which measures the wait before
        // the flight and not the flight itself. The limit of 200 ends the loop if no coin ever
        // leaves.
        while (Flying() == 0 && frames < 200) {
            Step();
            ++frames;
        }
        EXPECT_EQ(smiles.FreeCount(), 0) << "the smile pops up with the tips";
        // The flight is run to its end so that the next call starts with no coin in the air;
        // otherwise its count would stop at zero frames.
        RunUntil([&] { return !done.IsPending(); }, 300);
        return frames;
    };
    const int plain = framesUntilCoins(false);
    const int boosted = framesUntilCoins(true);
    EXPECT_NEAR(plain * FrameTime, 0.2f, 2 * FrameTime);
    // Subtracting the plain wait leaves the extra delay for the booster alone. Two frames of
    // tolerance cover the rounding of both measurements.
    EXPECT_NEAR((boosted - plain) * FrameTime, manager->CompleteByBoosterDelay, 2 * FrameTime);
    // Two flights of two coins each give four landings, so the later start loses none.
    EXPECT_EQ(coins, 4);
}

}  // namespace
