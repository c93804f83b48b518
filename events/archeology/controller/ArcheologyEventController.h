#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "config/controller/DefsController.h"
#include "core/controller/TimeController.h"
#include "core/state/BaseStateController.h"
#include "events/archeology/controller/ArcheologySystem.h"
#include "kitchen/level/controller/ProgressController.h"

namespace Dozered::Core::Controller::State {

class ArcheologyEventControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.ArcheologyEventControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "archeology". Hosts the archeology event.
class ArcheologyEventController
    : public Core::State::BaseStateController<Core::Controller::State::ArcheologyEventControllerState,
                                              Core::Controller::State::BaseState> {
public:
    ArcheologyEventController(Core::State::GameState& owner, DefsController& defs, TimeController& time,
                              ProgressController& progress);

    // The archeology core's managers; they exist from construction on.
    Archeology::ArcheologySystem& ArcheologySystem() { return _archeologySystem; }

    // Whether the end window of that finished event was shown (each shows once).
    bool IsEventEndWindowShown(const std::string& eventId) const { return _endWindowShown.contains(eventId); }
    void AddEventEndWindowShownEventState(const std::string& eventId) { _endWindowShown.insert(eventId); }

private:
    Archeology::ArcheologySystem _archeologySystem;
    DefsController* _defs;
    TimeController* _time;
    ProgressController* _progress;
    std::set<std::string> _endWindowShown;
};

}  // namespace Dozered::Core::Controller
