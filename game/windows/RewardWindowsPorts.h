#pragma once

namespace Dozered::Game {

// The reward window's type, and what the reward windows, their flights and the
// rewards flow ask of the live events, the ads, the settings window and the
// meta scene's pager.
void InstallRewardWindowsPorts();

}  // namespace Dozered::Game
