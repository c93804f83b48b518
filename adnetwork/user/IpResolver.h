#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/user/IIpResolver.h"
#include "adnetwork/utils/AdNetworkHelper.h"
#include "ads/window/AdCommonSettings.h"
#include "engine/core/Handle.h"
#include "engine/device/RuntimeIdentity.h"
#include "engine/net/HttpRequest.h"

namespace Quillfern::VelloranAdNetwork::Internal::User {

// One network interface of the device and its addresses.
struct NetworkInterfaceInfo {
    enum class Type { Other, Loopback, Ethernet, Wireless80211 };
    struct Address {
        int family = 0;  // AF_INET or AF_INET6
        std::string text;
    };
    std::string name;
    Type type = Type::Other;
    std::vector<Address> addresses;
};

// The local host as the platform reports it. Each query throws when it fails.
struct NetworkEnvironmentQueries {
    std::function<std::string()> hostName;
    std::function<std::vector<std::string>(const std::string& hostName)> addressesOf;
    std::function<std::vector<NetworkInterfaceInfo>()> interfaces;

    // The platform's host name, its DNS addresses (of any family) and its
    // network interfaces (getifaddrs) with their unicast addresses.
    static NetworkEnvironmentQueries System();
};

// Finds the device's public address through an echo service, and asks again
// when the network environment changes (tested once a minute).
class IpResolver final : public IIpResolver, public std::enable_shared_from_this<IpResolver> {
public:
    enum class State { Idle = 0, Dirty = 1, InProgress = 2 };
    static constexpr float IpCheckMinInterval = 60.0f;

    // Subscribes its update to the driver; the environment comes from the
    // system unless queries are given. Without a service address nothing is
    // ever asked.
    static std::shared_ptr<IpResolver> Create(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                              std::shared_ptr<const AdNetworkSettings> networkSettings,
                                              engine::Handle<Utils::AdNetworkHelper> helper, std::string serviceUrl,
                                              NetworkEnvironmentQueries queries = {});
    ~IpResolver() override;

    const std::optional<std::string>& IP() const override { return _ip; }
    int AddOnIpResolved(IpResolvedHandler handler) override;
    void RemoveOnIpResolved(int id) override;

    // Once per frame, with the frame's unscaled duration.
    void Update(float unscaledDeltaTime);
    State CurrentState() const { return _state; }
    const std::string& ServiceUrl() const { return _serviceUrl; }
    // Why the lookups have failed since the last answer ("connection error",
    // "status 503", ...); empty once one answers, and before the first fails.
    const std::string& Failure() const { return _failure; }

private:
    struct Environment {
        std::optional<AdCommon::InternetReachability> reachability;
        std::optional<std::string> hostName;
        std::optional<std::vector<std::string>> addressList;
    };

    IpResolver(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
               std::shared_ptr<const AdNetworkSettings> networkSettings, std::string serviceUrl,
               NetworkEnvironmentQueries queries);

    bool IsEnvironmentChanged();
    void SendRequest();
    void HandleRequestResult(engine::HttpRequest& request, const Environment& captured);
    void OnRequestDone(const std::string& text, const Environment& captured);
    void SaveEnvironment(const Environment& environment) { _saved = environment; }
    void FireOnIpResolved(const std::string& address);
    std::string GetHostName();
    // The interfaces' addresses where the platform reads them (iOS), when there are any; else DNS.
    std::optional<std::vector<std::string>> GetAddressList(const std::string& hostName);
    std::optional<std::vector<std::string>> GetAddressListByDns(const std::string& hostName);
    std::optional<std::vector<std::string>> GetAddressListByNetworkManager();

public:
    // Of an Ethernet or wireless interface, its addresses that HandleAddress keeps.
    static void HandleNetworkInterface(const NetworkInterfaceInfo& networkInterface, std::vector<std::string>& addresses);
    // An IPv4 address whose first byte is not 127.
    static void HandleAddress(const NetworkInterfaceInfo::Address& address, std::vector<std::string>& addresses);
    // The platforms whose local addresses are their interfaces'.
    static bool UsesNetworkInterfaces(engine::RuntimePlatform platform);

private:

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::string _serviceUrl;
    NetworkEnvironmentQueries _queries;
    bool _useNetworkInterfaces = false;
    std::optional<std::string> _ip;
    std::map<int, IpResolvedHandler> _onIpResolved;
    int _lastHandlerId = 0;
    State _state = State::Dirty;
    float _idleTimer = IpCheckMinInterval;
    Environment _saved;
    std::weak_ptr<engine::HttpRequest> _request;
    std::string _failure;
};

// Finds the player's three-letter country code once per process through an
// IP-to-country service, asking again 30 minutes after a failure.
class GeoResolver final : public IGeoResolver, public std::enable_shared_from_this<GeoResolver> {
public:
    enum class State { Idle = 0, InProgress = 1, Done = 2 };
    static constexpr float GeoCheckMinInterval = 30.0f * 60.0f;

    // Subscribes its update to the driver; the lookup is a GET of serviceUrl
    // (path "/self"). Without a service address nothing is ever asked.
    static std::shared_ptr<GeoResolver> Create(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                               std::shared_ptr<const AdNetworkSettings> networkSettings,
                                               engine::Handle<Utils::AdNetworkHelper> helper, std::string serviceUrl);
    ~GeoResolver() override;

    const std::string& CountryCode() const override { return _countryCode; }
    void Update(float unscaledDeltaTime);
    State CurrentState() const { return _state; }

    // The third ";" field of a usable record; none when there are fewer than
    // three fields or the third is empty.
    static std::optional<std::string> TryExtractThreeLetterCountryCode(const std::string& text);

private:
    GeoResolver(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                std::shared_ptr<const AdNetworkSettings> networkSettings, std::string serviceUrl);

    void SendRequest();
    void HandleRequestResult(engine::HttpRequest& request);
    void OnCountryCodeChanged(const std::string& countryCode);

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::string _serviceUrl;
    std::string _countryCode;
    State _state = State::Idle;
    float _idleTimer = GeoCheckMinInterval;
    std::weak_ptr<engine::HttpRequest> _request;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::User
