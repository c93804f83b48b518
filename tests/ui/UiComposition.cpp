#include "core/state/ControllerTable.h"
#include "game/windows/OfferwallWiring.h"
#include "game/windows/RewardWindowsPorts.h"
#include "game/windows/WindowPorts.h"
#include "game/windows/WindowTypes.h"
#include "game/rewards/RewardItemReceiver.h"
#include "game/state/GameControllers.h"
#include "tests/support/FeatureControllers.h"

// The shared windows' tests open the meta screen's popups, the common windows
// and the back key's windows of every feature: they make the game state with
// the game's controller table, and set every feature's window types, the
// game's reward receiver, window ports and windows' pause, reward windows'
// ports and offerwall (the game's own sources), without the rest of the
// game's composition.
namespace {

[[maybe_unused]] const bool g_features = testkit::UseFeatureControllers(Dozered::Game::ControllerTable().registerControllers,
                                                                        Dozered::Game::ControllerTable().order);

[[maybe_unused]] const bool g_composed = testkit::ComposeForEachTest([] {
    Dozered::Game::InstallRewardItemReceiver();
    Dozered::Game::InstallWindowPorts();
    // Window loads and shown windows hold the game's pause, as where the game builds its window manager.
    Dozered::Game::InstallWindowPause();
    Dozered::Game::InstallRewardWindowsPorts();
    // The offerwall's window and the shared windows' way to it.
    Dozered::Game::InstallOfferwall();
    Dozered::Game::RegisterWindowTypes();
});

}  // namespace
