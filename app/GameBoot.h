#pragma once

#include <string>

#include <filesystem>

namespace engine {
class Engine;
}

namespace app {

// Registers the game's scenes with the engine: each holds its scene starter.
void RegisterScenes(engine::Engine& engine);
// Hands the starters what the program has of the subsystems they call.
// The back-end client reaches the service at backendUrl.
void WireStarters(engine::Engine& engine, const std::string& backendUrl = {});
// Tests and the launcher: forgets what WireStarters handed out.
void UnwireStarters();

// Log-type messages too for this run, and a copy of every message in `logFile` when given.
void SetUpRunLogging(bool logInformation, const std::filesystem::path& logFile);

}  // namespace app
