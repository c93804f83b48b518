#include <gtest/gtest.h>

#include <vector>

#include "kitchen/play/KitchenEvents.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/food/FoodsItem.h"
#include "tests/kitchen/play/VisitorsFixture.h"

namespace visitortest {
namespace {

using QF::Events::EventManager;
namespace Ev = Dozered::Events;

class OrderBubbleTest : public VisitorsFixture {
protected:
    void SetUp() override {
        VisitorsFixture::SetUp();
        EventManager::Subscribe<Ev::OrderHeartCountChanged>(this, _onHearts);
        EventManager::Subscribe<Ev::OrderCompleteOrderItem>(this, _onServed);
        EventManager::Subscribe<Ev::OrderFailedOrderItem>(this, _onFailed);
        EventManager::Subscribe<Ev::KitchenStartCompleteOrderItem>(this, _onStart);
        EventManager::Subscribe<Ev::CoinsDeliveryFinished>(this, _onCoins);
        seat = MakeSeat(-150, true);
        slider = seat.bubble->Slider.Get();
    }
    void TearDown() override {
        EventManager::Unsubscribe<Ev::OrderHeartCountChanged>(_onHearts);
        EventManager::Unsubscribe<Ev::OrderCompleteOrderItem>(_onServed);
        EventManager::Unsubscribe<Ev::OrderFailedOrderItem>(_onFailed);
        EventManager::Unsubscribe<Ev::KitchenStartCompleteOrderItem>(_onStart);
        EventManager::Unsubscribe<Ev::CoinsDeliveryFinished>(_onCoins);
        VisitorsFixture::TearDown();
    }
    struct Completer : Dozered::Kitchen::Place::IOrderItemCompleter {
        engine::Transform* to = nullptr;
        void OnOrderComplete(engine::Transform* orderTransform) override { to = orderTransform; }
    };

