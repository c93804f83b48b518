#include "engine/net/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace engine {

NetworkReachability GetNetworkReachability() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
    bool reachable = false;
    for (ifaddrs* it = interfaces; it && !reachable; it = it->ifa_next) {
        if (!it->ifa_addr || (it->ifa_flags & IFF_LOOPBACK) || !(it->ifa_flags & IFF_UP)) continue;
        const int family = it->ifa_addr->sa_family;
        reachable = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(interfaces);
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
