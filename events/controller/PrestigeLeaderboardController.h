#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "account/controller/PlayerInfoController.h"
#include "core/controller/TimeController.h"
#include "core/state/BaseStateController.h"
#include "foundation/events/EventBus.h"
#include "economy/controller/CurrencyController.h"
#include "progress/controller/ProgressController.h"

namespace Dozered::Core::Controller::Progress {

class PrestigeLeaderboardState : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.Progress.PrestigeLeaderboardState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::Progress

namespace Dozered::Core::Controller::Progress {

// A prestige event that ended: its id and the player's place.
struct CompleteEventInfo {
    std::string EventId;
    int32_t Place = 0;
};

// Key "prestige_leaderboard". The prestige leaderboard with bots.
class PrestigeLeaderboardController
    : public Core::State::BaseStateController<PrestigeLeaderboardState, Core::Controller::State::BaseState> {
public:
    PrestigeLeaderboardController(Core::State::GameState& owner, Core::Controller::TimeController& time,
                                  Core::Controller::ProgressController& progress,
                                  Core::Controller::CurrencyController& currency,
                                  Core::Controller::PlayerInfoController& playerInfo);

    // The id of the event that started.
    QF::Events::EventBus<std::string> OnEventStarted;
    // Once per event when its time is over while the internet is available.
    QF::Events::EventBus<CompleteEventInfo> OnEventTimeCompleted;
    // When the event is finished and its prestige currency is spent.
    QF::Events::EventBus<CompleteEventInfo> OnEventFinished;

    // Whether an event runs, whether its time ran out and whether its start window is due;
    // what the leaderboard's flow records.
    bool IsActiveEvent() const { return _activeEvent; }
    bool IsEventTimeCompleted() const { return _eventTimeCompleted; }
    bool ShouldShowStartWindow() const { return _shouldShowStartWindow; }
    void SetEventState(bool active, bool timeCompleted, bool shouldShowStartWindow) {
        _activeEvent = active;
        _eventTimeCompleted = timeCompleted;
        _shouldShowStartWindow = shouldShowStartWindow;
    }

private:
    Core::Controller::TimeController* _time;
    Core::Controller::ProgressController* _progress;
    Core::Controller::CurrencyController* _currency;
    Core::Controller::PlayerInfoController* _playerInfo;
    bool _activeEvent = false;
    bool _eventTimeCompleted = false;
    bool _shouldShowStartWindow = false;
};

}  // namespace Dozered::Core::Controller::Progress
