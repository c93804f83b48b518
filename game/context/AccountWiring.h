#pragma once

namespace Dozered::Game {

// Hands the account code what it needs of the subsystems above it (progress,
// purchases, rewards, the login windows) and the game state its cloud upload.
void InstallAccountServices();

}  // namespace Dozered::Game
