#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <string_view>

#include "config/model/LiveEventConfigs.h"
#include "core/state/BaseStateController.h"
#include "foundation/events/EventBus.h"

namespace Dozered::Core::Controller::State {

class WinStreakEventControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.WinStreakEventControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller::WinStreakEvent {

// Key "win_streak_event". The timed win-streak event.
class WinStreakEventController
    : public Core::State::BaseStateController<Core::Controller::State::WinStreakEventControllerState,
                                              Core::Controller::State::BaseState> {
public:
    explicit WinStreakEventController(Core::State::GameState& owner);

    // An event started, its id already set.
    QF::Events::EventBus<> OnEventStarted;
    // Fired before the active id is cleared.
    QF::Events::EventBus<> OnEventFinished;
    // The previous and the current streak, when the streak advances or breaks.
    QF::Events::EventBus<std::pair<int32_t, int32_t>> OnWinStreakChanged;

    int32_t CurrentWinStreak() const { return _currentWinStreak; }
    // The configured record of the active event; none without one.
    const std::shared_ptr<const ::Dozered::BrindlecourtConfigs::Config::Main::WinstreakEvent::WinStreakEventInfo>& ActiveEventInfo() const { return _activeEventInfo; }

    // What the event's flow records as it runs.
    void SetCurrentWinStreak(int32_t streak) { _currentWinStreak = streak; }
    void SetActiveEventInfo(std::shared_ptr<const ::Dozered::BrindlecourtConfigs::Config::Main::WinstreakEvent::WinStreakEventInfo> info) { _activeEventInfo = std::move(info); }

private:
    int32_t _currentWinStreak = 0;
    std::shared_ptr<const ::Dozered::BrindlecourtConfigs::Config::Main::WinstreakEvent::WinStreakEventInfo> _activeEventInfo;
};

}  // namespace Dozered::Core::Controller::WinStreakEvent
