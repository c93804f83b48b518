#pragma once

#include <filesystem>

namespace app {

// Log-type messages too for this run, and a copy of every message in `logFile` when given.
void SetUpRunLogging(bool logInformation, const std::filesystem::path& logFile);

}  // namespace app
