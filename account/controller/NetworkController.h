#pragma once

#include <chrono>

#include "config/controller/DefsController.h"
#include "core/state/BaseStateController.h"
#include "engine/net/NetworkReachability.h"

namespace Dozered::Core::Controller {

// Key "network", nothing saved. Whether the device has any internet
// connection, and an announcement (NetworkReachabilityChanged) of each change
// of the connection kind seen at the configured check interval.
class NetworkController : public Core::State::BaseStateController<> {
public:
    NetworkController(Core::State::GameState& owner, DefsController& defs);

    // Read now, not from the last check.
    bool IsAvailable() const;

    void PostInit() override;
    void Update() override;

private:
    std::chrono::system_clock::duration CheckInterval() const;

    DefsController* _defsController;
    engine::NetworkReachability _lastNetworkReachability = engine::NetworkReachability::NotReachable;
    std::chrono::system_clock::time_point _checkNetworkTime{};
};

}  // namespace Dozered::Core::Controller
