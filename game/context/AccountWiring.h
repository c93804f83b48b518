#pragma once

namespace Dozered::Game {

// Hands the account code what it needs of the purchases, which stand above it,
// and the game state its cloud upload.
void InstallAccountServices();

}  // namespace Dozered::Game
