#pragma once

#include "config/model/SettingsWindowInfo.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "defs". Typed views of the defs, features, windows, gameplay and restaurants-order configurations.
class DefsController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    explicit DefsController(Core::State::GameState& owner);

    const Configs::SettingsWindowInfo& SettingsWindowInfo() const { return _settingsWindowInfo; }
    // Until the windows configuration is read, the section is set from outside.
    void SetSettingsWindowInfo(const Configs::SettingsWindowInfo& info) { _settingsWindowInfo = info; }

private:
    Configs::SettingsWindowInfo _settingsWindowInfo;
};

}  // namespace Dozered::Core::Controller
