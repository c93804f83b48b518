/*
 * Holds one process-wide port, built on first use with its hooks unset.
 */
#include "economy/ui/rewards/RewardWindowsPort.h"

namespace Dozered::Economy::UI::Rewards {

RewardWindowsPort& RewardWindowsPort::Current() {
    static RewardWindowsPort port;
    return port;
}

}  // namespace Dozered::Economy::UI::Rewards
