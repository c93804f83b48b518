#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class GeoInformationControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.GeoInformationControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "geo". The player's country code and its source.
class GeoInformationController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState,
                                              Core::Controller::State::GeoInformationControllerState> {
public:
    explicit GeoInformationController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
