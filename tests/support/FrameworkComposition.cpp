#include "tests/support/FeatureControllers.h"
#include "tests/support/FrameworkControllers.h"

// The framework's tests make the game state with the framework's controllers
// only (FrameworkHooks.cpp joins the framework's parts).
namespace {

[[maybe_unused]] const bool g_controllers = testkit::UseFeatureControllers(testkit::RegisterFrameworkControllers);

}  // namespace
