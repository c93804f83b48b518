#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class CloudControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.CloudControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 1; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "cloud". Cloud save and login settings.
class CloudController : public Core::State::BaseStateController<Core::Controller::State::CloudControllerState,
                                                                Core::Controller::State::BaseState> {
public:
    explicit CloudController(Core::State::GameState& owner);

    // Whether any login with a provider is offered; none until the login settings are read.
    bool IsAnyAuthenticatedLoginEnabled() const { return _anyAuthenticatedLoginEnabled; }
    void SetAnyAuthenticatedLoginEnabled(bool enabled) { _anyAuthenticatedLoginEnabled = enabled; }
    // The regular login reminder is not due before this time.
    std::chrono::system_clock::time_point RegularReminderTimeoutEnd{};

private:
    bool _anyAuthenticatedLoginEnabled = false;
};

}  // namespace Dozered::Core::Controller
