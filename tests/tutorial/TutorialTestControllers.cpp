#include "tests/support/FeatureControllers.h"

#include "core/controller/CoreControllers.h"
#include "tutorial/controller/TutorialControllers.h"

// These tests make the game state with the controllers of the features they use only.
namespace {
[[maybe_unused]] const bool g_controllers = testkit::UseFeatureControllers([](Dozered::Core::State::GameState& state) {
    Dozered::Core::Controller::RegisterCoreControllers(state);
    Dozered::Core::Controller::RegisterTutorialControllers(state);
});
}  // namespace
