/*
 * Runs one timed, staged event at a time: a periodic tick ends it when its reason to run is gone
 * and starts the next startable one, while collected items push it through its stages. Progress
 * lives in _state, where null means no active event; stage and reward data are looked up by id in
 * the current config on demand. Load must come first, since it supplies the state and starts the
 * tick. Callbacks and listeners can drop _state while a change is in progress, so code that
 * follows them often tests it again. Misuse is reported through a callback rather than thrown,
 * with a neutral value returned.
 */
#include "events/staged/CascadeEventActiveEventManager.h"

#include <algorithm>
#include <limits>

#include "core/controller/StateJson.h"
#include "engine/net/NetworkReachability.h"
#include "events/staged/CascadeEventExceptions.h"
#include "foundation/util/SaturatingTime.h"

namespace QF::CascadeEvent {

namespace {

using Utils::Logger::LogType;
namespace Ex = Exceptions;
constexpr const char* Prefix = "CascadeEventActiveEventManager.";

std::string Text(int32_t value) { return std::to_string(value); }

// Item counts never wrap around: hostile amounts stop at the largest count.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    // The sum is taken in 64 bits because overflow of a signed 32-bit sum is undefined. For
    // example 2147483000 + 1000 gives 2147484000, which is then clamped to 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Goes through StateJson so that logged dates have the same text form as that helper produces.
std::string DateText(std::chrono::system_clock::time_point time) {
    return Dozered::Core::Controller::StateJson::Date(time).get<std::string>();
}

}  // namespace

// The updater is bound to this object but does not run yet; Load starts it and Reset stops it.
CascadeEventActiveEventManager::CascadeEventActiveEventManager(const CascadeEventSystemExternalDependencies& dependencies,
                                                               CascadeEventConfigManager& configManager)
    : _dependencies(dependencies),
      _configManager(&configManager),
      _updater(Events::Action<>::Bind(this, &CascadeEventActiveEventManager::IntervalUpdate), IntervalSeconds, 0.0f) {}

// ---- plumbing

void CascadeEventActiveEventManager::Log(LogType type, const std::string& message) const {
    if (_dependencies.LogCallback) _dependencies.LogCallback(type, message);
}

// Wraps the message in an exception of type E and hands it to the callback without throwing.
// Control returns to the caller, so each caller must still return or pick a fallback value itself.
// With no callback the fault is dropped silently.
template <class E>
void CascadeEventActiveEventManager::Fault(const std::string& message) const {
    if (_dependencies.LogExceptionCallback) _dependencies.LogExceptionCallback(std::make_exception_ptr(E(message)));
}

CascadeEventActiveEventManager::DateTime CascadeEventActiveEventManager::Now() const {
    // Without a time getter the clock's epoch is used, so an event starting after the epoch counts
    // as lying in the future and does not start.
    return _dependencies.CurrentTimeGetter ? _dependencies.CurrentTimeGetter() : DateTime{};
}

void CascadeEventActiveEventManager::TrySave() const {
    Log(LogType::Log, std::string(Prefix) + "TrySave");
    if (_dependencies.SaveCallback) _dependencies.SaveCallback();
}

void CascadeEventActiveEventManager::UpdateTotalItemsProperty() const {
    if (_dependencies.AmplitudeUpdatePropertyCallback)
        _dependencies.AmplitudeUpdatePropertyCallback(TotalItemsCountProperty, Text(TotalItemsCount()));
}

// Reads the event id from _state at the moment of the call and sends an empty value when there is
// none. Calls therefore belong after a new state is set and before an old one is dropped.
void CascadeEventActiveEventManager::SendEvent(const std::string& name, std::optional<int32_t> progress) const {
    if (!_dependencies.AmplitudeLogEventCallback) return;
    Analytics::AnalyticsProperties properties;
    properties["type"] = _dependencies.EventType;
    properties["event_id"] = _state ? Analytics::AnalyticsValue(_state->Id) : Analytics::AnalyticsValue();
    if (progress) properties["progress"] = static_cast<int64_t>(*progress);
    _dependencies.AmplitudeLogEventCallback(name, properties);
}

// ---- queries

bool CascadeEventActiveEventManager::IsActiveEventRunning() const { return _state && !IsWon(); }
bool CascadeEventActiveEventManager::IsActiveEventCompleted() const { return IsWon(); }

// Gives None both while nothing is active and after a conclusion that dropped the state; listeners
// that need the reason then get it from OnEventConcluded.
CascadeEventFinishReason CascadeEventActiveEventManager::ActiveEventFinishReason() const {
    return _state ? _state->FinishReason : CascadeEventFinishReason::None;
}

std::optional<std::string> CascadeEventActiveEventManager::ActiveEventId() const {
    return _state ? std::optional<std::string>(_state->Id) : std::nullopt;
}

int32_t CascadeEventActiveEventManager::ActiveEventStageIndex() const { return _state ? _state->StageIndex : 0; }
int32_t CascadeEventActiveEventManager::TotalItemsCount() const { return _state ? _state->TotalItemsCount : 0; }
int32_t CascadeEventActiveEventManager::TotalStageProgress() const { return _state ? _state->TotalStageProgress : 0; }

CascadeEventActiveEventManager::DateTime CascadeEventActiveEventManager::ActiveEventEndTime() const {
    return _state ? _state->EndTime : DateTime::min();
}

Utils::TimeDelta CascadeEventActiveEventManager::ActiveEventTimeLeft() const {
    if (!_state) {
        Fault<Ex::CascadeEventNotActiveException>(std::string(Prefix) + "ActiveEventTimeLeft: event is not active");
        return Utils::TimeDelta::Zero;
    }
    return Utils::TimeDelta::FromSpan(std::chrono::duration_cast<Utils::TimeSpan>(Utils::SaturatingBetween(Now(), _state->EndTime)));
}

// The quiet lookup: null when there is no event, no config, or no entry with the active id. The
// result points into the config, so use it at once and do not keep it across a config change.
const CascadeEventActiveEventManager::EventInfo* CascadeEventActiveEventManager::FindActiveInfo() const {
    const auto& config = Config();
    if (!_state || !config) return nullptr;
    for (const EventInfo& info : config->EventInfos)
        if (info.Id == _state->Id) return &info;
    return nullptr;
}

// The reporting counterpart of FindActiveInfo, for callers to whom a missing event or config entry
// is an error.
const CascadeEventActiveEventManager::EventInfo* CascadeEventActiveEventManager::ActiveEventInfo() const {
    if (!_state) {
        Fault<Ex::CascadeEventNotActiveException>(std::string(Prefix) + "ActiveEventInfo: event is not active");
        return nullptr;
    }
    const EventInfo* info = FindActiveInfo();
    if (!info)
        Fault<Ex::CascadeEventInfoNotFoundException>(std::string(Prefix) + "ActiveEventInfo: event info with id: '" +
                                                     _state->Id + "' not found");
    return info;
}

std::optional<std::string> CascadeEventActiveEventManager::ActiveEventViewId() const {
    if (!_state) return std::nullopt;
    const EventInfo* info = ActiveEventInfo();
    return info ? std::optional<std::string>(info->ViewId) : std::nullopt;
}

int32_t CascadeEventActiveEventManager::TotalEventStages() const {
    const EventInfo* info = FindActiveInfo();
    return info ? static_cast<int32_t>(info->StageInfos.size()) : 0;
}

// The floor of 0 keeps the index usable when the config or its stages are missing: 3 stages give
// 2, while 1 stage and no stages both give 0.
int32_t CascadeEventActiveEventManager::MaxStageIndex() const { return std::max(0, TotalEventStages() - 1); }

int32_t CascadeEventActiveEventManager::ActiveEventTotalStageCount() const {
    if (!_state) {
        Fault<Ex::CascadeEventNotActiveException>(std::string(Prefix) + "ActiveEventTotalStageCount: event is not active");
        return 0;
    }
    return TotalEventStages();
}

// Accepts any index, negative ones included, and returns null outside the list. LastStage relies
// on this, as it asks for -1 when there are no stages.
const CascadeEventActiveEventManager::StageInfo* CascadeEventActiveEventManager::StageAt(int32_t stageIndex) const {
    const EventInfo* info = FindActiveInfo();
    if (!info || stageIndex < 0 || stageIndex >= static_cast<int32_t>(info->StageInfos.size())) return nullptr;
    return &info->StageInfos[static_cast<size_t>(stageIndex)];
}

const CascadeEventActiveEventManager::StageInfo* CascadeEventActiveEventManager::LastStage() const {
    return StageAt(TotalEventStages() - 1);
}

const CascadeEventActiveEventManager::StageInfo* CascadeEventActiveEventManager::ActiveEventCurrentStageInfo() const {
    if (!_state) {
        Fault<Ex::CascadeEventNotActiveException>(std::string(Prefix) +
                                                  "ActiveEventCurrentStageInfo: event is not active");
        return nullptr;
    }
    // A won event is answered with the last stage because StageIndex can be one past the end while
    // OnEventConcluded runs; AdvanceStageInternal clamps it only afterwards. The reward id and
    // required items queries below make the same choice.
    return IsWon() ? LastStage() : StageAt(_state->StageIndex);
}

std::optional<std::string> CascadeEventActiveEventManager::ActiveEventCurrentStageRewardId() const {
    if (!_state) {
        Fault<Ex::CascadeEventNotActiveException>(std::string(Prefix) + "CurrentStageRewardId: event is not active");
        return std::nullopt;
    }
    const StageInfo* stage = IsWon() ? LastStage() : StageAt(_state->StageIndex);
    return stage ? std::optional<std::string>(stage->RewardId) : std::nullopt;
}

int32_t CascadeEventActiveEventManager::RequiredItemsForCurrentStage() const {
    if (!_state) {
        Fault<Ex::CascadeEventNotActiveException>(std::string(Prefix) +
                                                  "RequiredItemsForCurrentStage: event is not active");
        return 0;
    }
    const StageInfo* stage = IsWon() ? LastStage() : StageAt(_state->StageIndex);
    return stage ? stage->RequiredItems : 0;
}

int32_t CascadeEventActiveEventManager::CurrentItemsCount() const {
    if (!_state) {
        Fault<Ex::CascadeEventNotActiveException>(std::string(Prefix) + "CurrentItemsCountIndex: event is not active");
        return 0;
    }
    return _state->CurrentItemsCount;
}

// Requires only an active event. The comparison of collected with required items is made by
// AddItemsToProgress before it advances.
bool CascadeEventActiveEventManager::CanCompleteStage() const {
    if (!_state) {
        Fault<Ex::CascadeEventNotActiveException>(std::string(Prefix) + "CanCompleteStage: event is not active");
        return false;
    }
    return true;
}

std::optional<CascadeEventProgress> CascadeEventActiveEventManager::GetEventProgress() const {
    if (!_state) return std::nullopt;
    return CascadeEventProgress{_state->StageIndex, _state->CurrentItemsCount};
}

// An empty id or a missing config is reported as a fault, but an id that the config does not list
// is an ordinary outcome and gives null without a report.
const CascadeEventActiveEventManager::EventInfo* CascadeEventActiveEventManager::GetEventInfo(
    const std::string& eventId) const {
    if (eventId.empty()) {
        Fault<Ex::ArgumentNullException>(std::string(Prefix) + "GetEventInfo: eventId is null or empty");
        return nullptr;
    }
    const auto& config = Config();
    if (!config) {
        Fault<Ex::CascadeEventNullConfigException>(std::string(Prefix) + "GetEventInfo: config is null");
        return nullptr;
    }
    for (const EventInfo& info : config->EventInfos)
        if (info.Id == eventId) return &info;
    return nullptr;
}

// Pass false to probe past the end quietly, as CalcProgressAdvance does to learn whether a next
// stage exists.
const CascadeEventActiveEventManager::StageInfo* CascadeEventActiveEventManager::GetStageInfo(
    int32_t stageIndex, bool emitErrorOnOutOfRange) const {
    if (stageIndex < 0 || stageIndex >= TotalEventStages()) {
        if (emitErrorOnOutOfRange)
            Fault<Ex::IndexOutOfRangeException>(std::string(Prefix) + "GetStageInfoByIndex: stage index: '" +
                                                Text(stageIndex) + "' is out of range");
        return nullptr;
    }
    return StageAt(stageIndex);
}

// Matches by address, not by content: only a pointer into the active event's current stage list
// gives an index, and a copy of a stage gives -1.
int32_t CascadeEventActiveEventManager::GetStageIndex(const StageInfo* stageInfo) const {
    const EventInfo* info = FindActiveInfo();
    if (!info || !stageInfo) return -1;
    for (size_t i = 0; i < info->StageInfos.size(); ++i)
        if (&info->StageInfos[i] == stageInfo) return static_cast<int32_t>(i);
    return -1;
}

const std::vector<CascadeEventActiveEventManager::SubStageInfo>* CascadeEventActiveEventManager::GetSubStageInfos(
    int32_t stageIndex) const {
    if (!_state) {
        Fault<Ex::CascadeEventNotActiveException>(std::string(Prefix) + "GetSubStageInfos: event is not active");
        return nullptr;
    }
    const StageInfo* stage = StageAt(stageIndex);
    // A stage without sub-stages gives null just like an unknown stage, so a non-null result has
    // at least one entry.
    return stage && !stage->SubStageInfos.empty() ? &stage->SubStageInfos : nullptr;
}

std::optional<std::string> CascadeEventActiveEventManager::GetRewardId(int32_t stageIndex) const {
    Log(LogType::Log, std::string(Prefix) + "GetRewardId: stage index = '" + Text(stageIndex) + "'");
    if (!_state) {
        Fault<Ex::CascadeEventNotActiveException>(std::string(Prefix) + "GetRewardId: event is not active");
        return std::nullopt;
    }
    // A missing config entry ends quietly here, which leaves the out-of-range fault below for
    // indexes that are wrong for a known event.
    if (!FindActiveInfo()) return std::nullopt;
    const StageInfo* stage = StageAt(stageIndex);
    if (!stage) {
        Fault<Ex::IndexOutOfRangeException>(std::string(Prefix) + "GetRewardId: stage index: '" + Text(stageIndex) +
                                            "' is out of range");
        return std::nullopt;
    }
    return stage->RewardId;
}

int32_t CascadeEventActiveEventManager::GetRequiredItemsForSubReward(const std::string& rewardId,
                                                                     int32_t stageIndex) const {
    const StageInfo* stage = StageAt(stageIndex);
    if (!stage) return -1;
    for (const SubStageInfo& sub : stage->SubStageInfos)
        if (sub.RewardId == rewardId) return sub.RequiredItems;
    return -1;
}

// ---- rewards between two positions

std::optional<CascadeEventActiveEventManager::IdList> CascadeEventActiveEventManager::GetSubRewardsIds(
    int32_t stageIndex, int32_t fromItemsCount, int32_t toItemsCount) const {
    // None means that the stage is unknown or has no sub-stages; an empty list means that it has
    // some but the range crosses none of them.
    const StageInfo* stage = StageAt(stageIndex);
    if (!stage || stage->SubStageInfos.empty()) return std::nullopt;
    IdList ids;
    // The lower bound is excluded and the upper one included, so back-to-back ranges yield a
    // reward once. With a threshold of 10, going from 5 to 10 yields it and going on from 10 to 15
    // does not.
    for (const SubStageInfo& sub : stage->SubStageInfos)
        if (fromItemsCount < sub.RequiredItems && sub.RequiredItems <= toItemsCount) ids.push_back(sub.RewardId);
    return ids;
}

std::optional<CascadeEventActiveEventManager::IdList> CascadeEventActiveEventManager::GetSubRewardsIds(
    const CascadeEventProgress& from, const CascadeEventProgress& to) const {
    if (from.Stage == to.Stage) return GetSubRewardsIds(from.Stage, from.ItemsCount, to.ItemsCount);
    std::optional<IdList> joined;
    // Splits the way into one range per stage. From stage 0 with 5 items to stage 2 with 3, where
    // stages 0 and 1 need 10 and 20, the ranges are 5 to 10, 0 to 20 and 0 to 3. If from lies in a
    // later stage than to, the loop does not run and the result is none.
    for (int32_t stage = from.Stage; stage <= to.Stage; ++stage) {
        const StageInfo* info = StageAt(stage);
        if (!info) continue;
        const int32_t lower = stage == from.Stage ? from.ItemsCount : 0;
        const int32_t upper = stage == to.Stage ? to.ItemsCount : info->RequiredItems;
        if (auto ids = GetSubRewardsIds(stage, lower, upper)) {
            if (!joined) joined.emplace();
            joined->insert(joined->end(), ids->begin(), ids->end());
        }
    }
    return joined;
}

CascadeEventActiveEventManager::IdList CascadeEventActiveEventManager::GetAllRewardsIds(
    const CascadeEventProgress& from, const CascadeEventProgress& to) const {
    IdList ids = GetSubRewardsIds(from, to).value_or(IdList{});
    // Adds the main rewards of the stages left behind, after all sub-rewards, so the list is not
    // in the order of earning. The stage of to is excluded as not yet left; a maxed position still
    // sits on the last stage, so that stage's main reward is not listed.
    for (int32_t stage = from.Stage; stage < to.Stage; ++stage)
        if (const StageInfo* info = StageAt(stage)) ids.push_back(info->RewardId);
    return ids;
}

// Works out where added items would lead without touching the state. With stages needing 10 and
// 20, stage 0 with 8 items plus 15 makes 23, which leaves 13 in stage 1. An unknown starting stage
// returns from unchanged.
CascadeEventProgress CascadeEventActiveEventManager::CalcProgressAdvance(const CascadeEventProgress& from,
                                                                         int32_t addedItems) const {
    const StageInfo* stage = GetStageInfo(from.Stage, false);
    if (!stage) return from;
    int32_t index = from.Stage;
    int32_t items = SaturatingAdd(from.ItemsCount, addedItems);
    // Each pass moves to a later stage or breaks, so the loop ends even if a stage needs 0 items.
    while (items >= stage->RequiredItems) {
        const StageInfo* next = GetStageInfo(index + 1, false);
        items -= stage->RequiredItems;
        if (!next) {
            // Past the last stage the surplus is discarded and the count pinned to the
            // requirement. In the example above, adding 50 leaves 28 for stage 1, which becomes
            // 20; IsMaxedProgress recognises this position.
            items = stage->RequiredItems;
            break;
        }
        ++index;
        stage = next;
    }
    return {index, items};
}

bool CascadeEventActiveEventManager::IsMaxedProgress(const CascadeEventProgress& progress) const {
    const StageInfo* last = LastStage();
    return last && progress.Stage >= MaxStageIndex() && progress.ItemsCount >= last->RequiredItems;
}

// ---- changes

void CascadeEventActiveEventManager::AddItemsToProgress(int32_t itemsAmount) {
    // Zero items, no event and a won event are quiet no-ops, without listeners or a save; only a
    // negative amount is a fault.
    if (!_state || IsWon() || itemsAmount == 0) return;
    if (itemsAmount < 0) {
        Fault<Ex::ArgumentOutOfRangeException>(std::string(Prefix) + "AddItems: items amount is negative");
        return;
    }
    // Fires before the counts change, so listeners can still read the old progress.
    OnItemBeforeReceived.Fire();
    _state->CurrentItemsCount = SaturatingAdd(_state->CurrentItemsCount, itemsAmount);
    // The total keeps growing across stages, while the current count is reduced by each completed
    // stage's requirement.
    _state->TotalItemsCount = SaturatingAdd(_state->TotalItemsCount, itemsAmount);
    // Each completed stage hands its leftover on to the next.
    while (_state && !IsWon()) {
        const StageInfo* stage = StageAt(_state->StageIndex);
        if (!stage || _state->CurrentItemsCount < stage->RequiredItems) break;
        // The requirement is taken off before advancing, because AdvanceStageInternal saves and
        // notifies listeners, who should find the leftover already counted for the new stage. With
        // 8 of 10 held, 15 more items leave 13 for the next stage.
        _state->CurrentItemsCount -= stage->RequiredItems;
        AdvanceStageInternal(true);
    }
    // A victory leaves the surplus of the last stage in the count. Pinning it to the requirement
    // shows that stage as exactly full, the same end position that CalcProgressAdvance predicts.
    // The state may be gone if the victory was allowed to reset it.
    if (_state && IsWon())
        if (const StageInfo* last = LastStage()) _state->CurrentItemsCount = last->RequiredItems;
    OnItemReceived.Fire();
    UpdateTotalItemsProperty();
    TrySave();
}

void CascadeEventActiveEventManager::AdvanceStageInternal(bool checkStage) {
    if (!_state || IsWon()) {
        Fault<Ex::CascadeEventNotActiveException>(std::string(Prefix) + "AdvanceStageInternal: event is not active");
        return;
    }
    if (checkStage && !CanCompleteStage()) {
        Fault<Ex::InvalidOperationException>(std::string(Prefix) + "AdvanceStageInternal: stage is not completed");
        return;
    }
    // Without the config entry the stage count would read as 0 and any advance would count as a
    // victory, so nothing moves until the entry is found.
    if (!FindActiveInfo()) return;
    const int32_t oldIndex = _state->StageIndex;
    const int32_t stageCount = TotalEventStages();
    // The index may briefly equal the stage count, which is what marks the victory below. With 3
    // stages, the step from index 2 gives 3 here, while TotalStageProgress stays capped at 2.
    _state->StageIndex = std::min(_state->StageIndex + 1, stageCount);
    _state->TotalStageProgress = std::min(_state->TotalStageProgress + 1, MaxStageIndex());
    SendEvent("event_milestone_completed", _state->StageIndex);
    if (_state->StageIndex >= stageCount) {
        SendEvent("event_completed", std::nullopt);
        ConcludeActiveEvent(CascadeEventFinishReason::Victory);
        Log(LogType::Log, std::string(Prefix) + "AdvanceStageInternal: event finished by victory");
    }
    // The conclusion drops the state when AllowResetState permits it for a victory;
    // OnStageAdvanced is then not fired.
    if (!_state) return;
    // Brings the index back into the stage list after a victory, from 3 to 2 with 3 stages.
    // Listeners then receive the pair 2 and 2, so equal indexes mark the completion of the last
    // stage.
    _state->StageIndex = std::min(_state->StageIndex, MaxStageIndex());
    TrySave();
    OnStageAdvanced.Fire(std::make_pair(oldIndex, _state ? _state->StageIndex : oldIndex));
}

// Shares the given objects rather than copying them, so later progress is written into the same
// state the caller may still hold. A null state is valid and lets the tick look for an event to
// start.
void CascadeEventActiveEventManager::Load(std::shared_ptr<ActiveState> state, std::shared_ptr<ActiveState> backupState) {
    _state = std::move(state);
    _backupState = std::move(backupState);
    _updater.Start();
    UpdateTotalItemsProperty();
}

// Forgets the event without saving, analytics or OnEventConcluded. The backup stays in place, and
// a new Load is needed to run the tick again.
void CascadeEventActiveEventManager::Reset() {
    _state = nullptr;
    _updater.Stop();
}

// Sends the running event back to its first stage with no items. TotalItemsCount,
// TotalStageProgress and the finish reason are kept, so the analytics total does not fall.
void CascadeEventActiveEventManager::ResetActiveEvent() {
    Log(LogType::Log, std::string(Prefix) + "ResetActiveEvent");
    if (!_state) {
        Log(LogType::Warning, std::string(Prefix) + "ResetActiveEvent: event is not active");
        return;
    }
    _state->StageIndex = 0;
    _state->CurrentItemsCount = 0;
    UpdateTotalItemsProperty();
    TrySave();
}

void CascadeEventActiveEventManager::ConcludeActiveEvent(CascadeEventFinishReason finishReason) {
    if (!_state) return;
    _state->FinishReason = finishReason;
    Log(LogType::Log, std::string(Prefix) + "ConcludeActiveEvent: event finished with reason: " +
                          std::string(FinishReasonName(finishReason)));
    // By default a victory keeps the state, so a won event can still be queried. It remains until
    // a later tick finds another reason, such as its end time, and concludes it again with that
    // reason.
    const bool allowReset = _dependencies.AllowResetState ? _dependencies.AllowResetState(finishReason)
                                                          : finishReason != CascadeEventFinishReason::Victory;
    if (allowReset) {
        // Losing the art is not the player's doing in terms of progress, so an event with at least
        // one item is kept as a backup. StartEvent resumes it if the same id can start again.
        if (finishReason == CascadeEventFinishReason::Resources && _state->TotalItemsCount >= 1) {
            _backupState = _state;
            Log(LogType::Warning, std::string(Prefix) + "ConcludeActiveEvent: Created backupState for event '" +
                                      _state->Id + "'. Reason: 'Resources'");
        }
        // Must precede the release of the state, which supplies both the event id and the
        // progress.
        SendEvent("event_expired", _state->TotalStageProgress);
        _state = nullptr;
        UpdateTotalItemsProperty();
    }
    // Listeners run after the state is dropped, so they see no active event unless it was kept.
    // The save comes last and covers what they changed.
    OnEventConcluded.Fire(finishReason);
    TrySave();
}

// ---- the periodic work

void CascadeEventActiveEventManager::IntervalUpdate() {
    const bool reachable = _dependencies.NetworkReachableGetter
                               ? _dependencies.NetworkReachableGetter()
                               : engine::GetNetworkReachability() != engine::NetworkReachability::NotReachable;
    // While offline nothing happens at all: an event past its end time stays active until a tick
    // finds the network reachable.
    if (!reachable) return;
    const CascadeEventFinishReason reason = GetEventFinishReason();
    if (reason != CascadeEventFinishReason::None) ConcludeActiveEvent(reason);
    // Runs in the same tick as a conclusion, so a following event need not wait for another
    // interval; it returns at once if the state was kept.
    TryStartNewEvent();
}

bool CascadeEventActiveEventManager::HoldsResource(const std::string& viewId) const {
    const auto& resources = _dependencies.ResourcesProvider;
    return resources && resources->HasResource(viewId, viewId);
}

// Returns the first reason that applies. No config at all means no verdict, so an event survives
// until a list arrives; only a list that lacks its id ends it with Config.
CascadeEventFinishReason CascadeEventActiveEventManager::GetEventFinishReason() const {
    if (!_state || !Config()) return CascadeEventFinishReason::None;
    const EventInfo* info = FindActiveInfo();
    if (!info) return CascadeEventFinishReason::Config;
    // Uses the end time stored in the state at the start, so a changed end time in the config does
    // not move a running event's end. The end instant itself already counts as over.
    if (Now() >= _state->EndTime) return CascadeEventFinishReason::Time;
    const auto& resources = _dependencies.ResourcesProvider;
    const bool inCache = resources && resources->HasValidResourcesInCache(info->ViewId);
    // A running event may go on with its art merely in the disk cache, which is more lenient than
    // the start check in CanStartEvent.
    if (!HoldsResource(info->ViewId) && !inCache) return CascadeEventFinishReason::Resources;
    return CascadeEventFinishReason::None;
}

void CascadeEventActiveEventManager::TryStartNewEvent() {
    const auto config = Config();  // a start may swap nothing, but keep the list alive while walking it
    if (_state || !config) return;
    // Clears the verdicts of the previous pass. The walk stops at the first event that starts, so
    // the events listed after it keep Unknown, meaning not checked this time.
    for (StartCheckResult& result : _lastStartCheckResult) result.Reason = StartFailReason::Unknown;
    // Config order is the priority: of several startable events the first one wins.
    for (const EventInfo& info : config->EventInfos) {
        if (!TryStartEvent(info)) continue;
        Log(LogType::Log, std::string(Prefix) + "TryStartNewEvent: event '" + info.Id + "' started");
        SendEvent("event_started", std::nullopt);
        break;
    }
}

bool CascadeEventActiveEventManager::TryStartEvent(const EventInfo& eventInfo) {
    Log(LogType::Log, std::string(Prefix) + "TryStartEvent");
    if (!CanStartEvent(&eventInfo)) return false;
    StartEvent(&eventInfo);
    // Tested again because a listener of OnEventStarted may already have ended the event; the
    // caller then goes on to the next candidate.
    return _state != nullptr;
}

// Keeps one entry per event id, overwriting an earlier verdict, so repeated ticks do not make the
// list grow.
void CascadeEventActiveEventManager::RecordStartCheck(const std::string& eventId, StartFailReason reason) {
    for (StartCheckResult& result : _lastStartCheckResult)
        if (result.EventId == eventId) {
            result.Reason = reason;
            return;
        }
    _lastStartCheckResult.push_back({eventId, reason});
}

bool CascadeEventActiveEventManager::CanStartEvent(const EventInfo* eventInfo) {
    const std::string head = std::string(Prefix) + "CanStartEvent: event '";
    Log(LogType::Log, head + (eventInfo ? eventInfo->Id : std::string("null")) + "'");
    if (!eventInfo) {
        Fault<Ex::ArgumentNullException>(std::string(Prefix) + "CanStartEvent: eventInfo is null");
        return false;
    }
    const std::string& id = eventInfo->Id;
    RecordStartCheck(id, StartFailReason::Unknown);
    if (_state) {
        RecordStartCheck(id, StartFailReason::HasAlreadyActiveEvent);
        Log(LogType::Log, std::string(Prefix) + "CanStartEvent: event is already active");
        return false;
    }
    const DateTime now = Now();
    // Records and logs the refusal and returns false, so each check below can return it directly.
    // The first failing check decides the recorded reason; a startable event is recorded with
    // None.
    auto fail = [&](StartFailReason reason, const char* suffix) {
        RecordStartCheck(id, reason);
        Log(LogType::Log, head + id + suffix);
        return false;
    };
    if (eventInfo->StartTime > now) return fail(StartFailReason::StartTimeInFuture, "' start time is in the future");
    if (eventInfo->EndTime < now) return fail(StartFailReason::EndTimeInPast, "' end time is in the past");
    // Only art in memory lets an event start; a download on disk is not enough.
    if (!HoldsResource(eventInfo->ViewId)) return fail(StartFailReason::ResourcesNotReady, "' resources are not ready");
    // Without a level getter the level is 0, so only events with a MinLevel of 0 or less pass.
    // Reaching the minimum is enough: a MinLevel of 5 refuses level 4 and accepts 5.
    const int32_t level = _dependencies.CurrentLevelGetter ? _dependencies.CurrentLevelGetter() : 0;
    if (level < eventInfo->MinLevel) return fail(StartFailReason::NotEnoughProgress, "' level is too low");
    RecordStartCheck(id, StartFailReason::None);
    Log(LogType::Log, head + id + "' can be started");
    return true;
}

void CascadeEventActiveEventManager::StartEvent(const EventInfo* eventInfo) {
    Log(LogType::Log, std::string(Prefix) + "StartEvent");
    if (!eventInfo) {
        Fault<Ex::ArgumentNullException>(std::string(Prefix) + "StartEvent: eventInfo is null");
        return;
    }
    if (_state) {
        Fault<Ex::CascadeEventAlreadyActiveException>(std::string(Prefix) + "StartEvent: event is already active");
        return;
    }
    // The backup resumes with its own items, stage and stored end time rather than the config's.
    if (_backupState && _backupState->Id == eventInfo->Id) {
        _state = _backupState;
        Log(LogType::Warning, std::string(Prefix) + "StartEvent: event started from backup with id = " + eventInfo->Id);
    } else {
        _state = std::make_shared<ActiveState>();
        _state->Id = eventInfo->Id;
        _state->EndTime = eventInfo->EndTime;
    }
    // Cleared in both cases: a resumed backup is now the live state, and starting a different
    // event gives up the saved progress for good.
    _backupState = nullptr;
    OnEventStarted.Fire();
    // A listener may have ended the event, and the log line below reads from the state.
    if (!_state) return;
    Log(LogType::Log, std::string(Prefix) + "StartEvent: event started with id = " + _state->Id +
                          ", end time = " + DateText(_state->EndTime));
    TrySave();
}

// ---- developer hooks

void CascadeEventActiveEventManager::CheatResetActiveEventProgress() {
    if (!_state) {
        Fault<Ex::CascadeEventNotActiveException>(std::string(Prefix) +
                                                  "CheatResetActiveEventProgress: event is not active");
        return;
    }
    // Unlike ResetActiveEvent this also clears the finish reason but leaves the collected items in
    // place.
    _state->StageIndex = 0;
    _state->FinishReason = CascadeEventFinishReason::None;
    TrySave();
}

void CascadeEventActiveEventManager::CheatConcludeActiveEvent(CascadeEventFinishReason finishReason) {
    if (!_state) {
        Fault<Ex::CascadeEventNotActiveException>(std::string(Prefix) + "CheatConcludeActiveEvent: event is not active");
        return;
    }
    // Takes the ordinary path, so the reset rule, analytics, listeners and saving all apply as in
    // a real ending.
    ConcludeActiveEvent(finishReason);
}

}  // namespace QF::CascadeEvent
