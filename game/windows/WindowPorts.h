#pragma once

namespace Dozered::Game {

// Tells the shared windows, which stand below the rewards and the offers, how
// to ask them: whether a track holds pending rewards, and that a sale window's
// flow has ended. Both ask the running game state.
void InstallWindowPorts();

// Whether the player has paid, as the payer-dependent configurations ask it:
// the running game state's purchases answer.
void InstallPayerLookup();

// The view helpers' sounds play through the sound manager (skipped while none is alive).
void InstallViewSoundPlayer();

// Window loads and shown windows hold the game's pause (the running game
// state's pause keeper); set where the window manager is built.
void InstallWindowPause();

}  // namespace Dozered::Game
