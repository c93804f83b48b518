#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class SoundControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.SoundControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "sound". Sound and music switches and music preparation.
class SoundController : public Core::State::BaseStateController<Core::Controller::State::BaseState,
                                                                Core::Controller::State::SoundControllerState> {
public:
    explicit SoundController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
