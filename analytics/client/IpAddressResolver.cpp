#include "analytics/client/IpAddressResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <stdexcept>

namespace QF::Analytics {

std::string IpAddressResolver::HostName() const {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::optional<std::vector<std::string>> IpAddressResolver::GetAddressList(const std::string& hostName) const {
    // The simulated device is an Android one: its addresses come from DNS.
    return GetAddressListByDns(hostName);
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
