#pragma once

#include "engine/net/NetworkReachability.h"

namespace QF::Web {

using NetworkReachability = engine::NetworkReachability;

class NetworkReachabilityDetector {
public:
    // The engine's estimate of the network at hand, not a test of a server.
    static NetworkReachability GetNetworkReachability() { return engine::GetNetworkReachability(); }
};

}  // namespace QF::Web
