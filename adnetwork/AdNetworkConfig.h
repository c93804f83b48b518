/*
 * Holds the ad network's version string as a compile-time constant.
 */
#pragma once

namespace Quillfern::VelloranAdNetwork {

struct AdNetworkConfig {
    static constexpr const char* Version = "2.5.0";
};

}  // namespace Quillfern::VelloranAdNetwork
