#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analytics/client/AnalyticsLog.h"
#include "analytics/client/CustomAnalyticsSettings.h"

namespace QF::Analytics {

// The device's local IPv4 addresses: an iPhone's from its network interfaces,
// else (or when those give none) through its host name.
class IpAddressResolver {
public:
    explicit IpAddressResolver(const CustomAnalyticsSettings& settings)
        : _log(settings.LogFormatCallback, settings.LogExceptionCallback) {}
    virtual ~IpAddressResolver() = default;

    virtual std::optional<std::vector<std::string>> GetAddressList(const std::string& hostName) const;
    virtual std::string HostName() const;

private:
    std::optional<std::vector<std::string>> GetAddressListByNetworkInterfaces() const;
    std::optional<std::vector<std::string>> GetAddressListByDns(const std::string& hostName) const;

    AnalyticsLog _log;
};

}  // namespace QF::Analytics
