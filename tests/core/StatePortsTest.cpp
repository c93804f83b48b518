/*
 * Checks the registry of ports a game state carries, which holds one current pointer per type. The
 * first test takes an empty local type through registering, replacing and unregistering; the
 * second expects a real controller to be found under its interface once a state is built, and
 * again after a reload. The fixture gives both tests a new GameState.
 */
#include <gtest/gtest.h>

#include "core/state/GameState.h"
#include "core/state/StatePorts.h"
#include "economy/boosters/BoosterLevelPorts.h"
#include "kitchen/level/controller/LevelController.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Core::Controller::ILevelBoosters;
using Dozered::Core::Controller::LevelController;
using Dozered::Core::State::GameState;
using Dozered::Core::State::StatePorts;

class Port {
public:
    virtual ~Port() = default;
};

class StatePortsTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Destroying first makes TryCreate build a new state, so a port left by an earlier test
        // can't be found here.
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
    }
    void TearDown() override {
        GameState::DestroyInstanceForTests();
        EngineFixture::TearDown();
    }
    GameState& State() { return *GameState::Instance(); }
};

TEST_F(StatePortsTest, ALaterPortReplacesAnEarlierOneAndOnlyThePortItselfLeaves) {
    Port first, second;
    EXPECT_EQ(StatePorts::Of<Port>(State()), nullptr);
    StatePorts::Register<Port>(State(), &first);
    EXPECT_EQ(StatePorts::Of<Port>(State()), &first);
    StatePorts::Register<Port>(State(), &second);
    StatePorts::Unregister<Port>(State(), &first);  // replaced already: takes nothing away
    EXPECT_EQ(StatePorts::Of<Port>(State()), &second);
    StatePorts::Unregister<Port>(State(), &second);
    EXPECT_EQ(StatePorts::Of<Port>(State()), nullptr);
}

// The boosters reach the level through its controller's port, also after the
// controllers are rebuilt.
TEST_F(StatePortsTest, TheLevelControllerIsTheBoostersPortOfItsStateThroughAReload) {
    // Asserted first, because two null pointers would also pass the comparison below.
    ASSERT_NE(State().Get<LevelController>(), nullptr);
    EXPECT_EQ(StatePorts::Of<ILevelBoosters>(State()), State().Get<LevelController>());

    State().Reload();

    EXPECT_EQ(StatePorts::Of<ILevelBoosters>(State()), State().Get<LevelController>());
}

}  // namespace
