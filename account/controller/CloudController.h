#pragma once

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
};

}  // namespace Dozered::Core::Controller
