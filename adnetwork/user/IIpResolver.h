#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Quillfern::VelloranAdNetwork {

// The device's public IPv4 address, found in the background.
class IIpResolver {
public:
    using IpResolvedHandler = std::function<void(const std::string& address)>;

    virtual ~IIpResolver() = default;
    // The last resolved address; none before the first success.
    virtual const std::optional<std::string>& IP() const = 0;
    // Raised on every successful resolution, also when the address is unchanged.
    virtual int AddOnIpResolved(IpResolvedHandler handler) = 0;
    virtual void RemoveOnIpResolved(int id) = 0;
};

// The player's country, found in the background.
class IGeoResolver {
public:
    virtual ~IGeoResolver() = default;
    // The three-letter country code; empty until found.
    virtual const std::string& CountryCode() const = 0;
};

}  // namespace Quillfern::VelloranAdNetwork
