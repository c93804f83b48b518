/*
 * Pairs the difficulty controller with a state that adds no fields, only a type name and the
 * answer that it is to be serialized.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

class DifficultyState : public Core::Controller::State::BaseState {
public:
    // Written out as a literal, so renaming the class or namespace doesn't change it.
    static constexpr std::string_view FullName = "Dozered.Core.Controller.DifficultyState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller {

// Key "difficulty". The difficulty modifiers.
class DifficultyController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, DifficultyState> {
public:
    explicit DifficultyController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
