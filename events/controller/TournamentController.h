#pragma once

#include <cstdint>
#include <string_view>

#include "account/controller/PlayerInfoController.h"
#include "config/controller/DefsController.h"
#include "core/controller/TimeController.h"
#include "core/state/BaseStateController.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "foundation/events/EventBus.h"
#include "kitchen/level/controller/ProgressController.h"

namespace Dozered::Core::Controller::State {

class TournamentControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.TournamentControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "tournament". The combo tournament.
class TournamentController : public Core::State::BaseStateController<Core::Controller::State::TournamentControllerState,
                                                                     Core::Controller::State::BaseState> {
public:
    TournamentController(Core::State::GameState& owner, TimeController& time, ProgressController& progress,
                         PlayerInfoController& playerInfo, DefsController& defs, ArcheologyEventController& archeology);

    // Once per event, when the running event's time is over.
    QF::Events::EventBus<> OnEventTimeCompleted;

    // Whether a tournament runs, and whether its time ran out; what the tournament's flow records.
    bool IsEventActive() const { return _eventActive; }
    bool IsEventTimeCompleted() const { return _eventTimeCompleted; }
    void SetEventState(bool active, bool timeCompleted);

    // Items earned from rewards and not yet in the event's progress.
    int32_t PendingItemsCount() const { return _pendingItems; }
    // Adds to the pending items and asks for a save (not forced).
    void AddPendingEventItems(int32_t amount);

private:
    int32_t _pendingItems = 0;
    TimeController* _time;
    ProgressController* _progress;
    PlayerInfoController* _playerInfo;
    DefsController* _defs;
    ArcheologyEventController* _archeology;
    bool _eventActive = false;
    bool _eventTimeCompleted = false;
    // The time-completed event of the running event was fired; cleared when no event runs out of time.
    bool _lastEventTimeCompleted = false;
};

}  // namespace Dozered::Core::Controller
