#include "engine/net/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <limits>

namespace engine {
namespace {

NetworkReachability ReadInterfaces() {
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

}  // namespace

NetworkReachability GetNetworkReachability() {
    // Reading the interfaces is a netlink dump of every one of them (tens of
    // microseconds, as long as a quiet frame): callers that ask every frame
    // get the answer read in the last half second.
    using Clock = std::chrono::steady_clock;
    static std::atomic<int64_t> readAt{std::numeric_limits<int64_t>::min()};
    static std::atomic<NetworkReachability> last{NetworkReachability::NotReachable};
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    const int64_t then = readAt.load(std::memory_order_acquire);
    if (then != std::numeric_limits<int64_t>::min() && now - then >= 0 && now - then < 500)
        return last.load(std::memory_order_relaxed);
    const NetworkReachability current = ReadInterfaces();
    last.store(current, std::memory_order_relaxed);
    readAt.store(now, std::memory_order_release);
    return current;
}

}  // namespace engine
