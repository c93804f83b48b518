#include "game/Game.h"

// These tests make the game state and the application context as the program
// does, with the game's controller table and services.
namespace {
[[maybe_unused]] const bool g_installed = (Dozered::Game::Install(), true);
}
