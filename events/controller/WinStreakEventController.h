#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <nlohmann/json_fwd.hpp>

#include "config/model/LiveEventConfigs.h"
#include "config/model/RewardItemInfo.h"
#include "core/events/LevelEvents.h"
#include "progress/controller/LevelStarted.h"
#include "ui/windows/WindowEvents.h"
#include "core/state/BaseStateController.h"
#include "events/timed/TimedEventsManager.h"
#include "foundation/events/Delegate.h"
#include "foundation/events/EventBus.h"

namespace Dozered::Core::Controller::State {

class WinStreakEventControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.WinStreakEventControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    // The active event; empty while none is.
    std::string Id;
    int32_t CurrentWinStreak = 0;
    // Copied from the event's configuration when it starts.
    std::chrono::system_clock::time_point EndTime = std::chrono::system_clock::time_point::min();
    // The streak the player last saw in the start-level window.
    int32_t PreviousWinStreak = 0;
    // Set while a level of the active event runs: a load that finds it breaks the streak.
    bool BreakStreakOnLoad = false;
};

void to_json(nlohmann::ordered_json& json, const WinStreakEventControllerState& state);
void from_json(const nlohmann::ordered_json& json, WinStreakEventControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller::WinStreakEvent {

using WinStreakEventConfig = ::Dozered::BrindlecourtConfigs::Config::Main::WinstreakEvent::WinStreakEventConfig;
using WinStreakEventInfo = ::Dozered::BrindlecourtConfigs::Config::Main::WinstreakEvent::WinStreakEventInfo;

// Key "win_streak_event". While an event runs, every won level moves the streak
// one stage up (to the event's stage count at most) and queues the coins of the
// stage reached on the win-streak reward track; any other finished level, and a
// level the application was closed in, drops it to zero. The scheduler that
// starts and ends the events runs while the start-level window is open.
class WinStreakEventController
    : public Core::State::BaseStateController<Core::Controller::State::WinStreakEventControllerState,
                                              Core::Controller::State::BaseState>,
      public QF::TimedEventsManager::ITimedEventController {
public:
    using DateTime = QF::TimedEventsManager::DateTime;
    static constexpr const char* RewardSource = "win_streak";

    explicit WinStreakEventController(Core::State::GameState& owner);
    ~WinStreakEventController() override;

    void Init() override;
    void PostLoad() override;
    void TryRefreshConfig() override;
    void Reset() override;

    // The scheduler's view of this controller.
    bool HasActiveEvent() const override { return !_state->Id.empty(); }
    const std::vector<const QF::TimedEventsManager::ITimedEventInfo*>* EventsInfo() const override;
    DateTime ActiveEventEndTime() const override;
    bool IsUnlocked() const override;
    bool TryStartEvent(const QF::TimedEventsManager::ITimedEventInfo& info) override;
    void EndActiveEvent() override;

    // An event started, its id already set.
    QF::Events::EventBus<> OnEventStarted;
    // Fired before the active id is cleared.
    QF::Events::EventBus<> OnEventFinished;
    // The previous and the current streak, when the streak advances or breaks.
    QF::Events::EventBus<std::pair<int32_t, int32_t>> OnWinStreakChanged;

    // The configured record of the active event; none without one or once the configuration lost it.
    const WinStreakEventInfo* ActiveEventInfo() const;
    // The active event's stage count (0 without its record).
    int32_t StagesCount() const;
    int32_t CurrentWinStreak() const { return _state->CurrentWinStreak; }
    int32_t PreviousWinStreak() const { return _state->PreviousWinStreak; }

    // The coins of a stage (from 0, capped at the last); empty out of range or for a stage without coins.
    Config::RewardItemInfoList GetRewardsForStage(int32_t stageNumber) const;
    // What the next win pays.
    Config::RewardItemInfoList GetRewardsForIncreasingWinStreak() const;
    // What the last win paid.
    Config::RewardItemInfoList GetRewardsForPreviousWinStreak() const;

    // The start-level window has shown the streak as it is now.
    void UpdatePreviousWinStreak();
    // One scheduler step at once; with `andStartTracking` the scheduler keeps running.
    void UpdateEventData(bool andStartTracking);
    void StopTrackingEvents();
    bool IsTrackingEvents() const { return _manager.IsRunning(); }

    void CheatAdvanceWinStreak();
    void CheatBreakWinStreak() { BreakWinStreak(); }
    void CheatSetWinStreak(int32_t winStreak);

    // Tests hand the configuration over directly.
    void SetConfigForTests(std::shared_ptr<WinStreakEventConfig> config);

private:
    class TimedEventInfo;
    class Clock;

    void OnLevelStarted(const ::Dozered::Events::LevelStarted& payload);
    void OnLevelFinished(const ::Dozered::Events::LevelFinished& payload);
    void OnWindowAppear(const ::Dozered::Events::WindowAppear& payload);
    void BreakWinStreak();
    void AdvanceWinStreak();
    void UseConfig(std::shared_ptr<WinStreakEventConfig> config);
    void Subscribe();
    void Unsubscribe();

    std::shared_ptr<WinStreakEventConfig> _config;
    std::vector<std::unique_ptr<TimedEventInfo>> _events;
    std::vector<const QF::TimedEventsManager::ITimedEventInfo*> _eventsView;
    std::unique_ptr<Clock> _clock;
    QF::TimedEventsManager::TimedEventsManager _manager;
    QF::Events::Action<::Dozered::Events::LevelStarted> _onLevelStarted;
    QF::Events::Action<::Dozered::Events::LevelFinished> _onLevelFinished;
    QF::Events::Action<::Dozered::Events::WindowAppear> _onWindowAppear;
    bool _subscribed = false;
};

}  // namespace Dozered::Core::Controller::WinStreakEvent
