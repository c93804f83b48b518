#pragma once

#include <functional>

namespace testkit {

// Adds work to run after each test, once the framework's process-wide parts
// are made anew (a program above the framework sets its own parts again
// there, e.g. the game's hooks). Runs in the order added.
void AfterEachTestReset(std::function<void()> reset);

}  // namespace testkit
