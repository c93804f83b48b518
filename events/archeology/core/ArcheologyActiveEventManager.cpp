/*
 * Runs the one archeology event a player can have at a time, from its start conditions through
 * opened cells and stages to its conclusion. Progress lives in _state, while the rules are looked
 * up in the config by the stored event id. TryStartNewEvent creates the state, OpenCell and
 * SubtractPickaxes change it, AdvanceStageInternal moves to the next stage or ends in victory, and
 * the timer and config callbacks can end it too. A concluded event stays in _state and blocks new
 * ones until the state is cleared. Load arms the timer and the config subscription, and Reset
 * undoes both.
 */
#include "events/archeology/core/ArcheologyActiveEventManager.h"

#include <algorithm>
#include <limits>

#include "core/controller/StateJson.h"
#include "events/archeology/core/ArcheologyExceptions.h"
#include "foundation/util/SaturatingTime.h"

namespace QF::Archeology::Core {

namespace {

namespace Ex = Exceptions;
using Utils::TimeDelta;
using Utils::TimeSpan;
constexpr const char* Prefix = "ArcheologyActiveEventManager.";

std::string P(const char* name) { return std::string(Prefix) + name; }
std::string Text(int32_t value) { return std::to_string(value); }

// Counts never wrap around: hostile amounts stop at the largest count.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    // The sum is taken in 64 bits because signed 32-bit overflow is undefined behaviour;
    // 2147483600 + 100 reaches the clamp intact and comes out as 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

using DateTime = ArcheologyActiveEventManager::DateTime;
using Clock = DateTime::duration;

// Now plus a configured duration, stopping at the clock's ends instead of overflowing.
DateTime AddClamped(DateTime time, TimeSpan span) {
    // Both steps have to clamp: converting a very long span to the clock's ticks can overflow
    // before the addition is even reached.
    return Utils::SaturatingAdd(time, Utils::SaturatingCast<Clock>(span));
}

// a - b as a time span, stopping at the span's ends (the minimum date minus now would overflow).
TimeDelta Difference(DateTime a, DateTime b) { return TimeDelta::FromSpan(Utils::SaturatingSpanBetween(b, a)); }

std::string DateText(DateTime time) { return Dozered::Core::Controller::StateJson::Date(time).get<std::string>(); }

}  // namespace

// Keeps plain pointers to the three arguments, so they must outlive this object. Nothing is
// subscribed or started here; the two bound callbacks stay idle until Load.
ArcheologyActiveEventManager::ArcheologyActiveEventManager(const ArcheologySystemExternalDependencies& dependencies,
                                                           ArcheologyConfigManager& configManager,
                                                           ArcheologyFinishedEventsManager& finishedEventsManager)
    : _dependencies(&dependencies),
      _configManager(&configManager),
      _finishedEventsManager(&finishedEventsManager),
      _updater(Events::Action<>::Bind(this, &ArcheologyActiveEventManager::TryFinishActiveEventByTime), IntervalSeconds,
               0.0f),
      _onConfigUpdated(Events::Action<>::Bind(this, &ArcheologyActiveEventManager::TryFinishActiveEventByConfig)) {}

// Both callbacks are bound to this object, so the timer and the subscription have to go before it
// does, or a later tick or config update would call into a destroyed manager.
ArcheologyActiveEventManager::~ArcheologyActiveEventManager() {
    _updater.Stop();
    _configManager->OnConfigUpdated.Unsubscribe(_onConfigUpdated);
}

// ---- plumbing

void ArcheologyActiveEventManager::LogType(Utils::Logger::LogType type, const std::string& message) const {
    if (_dependencies->LogCallback) _dependencies->LogCallback(type, message);
}

void ArcheologyActiveEventManager::Log(const std::string& message) const { LogType(Utils::Logger::LogType::Log, message); }

// Reports an exception without throwing it: the object is wrapped in an exception_ptr and handed
// to the callback, so execution goes on. A caller must therefore return or recover by itself right
// after the call.
template <class E>
void ArcheologyActiveEventManager::Fault(const std::string& message) const {
    if (_dependencies->LogExceptionCallback) _dependencies->LogExceptionCallback(std::make_exception_ptr(E(message)));
}

// Same path for exception types built from an argument name and a message.
template <class E>
void ArcheologyActiveEventManager::Fault(const std::string& argument, const std::string& message) const {
    if (_dependencies->LogExceptionCallback)
        _dependencies->LogExceptionCallback(std::make_exception_ptr(E(argument, message)));
}

// Without a time provider this yields a default-constructed time, not the system clock, so the
// start and end checks then compare against that fixed value.
DateTime ArcheologyActiveEventManager::Now() const {
    return _dependencies->TimeProvider ? _dependencies->TimeProvider() : DateTime{};
}

// The callback receives no data, so whatever it stores must be read back from this manager.
// Callers finish changing _state before they come here.
void ArcheologyActiveEventManager::TrySave() const {
    Log(P("TrySave"));
    if (_dependencies->SaveCallback) _dependencies->SaveCallback();
}

// Common guard of the methods that need an event: after true, _state is not null. With
// reportConcluded set, a concluded event is refused with a fault as well; queries that must still
// answer after the conclusion pass false. The name goes into the fault text and may differ from
// the C++ method name.
bool ArcheologyActiveEventManager::CheckRunning(const char* name, bool reportConcluded) const {
    if (!_state) {
        Fault<Ex::ArcheologyEventNotActiveException>(P(name) + ": event is not active");
        return false;
    }
    if (reportConcluded && IsActiveEventConcluded()) {
        Fault<Ex::ArcheologyEventAlreadyConcludedException>(P(name) + ": event is already concluded");
        return false;
    }
    return true;
}

// Quiet lookup that treats a missing event as an ordinary answer, unlike ActiveEventInfo, which
// reports a fault. The state holds just the id, so each call searches the current config again.
// The result points into that config's list and should not be kept across a config update. With
// duplicate ids the first entry wins.
const ArcheologyActiveEventManager::EventInfo* ArcheologyActiveEventManager::FindActiveInfo() const {
    const auto& config = Config();
    if (!_state || !config) return nullptr;
    for (const EventInfo& info : config->EventInfos)
        if (info.Id == _state->Id) return &info;
    return nullptr;
}

// ---- queries

bool ArcheologyActiveEventManager::IsActiveEventConcluded() const {
    // Also false when there is no event at all, so a false answer alone does not mean that an
    // event is running.
    return _state && _state->FinishReason != ArcheologyEventFinishReason::None;
}

// This getter and the plain ones after it return a neutral value without an event and report
// nothing, so they can be polled at any time. Getters that go through CheckRunning report a fault
// in the same situation.
std::optional<std::string> ArcheologyActiveEventManager::ActiveEventId() const {
    return _state ? std::optional<std::string>(_state->Id) : std::nullopt;
}

std::optional<std::string> ArcheologyActiveEventManager::ActiveEventViewId() const {
    return _state ? std::optional<std::string>(_state->ViewId) : std::nullopt;
}

int32_t ArcheologyActiveEventManager::ActiveEventPickaxeCount() const { return _state ? _state->PickaxeCount : 0; }
int32_t ArcheologyActiveEventManager::ActiveEventSpentPickaxeCount() const {
    return _state ? _state->SpentPickaxeCount : 0;
}
int32_t ArcheologyActiveEventManager::ActiveEventStageIndex() const { return _state ? _state->StageIndex : 0; }

// Points into the live state: the contents change with later calls, and the pointer dangles once
// the state is cleared or replaced.
const std::vector<int32_t>* ArcheologyActiveEventManager::ActiveEventSpentPickaxeCountPerStage() const {
    return _state ? &_state->SpentPickaxeCountPerStage : nullptr;
}

const std::vector<ArcheologyCellPosition>* ArcheologyActiveEventManager::ActiveEventOpenCellPositions() const {
    return _state ? &_state->OpenCellPositions : nullptr;
}

DateTime ArcheologyActiveEventManager::ActiveEventEndTime() const { return _state ? _state->EndTime : DateTime::min(); }

DateTime ArcheologyActiveEventManager::ActiveEventPreviousEndWarningWindowShowTime() const {
    return _state ? _state->PreviousEndWarningWindowShowTime : DateTime::min();
}

ArcheologyEventFinishReason ArcheologyActiveEventManager::ActiveEventFinishReason() const {
    return _state ? _state->FinishReason : ArcheologyEventFinishReason::None;
}

bool ArcheologyActiveEventManager::ActiveEventGameplayWasOpened() const { return _state && _state->WasGameplayOpened; }

bool ArcheologyActiveEventManager::IsActiveEventVisiblyStarted() const {
    if (!CheckRunning("IsActiveEventVisiblyStarted", false)) return false;
    return _state->IsVisiblyStarted;
}

bool ArcheologyActiveEventManager::IsInitialPickaxesAwarded() const {
    if (!CheckRunning("IsInitialPickaxesAwarded", false)) return false;
    return _state->IsInitialPickaxesAwarded;
}

// Zero stands for no event, a concluded event and missing event info alike. The result can be
// negative when the end time has passed but the event is not concluded yet, for instance between
// two timer ticks or while CanFinishEventByTime holds it back.
TimeDelta ArcheologyActiveEventManager::ActiveEventTimeLeft() const {
    if (!CheckRunning("ActiveEventTimeLeft", false)) return TimeDelta::Zero;
    if (IsActiveEventConcluded()) return TimeDelta::Zero;
    const EventInfo* info = ActiveEventInfo();
    if (!info) return TimeDelta::Zero;
    // The countdown waits for the player to see the event.
    if (info->Duration > TimeDelta::Zero && !_state->IsVisiblyStarted) return info->Duration;
    return Difference(_state->EndTime, Now());
}

// Works for a concluded event too, so its rewards and stages can still be shown. Null means either
// no event or an id that has left the config; both are reported.
const ArcheologyActiveEventManager::EventInfo* ArcheologyActiveEventManager::ActiveEventInfo() const {
    if (!CheckRunning("ActiveEventInfo", false)) return nullptr;
    const EventInfo* info = FindActiveInfo();
    if (!info)
        Fault<Ex::ArcheologyEventInfoNotFoundException>(P("ActiveEventInfo") + ": event info with id: '" + _state->Id +
                                                        "' not found");
    return info;
}

int32_t ArcheologyActiveEventManager::ActiveEventInitialPickaxeCount() const {
    if (!CheckRunning("ActiveEventInitialPickaxeCount", false)) return 0;
    const EventInfo* info = ActiveEventInfo();
    return info ? info->InitialPickaxeCount : 0;
}

int32_t ArcheologyActiveEventManager::ActiveEventTotalStageCount() const {
    if (!CheckRunning("ActiveEventTotalStageCount", false)) return 0;
    const EventInfo* info = ActiveEventInfo();
    return info ? static_cast<int32_t>(info->StageInfos.size()) : 0;
}

TimeDelta ArcheologyActiveEventManager::ActiveEventEndWarningWindowShowStartTime() const {
    if (!CheckRunning("ActiveEventEndWarningWindowShowStartTime", false)) return TimeDelta::Zero;
    const EventInfo* info = ActiveEventInfo();
    return info ? info->EndWarningWindowShowStart : TimeDelta::Zero;
}

TimeDelta ArcheologyActiveEventManager::ActiveEventEndWarningWindowShowCooldown() const {
    if (!CheckRunning("ActiveEventEndWarningWindowShowCooldown", false)) return TimeDelta::Zero;
    const EventInfo* info = ActiveEventInfo();
    return info ? info->EndWarningWindowShowCooldown : TimeDelta::Zero;
}

// Resolves the stored stage index against the current config on each call. The index comes from
// saved progress while the stage list can change with the config, so it is checked again before
// use. The name labels the check for an active event; the range fault has one fixed label whoever
// asked.
const ArcheologyActiveEventManager::StageInfo* ArcheologyActiveEventManager::CurrentStage(const char* name) const {
    if (!CheckRunning(name, false)) return nullptr;
    const EventInfo* info = ActiveEventInfo();
    if (!info) return nullptr;
    const int32_t index = _state->StageIndex;
    if (index < 0 || static_cast<size_t>(index) >= info->StageInfos.size()) {
        Fault<Ex::IndexOutOfRangeException>(P("ActiveEventCurrentStageInfo") + ": stage index: '" + Text(index) +
                                            "' is out of range");
        return nullptr;
    }
    return &info->StageInfos[static_cast<size_t>(index)];
}

const ArcheologyActiveEventManager::StageInfo* ArcheologyActiveEventManager::ActiveEventCurrentStageInfo() const {
    return CurrentStage("ActiveEventCurrentStageInfo");
}

const std::vector<ArcheologyActiveEventManager::ItemInfo>* ArcheologyActiveEventManager::ActiveEventCurrentStageItemInfos()
    const {
    const StageInfo* stage = CurrentStage("CurrentStageItemInfos");
    return stage ? &stage->ItemInfos : nullptr;
}

std::optional<std::string> ArcheologyActiveEventManager::ActiveEventCurrentStageRewardId() const {
    const StageInfo* stage = CurrentStage("CurrentStageRewardId");
    // A stage without common info has no reward id; that is an ordinary answer and raises no
    // fault.
    if (!stage || !stage->CommonInfo) return std::nullopt;
    return stage->CommonInfo->RewardId;
}

// Takes any stage of the active event, past or future, not just the current one. Valid indexes run
// from 0 to the stage count minus 1: with 3 stages, 2 is accepted and 3 is reported and gives
// null.
const ArcheologyActiveEventManager::StageInfo* ArcheologyActiveEventManager::GetActiveEventStageInfo(
    int32_t stageIndex) const {
    Log(P("GetStageInfo") + ": stage index = '" + Text(stageIndex) + "'");
    if (!CheckRunning("GetStageInfo", false)) return nullptr;
    const EventInfo* info = ActiveEventInfo();
    if (!info) return nullptr;
    if (stageIndex < 0 || static_cast<size_t>(stageIndex) >= info->StageInfos.size()) {
        Fault<Ex::IndexOutOfRangeException>(P("GetStageInfo") + ": stage index: '" + Text(stageIndex) +
                                            "' is out of range");
        return nullptr;
    }
    return &info->StageInfos[static_cast<size_t>(stageIndex)];
}

std::optional<std::string> ArcheologyActiveEventManager::GetRewardId(int32_t stageIndex) const {
    Log(P("GetRewardId") + ": stage index = '" + Text(stageIndex) + "'");
    const StageInfo* stage = GetActiveEventStageInfo(stageIndex);
    if (!stage || !stage->CommonInfo) return std::nullopt;
    return stage->CommonInfo->RewardId;
}

ArcheologyActiveEventManager::RewardVisualType ArcheologyActiveEventManager::GetRewardVisualType(
    int32_t stageIndex) const {
    Log(P("GetRewardVisualType") + ": stage index = '" + Text(stageIndex) + "'");
    const StageInfo* stage = GetActiveEventStageInfo(stageIndex);
    // Bronze doubles as the fallback, so a caller cannot tell a bronze reward from a stage that
    // could not be resolved.
    if (!stage || !stage->CommonInfo) return RewardVisualType::Bronze;
    return stage->CommonInfo->RewardVisualType;
}

// Needs no active event and searches the whole config. An empty id or a null config is reported,
// whereas an unknown id quietly gives null.
const ArcheologyActiveEventManager::EventInfo* ArcheologyActiveEventManager::GetEventInfo(
    const std::string& eventId) const {
    Log(P("GetEventInfo") + ": eventId = '" + eventId + "'");
    if (eventId.empty()) {
        Fault<Ex::ArgumentNullException>("eventId", P("GetEventInfo") + ": eventId is null or empty");
        return nullptr;
    }
    const auto& config = Config();
    if (!config) {
        Fault<Ex::ArcheologyEventNullConfigException>(P("GetEventInfo") + ": config is null");
        return nullptr;
    }
    for (const EventInfo& info : config->EventInfos)
        if (info.Id == eventId) return &info;
    return nullptr;
}

// Asks whether each cell of each item in the current stage is open. With items on (0,0) and (0,1)
// and just (0,0) open the answer is false; opening (0,1) makes it true whatever the other cells
// are. A stage without items counts as complete at once.
bool ArcheologyActiveEventManager::CanCompleteStage() const {
    if (!_state) {
        Fault<Ex::ArcheologyEventNotActiveException>(P("CanCompleteStage") + ": event is not active");
        return false;
    }
    if (IsActiveEventConcluded()) return false;
    const StageInfo* stage = ActiveEventCurrentStageInfo();
    if (!stage) return false;
    // Only the items' cells count; additional rewards and empty cells may stay closed.
    const auto& open = _state->OpenCellPositions;
    for (const ItemInfo& item : stage->ItemInfos)
        for (const auto& position : item.Positions)
            if (std::find(open.begin(), open.end(), CellPosition{position.X, position.Y}) == open.end()) return false;
    return true;
}

bool ArcheologyActiveEventManager::IsCellOpened(const CellPosition& cellPosition) const {
    Log(P("IsCellOpen") + ": cell position = '" + cellPosition.ToString() + "'");
    if (!CheckRunning("IsCellOpen", true)) return false;
    const auto& open = _state->OpenCellPositions;
    const bool isOpen = std::find(open.begin(), open.end(), cellPosition) != open.end();
    Log(P("IsCellOpen") + ": cell position = '" + cellPosition.ToString() + "', is open = " +
        (isOpen ? "True" : "False"));
    return isOpen;
}

// The state is tested first because IsCellOpened would report a fault for a missing or concluded
// event, while here that is simply a no. The pickaxe balance plays no part in the answer.
bool ArcheologyActiveEventManager::CanOpenCell(const CellPosition& cellPosition) const {
    Log(P("CanOpenCell") + ": cell position = '" + cellPosition.ToString() + "'");
    if (!_state || IsActiveEventConcluded()) return false;
    return !IsCellOpened(cellPosition);
}

bool ArcheologyActiveEventManager::IsItemOpened(const std::string& itemId) const {
    Log(P("IsItemOpened") + ": itemId = '" + itemId + "'");
    if (itemId.empty()) {
        Fault<Ex::ArgumentNullException>("itemId", P("IsItemOpened") + ": itemId is null or empty");
        return false;
    }
    if (!CheckRunning("IsItemOpened", true)) return false;
    const StageInfo* stage = ActiveEventCurrentStageInfo();
    if (!stage) return false;
    // The id is looked up among the current stage's items, so an id that exists only in another
    // stage ends in the fault below.
    for (const ItemInfo& item : stage->ItemInfos)
        if (item.Id == itemId) return IsItemOpened(&item);
    Fault<Ex::ArcheologyEventItemNotFoundException>(P("IsItemOpened") + ": item with id: '" + itemId + "' not found");
    return false;
}

// Compares the item's cells with the cells open right now. Those are cleared when the stage
// advances, so an item of an earlier stage is judged against the current board. An item without
// positions counts as opened.
bool ArcheologyActiveEventManager::IsItemOpened(const ItemInfo* itemInfo) const {
    Log(P("IsItemOpened") + ": itemInfo = " + (itemInfo ? itemInfo->Id : std::string("null")));
    if (!itemInfo) {
        Fault<Ex::ArgumentNullException>("itemInfo", P("IsItemOpened") + ": itemInfo is null");
        return false;
    }
    if (!CheckRunning("IsItemOpened", true)) return false;
    for (const auto& position : itemInfo->Positions)
        if (!IsCellOpened(CellPosition{position.X, position.Y})) return false;
    return true;
}

std::optional<std::string> ArcheologyActiveEventManager::TryGetItemIdByCell(const CellPosition& cellPosition) const {
    Log(P("TryGetItemIdByCell") + ": cell position = '" + cellPosition.ToString() + "'");
    if (!CheckRunning("TryGetItemIdByCell", true)) return std::nullopt;
    const StageInfo* stage = ActiveEventCurrentStageInfo();
    if (!stage) return std::nullopt;
    // If two items share a cell, the one listed first in the config is returned. The cell does not
    // have to be open.
    for (const ItemInfo& item : stage->ItemInfos)
        for (const auto& position : item.Positions)
            if (CellPosition{position.X, position.Y} == cellPosition) return item.Id;
    return std::nullopt;
}

bool ArcheologyActiveEventManager::IsAdditionalRewardInCell(const CellPosition& cellPosition) const {
    Log(P("HasAdditionalRewardInCell") + ": cell position = '" + cellPosition.ToString() + "'");
    if (!CheckRunning("HasAdditionalRewardInCell", true)) return false;
    const StageInfo* stage = ActiveEventCurrentStageInfo();
    if (!stage) return false;
    return std::any_of(stage->AdditionalRewardInfos.begin(), stage->AdditionalRewardInfos.end(),
                       [&](const auto& reward) { return CellPosition{reward.X, reward.Y} == cellPosition; });
}

std::optional<std::string> ArcheologyActiveEventManager::TryGetAdditionalRewardIdByCell(
    const CellPosition& cellPosition) const {
    Log(P("TryGetAdditionalRewardIdByCell") + ": cell position = '" + cellPosition.ToString() + "'");
    if (!CheckRunning("TryGetAdditionalRewardIdByCell", true)) return std::nullopt;
    const StageInfo* stage = ActiveEventCurrentStageInfo();
    if (!stage) return std::nullopt;
    for (const auto& reward : stage->AdditionalRewardInfos)
        if (CellPosition{reward.X, reward.Y} == cellPosition) return reward.RewardId;
    return std::nullopt;
}

// ---- starting

bool ArcheologyActiveEventManager::TryStartNewEvent() {
    Log(P("TryStartNewEvent"));
    const auto config = Config();
    if (_state || !config) return false;
    // Config order is the priority: the first event that meets its conditions is started and the
    // rest are not tried.
    for (const EventInfo& info : config->EventInfos) {
        if (!TryStartEvent(&info)) continue;
        Log(P("TryStartNewEvent") + ": event '" + info.Id + "' started");
        return true;
    }
    return false;
}

bool ArcheologyActiveEventManager::TryStartEvent(const EventInfo* eventInfo) {
    Log(P("TryStartEvent"));
    if (!eventInfo) {
        Fault<Ex::ArgumentNullException>("eventInfo", P("TryStartEvent") + ": eventInfo is null");
        return false;
    }
    if (_state) {
        Log(P("TryStartEvent") + ": event is already active");
        return false;
    }
    if (!CanStartEvent(eventInfo)) return false;
    StartEvent(eventInfo);
    return true;
}

// Each condition that fails logs its own reason, and none of this changes state. The time window
// includes both ends, so an event starting or ending exactly now passes. IsEventFinished keeps an
// event that has already been filed from starting again.
bool ArcheologyActiveEventManager::CanStartEvent(const EventInfo* eventInfo) const {
    Log(P("CanStartEvent") + ": event '" + (eventInfo ? eventInfo->Id : std::string("null")) + "'");
    if (!eventInfo) {
        Fault<Ex::ArgumentNullException>("eventInfo", P("CanStartEvent") + ": eventInfo is null");
        return false;
    }
    const std::string event = P("CanStartEvent") + ": event '" + eventInfo->Id + "'";
    if (_state) {
        Log(P("CanStartEvent") + ": event is already active");
        return false;
    }
    if (_dependencies->CanStartAnyEvent && !_dependencies->CanStartAnyEvent()) {
        Log(P("CanStartEvent") + ": can't start any event by external dependencies");
        return false;
    }
    if (_finishedEventsManager->IsEventFinished(eventInfo->Id)) {
        Log(event + " is already finished");
        return false;
    }
    if (!eventInfo->IsEnabled) {
        Log(event + " is not enabled");
        return false;
    }
    if (eventInfo->StartTime > Now()) {
        Log(event + " start time is in the future");
        return false;
    }
    if (eventInfo->EndTime < Now()) {
        Log(event + " end time is in the past");
        return false;
    }
    // The provider is asked only when a level bound is set. Without a provider the level is 0,
    // which fails a minimum of 1 or more and passes any maximum.
    const auto level = [this] { return _dependencies->LevelProvider ? _dependencies->LevelProvider() : 0; };
    // Bounds below 1 mean no limit, and both bounds are inclusive. With minimum 5 and maximum 10,
    // levels 5 and 10 pass while 4 and 11 do not; with maximum 0, every level from 5 up passes.
    if (eventInfo->MinLevel >= 1 && level() < eventInfo->MinLevel) {
        Log(event + " min level requirement is not met");
        return false;
    }
    if (eventInfo->MaxLevel >= 1 && level() > eventInfo->MaxLevel) {
        Log(event + " max level requirement is not met");
        return false;
    }
    Log(event + " can be started");
    return true;
}

// Does not test the start conditions itself; TryStartEvent does that through CanStartEvent
// beforehand.
void ArcheologyActiveEventManager::StartEvent(const EventInfo* eventInfo) {
    Log(P("StartEvent"));
    if (!eventInfo) {
        Fault<Ex::ArgumentNullException>("eventInfo", P("StartEvent") + ": eventInfo is null");
        return;
    }
    if (_state) {
        Fault<Ex::ArcheologyEventAlreadyActiveException>(P("StartEvent") + ": event is already active");
        return;
    }
    // A positive duration replaces the configured end time. This end is provisional, since
    // SetIsActiveEventVisiblyStarted counts the duration anew, but the timer already compares
    // against it before the player has seen the event.
    const DateTime endTime =
        eventInfo->Duration > TimeDelta::Zero ? AddClamped(Now(), eventInfo->Duration.Span()) : eventInfo->EndTime;
    auto state = std::make_shared<ArcheologyActiveEventState>();
    state->Id = eventInfo->Id;
    state->ViewId = eventInfo->ViewId;
    state->EndTime = endTime;
    // The state is filled in before it is published, so handlers of OnEventStarted find a complete
    // event. Saving after them puts their changes into the same save.
    _state = std::move(state);
    OnEventStarted.Fire();
    Log(P("StartEvent") + ": event started with id = " + eventInfo->Id + ", end time = " + DateText(endTime));
    TrySave();
}

// ---- flags

void ArcheologyActiveEventManager::SetIsActiveEventVisiblyStarted(bool value) {
    if (!_state) {
        Fault<Ex::ArcheologyEventNotActiveException>(P("IsActiveEventVisiblyStarted") + ": event is not active");
        return;
    }
    // Setting the same value again must do nothing, otherwise a repeated true would push the end
    // time further out. With a duration of 3 days, an event started on Monday and first seen on
    // Tuesday ends on Friday instead of Thursday. Setting false leaves the end time alone.
    if (_state->IsVisiblyStarted == value) return;
    _state->IsVisiblyStarted = value;
    if (value) {
        // The clock starts again from the moment the player sees the event.
        if (const EventInfo* info = FindActiveInfo(); info && info->Duration > TimeDelta::Zero)
            _state->EndTime = AddClamped(Now(), info->Duration.Span());
        OnEventVisiblyStarted.Fire();
    }
    TrySave();
}

void ArcheologyActiveEventManager::SetIsInitialPickaxesAwarded(bool value) {
    if (!_state) {
        Fault<Ex::ArcheologyEventNotActiveException>(P("IsInitialPickaxesAwarded") + ": event is not active");
        return;
    }
    if (_state->IsInitialPickaxesAwarded == value) return;
    _state->IsInitialPickaxesAwarded = value;
    TrySave();
}

void ArcheologyActiveEventManager::SetActiveEventGameplayOpened() {
    Log(P("SetActiveEventGameplayOpened"));
    if (!_state) {
        Fault<Ex::ArcheologyEventNotActiveException>(P("SetActiveEventGameplayOpened") + ": event is not active");
        return;
    }
    if (_state->WasGameplayOpened) return;
    _state->WasGameplayOpened = true;
    TrySave();
}

void ArcheologyActiveEventManager::SetActiveEventPreviousEndWarningWindowShowTime(DateTime time) {
    Log(P("SetActiveEventPreviousEndWarningWindowShowTime") + ": time = '" + DateText(time) + "'");
    if (!_state) {
        Fault<Ex::ArcheologyEventNotActiveException>(P("SetActiveEventPreviousEndWarningWindowShowTime") +
                                                     ": event is not active");
        return;
    }
    _state->PreviousEndWarningWindowShowTime = time;
    TrySave();
}

// ---- pickaxes

void ArcheologyActiveEventManager::AddPickaxes(int32_t amount) {
    Log(P("AddPickaxes") + ": pickaxe amount = " + Text(amount));
    if (!CheckRunning("AddPickaxes", true)) return;
    if (amount < 0) {
        Fault<Ex::ArgumentOutOfRangeException>("pickaxeAmount", P("AddPickaxes") + ": pickaxe amount is negative");
        return;
    }
    // Zero is accepted but causes neither a notification nor a save.
    if (amount == 0) return;
    _state->PickaxeCount = SaturatingAdd(_state->PickaxeCount, amount);
    OnPickaxeCountChanged.Fire(_state->PickaxeCount);
    TrySave();
}

// Takes pickaxes from the balance and books the same number in the event total and in the current
// stage's entry. Asking for more than there is gets reported but still spends the rest: with 3
// left, a request for 5 leaves 0 and adds 3, not 5, to both counters.
void ArcheologyActiveEventManager::SubtractPickaxes(int32_t amount) {
    Log(P("SubtractPickaxes") + ": pickaxe amount = '" + Text(amount) + "'");
    if (!CheckRunning("SubtractPickaxes", true)) return;
    if (amount < 0) {
        Fault<Ex::ArgumentOutOfRangeException>("pickaxeAmount", P("SubtractPickaxes") + ": pickaxe amount is negative");
        return;
    }
    if (amount == 0) return;
    auto& perStage = _state->SpentPickaxeCountPerStage;
    // A negative stage index is counted as stage 0; cast directly to size_t it would become a huge
    // number and so would the resize.
    const size_t stage = static_cast<size_t>(std::max(0, _state->StageIndex));
    // The list grows on first spending in a stage. If it has one entry and stage 2 spends, it
    // becomes three long and the skipped stage 1 reads 0.
    if (perStage.size() <= stage) perStage.resize(stage + 1, 0);
    int32_t spent = amount;
    if (_state->PickaxeCount < amount) {
        Fault<Ex::ArcheologyEventNotEnoughPickaxesException>(P("SubtractPickaxes") + ": not enough pickaxes");
        spent = _state->PickaxeCount;
    }
    _state->PickaxeCount -= spent;
    _state->SpentPickaxeCount = SaturatingAdd(_state->SpentPickaxeCount, spent);
    perStage[stage] = SaturatingAdd(perStage[stage], spent);
    OnPickaxeCountChanged.Fire(_state->PickaxeCount);
    TrySave();
}

void ArcheologyActiveEventManager::CheatSetPickaxes(int32_t amount) {
    Log(P("CheatSetPickaxes") + ": pickaxe amount = '" + Text(amount) + "'");
    if (!CheckRunning("CheatSetPickaxes", true)) return;
    if (amount < 0) {
        Fault<Ex::ArgumentOutOfRangeException>("pickaxeAmount", P("CheatSetPickaxes") + ": pickaxe amount is negative");
        return;
    }
    // Overwrites the balance without touching the spent counters, so it does not count as earning
    // or spending.
    _state->PickaxeCount = amount;
    OnPickaxeCountChanged.Fire(_state->PickaxeCount);
    TrySave();
}

// ---- cells and stages

void ArcheologyActiveEventManager::OpenCell(const CellPosition& cellPosition) {
    // Records the cell and nothing more: paying the pickaxe and advancing the stage are separate
    // calls. Refusing a cell that is already open keeps the list free of duplicates.
    Log(P("OpenCell") + ": cell position = '" + cellPosition.ToString() + "'");
    if (!CheckRunning("OpenCell", true)) return;
    const auto& open = _state->OpenCellPositions;
    if (std::find(open.begin(), open.end(), cellPosition) != open.end()) {
        Fault<Ex::ArcheologyEventCellAlreadyOpenedException>(P("OpenCell") + ": cell position: '" +
                                                             cellPosition.ToString() + "' is already opened");
        return;
    }
    // Added before the event fires, so a handler that asks IsItemOpened or CanCompleteStage
    // already gets an answer that includes this cell.
    _state->OpenCellPositions.push_back(cellPosition);
    Log(P("OpenCell") + ": cell position = '" + cellPosition.ToString() + "' opened");
    OnCellOpened.Fire(cellPosition);
    TrySave();
}

// With checkStage false the stage is left even if its items are still covered.
void ArcheologyActiveEventManager::AdvanceStageInternal(bool checkStage) {
    if (!CheckRunning("AdvanceStageInternal", true)) return;
    if (checkStage && !CanCompleteStage()) {
        Fault<Ex::InvalidOperationException>(P("AdvanceStageInternal") + ": stage is not completed");
        return;
    }
    const EventInfo* info = ActiveEventInfo();
    if (!info) return;
    // On the last stage the event ends instead of moving on: with 3 stages, index 2 gives 2 >= 2.
    // The size is made signed before 1 is subtracted, so an empty stage list gives -1 and also
    // ends the event, where an unsigned size would wrap around.
    if (static_cast<int64_t>(_state->StageIndex) >= static_cast<int64_t>(info->StageInfos.size()) - 1) {
        // Do not use _state after this call, because a handler of the conclusion may have cleared
        // it.
        ConcludeActiveEvent(ArcheologyEventFinishReason::Victory);
        Log(P("AdvanceStageInternal") + ": event finished by victory");
        return;
    }
    ++_state->StageIndex;
    // Positions belong to one stage's board, so they must be dropped together with the index
    // change; otherwise the same coordinates would count as open in the next stage.
    _state->OpenCellPositions.clear();
    OnStageAdvanced.Fire();
    Log(P("AdvanceStageInternal") + ": stage advanced");
    TrySave();
}

// ---- conclusion

void ArcheologyActiveEventManager::ConcludeActiveEvent(ArcheologyEventFinishReason reason) {
    // An event concludes once: the first reason stays, and a later attempt is reported and
    // ignored.
    if (!CheckRunning("ConcludeActiveEvent", true)) return;
    _state->FinishReason = reason;
    Log(P("ConcludeActiveEvent") + ": event finished with reason: " + FinishReasonText(reason));
    // A handler may file the event (clear the state) before the save below.
    OnEventConcluded.Fire(reason);
    TrySave();
}

// Called by the timer, so an absent or concluded event is normal and raises no fault. When
// CanFinishEventByTime refuses, nothing is remembered and the next tick asks again.
void ArcheologyActiveEventManager::TryFinishActiveEventByTime() {
    Log(P("TryFinishActiveEventByTime"));
    if (!_state || IsActiveEventConcluded()) return;
    if (_dependencies->CanFinishEventByTime && !_dependencies->CanFinishEventByTime()) {
        Log(P("TryFinishActiveEventByTime") + ": can't finish event by time because of external dependencies");
        return;
    }
    // The end time itself already counts as over.
    if (Now() < _state->EndTime) return;
    ConcludeActiveEvent(ArcheologyEventFinishReason::Time);
    Log(P("TryFinishActiveEventByTime") + ": event finished by time");
}

// Called on each config update. The event ends when its entry is disabled or gone, and also when
// there is no config at all. A changed end time in the config does not reach a running event,
// which keeps the one stored in its state.
void ArcheologyActiveEventManager::TryFinishActiveEventByConfig() {
    Log(P("TryFinishActiveEventByConfig"));
    if (!_state || IsActiveEventConcluded()) return;
    if (const EventInfo* info = FindActiveInfo(); info && info->IsEnabled) return;
    ConcludeActiveEvent(ArcheologyEventFinishReason::Config);
    Log(P("TryFinishActiveEventByConfig") + ": event finished by config");
}

// Drops the event and saves that, while the timer and the config subscription go on for the next
// one. The id is not passed to _finishedEventsManager here, so a caller that wants the event not
// to start again has to file it there.
void ArcheologyActiveEventManager::ResetActiveEvent() {
    Log(P("ResetActiveEvent"));
    if (!_state) {
        LogType(Utils::Logger::LogType::Warning, P("ResetActiveEvent") + ": event is not active");
        return;
    }
    _state.reset();
    TrySave();
}

// Takes over restored progress; null is valid and means no event. The state is put in place before
// the callbacks are armed, so they see the loaded event and not the previous one.
void ArcheologyActiveEventManager::Load(std::shared_ptr<ArcheologyActiveEventState> state) {
    _state = std::move(state);
    _configManager->OnConfigUpdated.Subscribe(this, _onConfigUpdated);
    _updater.Start();
}

// Unlike ResetActiveEvent this does not save, so clearing the state here does not by itself
// overwrite stored progress. Load is needed to arm the timer and the subscription again.
void ArcheologyActiveEventManager::Reset() {
    _state.reset();
    _updater.Stop();
    _configManager->OnConfigUpdated.Unsubscribe(_onConfigUpdated);
}

// ---- developer hooks

void ArcheologyActiveEventManager::CheatResetActiveEventProgress() {
    // A concluded event is allowed because clearing the finish reason sets it running again.
    // Pickaxes, spent counters and the end time stay, so an event already past its end can be
    // concluded again by the next timer tick.
    if (!CheckRunning("CheatResetActiveEventProgress", false)) return;
    _state->StageIndex = 0;
    _state->FinishReason = ArcheologyEventFinishReason::None;
    _state->OpenCellPositions.clear();
    TrySave();
}

// Covers the current board again without giving back spent pickaxes; without an event it silently
// does nothing.
void ArcheologyActiveEventManager::CheatResetCurrentStageOpenedPositions() {
    if (!_state) return;
    _state->OpenCellPositions.clear();
    TrySave();
}

void ArcheologyActiveEventManager::CheatConcludeActiveEvent(ArcheologyEventFinishReason reason) {
    // ConcludeActiveEvent makes the same check; doing it here first puts this method's name into
    // the fault.
    if (!CheckRunning("CheatConcludeActiveEvent", true)) return;
    ConcludeActiveEvent(reason);
}

}  // namespace QF::Archeology::Core
