#pragma once

#include "app/LaunchOptions.h"

namespace app {

// Builds the engine for the options, loads the entry scene and runs the frame
// loop until the program quits. Returns the exit code.
int RunGame(const LaunchOptions& options);

}  // namespace app
