/*
 * Holds the configuration and the state of the one current event, and declares the operations that
 * move that event forward. CascadeEventSystem feeds both classes: a new configuration goes in
 * through UpdateConfig, saved states through Load. The manager reaches the configuration through a
 * pointer to the config manager and keeps no copy, so its next Config() call sees a replacement.
 * Saving runs the other way, through GetState and GetBackupState, which share the live state
 * objects with the caller. Listeners follow the event through the public buses.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/model/liveevents/CascadeEventRecords.h"
#include "events/staged/CascadeEventState.h"
#include "events/staged/CascadeEventSystemExternalDependencies.h"
#include "events/staged/CascadeEventTypes.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/events/EventBus.h"
#include "foundation/util/TimeDelta.h"

namespace QF::CascadeEvent {

// The configuration the engine runs on; none until the host's first update.
class CascadeEventConfigManager {
public:
    using RootInfo = Configs::CascadeEventRootInfo;

    // Null until the first UpdateConfig, so test it before use. The reference is to the member
    // itself and shows a later configuration after an update; copy the shared_ptr to keep one
    // configuration alive across updates.
    const std::shared_ptr<const RootInfo>& Config() const { return _config; }
    // Takes null as well; the null check is made earlier, in CascadeEventSystem::UpdateConfig.
    void UpdateConfig(std::shared_ptr<const RootInfo> config) {
        _config = std::move(config);
        // Fired after the assignment, so a listener that calls Config() gets the new
        // configuration, not the one just replaced.
        OnConfigUpdated.Fire();
    }
    Events::EventBus<> OnConfigUpdated;

private:
    std::shared_ptr<const RootInfo> _config;
};

// The running event and everything done to it: the 1 s tick that concludes
// and starts events, items filling the stages, and the rewards between two
// positions. Faults go to the host's exception callback, never thrown.
class CascadeEventActiveEventManager {
public:
    using DateTime = std::chrono::system_clock::time_point;
    using EventInfo = Configs::CascadeEventInfo;
    using StageInfo = Configs::CascadeEventStageInfo;
    using SubStageInfo = Configs::CascadeEventSubStageInfo;
    using ActiveState = Internal::State::CascadeEventActiveEventState;
    using IdList = std::vector<std::string>;

    static constexpr const char* TotalItemsCountProperty = "total_cascade_event_points";
    static constexpr float IntervalSeconds = 1.0f;

    // The config manager is kept by pointer and not owned, so it must outlive this object; the
    // dependencies are kept as a copy.
    CascadeEventActiveEventManager(const CascadeEventSystemExternalDependencies& dependencies,
                                   CascadeEventConfigManager& configManager);
    CascadeEventActiveEventManager(const CascadeEventActiveEventManager&) = delete;
    CascadeEventActiveEventManager& operator=(const CascadeEventActiveEventManager&) = delete;

    Events::EventBus<> OnEventStarted;
    Events::EventBus<CascadeEventFinishReason> OnEventConcluded;
    Events::EventBus<std::pair<int32_t, int32_t>> OnStageAdvanced;
    Events::EventBus<> OnItemBeforeReceived;
    Events::EventBus<> OnItemReceived;

    // ---- queries of the current event
    bool HasActiveEvent() const { return _state != nullptr; }
    bool IsActiveEventRunning() const;
    bool IsActiveEventCompleted() const;
    CascadeEventFinishReason ActiveEventFinishReason() const;
    std::optional<std::string> ActiveEventId() const;
    int32_t ActiveEventStageIndex() const;
    int32_t TotalItemsCount() const;
    int32_t TotalStageProgress() const;
    DateTime ActiveEventEndTime() const;
    Utils::TimeDelta ActiveEventTimeLeft() const;
    const EventInfo* ActiveEventInfo() const;
    std::optional<std::string> ActiveEventViewId() const;
    int32_t TotalEventStages() const;
    int32_t MaxStageIndex() const;
    int32_t ActiveEventTotalStageCount() const;
    const StageInfo* ActiveEventCurrentStageInfo() const;
    std::optional<std::string> ActiveEventCurrentStageRewardId() const;
    int32_t RequiredItemsForCurrentStage() const;
    int32_t CurrentItemsCount() const;
    bool CanCompleteStage() const;
    // May hold null, because the config manager starts without a configuration.
    const std::shared_ptr<const Configs::CascadeEventRootInfo>& Config() const { return _configManager->Config(); }
    // Refers to the manager's own vector; copy it if the result must outlast further calls on the
    // manager.
    const std::vector<StartCheckResult>& LastStartCheckResult() const { return _lastStartCheckResult; }

    // Shares the live object and makes no snapshot: a write through this pointer changes the
    // manager's own state. Null when there is no event. A state whose FinishReason is already set
    // is still returned, and HasActiveEvent is still true for it.
    std::shared_ptr<ActiveState> GetState() const { return _state; }
    std::shared_ptr<ActiveState> GetBackupState() const { return _backupState; }
    std::optional<CascadeEventProgress> GetEventProgress() const;
    const EventInfo* GetEventInfo(const std::string& eventId) const;
    const StageInfo* GetStageInfo(int32_t stageIndex, bool emitErrorOnOutOfRange) const;
    int32_t GetStageIndex(const StageInfo* stageInfo) const;
    const std::vector<SubStageInfo>* GetSubStageInfos(int32_t stageIndex) const;
    std::optional<std::string> GetRewardId(int32_t stageIndex) const;
    int32_t GetRequiredItemsForSubReward(const std::string& rewardId, int32_t stageIndex) const;

    // ---- rewards between two positions
    std::optional<IdList> GetSubRewardsIds(int32_t stageIndex, int32_t fromItemsCount, int32_t toItemsCount) const;
    std::optional<IdList> GetSubRewardsIds(const CascadeEventProgress& from, const CascadeEventProgress& to) const;
    IdList GetAllRewardsIds(const CascadeEventProgress& from, const CascadeEventProgress& to) const;
    CascadeEventProgress CalcProgressAdvance(const CascadeEventProgress& from, int32_t addedItems) const;
    bool IsMaxedProgress(const CascadeEventProgress& progress) const;

    // ---- changes
    void AddItemsToProgress(int32_t itemsAmount);
    // Shares its implementation with CheatAdvanceStage; the two differ only in checkStage, true
    // here and false there.
    void AdvanceStage() { AdvanceStageInternal(true); }
    // Either pointer may be null: an empty saved text arrives here as two nulls, which means no
    // current event and no backup.
    void Load(std::shared_ptr<ActiveState> state, std::shared_ptr<ActiveState> backupState);
    void Reset();
    void ResetActiveEvent();
    void ConcludeActiveEvent(CascadeEventFinishReason finishReason);
    // The periodic work: online only, the finish check and then the start search.
    void IntervalUpdate();
    CascadeEventFinishReason GetEventFinishReason() const;
    void TryStartNewEvent();
    bool CanStartEvent(const EventInfo* eventInfo);
    void StartEvent(const EventInfo* eventInfo);
    bool IsTicking() const { return _updater.IsActive(); }

    // ---- developer hooks
    void CheatAdvanceStage() { AdvanceStageInternal(false); }
    void CheatResetActiveEventProgress();
    // Reached from CascadeEventSystem::FinishActiveEvent, which first refuses a missing event and
    // the reason None.
    void CheatConcludeActiveEvent(CascadeEventFinishReason finishReason);

private:
    void AdvanceStageInternal(bool checkStage);
    bool TryStartEvent(const EventInfo& eventInfo);
    void RecordStartCheck(const std::string& eventId, StartFailReason reason);
    bool HoldsResource(const std::string& viewId) const;
    // The configured info of the current event, without reporting anything.
    const EventInfo* FindActiveInfo() const;
    const StageInfo* StageAt(int32_t stageIndex) const;
    const StageInfo* LastStage() const;
    // False without a state, which the first operand tests before FinishReason is read. Other
    // finish reasons also give false, so this does not tell whether the event has ended.
    bool IsWon() const { return _state && _state->FinishReason == CascadeEventFinishReason::Victory; }

    void TrySave() const;
    void UpdateTotalItemsProperty() const;
    void SendEvent(const std::string& name, std::optional<int32_t> progress) const;
    void Log(Utils::Logger::LogType type, const std::string& message) const;
    // E is the exception type to report. It cannot be deduced from the message, so each call has
    // to name it.
    template <class E>
    void Fault(const std::string& message) const;
    DateTime Now() const;

    CascadeEventSystemExternalDependencies _dependencies;
    // Not owned. CascadeEventSystem declares its config manager before this manager, so it is
    // destroyed after it.
    CascadeEventConfigManager* _configManager;
    Utils::AsyncUpdater::IntervalAsyncUpdater _updater;
    std::shared_ptr<ActiveState> _state;
    std::shared_ptr<ActiveState> _backupState;
    std::vector<StartCheckResult> _lastStartCheckResult;
};

}  // namespace QF::CascadeEvent
