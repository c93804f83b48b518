#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class ProgressControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.ProgressControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 3; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

class LocalProgressControllerState : public ::Dozered::Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "LocalProgressControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

namespace Dozered::Core::Controller {

// Key "progress". The player's progress: restaurants, levels, attempts and prestige rounds.
class ProgressController : public Core::State::BaseStateController<Core::Controller::State::ProgressControllerState,
                                                                   ::LocalProgressControllerState> {
public:
    explicit ProgressController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
