#pragma once

namespace Dozered::Game {

// Wires the reward windows (InstallRewardWindowsPorts), the rewards flow and the
// meta scene's open flow to the live events and to each other.
void InstallRewardsFlowPorts();

}  // namespace Dozered::Game
