/*
 * Drives a visitor's order bubble frame by frame and checks its hearts, dishes, coin flights and
 * hiding. The tests fill the bubble with Setup and InitHearts, act on it through SliderProgress,
 * CompleteItem or FinishOrder, then advance time with Step or RunUntil and read the scene objects.
 * One fixture also records the events sent through EventManager; the other adds food pools, so
 * that foods can be followed into a slot and back. FinishOrder does part of its work within the
 * call, such as failing the open dishes, while the closing itself stays pending until enough
 * frames have run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "kitchen/play/KitchenEvents.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/food/FoodsItem.h"
#include "tests/kitchen/play/VisitorsFixture.h"

namespace visitortest {
namespace {

using QF::Events::EventManager;
namespace Ev = Dozered::Events;

// Records what the bubble announces globally, so a test can compare both the number and the order
// of events. The records add up over a whole test; one that checks a single action has to clear
// heartCounts first.
class OrderBubbleTest : public VisitorsFixture {
protected:
    void SetUp() override {
        VisitorsFixture::SetUp();
        // The subscriptions come before MakeSeat, so an event fired while the seat is being built
        // would be recorded too.
        EventManager::Subscribe<Ev::OrderHeartCountChanged>(this, _onHearts);
        EventManager::Subscribe<Ev::OrderCompleteOrderItem>(this, _onServed);
        EventManager::Subscribe<Ev::OrderFailedOrderItem>(this, _onFailed);
        EventManager::Subscribe<Ev::KitchenStartCompleteOrderItem>(this, _onStart);
        EventManager::Subscribe<Ev::CoinsDeliveryFinished>(this, _onCoins);
        seat = MakeSeat(-150, true);
        slider = seat.bubble->Slider.Get();
    }
    void TearDown() override {
        // The actions capture this fixture, so they are taken off the global manager before it
        // goes away; otherwise a later event would call into a dead object. The base teardown runs
        // last, mirroring SetUp.
        EventManager::Unsubscribe<Ev::OrderHeartCountChanged>(_onHearts);
        EventManager::Unsubscribe<Ev::OrderCompleteOrderItem>(_onServed);
        EventManager::Unsubscribe<Ev::OrderFailedOrderItem>(_onFailed);
        EventManager::Unsubscribe<Ev::KitchenStartCompleteOrderItem>(_onStart);
        EventManager::Unsubscribe<Ev::CoinsDeliveryFinished>(_onCoins);
        VisitorsFixture::TearDown();
    }
    // Stands in for the kitchen's side of serving: it keeps the transform it is handed, which lets
    // a test check where the food is sent.
    struct Completer : Dozered::Kitchen::Place::IOrderItemCompleter {
        engine::Transform* to = nullptr;
        void OnOrderComplete(engine::Transform* orderTransform) override { to = orderTransform; }
    };

    Seat seat;
    // Borrowed from the seat's bubble, so it is valid only as long as the seat is.
    O::OrderSlider* slider = nullptr;
    std::vector<int> heartCounts;
    // One entry for each served dish, holding the number of its foods; an event without a food
    // list is recorded as 0.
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

// The bar runs from 0 to 1 and n hearts split it into n equal parts, with heart 0 at the top. For
// three hearts, heart 0 covers 2/3 to 1 and heart 2 covers 0 to 1/3.
TEST_F(OrderBubbleTest, HeartsCoverEqualRangesOfTheBarTopFirst) {
    struct Case {
        int count;
        std::vector<std::pair<float, float>> ranges;
    };
    const float third = 1.0f / 3;
    for (const Case& c : {Case{3, {{2 * third, 1}, {third, 2 * third}, {0, third}}},
                          Case{1, {{0, 1}}},
                          Case{5, {{0.8f, 1}, {0.6f, 0.8f}, {0.4f, 0.6f}, {0.2f, 0.4f}, {0, 0.2f}}}}) {
        // InitHearts announces the new count itself, so the record is emptied to see exactly one
        // event per case.
        heartCounts.clear();
        seat.bubble->InitHearts(c.count);
        ASSERT_EQ(slider->ActiveHearts().size(), c.ranges.size());
        for (size_t i = 0; i < c.ranges.size(); ++i) {
            EXPECT_NEAR(slider->ActiveHearts()[i]->MinValue(), c.ranges[i].first, 1e-5) << c.count << " " << i;
            EXPECT_NEAR(slider->ActiveHearts()[i]->MaxValue(), c.ranges[i].second, 1e-5) << c.count << " " << i;
        }
        // Hearts holds the whole set of heart objects, which InitHearts reuses: going from 3 to 1
        // must switch two off, and going on to 5 must switch four on.
        for (size_t i = 0; i < slider->Hearts.size(); ++i)
            EXPECT_EQ(slider->Hearts[i]->Object()->ActiveSelf(), static_cast<int>(i) < c.count);
        EXPECT_EQ(heartCounts, std::vector<int>{c.count});
    }
}

// The cases run in order on one bar, each starting from the hearts the last one left. At 0.9 the
// top heart is (0.9 - 2/3) / (1/3) = 0.7 full. Dropping to 0.3 passes 2/3 and 1/3 in one call,
// which must announce 2 and then 1, not just the final count.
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
        // Lost hearts leave the front of ActiveHearts, so front() is the heart now draining: at
        // 0.3 it is the lowest one, 0.3 / (1/3) = 0.9 full. With no hearts left the list has no
        // front to read.
        if (c.left > 0) {
            EXPECT_NEAR(slider->ActiveHearts().front()->Fill(), c.topFill, 1e-4) << c.value;
        }
    }
    // Hearts do not come back by themselves.
    seat.bubble->SliderProgress(1);
    EXPECT_EQ(slider->LeftHeartsCount(), 0);
    // A new InitHearts is what resets the count after a bar has run out, even though the slider
    // already stands at 1.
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
    // An effect that is on and runs its animation, not just switched on.
    const auto playing = [](auto* effect) {
        // A missing effect, a switched-off object or an empty track gives false. A track time
        // above 0 proves that the animation has really advanced rather than just been set.
        const auto* state = effect && effect->Object()->ActiveSelf() ? effect->AnimationState() : nullptr;
        const auto* entry = state ? state->GetCurrent(0) : nullptr;
        return entry && !entry->Loop() && effect->TimeScale() > 0 && entry->TrackTime() > 0;
    };
    seat.bubble->Setup(Order({{"Bun"}}));
    // The total time grows with the number of hearts: 1.2 s for three and 2.1 s for five. The
    // second round reuses the same objects, so it also needs the first to have left them at rest.
    for (const auto& [hearts, seconds] : {std::pair{3, 1.2f}, {5, 2.1f}}) {
        seat.bubble->InitHearts(hearts);
        seat.bubble->SliderProgress(0);
        EXPECT_EQ(slider->LeftHeartsCount(), 0);
        seat.bubble->PlayStartPositiveEffect();
        Step(2);
        EXPECT_TRUE(playing(slider->TastyTimeBarAnimation.Get())) << "the bar's effect plays at once";
        // The first heart's effect waits its stagger, (n - 0) × 0.1 s.
        auto* first = slider->Hearts[0]->TastyTimeAnimation.Get();
        EXPECT_FALSE(first->Object()->ActiveSelf());
        // For three hearts the stagger is 0.3 s. The two frames already stepped carry the time
        // just past it, so the effect has begun.
        Step(static_cast<int>(0.1f * static_cast<float>(hearts) / FrameTime));
        EXPECT_TRUE(playing(first)) << hearts;
        // Takes away the frames already stepped, which leaves the clock about 0.05 s short of the
        // full time. The next step of 0.1 s crosses it, so the hearts must return inside that
        // narrow window and not merely at some point before it.
        Step(static_cast<int>((seconds - 0.05f) / FrameTime) - 2 - static_cast<int>(0.1f * static_cast<float>(hearts) / FrameTime));
        EXPECT_EQ(slider->LeftHeartsCount(), 0) << hearts;
        Step(static_cast<int>(0.1f / FrameTime) + 1);
        EXPECT_EQ(slider->LeftHeartsCount(), hearts) << hearts;
        EXPECT_FALSE(first->Object()->ActiveSelf()) << "a restored heart is at rest again";
        EXPECT_EQ(slider->TastyTimeBarAnimation->Object()->GetTransform().LocalScale().x, 0) << "the bar's effect has shrunk away";
    }
}

// Follows one dish from serving to the end of its check mark. The slot frees at once, yet
// CurrentlyCompletingOrderItem stays pending while the animation runs, so the two states must not
// be taken for one another.
TEST_F(OrderBubbleTest, AServedDishChecksOffItsSlotAndPaysItsCoins) {
    auto slots = seat.bubble->Setup(Order({{"Bun", "BurgerCutletsReady"}, {"Cola"}}));
    ASSERT_EQ(slots.size(), 2u);
    seat.bubble->InitHearts(3);
    EXPECT_TRUE(seat.bubble->Items()[1]->Object()->ActiveSelf());
    EXPECT_FALSE(seat.bubble->Items()[2]->Object()->ActiveSelf()) << "the third slot is not needed";
    EXPECT_FALSE(seat.bubble->IsFree());

    Dozered::Kitchen::Place::FoodsItem nothing;
    // A slot matches neither an empty item nor a null one, so an empty tray cannot be served as a
    // dish.
    EXPECT_FALSE(slots[1]->Equals(&nothing));
    EXPECT_FALSE(slots[1]->Equals(nullptr));

    Completer completer;
    EXPECT_TRUE(seat.bubble->CompleteItem(slots[0], &completer));
    EXPECT_EQ(completer.to, &slots[0]->GetTransform()) << "the served food flies to the slot";
    EXPECT_EQ(served, std::vector<size_t>{2});
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(slots[0]->IsFree()) << "free at once while its animation runs";
    // Already true with the Cola still open, so it does not mean that every dish has been served.
    EXPECT_TRUE(seat.bubble->OrderAboutToBeCompleted());
    // The refused second call must also leave the running animation alone, which the pending check
    // after it confirms.
    EXPECT_FALSE(seat.bubble->CompleteItem(slots[0], nullptr)) << "a free slot takes nothing";
    EXPECT_TRUE(slots[0]->CurrentlyCompletingOrderItem.IsPending());
    // The check mark plays its animation once, at its own speed.
    auto* check = slots[0]->View()->CheckmarkAnimation.Get();
    // The lines below read through this pointer, so a missing check mark ends the test here
    // instead of crashing it.
    ASSERT_NE(check, nullptr);
    Step(6);
    ASSERT_TRUE(check->Object()->ActiveSelf());
    const auto* entry = check->AnimationState()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetAnimation().name, slots[0]->View()->AnimationName);
    EXPECT_FALSE(entry->Loop());
    EXPECT_FLOAT_EQ(check->TimeScale(), O::OrderItemView::CheckmarkTimeScale);
    // Started in the first frame, after the animations had their time: five frames of 1.8 each.
    EXPECT_NEAR(entry->TrackTime(), 5 * FrameTime * O::OrderItemView::CheckmarkTimeScale, 1e-3);
    // Sprung up to its size by then (two fifths of its 0.6 s at 1.8 times).
    Step(6);
    EXPECT_NEAR(check->GetTransform().LocalScale().x, 1.0f, 1e-4);
    ASSERT_TRUE(RunUntil([&] { return !slots[0]->CurrentlyCompletingOrderItem.IsPending(); }, 200));
    EXPECT_FALSE(slots[0]->Object()->ActiveSelf());
    EXPECT_FALSE(check->Object()->ActiveSelf()) << "the check mark is off again";
    EXPECT_EQ(deliveries, 1) << "a dish of no price still ends its coin flight";
}

// Without a single dish served, the hearts and their pictures must keep full scale and no coin
// flight may end.
TEST_F(OrderBubbleTest, AnUnservedVisitorFailsItsDishesKeepsItsHeartsAndTipsNothing) {
    auto slots = seat.bubble->Setup(Order({{"Bun"}, {"Cola"}}));
    seat.bubble->InitHearts(3);
    // Lets the bubble finish popping up, so that the scales read later come from the closing and
    // not from the opening.
    Step(60);
    auto closed = seat.order->FinishOrder();
    // Both dishes fail inside FinishOrder itself; no frame has been stepped since the call.
    EXPECT_EQ(failed, 2);
    ASSERT_TRUE(RunUntil([&] { return !closed.IsPending(); }, 60));
    // Two more seconds' worth of waiting would be pointless for the closing, which is done; the
    // extra frames give a late coin flight the chance to show up.
    Step(120);
    EXPECT_EQ(deliveries, 0) << "no tips";
    for (auto& heart : slider->Hearts) {
        EXPECT_NEAR(heart->Object()->GetTransform().LocalScale().x, 1.0f, 1e-4);
        ASSERT_TRUE(heart->HeartAnimation);
        EXPECT_NEAR(heart->HeartAnimation->GetTransform().LocalScale().x, 1.0f, 1e-4);
    }
}

// A bubble placed at half size: hiding grows it to the disappear scale itself,
// not to a multiple of its own, and gives it its own scale back.
TEST_F(OrderBubbleTest, HidingGrowsTheBubbleToItsDisappearScaleAndGivesItsScaleBack) {
    engine::Transform& transform = seat.bubble->GetTransform();
    transform.SetLocalScale({0.5f, 0.5f, 0.5f});
    seat.bubble->Setup(Order({{"Cola"}}));
    seat.bubble->InitHearts(3);
    Step(60);
    ASSERT_NEAR(transform.LocalScale().x, 0.5f, 1e-4) << "the bubble pops up to its own scale";
    auto closed = seat.order->FinishOrder();
    float largest = 0;
    // Samples the scale before each step to catch the peak. The frame limit ends the loop if the
    // closing never completes, and the assertion after it then reports that.
    for (int frame = 0; frame < 120 && closed.IsPending(); ++frame) {
        largest = std::max(largest, transform.LocalScale().x);
        Step(1);
    }
    ASSERT_FALSE(closed.IsPending());
    // The tolerance is wide because the scale is read once per frame and the true peak can fall
    // between two frames.
    EXPECT_NEAR(largest, seat.bubble->DisappearScale, 0.05f);
    EXPECT_NEAR(transform.LocalScale().x, 0.5f, 1e-4);
    EXPECT_NEAR(seat.bubble->RootCanvasGroup->Alpha(), 1.0f, 1e-4);
}

// The counterpart of the unserved visitor: the closing has to wait for a check mark still running,
// and here the heart pictures do go away. The scale of the picture and that of its heart are
// separate, and just the picture shrinks to 0.
TEST_F(OrderBubbleTest, AFullyServedVisitorWaitsForTheLastCheckMarkAndHidesItsHearts) {
    auto slots = seat.bubble->Setup(Order({{"Cola"}}));
    seat.bubble->InitHearts(3);
    Step(60);
    // Finishing right after this call is the edge case: the slot is already free, so it is not
    // failed, but its animation still holds the closing back.
    seat.bubble->CompleteItem(slots[0], nullptr);
    auto closed = seat.order->FinishOrder();
    EXPECT_EQ(failed, 0) << "the dish being served is not failed";
    Step(30);
    EXPECT_TRUE(closed.IsPending()) << "waits for the running check mark";
    ASSERT_TRUE(RunUntil([&] { return !closed.IsPending(); }, 200));
    // Tips of no coins (no balance here): the flight still ends.
    ASSERT_TRUE(RunUntil([&] { return deliveries == 2; }, 120));
    // The hearts' pictures shrink away; the hearts themselves stay in place.
    for (int i = 0; i < 3; ++i) {
        O::OrderHeart& heart = *slider->Hearts[static_cast<size_t>(i)];
        ASSERT_TRUE(heart.HeartAnimation);
        EXPECT_NEAR(heart.HeartAnimation->GetTransform().LocalScale().x, 0.0f, 1e-4) << i;
        EXPECT_NEAR(heart.Object()->GetTransform().LocalScale().x, 1.0f, 1e-4) << i;
    }
    seat.bubble->HideContainer();
    EXPECT_FALSE(seat.bubble->RootCanvasGroup->Object()->ActiveSelf());
    // The next visitor's hearts are back at rest.
    seat.bubble->InitHearts(3);
    for (int i = 0; i < 3; ++i) {
        auto& sprite = *slider->Hearts[static_cast<size_t>(i)]->HeartAnimation;
        EXPECT_TRUE(sprite.Object()->ActiveSelf()) << i;
        EXPECT_NEAR(sprite.GetTransform().LocalScale().x, 1.0f, 1e-4) << i;
    }
}

// The picture swells to about 1.04, dips to about 0.98 and settles at exactly 1, so repeated
// bounces do not let its size drift.
TEST_F(OrderBubbleTest, AHeartsPictureBouncesFrameByFrameAndComesBackToRest) {
    auto slots = seat.bubble->Setup(Order({{"Cola"}}));  // the bubble shows
    seat.bubble->InitHearts(3);
    Step(30);
    auto& sprite = *slider->Hearts[0]->HeartAnimation;
    sprite.StartBounce();
    // Starting values outside the expected range, so the first sample replaces both.
    float largest = 0, smallest = 10;
    ASSERT_TRUE(RunUntil([&] {
        const float x = sprite.GetTransform().LocalScale().x;
        largest = std::max(largest, x);
        smallest = std::min(smallest, x);
        return sprite.AnimationEnded;
    }, 60));
    EXPECT_NEAR(largest, 1.04f, 0.01f);
    EXPECT_NEAR(smallest, 0.98f, 0.01f);
    EXPECT_NEAR(sprite.GetTransform().LocalScale().x, 1.0f, 1e-4);
}

// Uses the bubble's own events instead of the global ones, which is how a seat hears from its
// bubble alone.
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
    // 3 comes from InitHearts. At 0.5 the bar lies below the top heart's 2/3 but above 1/3, so one
    // heart is lost and 2 follows.
    EXPECT_EQ(counts, (std::vector<int>{3, 2}));
    Dozered::Kitchen::Place::FoodsItem nothing;
    EXPECT_FALSE(slots[0]->Equals(&nothing));
    EXPECT_TRUE(bubble.CompleteItem(slots[0], nullptr));
    EXPECT_FALSE(bubble.CompleteItem(nullptr, nullptr));
    EXPECT_TRUE(slots[0]->IsFree());
    EXPECT_FALSE(slots[1]->IsFree());
    auto closed = bubble.FinishOrder();
    // The first slot was freed by CompleteItem, so the Cola's slot is the one left to fail.
    EXPECT_EQ(failures, std::vector<O::OrderItemController*>{slots[1]});
    EXPECT_TRUE(RunUntil([&] { return !closed.IsPending(); }, 200));
    // The actions write to vectors local to this test, while the seat belongs to the fixture and
    // lives on after the body ends.
    bubble.OnHeartCountChanged.Unsubscribe(onCount);
    bubble.OnItemFailed.Unsubscribe(onFailed);
}

}  // namespace
}  // namespace visitortest

namespace visitortest {
namespace {

// A bubble over the kitchen's food pool: its slots show pooled food objects.
class OrderBubbleFoodsTest : public VisitorsFixture {
protected:
    // Bun and cutlet carry a layer number, 0 and 1, and so stack into a dish; Cola has none and is
    // shown as a food by itself.
    void SetUp() override {
        VisitorsFixture::SetUp();
        MakeFoodPool({{"Bun", {0.9f, 0.6f, 0.3f, 1}, 80, 50, 0},
                      {"BurgerCutletsReady", {0.5f, 0.3f, 0.2f, 1}, 76, 32, 1},
                      {"Cola", {0.5f, 0.2f, 0.1f, 1}, 44, 66, {}}},
                     2);
        seat = MakeSeat(-150, true);
    }
    // Expects a food listed in SetUp, because the pool it looks up is used straight away.
    int FreeOf(const std::string& food) const {
        auto* pools = starter.PoolsHolder()->FoodPoolsHolder();
        return pools->PoolOf(food)->FreeCount();
    }
    // The view's child that draws it, when it is shown.
    static bool Shows(const Dozered::Kitchen::Food::FoodController& food, const std::string& view) {
        // A child that does not exist counts as not shown.
        const engine::GameObject* child = food.Object()->FindChild(view);
        return child && child->ActiveSelf();
    }

    Seat seat;
};

// Tracks pooled foods by comparing free counts before, during and after the order. A slot holds
// its foods until it is served or failed, and both ways must return them, or the pool would slowly
// run dry.
TEST_F(OrderBubbleFoodsTest, ASlotShowsItsDishWithPooledFoodsAndGivesThemBack) {
    const int buns = FreeOf("Bun"), colas = FreeOf("Cola");
    auto slots = seat.bubble->Setup(Order({{"Bun", "BurgerCutletsReady"}, {"Cola"}}));
    ASSERT_EQ(slots.size(), 2u);
    const auto& burger = slots[0]->FoodsItem().Foods;
    ASSERT_EQ(burger.size(), 2u);
    EXPECT_EQ(FreeOf("Bun"), buns - 1) << "the bun came from its pool";
    engine::GameObject* root = slots[0]->View()->Foods();
    // Pooled objects are moved under the slot's own root, so they follow its position and scale.
    // Of their several looks, the order look is on and the dish look off.
    for (auto* food : burger) {
        EXPECT_EQ(food->Object()->Parent(), root) << food->Food.ToString();
        EXPECT_TRUE(Shows(*food, "SpriteOrderView")) << "a dish layer shows its order look";
        EXPECT_FALSE(Shows(*food, "SpriteDishView"));
    }
    // One scale for the dish's layers, the cutlet a layer step (scaled) above the bun.
    const auto* cutletView = burger[1]->Object()->FindChild("SpriteOrderView");
    EXPECT_NEAR(cutletView->GetTransform().LocalScale().x, 2, 1e-4);
    EXPECT_NEAR(cutletView->GetTransform().LocalPosition().y, Dozered::Kitchen::View::FoodLooks::LayerStep * 2, 1e-4);
    // The order's box spans the slot's FoodsWidth of the bubble's pixels.
    const float scale = slots[0]->View()->FoodsWidth * O::OrderItemView::PixelsPerUnit / Dozered::Kitchen::Food::FoodController::MaxWidthOrder;
    EXPECT_NEAR(root->GetTransform().LocalScale().x, scale, 1e-4);
    // A food of no dish fits the order's size limits, drawn above the seat's canvas.
    const auto& cola = slots[1]->FoodsItem().Foods;
    ASSERT_EQ(cola.size(), 1u);
    ASSERT_TRUE(Shows(*cola[0], "SpriteOrderView"));
    EXPECT_FALSE(Shows(*cola[0], "SpriteFoodView"));
    const auto* colaView = cola[0]->Object()->FindChild("SpriteOrderView");
    // Width allows 165 / 44 = 3.75 and height 140 / 66, about 2.12. The smaller factor wins, so
    // the tall Cola is limited by its height.
    EXPECT_NEAR(colaView->GetTransform().LocalScale().x, std::min(165.0f / 44, 140.0f / 66), 1e-4);
    EXPECT_EQ(colaView->GetComponent<engine::render::SpriteRenderer>()->SortingOrder(), O::OrderItemView::FoodsSortingOrder);

    // Served: the foods go back at once; failed at the finish: the rest go back too.
    EXPECT_TRUE(seat.bubble->CompleteItem(slots[0], nullptr));
    EXPECT_TRUE(slots[0]->FoodsItem().IsEmpty());
    EXPECT_EQ(FreeOf("Bun"), buns);
    auto closed = seat.order->FinishOrder();
    EXPECT_TRUE(slots[1]->FoodsItem().IsEmpty());
    EXPECT_EQ(FreeOf("Cola"), colas);
    ASSERT_TRUE(RunUntil([&] { return !closed.IsPending(); }, 200));
}

// Setup may be called on a slot that still holds foods. It has to return the Bun before taking the
// Cola, since nothing was served or failed in between.
TEST_F(OrderBubbleFoodsTest, ANewOrderReturnsTheSlotsFormerFoods) {
    const int buns = FreeOf("Bun");
    auto slots = seat.bubble->Setup(Order({{"Bun"}}));
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(FreeOf("Bun"), buns - 1);
    slots = seat.bubble->Setup(Order({{"Cola"}}));
    EXPECT_EQ(FreeOf("Bun"), buns) << "the slot set up again gave its bun back";
    ASSERT_EQ(slots[0]->FoodsItem().Foods.size(), 1u);
    EXPECT_EQ(slots[0]->FoodsItem().Foods[0]->Food.ToString(), "Cola");
    // Freeing a slot directly also empties its foods, without CompleteItem or FinishOrder.
    slots[0]->FreeOrderItem();
    EXPECT_TRUE(slots[0]->IsFree());
    EXPECT_TRUE(slots[0]->FoodsItem().IsEmpty());
}

TEST_F(OrderBubbleFoodsTest, TheCheckMarkTakesItsDefaultSkinOutsideKingsFeast) {
    auto* view = seat.bubble->Items()[0]->View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CheckmarkSkin(), view->DefaultSkin);
}

}  // namespace
}  // namespace visitortest
