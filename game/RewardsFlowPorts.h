#pragma once

namespace Dozered::Game {

// Wires the reward window, the rewards flow and the meta scene's open flow to
// the live events and to each other.
void InstallRewardsFlowPorts();

}  // namespace Dozered::Game
