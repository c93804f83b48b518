#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class AccuracyGameState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.AccuracyGameState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "accuracy_game". The accuracy mini-game.
class AccuracyGameController : public Core::State::BaseStateController<Core::Controller::State::AccuracyGameState,
                                                                       Core::Controller::State::BaseState> {
public:
    explicit AccuracyGameController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
