#pragma once

namespace engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// An estimate of the network at hand, not a test of any server: a network
// interface other than loopback that is up and has an address counts as a
// local-area network (this device has no carrier network).
NetworkReachability GetNetworkReachability();

}  // namespace engine
