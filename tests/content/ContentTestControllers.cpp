#include "tests/support/FeatureControllers.h"

#include "content/controller/ContentControllers.h"

// These tests make the game state with the controllers of the features they use only.
namespace {
[[maybe_unused]] const bool g_controllers = testkit::UseFeatureControllers([](Dozered::Core::State::GameState& state) {
    Dozered::Core::Controller::RegisterContentControllers(state);
});
}  // namespace
