/*
 * Keeps at most one event state and works on it: queries read the state and its configured entry,
 * commands change it, and the event buses tell listeners. Load puts a saved state in and starts
 * the tick; Reset takes both away. Configuration, finished list and host callbacks are reached
 * through borrowed pointers. Concluding and filing are separate steps: a concluded state stays
 * here until ArcheologySystem has handed it to the finished list and calls ResetActiveEvent.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/model/liveevents/ArcheologyRecords.h"
#include "events/archeology/core/ArcheologyConfigManager.h"
#include "events/archeology/core/ArcheologyFinishedEventsManager.h"
#include "events/archeology/core/ArcheologyState.h"
#include "events/archeology/core/ArcheologySystemExternalDependencies.h"
#include "events/archeology/core/ArcheologyTypes.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/events/EventBus.h"
#include "foundation/util/TimeDelta.h"

namespace QF::Archeology::Core {

// The active event: which configured event starts, its clock, the player's
// pickaxes, the open cells of the current stage, what lies under a cell, when
// a stage is complete and how the event is concluded. Faults go to the host's
// exception callback and the operation gives a neutral value; nothing is thrown.
class ArcheologyActiveEventManager {
public:
    using DateTime = std::chrono::system_clock::time_point;
    using EventInfo = Configs::ArcheologyEventInfo;
    using StageInfo = Configs::ArcheologyEventStageInfo;
    using ItemInfo = Configs::ArcheologyEventStageItemInfo;
    using RewardVisualType = Configs::ArcheologyEventRewardVisualType;
    using CellPosition = ArcheologyCellPosition;

    // The period of the tick. The end of an event is noticed on a tick, so it can be noticed up to
    // about one period late.
    static constexpr float IntervalSeconds = 1.0f;

    // The three arguments are kept as pointers, not copied, so the caller must keep them alive
    // longer than this object.
    ArcheologyActiveEventManager(const ArcheologySystemExternalDependencies& dependencies,
                                 ArcheologyConfigManager& configManager,
                                 ArcheologyFinishedEventsManager& finishedEventsManager);
    ~ArcheologyActiveEventManager();
    // A copy would share the same state object and tick it a second time.
    ArcheologyActiveEventManager(const ArcheologyActiveEventManager&) = delete;
    ArcheologyActiveEventManager& operator=(const ArcheologyActiveEventManager&) = delete;

    Events::EventBus<> OnEventStarted;
    // Separate from OnEventStarted because the state tracks the two apart: a fresh state has
    // IsVisiblyStarted false, so an event can run before the player has been shown its start.
    Events::EventBus<> OnEventVisiblyStarted;
    Events::EventBus<ArcheologyEventFinishReason> OnEventConcluded;
    Events::EventBus<> OnStageAdvanced;
    // The new pickaxe count.
    Events::EventBus<int32_t> OnPickaxeCountChanged;
    Events::EventBus<CellPosition> OnCellOpened;

    // ---- queries
    bool HasActiveEvent() const { return _state != nullptr; }
    // A concluded event is still the active one. HasActiveEvent tests only the pointer, so it
    // stays true until the state is reset.
    bool IsActiveEventConcluded() const;
    // Gives the live shared state, not a snapshot. A caller that copies the pointer keeps the
    // state object alive past a reset, which ArcheologySystem relies on while it files the event.
    const std::shared_ptr<ArcheologyActiveEventState>& ActiveEventState() const { return _state; }
    const std::shared_ptr<ArcheologyActiveEventState>& GetState() const { return _state; }
    std::optional<std::string> ActiveEventId() const;
    std::optional<std::string> ActiveEventViewId() const;
    int32_t ActiveEventPickaxeCount() const;
    int32_t ActiveEventSpentPickaxeCount() const;
    int32_t ActiveEventStageIndex() const;
    // Views of the state's lists; nullptr without an event.
    const std::vector<int32_t>* ActiveEventSpentPickaxeCountPerStage() const;
    // The pointer leads into the state, so copy the list before a command that may open cells,
    // advance the stage or reset the event.
    const std::vector<CellPosition>* ActiveEventOpenCellPositions() const;
    DateTime ActiveEventEndTime() const;
    DateTime ActiveEventPreviousEndWarningWindowShowTime() const;
    ArcheologyEventFinishReason ActiveEventFinishReason() const;
    bool ActiveEventGameplayWasOpened() const;
    bool IsActiveEventVisiblyStarted() const;
    bool IsInitialPickaxesAwarded() const;
    // May be negative past the end until the next tick concludes the event.
    Utils::TimeDelta ActiveEventTimeLeft() const;
    // The entry belongs to the configuration, which a later update may replace and release. Look
    // it up again instead of keeping the pointer across updates.
    const EventInfo* ActiveEventInfo() const;
    int32_t ActiveEventInitialPickaxeCount() const;
    int32_t ActiveEventTotalStageCount() const;
    Utils::TimeDelta ActiveEventEndWarningWindowShowStartTime() const;
    Utils::TimeDelta ActiveEventEndWarningWindowShowCooldown() const;
    const StageInfo* ActiveEventCurrentStageInfo() const;
    const std::vector<ItemInfo>* ActiveEventCurrentStageItemInfos() const;
    std::optional<std::string> ActiveEventCurrentStageRewardId() const;
    const StageInfo* GetActiveEventStageInfo(int32_t stageIndex) const;
    std::optional<std::string> GetRewardId(int32_t stageIndex) const;
    RewardVisualType GetRewardVisualType(int32_t stageIndex) const;
    const EventInfo* GetEventInfo(const std::string& eventId) const;
    const std::shared_ptr<const Configs::ArcheologyEventRootInfo>& Config() const { return _configManager->Config(); }
    bool CanCompleteStage() const;
    bool IsCellOpened(const CellPosition& cellPosition) const;
    bool IsCellOpened(int32_t x, int32_t y) const { return IsCellOpened(CellPosition{x, y}); }
    bool CanOpenCell(const CellPosition& cellPosition) const;
    bool IsItemOpened(const std::string& itemId) const;
    bool IsItemOpened(const ItemInfo* itemInfo) const;
    std::optional<std::string> TryGetItemIdByCell(const CellPosition& cellPosition) const;
    bool IsAdditionalRewardInCell(const CellPosition& cellPosition) const;
    std::optional<std::string> TryGetAdditionalRewardIdByCell(const CellPosition& cellPosition) const;

    // ---- commands
    bool TryStartNewEvent();
    bool TryStartEvent(const EventInfo* eventInfo);
    bool CanStartEvent(const EventInfo* eventInfo) const;
    void StartEvent(const EventInfo* eventInfo);
    void SetIsActiveEventVisiblyStarted(bool value);
    void SetIsInitialPickaxesAwarded(bool value);
    void SetActiveEventGameplayOpened();
    void SetActiveEventPreviousEndWarningWindowShowTime(DateTime time);
    void AddPickaxes(int32_t amount);
    // Another name for SubtractPickaxes, so both calls go through the same code.
    void SpendPickaxes(int32_t amount) { SubtractPickaxes(amount); }
    void SubtractPickaxes(int32_t amount);
    void OpenCell(const CellPosition& cellPosition);
    // Regular play asks for the stage check; CheatAdvanceStage takes the same path with the check
    // switched off.
    void AdvanceStage() { AdvanceStageInternal(true); }
    void TryFinishActiveEventByConfig();
    void TryFinishActiveEventByTime();
    // To be called after the state has been filed: once it is gone there is nothing left to copy
    // into the finished list.
    void ResetActiveEvent();
    // Takes the loaded state (or none), (re)starts the 1 s tick and listens to configuration updates.
    void Load(std::shared_ptr<ArcheologyActiveEventState> state);
    // No state, no tick, no listening.
    void Reset();
    // Follows Load and Reset, not the presence of an event: Load starts the tick even when it is
    // given no state.
    bool IsTicking() const { return _updater.IsActive(); }

    // ---- developer hooks
    void CheatSetPickaxes(int32_t amount);
    void CheatAdvanceStage() { AdvanceStageInternal(false); }
    void CheatResetActiveEventProgress();
    void CheatResetCurrentStageOpenedPositions();
    void CheatConcludeActiveEvent(ArcheologyEventFinishReason reason);

private:
    void ConcludeActiveEvent(ArcheologyEventFinishReason reason);
    void AdvanceStageInternal(bool checkStage);
    // The configured entry of the active event, without reporting anything.
    const EventInfo* FindActiveInfo() const;
    // Reports a missing event (and, with `reportConcluded`, a concluded one) under the operation's name.
    bool CheckRunning(const char* name, bool reportConcluded) const;
    // The name is that of the calling operation, as in CheckRunning, so a report points to the
    // call that went wrong.
    const StageInfo* CurrentStage(const char* name) const;

    void TrySave() const;
    void Log(const std::string& message) const;
    void LogType(Utils::Logger::LogType type, const std::string& message) const;
    // E appears in no parameter, so each call must name the fault type explicitly. This form suits
    // the types built from a message alone.
    template <class E>
    void Fault(const std::string& message) const;
    // For the argument faults, whose constructor takes the argument's name before the message.
    template <class E>
    void Fault(const std::string& argument, const std::string& message) const;
    DateTime Now() const;

    const ArcheologySystemExternalDependencies* _dependencies;
    ArcheologyConfigManager* _configManager;
    ArcheologyFinishedEventsManager* _finishedEventsManager;
    Utils::AsyncUpdater::IntervalAsyncUpdater _updater;
    // Held as a member so that the listener registered in Load can be taken off again in Reset.
    Events::Action<> _onConfigUpdated;
    // Null means no event. When it is set, a FinishReason of None means the event is still
    // running, and another value means it is concluded and waits to be filed.
    std::shared_ptr<ArcheologyActiveEventState> _state;
};

}  // namespace QF::Archeology::Core
