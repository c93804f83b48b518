#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "core/state/GameState.h"
#include "progress/controller/ProgressController.h"
#include "tests/config/ConfigAccessFixture.h"

// The definitions that follow the game's progress.
namespace {

using namespace configaccesstest;

// Without an argument the player's finished levels of the progress decide.
TEST_F(DefsControllerTest, OrlaneModeFollowsTheFinishedLevels) {
    loader->Files["DefsConfig"] = DefsWithRules;  // minimum level 10.5
    auto defs = MakeController();
    auto& progress =
        Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::ProgressController>();
    for (const auto& [finished, allowed] : {std::pair{0, false}, {10, false}, {11, true}, {40, true}}) {
        auto state = std::make_shared<Dozered::Core::Controller::State::ProgressControllerState>();
        state->Episodes.Set("A", {.CompletedLevelsCount = finished});
        progress.Load(state);
        EXPECT_EQ(defs->CanUseOrlaneMode(), allowed) << finished;
    }
}

}  // namespace
