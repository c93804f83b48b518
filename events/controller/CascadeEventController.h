#pragma once

#include <cstdint>
#include <string_view>

#include "config/controller/DefsController.h"
#include "core/state/BaseStateController.h"
#include "events/archeology/controller/ArcheologyEventController.h"

namespace Dozered::Core::Controller::State {

class CascadeEventControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.CascadeEventControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "cascadeEvent". The cascade event.
class CascadeEventController
    : public Core::State::BaseStateController<Core::Controller::State::CascadeEventControllerState,
                                              Core::Controller::State::BaseState> {
public:
    CascadeEventController(Core::State::GameState& owner, DefsController& defs, ArcheologyEventController& archeology);

    // Items earned from rewards and not yet in the event's progress.
    int32_t PendingItemsCount() const { return _pendingItems; }
    // Adds to the pending items and asks for a save (not forced).
    void AddPendingEventItems(int32_t amount);

private:
    int32_t _pendingItems = 0;
    DefsController* _defs;
    ArcheologyEventController* _archeology;
};

}  // namespace Dozered::Core::Controller
