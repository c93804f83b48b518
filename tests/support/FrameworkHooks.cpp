#include "config/access/GameClock.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/AbTestController.h"
#include "core/controller/RunningGameTime.h"
#include "core/state/GameState.h"

// The framework's parts joined as the game composes them: the configuration
// reads the game's time from the running game state and asks its A/B tests.
namespace {

[[maybe_unused]] const bool g_clock =
    (Dozered::Core::Configs::GameClock::SetRunningClock(&Dozered::Core::Controller::RunningGameTime), true);
[[maybe_unused]] const bool g_alterations =
    (Dozered::Core::Configs::VevovivOrididOdariv::SetRunningAlterationLookup(
         []() -> Dozered::Core::Configs::IConfigAlteration* {
             return Dozered::Core::State::GameState::TryGet<Dozered::Core::Controller::AbTestController>();
         }),
     true);

}  // namespace
