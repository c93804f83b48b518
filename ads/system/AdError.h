#pragma once

#include <cstdint>
#include <string>

namespace Quillfern::AdSystem {

// An error of a mediated ad source, handed into the in-house ad system and
// passed on unread to its handlers and analytics.
class AdError {
public:
    AdError(std::string code, std::string description) : Code(std::move(code)), Description(std::move(description)) {}

    std::string Code;
    std::string Description;
};

// Why the in-house ad system showed, or left a show to the mediation.
enum class AdNetworkState : int32_t {
    UNKNOWN = 0,
    FEATURE_FLAG_DISABLED = 1,
    NO_INTERNET_REACHABLE = 2,
    IRONSOURCE_TURN = 3,
    AD_NETWORK_TURN = 4,
    IRONSOURCE_UNAVAILABLE = 5,
    PLAYER_IS_WHALE = 6
};

}  // namespace Quillfern::AdSystem

namespace Quillfern::AdSystem::Analytics {

// The in-house ad system's own ad kinds, as its analytics write them; not the
// game's AdType (whose values differ) nor the ad network's AdRequestType.
enum class AdSystemAdType : int32_t { Interstitial = 0, RewardedVideo = 1 };

}  // namespace Quillfern::AdSystem::Analytics
