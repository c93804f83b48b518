#pragma once

#include <filesystem>

namespace engine {
class Engine;
}

namespace app {

// Logs, at each scene load, what the program holds in memory (its resident
// size, the engine's live objects, components, bundles and textures and the
// label font's atlas) in one line starting "Memory:" that a soak run reads.
void LogMemoryAtSceneLoads(engine::Engine& engine);

// Log-type messages too for this run, and a copy of every message in `logFile` when given.
void SetUpRunLogging(bool logInformation, const std::filesystem::path& logFile);

}  // namespace app
