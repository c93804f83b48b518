#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/state/BaseStateController.h"
#include "core/state/ControllerTable.h"
#include "core/state/GameState.h"
#include "economy/boosters/BoosterLevelPorts.h"
#include "game/state/GameControllers.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/ProgressController.h"
#include "shop/controller/PurchasesController.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Core::Controller::IBoosterProgress;
using Dozered::Core::Controller::ILevelBoosters;
using Dozered::Core::Controller::LevelController;
using Dozered::Core::Controller::ProgressController;
using Dozered::Core::State::BaseStateController;
using Dozered::Core::State::ControllerTable;
using Dozered::Core::State::GameState;
using Dozered::Core::State::SetControllerTable;

std::vector<std::string> g_made;

// The controllers of the last set made (a new player's load makes the set twice).
std::vector<std::string> LastMade(size_t count) {
    return g_made.size() < count ? g_made : std::vector<std::string>(g_made.end() - count, g_made.end());
}

// A controller of its own class per N, which notes, when it is made, which of
// the others were there already.
template <int N>
class Probe : public BaseStateController<> {
public:
    explicit Probe(GameState& owner) : BaseStateController(owner) {
        std::string seen;
        if (owner.Get<Probe<1>>()) seen += "1";
        if (owner.Get<Probe<2>>()) seen += "2";
        if (owner.Get<Probe<3>>()) seen += "3";
        g_made.push_back(std::to_string(N) + ":" + seen);
    }
};

template <int N>
void RegisterProbe(GameState& state, std::string key) {
    state.Register<Probe<N>>(std::move(key), [](GameState& s) { return std::make_shared<Probe<N>>(s); });
}

class ControllerRegistryTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_made.clear();
        GameState::DestroyInstanceForTests();
    }
    void TearDown() override {
        GameState::DestroyInstanceForTests();
        SetControllerTable(Dozered::Game::ControllerTable());
        EngineFixture::TearDown();
    }
    static GameState& State() { return *GameState::Instance(); }
    static std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const auto& [key, controller] : State().GetStateControllers()) keys.push_back(key);
        return keys;
    }
};

// The table's order decides the making, the passes and the saved keys; what it
// leaves out follows in registration order, and what nobody registered is skipped.
TEST_F(ControllerRegistryTest, MakesTheRegisteredControllersInTheTablesOrder) {
    SetControllerTable(ControllerTable{[](GameState& state) {
                                           RegisterProbe<1>(state, "one");
                                           RegisterProbe<2>(state, "two");
                                           RegisterProbe<3>(state, "three");
                                       },
                                       {"three", "absent", "one"}});
    GameState::TryCreate();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"three", "one", "two"}));
    EXPECT_EQ(LastMade(3), (std::vector<std::string>{"3:", "1:3", "2:13"}));

    // Without an order, registration order.
    SetControllerTable(ControllerTable{[](GameState& state) {
                                           RegisterProbe<2>(state, "two");
                                           RegisterProbe<1>(state, "one");
                                       },
                                       {}});
    State().Reload();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"two", "one"}));
    EXPECT_EQ(LastMade(2), (std::vector<std::string>{"2:", "1:2"}));
}

TEST_F(ControllerRegistryTest, RequireNamesTheMissingControllerAndGetGivesNone) {
    SetControllerTable(ControllerTable{[](GameState& state) { RegisterProbe<1>(state, "one"); }, {}});
    GameState::TryCreate();
    EXPECT_NE(State().Get<Probe<1>>(), nullptr);
    EXPECT_EQ(&State().Require<Probe<1>>(), State().Get<Probe<1>>());
    EXPECT_EQ(State().Get<ProgressController>(), nullptr);
    try {
        State().Require<ProgressController>();
        FAIL() << "no error for a missing controller";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Dozered::Core::Controller::ProgressController"), std::string::npos)
            << e.what();
    }
}

// A controller made from a factory that needs a missing one fails the rebuild
// with the name of what it needed.
TEST_F(ControllerRegistryTest, AFactoryThatNeedsAMissingControllerNamesIt) {
    SetControllerTable(ControllerTable{[](GameState& state) {
                                           state.Register<Probe<1>>("one", [](GameState& s) {
                                               s.Require<Probe<2>>();
                                               return std::make_shared<Probe<1>>(s);
                                           });
                                       },
                                       {}});
    try {
        GameState::TryCreate();
        FAIL() << "no error for a missing controller";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Probe<2>"), std::string::npos) << e.what();
    }
}

// The boosters below the kitchen find the level and the progress through the
// interfaces the kitchen's registration provides, also after a rebuild.
TEST_F(ControllerRegistryTest, TheKitchenProvidesTheBoostersInterfacesThroughAReload) {
    SetControllerTable(Dozered::Game::ControllerTable());
    GameState::TryCreate();
    for (int pass = 0; pass < 2; ++pass) {
        auto* level = State().Get<LevelController>();
        auto* progress = State().Get<ProgressController>();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(State().Get<ILevelBoosters>(), static_cast<ILevelBoosters*>(level));
        EXPECT_EQ(State().Get<IBoosterProgress>(), static_cast<IBoosterProgress*>(progress));
        State().Reload();
    }
}

// The program's purchases buy from its one store in every game state it makes
// (a reload, a restart), so that what the store still owes the player (a paid
// purchase the game had not finished) reaches the next one.
TEST_F(ControllerRegistryTest, EveryGameStateOfTheProgramBuysFromItsOneStore) {
    using Dozered::Core::Controller::PurchasesController;
    SetControllerTable(Dozered::Game::ControllerTable());
    GameState::TryCreate();
    ASSERT_NE(State().Get<PurchasesController>(), nullptr);
    const auto store = State().Get<PurchasesController>()->Store();
    ASSERT_NE(store, nullptr);
    State().Reload();
    EXPECT_EQ(State().Get<PurchasesController>()->Store(), store);
    GameState::DestroyInstanceForTests();
    GameState::TryCreate();
    EXPECT_EQ(State().Get<PurchasesController>()->Store(), store);
}

}  // namespace
