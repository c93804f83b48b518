/*
 * Defines a saved record that has no members of its own, and the controller that holds it. The
 * shared BaseState conversion is enough to write and read it.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

class SettingsWindowState : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.SettingsWindowState";
    // The base answers false, which would keep this record out of the save.
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller {

// Key "settings_window". The settings window's state.
class SettingsWindowController
    : public Core::State::BaseStateController<SettingsWindowState, Core::Controller::State::BaseState> {
public:
    explicit SettingsWindowController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
