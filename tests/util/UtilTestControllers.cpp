#include "tests/support/FeatureControllers.h"

#include "config/controller/ConfigControllers.h"
#include "util/controller/UtilControllers.h"

// These tests make the game state with the controllers of the features they use only.
namespace {
[[maybe_unused]] const bool g_controllers = testkit::UseFeatureControllers([](Dozered::Core::State::GameState& state) {
    Dozered::Core::Controller::RegisterConfigControllers(state);
    Dozered::Core::Controller::RegisterUtilControllers(state);
});
}  // namespace
