#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class AnalyticsControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.AnalyticsControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "analytics". The analytics sub-controllers and saved analytics keys.
class AnalyticsController : public Core::State::BaseStateController<Core::Controller::State::AnalyticsControllerState,
                                                                    Core::Controller::State::BaseState> {
public:
    explicit AnalyticsController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
