#include "game/Game.h"
#include "tests/support/FrameworkParts.h"

// These tests make the game state and the application context as the program
// does, with the game's controller table and services.
namespace {

// After each test, once the framework's parts are made anew, the hooks the
// composition sets are set again too: a test that replaces or clears one
// leaves the next test the program's own.
[[maybe_unused]] const bool g_installed = (Dozered::Game::Install(), true);
[[maybe_unused]] const bool g_resetting = (testkit::AfterEachTestReset([] {
                                               Dozered::Game::Install();
                                           }),
                                           true);

}  // namespace
