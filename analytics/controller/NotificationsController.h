/*
 * Declares a controller and its record, neither with data of its own: the record adds its type
 * name and its answer on serialization, the controller just a constructor.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class NotificationsControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.NotificationsControllerState";
    // Answers true although this class adds no field to the base record.
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller::State {

// Key "notifications". Local notifications.
class NotificationsController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, NotificationsControllerState> {
public:
    explicit NotificationsController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller::State
