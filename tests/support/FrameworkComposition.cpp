#include "config/access/GameClock.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/AbTestController.h"
#include "core/controller/RunningGameTime.h"
#include "core/state/GameState.h"
#include "tests/support/FeatureControllers.h"
#include "tests/support/FrameworkControllers.h"

// The framework's tests make the game state with the framework's controllers
// only, and join the framework's parts as the game composes them: the
// configuration reads the game's time from the running game state and asks its
// A/B tests.
namespace {

[[maybe_unused]] const bool g_controllers = testkit::UseFeatureControllers(testkit::RegisterFrameworkControllers);
[[maybe_unused]] const bool g_clock =
    (Dozered::Core::Configs::GameClock::SetRunningClock(&Dozered::Core::Controller::RunningGameTime), true);
[[maybe_unused]] const bool g_alterations =
    (Dozered::Core::Configs::VevovivOrididOdariv::SetRunningAlterationLookup(
         []() -> Dozered::Core::Configs::IConfigAlteration* {
             return Dozered::Core::State::GameState::TryGet<Dozered::Core::Controller::AbTestController>();
         }),
     true);

}  // namespace
