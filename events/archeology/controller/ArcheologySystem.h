#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/events/EventBus.h"

// What the archeology core tells the rest of the game about its events. The
// dig itself fills these records; until it exists they stay empty.
namespace Dozered::Core::Archeology {

enum class ArcheologyEventFinishReason : int32_t { None = 0, Config = 1, Time = 2, Victory = 3, Cheat = 4 };

// The running event: its id, the stage it is on (from 0) and the pickaxes spent per stage.
struct ArcheologyActiveEventState {
    using DateTime = std::chrono::system_clock::time_point;
    std::string Id;
    int32_t StageIndex = 0;
    std::vector<int32_t> SpentPickaxeCountPerStage;
    int32_t PickaxeCount = 0;
    bool VisiblyStarted = false;
    bool Concluded = false;
    DateTime EndTime{};
    // From the event's configuration: how long before its end the end warning may show, and how often.
    std::chrono::system_clock::duration EndWarningWindowShowStartTime{};
    std::chrono::system_clock::duration EndWarningWindowShowCooldown{};
};

class ArcheologyActiveEventManager {
public:
    // The event became visible to the player.
    QF::Events::EventBus<> OnEventVisiblyStarted;
    // The stage index moved to the next stage; not fired for the last stage.
    QF::Events::EventBus<> OnStageAdvanced;
    // Completing the last stage concludes with Victory.
    QF::Events::EventBus<ArcheologyEventFinishReason> OnEventConcluded;
    // The running event's pickaxe count changed (the new count).
    QF::Events::EventBus<int32_t> OnPickaxeCountChanged;

    bool HasActiveEvent() const { return _active.has_value(); }
    std::optional<std::string> ActiveEventId() const {
        return _active ? std::optional<std::string>(_active->Id) : std::nullopt;
    }
    int32_t ActiveEventStageIndex() const { return _active ? _active->StageIndex : 0; }
    int32_t ActiveEventSpentPickaxeCount() const;
    int32_t ActiveEventPickaxeCount() const { return _active ? _active->PickaxeCount : 0; }
    // Adds a positive amount to the running event's pickaxes; 0 does nothing,
    // a negative amount or a concluded event is logged and changes nothing.
    void AddPickaxes(int32_t amount);
    const std::vector<int32_t>& ActiveEventSpentPickaxeCountPerStage() const;

    void SetActiveEvent(std::optional<ArcheologyActiveEventState> active) { _active = std::move(active); }

    using DateTime = ArcheologyActiveEventState::DateTime;
    using Duration = std::chrono::system_clock::duration;
    bool IsActiveEventVisiblyStarted() const { return _active && _active->VisiblyStarted; }
    bool IsActiveEventConcluded() const { return _active && _active->Concluded; }
    void SetActiveEventVisiblyStarted() {
        if (!_active || _active->VisiblyStarted) return;
        _active->VisiblyStarted = true;
        OnEventVisiblyStarted.Fire();
    }
    // Time left at `now` (zero once over).
    Duration ActiveEventTimeLeft(DateTime now) const {
        return _active && _active->EndTime > now ? _active->EndTime - now : Duration::zero();
    }
    Duration ActiveEventEndWarningWindowShowStartTime() const {
        return _active ? _active->EndWarningWindowShowStartTime : Duration::zero();
    }
    Duration ActiveEventEndWarningWindowShowCooldown() const {
        return _active ? _active->EndWarningWindowShowCooldown : Duration::zero();
    }
    DateTime ActiveEventPreviousEndWarningWindowShowTime() const { return _previousEndWarning; }
    void SetActiveEventPreviousEndWarningWindowShowTime(DateTime time) { _previousEndWarning = time; }

private:
    std::optional<ArcheologyActiveEventState> _active;
    DateTime _previousEndWarning{};
};

struct ArcheologyFinishedEventState {
    std::string Id;
    ArcheologyEventFinishReason FinishReason = ArcheologyEventFinishReason::None;
    int32_t SpentPickaxeCount = 0;
    std::vector<int32_t> SpentPickaxeCountPerStage;
    // Which look the event's windows take.
    std::string ViewId;
};

// The finished events, newest last.
class ArcheologyFinishedEventsManager {
public:
    const std::vector<ArcheologyFinishedEventState>& FinishedEvents() const { return _finished; }
    void Add(ArcheologyFinishedEventState state) { _finished.push_back(std::move(state)); }

private:
    std::vector<ArcheologyFinishedEventState> _finished;
};

class ArcheologySystem {
public:
    ArcheologyActiveEventManager& ActiveEventManager() { return _active; }
    ArcheologyFinishedEventsManager& FinishedEventsManager() { return _finished; }

private:
    ArcheologyActiveEventManager _active;
    ArcheologyFinishedEventsManager _finished;
};

}  // namespace Dozered::Core::Archeology
