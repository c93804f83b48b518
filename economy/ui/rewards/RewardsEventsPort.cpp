/*
 * Holds the one port shared by all callers, built empty on first use.
 */
#include "economy/ui/rewards/RewardsEventsPort.h"

namespace Dozered::Economy::UI::Rewards {

RewardsEventsPort& RewardsEventsPort::Current() {
    static RewardsEventsPort port;
    return port;
}

}  // namespace Dozered::Economy::UI::Rewards