    Seat seat;
    O::OrderSlider* slider = nullptr;
    std::vector<int> heartCounts;
    std::vector<size_t> served;
    int failed = 0, started = 0, deliveries = 0;

private:
    QF::Events::Action<Ev::OrderHeartCountChanged> _onHearts{
        [this](const Ev::OrderHeartCountChanged& e) { heartCounts.push_back(e.ActiveHeartsCount); }};
    QF::Events::Action<Ev::OrderCompleteOrderItem> _onServed{
        [this](const Ev::OrderCompleteOrderItem& e) { served.push_back(e.Foods ? e.Foods->size() : 0); }};
    QF::Events::Action<Ev::OrderFailedOrderItem> _onFailed{[this](const Ev::OrderFailedOrderItem&) { ++failed; }};
    QF::Events::Action<Ev::KitchenStartCompleteOrderItem> _onStart{
        [this](const Ev::KitchenStartCompleteOrderItem&) { ++started; }};
    QF::Events::Action<Ev::CoinsDeliveryFinished> _onCoins{[this](const Ev::CoinsDeliveryFinished&) { ++deliveries; }};
};

TEST_F(OrderBubbleTest, HeartsCoverEqualRangesOfTheBarTopFirst) {
    struct Case {
        int count;
        std::vector<std::pair<float, float>> ranges;
    };
    const float third = 1.0f / 3;
    for (const Case& c : {Case{3, {{2 * third, 1}, {third, 2 * third}, {0, third}}},
                          Case{1, {{0, 1}}},
                          Case{5, {{0.8f, 1}, {0.6f, 0.8f}, {0.4f, 0.6f}, {0.2f, 0.4f}, {0, 0.2f}}}}) {
        heartCounts.clear();
        seat.bubble->InitHearts(c.count);
        ASSERT_EQ(slider->ActiveHearts().size(), c.ranges.size());
        for (size_t i = 0; i < c.ranges.size(); ++i) {
            EXPECT_NEAR(slider->ActiveHearts()[i]->MinValue(), c.ranges[i].first, 1e-5) << c.count << " " << i;
            EXPECT_NEAR(slider->ActiveHearts()[i]->MaxValue(), c.ranges[i].second, 1e-5) << c.count << " " << i;
        }
        for (size_t i = 0; i < slider->Hearts.size(); ++i)
            EXPECT_EQ(slider->Hearts[i]->Object()->ActiveSelf(), static_cast<int>(i) < c.count);
        EXPECT_EQ(heartCounts, std::vector<int>{c.count});
    }
}

TEST_F(OrderBubbleTest, TheBarEmptiesHeartsAndCrossingTwoThresholdsFiresTwice) {
    seat.bubble->InitHearts(3);
    heartCounts.clear();
    struct Case {
        float value;
        int left;
        std::vector<int> fired;
        float topFill;
    };
    for (const Case& c : {Case{0.9f, 3, {}, 0.7f}, Case{0.3f, 1, {2, 1}, 0.9f}, Case{0.0f, 0, {0}, 0}}) {
        heartCounts.clear();
        seat.bubble->SliderProgress(c.value);
        EXPECT_EQ(slider->LeftHeartsCount(), c.left) << c.value;
        EXPECT_EQ(heartCounts, c.fired) << c.value;
        if (c.left > 0) {
            EXPECT_NEAR(slider->ActiveHearts().front()->Fill(), c.topFill, 1e-4) << c.value;
        }
    }
    // Hearts do not come back by themselves.
    seat.bubble->SliderProgress(1);
    EXPECT_EQ(slider->LeftHeartsCount(), 0);
    seat.bubble->InitHearts(3);
    EXPECT_EQ(slider->LeftHeartsCount(), 3);
}

TEST_F(OrderBubbleTest, TheWarningFrameShowsBelowAQuarter) {
    seat.bubble->InitHearts(3);
    for (const auto& [value, shown] : {std::pair{0.26f, false}, {0.25f, false}, {0.2499f, true}, {0.1f, true}, {0.6f, false}}) {
        seat.bubble->SliderProgress(value);
        EXPECT_EQ(slider->FrameShown(), shown) << value;
    }
}

TEST_F(OrderBubbleTest, TheSweetDreamsRestoreBringsEveryHeartBackAfterItsStagger) {
    for (const auto& [hearts, seconds] : {std::pair{3, 1.2f}, {5, 2.1f}}) {
        seat.bubble->InitHearts(hearts);
        seat.bubble->SliderProgress(0);
        EXPECT_EQ(slider->LeftHeartsCount(), 0);
        seat.bubble->PlayStartPositiveEffect();
        Step(static_cast<int>((seconds - 0.05f) / FrameTime));
        EXPECT_EQ(slider->LeftHeartsCount(), 0) << hearts;
        Step(static_cast<int>(0.1f / FrameTime) + 1);
        EXPECT_EQ(slider->LeftHeartsCount(), hearts) << hearts;
    }
}

TEST_F(OrderBubbleTest, AServedDishChecksOffItsSlotAndPaysItsCoins) {
    auto slots = seat.bubble->Setup(Order({{"Bun", "BurgerCutletsReady"}, {"Cola"}}));
    ASSERT_EQ(slots.size(), 2u);
    seat.bubble->InitHearts(3);
    EXPECT_TRUE(seat.bubble->Items()[1]->Object()->ActiveSelf());
    EXPECT_FALSE(seat.bubble->Items()[2]->Object()->ActiveSelf()) << "the third slot is not needed";
    EXPECT_FALSE(seat.bubble->IsFree());

    Dozered::Kitchen::Place::FoodsItem nothing;
    EXPECT_FALSE(slots[1]->Equals(&nothing));
    EXPECT_FALSE(slots[1]->Equals(nullptr));

    Completer completer;
    EXPECT_TRUE(seat.bubble->CompleteItem(slots[0], &completer));
    EXPECT_EQ(completer.to, &slots[0]->GetTransform()) << "the served food flies to the slot";
    EXPECT_EQ(served, std::vector<size_t>{2});
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(slots[0]->IsFree()) << "free at once while its animation runs";
    EXPECT_TRUE(seat.bubble->OrderAboutToBeCompleted());
    EXPECT_FALSE(seat.bubble->CompleteItem(slots[0], nullptr)) << "a free slot takes nothing";
    EXPECT_TRUE(slots[0]->CurrentlyCompletingOrderItem.IsPending());
    ASSERT_TRUE(RunUntil([&] { return !slots[0]->CurrentlyCompletingOrderItem.IsPending(); }, 200));
    EXPECT_FALSE(slots[0]->Object()->ActiveSelf());
    EXPECT_EQ(deliveries, 1) << "a dish of no price still ends its coin flight";
}

TEST_F(OrderBubbleTest, AnUnservedVisitorFailsItsDishesKeepsItsHeartsAndTipsNothing) {
    auto slots = seat.bubble->Setup(Order({{"Bun"}, {"Cola"}}));
    seat.bubble->InitHearts(3);
    Step(60);
    auto closed = seat.order->FinishOrder();
    EXPECT_EQ(failed, 2);
    ASSERT_TRUE(RunUntil([&] { return !closed.IsPending(); }, 60));
    Step(120);
    EXPECT_EQ(deliveries, 0) << "no tips";
    for (auto& heart : slider->Hearts) EXPECT_NEAR(heart->Object()->GetTransform().LocalScale().x, 1.0f, 1e-4);
}

TEST_F(OrderBubbleTest, AFullyServedVisitorWaitsForTheLastCheckMarkAndHidesItsHearts) {
    auto slots = seat.bubble->Setup(Order({{"Cola"}}));
    seat.bubble->InitHearts(3);
    Step(60);
    seat.bubble->CompleteItem(slots[0], nullptr);
    auto closed = seat.order->FinishOrder();
    EXPECT_EQ(failed, 0) << "the dish being served is not failed";
    Step(30);
    EXPECT_TRUE(closed.IsPending()) << "waits for the running check mark";
    ASSERT_TRUE(RunUntil([&] { return !closed.IsPending(); }, 200));
    // Tips of no coins (no balance here): the flight still ends.
    ASSERT_TRUE(RunUntil([&] { return deliveries == 2; }, 120));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(slider->Hearts[static_cast<size_t>(i)]->Object()->GetTransform().LocalScale().x, 0.0f, 1e-4);
    seat.bubble->HideContainer();
    EXPECT_FALSE(seat.bubble->RootCanvasGroup->Object()->ActiveSelf());
}

TEST_F(OrderBubbleTest, TheBubbleTellsItsSeatOfHeartsAndFailedDishes) {
    O::OrderController& bubble = *seat.order;
    std::vector<int> counts;
    std::vector<O::OrderItemController*> failures;
    QF::Events::Action<int> onCount{[&](int n) { counts.push_back(n); }};
    QF::Events::Action<O::OrderItemController*> onFailed{[&](O::OrderItemController* s) { failures.push_back(s); }};
    bubble.OnHeartCountChanged.Subscribe(this, onCount);
    bubble.OnItemFailed.Subscribe(this, onFailed);
    auto slots = bubble.Setup(Order({{"Bun"}, {"Cola"}}));
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[1]->Model.Foods->front().Name, "Cola");
    bubble.InitHearts(3);
    bubble.SliderProgress(0.5f);
    EXPECT_EQ(counts, (std::vector<int>{3, 2}));
    Dozered::Kitchen::Place::FoodsItem nothing;
    EXPECT_FALSE(slots[0]->Equals(&nothing));
    EXPECT_TRUE(bubble.CompleteItem(slots[0], nullptr));
    EXPECT_FALSE(bubble.CompleteItem(nullptr, nullptr));
    EXPECT_TRUE(slots[0]->IsFree());
    EXPECT_FALSE(slots[1]->IsFree());
    auto closed = bubble.FinishOrder();
    EXPECT_EQ(failures, std::vector<O::OrderItemController*>{slots[1]});
    EXPECT_TRUE(RunUntil([&] { return !closed.IsPending(); }, 200));
    bubble.OnHeartCountChanged.Unsubscribe(onCount);
    bubble.OnItemFailed.Unsubscribe(onFailed);
}

}  // namespace
}  // namespace visitortest
