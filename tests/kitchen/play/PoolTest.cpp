/*
 * Exercises object pools at two levels: the generic pool through a minimal token item, and the
 * timer, food and flying-order pools that the built-in kitchen sets up. The generic tests build a
 * pool from a pattern object, take and return items, then compare free counts and object identity.
 * The kitchen tests read the pools found on the holder, and the timer and food tests also feed a
 * second holder duplicate or incomplete input. Rejected input is checked through a log recorder,
 * so those tests depend on message wording as well as on results.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "kitchen/play/place/FlyingToOrderPlace.h"
#include "kitchen/play/pool/FoodPools.h"
#include "tests/kitchen/play/KitchenFixture.h"
#include "tests/util/LogRecorder.h"
#include "util/pool/Pool.h"

namespace {

using Dozered::Kitchen::Food::FoodController;
using Dozered::Kitchen::Models::TimerType;
using Dozered::Kitchen::Pools::DozeredTimerView;
using Dozered::Kitchen::Pools::FlyingPlacePoolItem;

class Token : public Dozered::Utils::Pools::PoolItemBase<Token> {
public:
    int value = 0;
};
class TokenPool : public Dozered::Utils::Pools::Pool<Token> {
public:
    // Counts items created, not items taken: handing out an existing token leaves it unchanged.
    int made = 0;

protected:
    void InitPoolItem(Token&) override { ++made; }
};
// Runs during static initialisation, so Token is registered before any test body creates or copies
// one. The bool only gives the lambda a reason to run.
const bool g_token = [] {
    engine::ComponentRegistry::Instance().Register<Token>("PoolTestToken");
    return true;
}();

class PoolTest : public kitchentest::KitchenFixture {
protected:
    TokenPool& MakePool(int preheat) {
        // The pattern gets its value before Initialize, so preheated copies carry the 7 as well as
        // those made later.
        auto& pattern = GetWorld().CreateObject("Token").AddComponent<Token>();
        pattern.value = 7;
        auto& pool = GetWorld().CreateObject("Tokens").AddComponent<TokenPool>();
        pool.Initialize(&pattern, nullptr, "Tokens", preheat);
        return pool;
    }
};

TEST_F(PoolTest, PreheatedPoolGrowsByOneAndHandsOutTheLastReturnedFirst) {
    TokenPool& pool = MakePool(3);
    EXPECT_EQ(pool.FreeCount(), 3);
    EXPECT_EQ(pool.Object()->Children().size(), 3u);
    std::vector<Token*> taken;
    // Three takes drain the preheated tokens and the fourth forces one new copy, hence made is 4
    // and not 6 or more.
    for (int i = 0; i < 4; ++i) taken.push_back(pool.GetItem(false));
    EXPECT_EQ(pool.made, 4);
    EXPECT_EQ(pool.FreeCount(), 0);
    for (auto* token : taken) {
        ASSERT_NE(token, nullptr);
        EXPECT_EQ(token->value, 7);
        EXPECT_TRUE(token->Object()->ActiveSelf());
    }
    // Tokens go back in the order they were taken, so the fourth is returned last and must be the
    // next one out.
    for (auto* token : taken) token->ReturnToPool();
    EXPECT_EQ(pool.FreeCount(), 4);
    EXPECT_FALSE(taken[2]->Object()->ActiveSelf());
    EXPECT_EQ(pool.GetItem(false), taken.back());
    auto& parent = GetWorld().CreateObject("Parent");
    Token* placed = pool.GetItem(&parent, true);
    EXPECT_EQ(placed->Object()->Parent(), &parent);
    EXPECT_EQ(placed->GetTransform().LocalPosition().x, 0);
}

TEST_F(PoolTest, SecondReturnIsIgnoredAndLogged) {
    testkit::LogRecorder log;
    TokenPool& pool = MakePool(1);
    Token* token = pool.GetItem(false);
    token->ReturnToPool();
    token->ReturnToPool();
    // Had the second return been stored, the count would be 2 and the next two takes would both
    // yield the same token.
    EXPECT_EQ(pool.FreeCount(), 1);
    EXPECT_EQ(log.Count("is already in the pool; the second return is ignored"), 1);
    EXPECT_EQ(pool.GetItem(false), token);
    // The pool is empty by now, so this take has to create a different token.
    EXPECT_NE(pool.GetItem(false), token);
}

TEST_F(PoolTest, RandomTakeDrawsOnlyAmongTwoOrMore) {
    TokenPool& pool = MakePool(1);
    int draws = 0;
    // The comma expression counts the call and then picks index 0.
    pool.SetRandomRange([&](int, int) { return ++draws, 0; });
    pool.GetItem(true);
    // With a single free token there is nothing to choose, so the range function must not be
    // called.
    EXPECT_EQ(draws, 0);
    MakePool(0);
    TokenPool& three = MakePool(3);
    three.SetRandomRange([&](int min, int max) {
        EXPECT_EQ(min, 0);
        // The upper bound equals the free count, so with three tokens the valid picks are 0, 1 and
        // 2.
        EXPECT_EQ(max, 3);
        return ++draws, 0;
    });
    three.GetItem(true);
    EXPECT_EQ(draws, 1);
}

TEST_F(PoolTest, AddManuallyCopiesTheGivenObject) {
    TokenPool& pool = MakePool(0);
    auto& outside = GetWorld().CreateObject("Outside").AddComponent<Token>();
    outside.value = 42;
    Token* copy = pool.AddManually(outside);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &outside);
    EXPECT_EQ(copy->value, 42);
    // The original stays where it was, without a parent; only its copy joins the pool.
    EXPECT_EQ(outside.Object()->Parent(), nullptr);
    EXPECT_EQ(pool.made, 1);
    EXPECT_EQ(pool.GetItem(false), copy);
}

TEST_F(PoolTest, PoolWithoutTemplateLogsAndMakesNothing) {
    testkit::LogRecorder log;
    auto& pool = GetWorld().CreateObject("Empty").AddComponent<TokenPool>();
    pool.Initialize(nullptr, 2, false);
    EXPECT_EQ(log.Count("Failed to initialize pool Empty"), 1);
    // A failed Initialize leaves the pool usable but barren: a take yields null, which callers
    // have to handle.
    EXPECT_EQ(pool.GetItem(false), nullptr);
}

TEST_F(PoolTest, TimerPoolsHoldThreeViewsPerCountedTransition) {
    auto& holder = MakeKitchen();
    auto* timers = holder.TimerPoolsHolder();
    ASSERT_NE(timers, nullptr);
    // The built-in kitchen: three cooking transitions and two burning ones.
    EXPECT_EQ(timers->PoolOf(TimerType::Regular)->FreeCount(), 9);
    EXPECT_EQ(timers->PoolOf(TimerType::Burning)->FreeCount(), 6);
    EXPECT_EQ(timers->PoolOf(TimerType::Regular)->Object()->Name(), "TimerPool_TimerView_Regular");
    EXPECT_NE(timers->ParentForControllers(), nullptr);

    auto& other = GetWorld().CreateObject("Timers").AddComponent<Dozered::Kitchen::Pools::TimerPoolsHolder>();
    std::vector<DozeredTimerView*> list;
    const auto cached = Dozered::Core::State::GameState::Instance()
                            ->Require<::Dozered::Core::Controller::TemplatesController>()
                            .GetTemplatesFromCache<DozeredTimerView>();
    ASSERT_TRUE(cached);
    for (const auto& view : *cached)
        if (view->Type == TimerType::Regular) list.push_back(view.get());
    ASSERT_EQ(list.size(), 1u);
    // Created after the kitchen and its own pools, so only messages from the second holder are
    // counted.
    testkit::LogRecorder log;
    // Repeats the one Regular view to provoke the duplicate case.
    list.push_back(list.front());
    // Two transitions at three views each give 6; the repeated view is skipped with one message
    // and doesn't double that. Burning has no count here, so it gets no pool and a request for its
    // timer returns null.
    other.InitByObjects({{TimerType::Regular, 2}}, list);
    EXPECT_EQ(other.PoolOf(TimerType::Regular)->FreeCount(), 6);
    EXPECT_EQ(other.PoolOf(TimerType::Burning), nullptr);
    EXPECT_EQ(other.GetTimer(TimerType::Burning, nullptr), nullptr);
    EXPECT_EQ(log.Count("is skipped"), 1);
}

TEST_F(PoolTest, FoodPoolsAreSizedByStateAndSkipBadTemplates) {
    auto& holder = MakeKitchen();
    auto* foods = holder.FoodPoolsHolder();
    ASSERT_NE(foods, nullptr);
    EXPECT_EQ(foods->PoolOf("BurgerCutletsReady")->FreeCount(), 10);
    EXPECT_EQ(foods->PoolOf("BurgerCutletsRaw")->FreeCount(), 3);
    EXPECT_EQ(foods->PoolOf("BurgerCutletsBurnt")->Object()->Name(), "FoodPool_BurgerCutletsBurnt");
    EXPECT_EQ(foods->NameToModel().size(), 10u);

    FoodController* cheese = foods->GetFood(std::string("Cheese"), nullptr);
    ASSERT_NE(cheese, nullptr);
    EXPECT_EQ(cheese->CurUpgradeLevel(), 2);
    EXPECT_EQ(cheese->Upgrade.ToString(), "CheeseUpgrade");

    testkit::LogRecorder log;
    auto& other = GetWorld().CreateObject("Foods").AddComponent<Dozered::Kitchen::Pools::FoodPoolsHolder>();
    auto& nameless = GetWorld().CreateObject("Nameless").AddComponent<FoodController>();
    // The first entry creates the pool, the second has no food model and the third repeats the
    // first. Both bad entries are logged and dropped, leaving one model and one pool of ten.
    other.InitByObjects({cheese, &nameless, cheese}, nullptr);
    EXPECT_EQ(log.Count("Nameless have no foodModel"), 1);
    EXPECT_EQ(log.Count("FoodPool_Cheese already exists"), 1);
    EXPECT_EQ(other.NameToModel().size(), 1u);
    EXPECT_EQ(other.PoolOf("Cheese")->FreeCount(), 10);

    Dozered::Core::Config::AliasInfo alias;
    alias.Foods.resize(3);
    alias.Foods[0].Name = "Bun";
    alias.Foods[1].Name = "Pickle";
    alias.Foods[2].Name = "Cheese";
    // The result keeps one slot per ingredient. Pickle is unknown, so index 1 holds an empty model
    // and Cheese stays at index 2 instead of moving up.
    const auto models = foods->FoodModels(&alias);
    ASSERT_EQ(models.size(), 3u);
    EXPECT_TRUE(models[1].IsEmpty());
    EXPECT_EQ(models[2].ToString(), "Cheese");
    EXPECT_EQ(log.Count("Pickle have no foodModel"), 1);
    // A null alias is tolerated: it gives an empty list and one log message.
    EXPECT_TRUE(foods->FoodModels(nullptr).empty());
    EXPECT_EQ(log.Count("Alias is: "), 1);
}

TEST_F(PoolTest, FlyingOrdersPoolMakesTwelveBoundToTheStarter) {
    auto& holder = MakeKitchen();
    // The starter is passed in before the pool is read, because the flying places must report this
    // same object.
    holder.Init(starter);
    auto* flying = holder.FlyingOrdersPool();
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->FreeCount(), 12);
    EXPECT_EQ(flying->Object()->Name(), "FlyingPlace");
    FlyingPlacePoolItem* item = flying->GetItem(nullptr);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->FlyingPlace(), nullptr);
    // The link runs both ways: the item knows its flying place, and the place knows the item it
    // belongs to.
    EXPECT_EQ(item->FlyingPlace()->PoolItem, item);
    EXPECT_EQ(item->FlyingPlace()->Starter(), &starter);
}

}  // namespace
