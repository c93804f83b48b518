#pragma once

namespace Dozered::Economy::UI::Rewards {

// Makes the reward window's component known to the window templates (once).
class RewardWindowTypes {
public:
    static void Register();
};

}  // namespace Dozered::Economy::UI::Rewards
