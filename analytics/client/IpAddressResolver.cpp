#include "analytics/client/IpAddressResolver.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/core/Engine.h"

namespace QF::Analytics {

namespace {

// An iPhone keeps its addresses on its interfaces; other devices ask DNS first.
bool ListsInterfacesFirst() {
    const auto* engine = engine::Engine::TryCurrent();
    return engine && engine->Identity().platform == engine::RuntimePlatform::IPhonePlayer;
}

// The wireless extensions' name query: it answers only for a wireless interface.
constexpr unsigned long WirelessNameRequest = 0x8B01;

const char* InterfaceTypeName(int probe, const std::string& name) {
    ifreq request{};
    std::strncpy(request.ifr_name, name.c_str(), IFNAMSIZ - 1);
    if (ioctl(probe, WirelessNameRequest, &request) == 0) return "Wireless80211";
    std::memset(&request, 0, sizeof request);
    std::strncpy(request.ifr_name, name.c_str(), IFNAMSIZ - 1);
    if (ioctl(probe, SIOCGIFHWADDR, &request) != 0) return "Unknown";
    if (request.ifr_hwaddr.sa_family == ARPHRD_ETHER) return "Ethernet";
    if (request.ifr_hwaddr.sa_family == ARPHRD_LOOPBACK) return "Loopback";
    return "Unknown";
}

}  // namespace

std::string IpAddressResolver::HostName() const {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::optional<std::vector<std::string>> IpAddressResolver::GetAddressList(const std::string& hostName) const {
    if (ListsInterfacesFirst()) {
        auto addresses = GetAddressListByNetworkInterfaces();
        if (addresses && !addresses->empty()) return addresses;
    }
    return GetAddressListByDns(hostName);
}

std::optional<std::vector<std::string>> IpAddressResolver::GetAddressListByNetworkInterfaces() const {
    ifaddrs* list = nullptr;
    int probe = -1;
    try {
        _log.Log("Quillfern.IpAddressResolver.GetAddressListByNetworkInterfaces: called");
        if (getifaddrs(&list) != 0) throw std::runtime_error(std::string("can't list interfaces: ") + std::strerror(errno));
        // One entry per interface and address: the interfaces in the order met.
        std::vector<std::string> names;
        for (const ifaddrs* at = list; at; at = at->ifa_next)
            if (at->ifa_name && std::find(names.begin(), names.end(), at->ifa_name) == names.end())
                names.emplace_back(at->ifa_name);
        _log.Log("Quillfern.IpAddressResolver.GetAddressListByNetworkInterfaces: networkInterfaces.Length = {0}",
                 names.size());
        probe = socket(AF_INET, SOCK_DGRAM, 0);
        if (probe < 0) throw std::runtime_error(std::string("can't open a probe socket: ") + std::strerror(errno));
        std::vector<std::string> addresses;
        for (const std::string& name : names) {
            const std::string type = InterfaceTypeName(probe, name);
            _log.Log("Quillfern.IpAddressResolver.HandleNetworkInterface: type = {0}, id = '{1}', name = '{2}', "
                     "description = '{3}'",
                     type, std::to_string(if_nametoindex(name.c_str())), name, name);
            if (type != "Ethernet" && type != "Wireless80211") continue;
            for (const ifaddrs* at = list; at; at = at->ifa_next) {
                if (!at->ifa_name || name != at->ifa_name || !at->ifa_addr || at->ifa_addr->sa_family != AF_INET) continue;
                const auto* address = reinterpret_cast<const sockaddr_in*>(at->ifa_addr);
                const auto* bytes = reinterpret_cast<const unsigned char*>(&address->sin_addr);
                if (bytes[0] == 127) continue;
                char text[INET_ADDRSTRLEN] = {};
                if (!inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) continue;
                _log.Log("Quillfern.IpAddressResolver.HandleAddress: add ipAddress = {0}", std::string(text));
                addresses.emplace_back(text);
            }
        }
        close(probe);
        freeifaddrs(list);
        _log.Log("Quillfern.IpAddressResolver.GetAddressListByNetworkInterfaces: addressList.Count = {0}", addresses.size());
        return addresses;
    } catch (const std::exception& e) {
        if (probe >= 0) close(probe);
        if (list) freeifaddrs(list);
        _log.Error("Quillfern.IpAddressResolver.GetAddressListByNetworkInterfaces: exception = {0}", e.what());
        _log.CurrentException();
        return std::nullopt;
    }
}

std::optional<std::vector<std::string>> IpAddressResolver::GetAddressListByDns(const std::string& hostName) const {
    try {
        _log.Log("Quillfern.IpAddressResolver.GetAddressListByDns: hostName = '{0}'", hostName);
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        int code = getaddrinfo(hostName.c_str(), nullptr, &hints, &found);
        if (code != 0) throw std::runtime_error(std::string("can't resolve '") + hostName + "': " + gai_strerror(code));
        std::vector<std::string> addresses;
        for (addrinfo* at = found; at; at = at->ai_next) {
            char text[INET_ADDRSTRLEN] = {};
            auto* address = reinterpret_cast<sockaddr_in*>(at->ai_addr);
            if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) addresses.emplace_back(text);
        }
        freeaddrinfo(found);
        _log.Log("Quillfern.IpAddressResolver.GetAddressListByDns: host = {0}", hostName);
        _log.Log("Quillfern.IpAddressResolver.GetAddressListByDns: addressList.Length = {0}", addresses.size());
        return addresses;
    } catch (const std::exception& e) {
        _log.Error("Quillfern.IpAddressResolver.GetAddressListByDns: exception = {0}", e.what());
        _log.CurrentException();
        return std::nullopt;
    }
}

}  // namespace QF::Analytics
