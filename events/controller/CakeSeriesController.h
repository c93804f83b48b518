#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class CakeSeriesControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.CakeSeriesControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "cake_series". The cake series.
class CakeSeriesController : public Core::State::BaseStateController<Core::Controller::State::CakeSeriesControllerState,
                                                                     Core::Controller::State::BaseState> {
public:
    explicit CakeSeriesController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
