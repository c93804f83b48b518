#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/client/AnalyticsLog.h"
#include "analytics/client/CustomAnalyticsSettings.h"
#include "analytics/client/IpAddressResolver.h"
#include "engine/net/HttpRequest.h"

namespace QF::Analytics {

// Finds the device's public IPv4 address through an echo service, and asks
// again when the network environment changes (checked once a minute).
class IpResolver {
public:
    enum class State { Idle = 0, Dirty = 1, InProgress = 2 };
    static constexpr float IpCheckMinInterval = 60.0f;

    IpResolver(const CustomAnalyticsSettings& settings, std::unique_ptr<IpAddressResolver> addressResolver,
               std::function<void(const std::string&)> onResolved);
    ~IpResolver();

    // Every frame, with the frame's time in seconds.
    void Update(float deltaTime);
    State CurrentState() const { return _state; }

private:
    struct Environment {
        engine::NetworkReachability reachability = engine::NetworkReachability::NotReachable;
        std::optional<std::string> hostName;
        std::optional<std::vector<std::string>> addressList;
    };
    bool IsEnvironmentChanged() const;
    void SendRequest();
    void HandleRequestResult(engine::HttpRequest& request, const Environment& captured);

    const CustomAnalyticsSettings& _settings;
    AnalyticsLog _log;
    std::unique_ptr<IpAddressResolver> _addressResolver;
    std::function<void(const std::string&)> _onResolved;
    State _state = State::Dirty;
    float _idleTimer = 0;
    Environment _saved;
    std::weak_ptr<engine::HttpRequest> _request;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QF::Analytics
