/*
 * Runs the real kitchen starter on the built-in layout and checks what it has set up by the time
 * it reports that it is ready. Two probe components write their Init and PostInit calls to a
 * shared list, along with what they could see at that moment. The list shows that the pools come
 * first, then Init by run order, then PostInit, and the finished mark last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "values/LevelId.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/starter/KitchenStarter.h"
#include "game/starter/StarterBringUp.h"
#include "kitchen/play/info/CombinationInfo.h"
#include "kitchen/play/pool/FoodPools.h"
#include "tests/kitchen/play/KitchenFixture.h"

namespace {

using Dozered::Core::Starter::KitchenStarter;
using Dozered::Kitchen::BaseKitchenComponent;
using Dozered::Kitchen::KitchenStarterBase;

std::vector<std::string> g_seen;

// Notes the state at the time of the call: "open" until the component is marked as finished, and
// "with food" if the starter already offers a food pool.
class Probe : public BaseKitchenComponent {
public:
    int order = 0;
    int RunOrder() const override { return order; }
    void Init(KitchenStarterBase& starter) override {
        g_seen.push_back(Name() + " init " + (InitFinished() ? "finished" : "open") + (starter.FoodPool() ? " with food" : ""));
    }
    void PostInit(KitchenStarterBase&) override { g_seen.push_back(Name() + " post " + (InitFinished() ? "finished" : "open")); }
};

class KitchenSetUpTest : public kitchentest::KitchenFixture {
protected:
    // The starter's services are reached without an instance and would outlive the test, so they
    // are reset here, before the base class drops the game state.
    void TearDown() override {
        KitchenStarter::ResetForTests();
        KitchenFixture::TearDown();
        Dozered::Core::Starter::StarterBringUp::ResetForTests();
    }
};

TEST_F(KitchenSetUpTest, TheStarterFillsThePoolsAndInitialisesComponentsInRunOrder) {
    g_seen.clear();
    // Tells the starter which level to set up, and must be in place before the starter is added
    // below.
    KitchenStarter::Services().currentLevel = [] {
        return Dozered::Common::LevelId("BurgerPicnicParty", 0, Dozered::Common::LevelHandlerType::Normal);
    };
    auto& scene = GetWorld().CreateScene("Kitchen_BurgerPicnicParty");
    GetWorld().Instantiate(*restaurant->LoadAsset<engine::GameObject>("Kitchen_BurgerPicnicParty"));
    // Created before the early one on purpose: only the run orders, 5 and -5, can put "Early"
    // first in the list.
    auto& late = GetWorld().CreateObject("Late", &scene).AddComponent<Probe>();
    late.order = 5;
    auto& early = GetWorld().CreateObject("Early", &scene).AddComponent<Probe>();
    early.order = -5;
    auto& kitchen = GetWorld().CreateObject("Kitchen", &scene).AddComponent<KitchenStarter>();
    // The set-up is waited for by stepping the engine, and the limit makes a starter that never
    // gets ready fail the test.
    ASSERT_TRUE(RunUntil([&] { return kitchen.IsInit(); }, 10));

    // Both Init calls come before the first PostInit, so a PostInit may rely on the other
    // component's Init. "open" in the last two entries shows that the mark is set only after
    // PostInit.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"Early init open with food", "Late init open with food", "Early post open",
                                                "Late post open"}));
    EXPECT_TRUE(early.InitFinished());
    EXPECT_TRUE(late.InitFinished());
    ASSERT_NE(kitchen.PoolsHolder(), nullptr);
    EXPECT_TRUE(kitchen.PoolsHolder()->InitFinished());
    EXPECT_EQ(kitchen.FlyingOrdersPool()->FreeCount(), 12);
    EXPECT_EQ(kitchen.TimerPoolsHolder()->PoolOf(Dozered::Kitchen::Models::TimerType::Burning)->FreeCount(), 6);
    EXPECT_NE(kitchen.FoodPool()->GetFood(std::string("FriesRaw"), nullptr), nullptr);
    EXPECT_TRUE(kitchen.CombinationInfo()->NextStateExists(kitchentest::Foods({"SodaRaw"})));
    EXPECT_EQ(kitchen.RestaurantName(), "BurgerPicnicParty");
}

}  // namespace
