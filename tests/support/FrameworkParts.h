#pragma once

#include <chrono>
#include <functional>

namespace testkit {

// Adds work to run after each test, once the framework's process-wide parts
// are made anew (a program above the framework sets its own parts again
// there, e.g. the game's hooks). Runs in the order added.
void AfterEachTestReset(std::function<void()> reset);

// The configuration's game clock reads the test's clock, until RestoreGameClock
// hands it the running game state's clock again, as the program's composition does.
void SetGameClock(std::function<std::chrono::system_clock::time_point()> now);
void RestoreGameClock();

}  // namespace testkit
