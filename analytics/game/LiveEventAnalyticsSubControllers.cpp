/*
 * Turns the signals of the live-event controllers into analytics events. Each sub-controller
 * subscribes its handlers once. A handler then takes what it needs from the payload or asks the
 * controller for it, and sends the result through the shared Log helper. The game state is
 * dereferenced unchecked, so it must exist whenever a bus is looked up or a handler reads a
 * controller.
 */
#include "analytics/game/LiveEventAnalyticsSubControllers.h"

#include <exception>

#include "analytics/client/GameAnalytics.h"
#include "analytics/controller/AnalyticsController.h"
#include "core/state/GameState.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "events/controller/CakeSeriesController.h"
#include "events/controller/PrestigeLeaderboardController.h"
#include "events/controller/WinStreakEventController.h"
#include "foundation/logging/Log.h"

namespace Dozered::Core::Controller::Analytics {

using Archeology::ArcheologyEventFinishReason;
using L = LiveEventAnalytics;
using QF::Analytics::AnalyticsProperties;

namespace {

::Dozered::Core::State::GameState& LiveGame() { return *::Dozered::Core::State::GameState::Instance(); }

// Sends through the owner's client, or through the global instance when there is no owner.
void Log(AnalyticsController* owner, const char* name, AnalyticsProperties properties) {
    auto& analytics = owner ? owner->GameAnalytics() : ::Dozered::Analytics::GameAnalytics::Instance();
    analytics.LogEvent(name, properties);
}

}  // namespace

// ---- archeology

Archeology::ArcheologyActiveEventManager& ArcheologyEventAnalyticsSubController::Active() const {
    return LiveGame().Require<ArcheologyEventController>().ArcheologySystem().ActiveEventManager();
}

void ArcheologyEventAnalyticsSubController::Init(AnalyticsController& owner) {
    BaseAnalyticsSubController::Init(owner);
    // Captures nothing, so the getters below can copy it and look the manager up when they are
    // called, with no reference to this stack frame.
    const auto active = [] {
        return &LiveGame().Require<ArcheologyEventController>().ArcheologySystem().ActiveEventManager();
    };
    ListenBus(this, [active] { return &active()->OnEventVisiblyStarted; },
              &ArcheologyEventAnalyticsSubController::OnEventVisiblyStarted);
    ListenBus(this, [active] { return &active()->OnStageAdvanced; },
              &ArcheologyEventAnalyticsSubController::OnStageAdvanced);
    ListenBus(this, [active] { return &active()->OnEventConcluded; },
              &ArcheologyEventAnalyticsSubController::OnEventConcluded);
}

void ArcheologyEventAnalyticsSubController::OnEventVisiblyStarted() {
    // An event without an id is still reported, with an empty string as its id.
    Log(Owner, L::EventStartedEvent, {{L::EventIdKey, Active().ActiveEventId().value_or("")}, {L::EventTypeKey, EventType}});
}

// Reports one finished stage. After an advance the index is taken to point at the next stage
// already; on the last stage it still points at the finished one. Index 2 after an advance gives
// progress 2 and the pickaxes of entry 1; index 2 as the last stage gives progress 3 and the
// pickaxes of entry 2.
void ArcheologyEventAnalyticsSubController::OnEventStageAdvanced(bool isLastStage) {
    try {
        const auto& active = Active();
        const auto id = active.ActiveEventId();
        // Caught below, so a missing id is logged and the stage event is dropped, with nothing
        // thrown to the caller.
        if (!id) throw std::logic_error("no active event");
        const int32_t stage = active.ActiveEventStageIndex();
        // Gives the reference below something lasting to bind to when there is no list.
        static const std::vector<int32_t> none;
        const auto* spent = active.ActiveEventSpentPickaxeCountPerStage();
        const auto& perStage = spent ? *spent : none;
        const int32_t index = isLastStage ? stage : stage - 1;
        // An advance that leaves the index at 0 would look up entry -1, and the list may be
        // shorter than the index. Both report 0 pickaxes.
        const int32_t pickaxes =
            index >= 0 && static_cast<size_t>(index) < perStage.size() ? perStage[static_cast<size_t>(index)] : 0;
        LogStageCompleted(*id, stage + (isLastStage ? 1 : 0), pickaxes);
    } catch (const std::exception&) {
        QF::Utils::Logger::Log::TraceException(std::current_exception());
    }
}

// The signal can arrive while the event is still active or after it has moved to the finished
// ones, so each case has its own source of figures. Reasons other than Victory and Time send
// nothing.
void ArcheologyEventAnalyticsSubController::OnEventConcluded(const ArcheologyEventFinishReason& reason) {
    const auto& active = Active();
    if (active.HasActiveEvent()) {
        const std::string id = active.ActiveEventId().value_or("");
        if (reason == ArcheologyEventFinishReason::Victory) {
            // A victory sends two events, the last stage first and then the completion. The stage
            // call catches its own standard exceptions, so the completion still goes out after
            // one.
            OnEventStageAdvanced(true);
            LogCompleted(id);
        } else if (reason == ArcheologyEventFinishReason::Time) {
            LogExpired(id, active.ActiveEventSpentPickaxeCount());
        }
        return;
    }
    try {
        const auto& finished =
            LiveGame().Require<ArcheologyEventController>().ArcheologySystem().FinishedEventsManager().FinishedEventStates();
        // Calling back() on an empty list is undefined, so this check must come first.
        if (finished.empty()) throw std::logic_error("no finished event");
        // The last entry is taken to be the event that has just concluded.
        const auto& last = finished.back();
        if (reason == ArcheologyEventFinishReason::Time) {
            LogExpired(last.Id, last.SpentPickaxeCount);
        } else if (reason == ArcheologyEventFinishReason::Victory) {
            const auto& perStage = last.SpentPickaxeCountPerStage;
            // The number of entries stands for the number of stages. Entries 4, 7 and 5 give
            // progress 3 and 5 pickaxes, the same as the active path gives for last stage index 2.
            LogStageCompleted(last.Id, static_cast<int32_t>(perStage.size()), perStage.empty() ? 0 : perStage.back());
            LogCompleted(last.Id);
        }
    } catch (const std::exception&) {
        QF::Utils::Logger::Log::TraceException(std::current_exception());
    }
}

void ArcheologyEventAnalyticsSubController::LogStageCompleted(const std::string& id, int32_t progress, int32_t pickaxes) {
    Log(Owner, L::EventStageCompletedEvent,
        {{L::EventIdKey, id}, {L::EventTypeKey, EventType}, {L::ProgressKey, progress}, {L::PickaxesSpentKey, pickaxes}});
}

// The pickaxes here are the total for the event, while a stage event carries those of its stage
// alone.
void ArcheologyEventAnalyticsSubController::LogExpired(const std::string& id, int32_t pickaxes) {
    Log(Owner, L::EventExpiredEvent, {{L::EventIdKey, id}, {L::EventTypeKey, EventType}, {L::PickaxesSpentKey, pickaxes}});
}

void ArcheologyEventAnalyticsSubController::LogCompleted(const std::string& id) {
    Log(Owner, L::EventCompletedEvent, {{L::EventIdKey, id}, {L::EventTypeKey, EventType}});
}

// ---- prestige leaderboard

void PrestigeLeaderboardAnalyticsSubController::Init(AnalyticsController& owner) {
    // The base Init gets the owner before the subscriptions are made.
    BaseAnalyticsSubController::Init(owner);
    ListenBus(
        this, [] { return &LiveGame().Require<Progress::PrestigeLeaderboardController>().OnEventStarted; },
        &PrestigeLeaderboardAnalyticsSubController::OnEventStarted);
    ListenBus(
        this, [] { return &LiveGame().Require<Progress::PrestigeLeaderboardController>().OnEventTimeCompleted; },
        &PrestigeLeaderboardAnalyticsSubController::OnEventTimeCompleted);
    ListenBus(
        this, [] { return &LiveGame().Require<Progress::PrestigeLeaderboardController>().OnEventFinished; },
        &PrestigeLeaderboardAnalyticsSubController::OnEventFinished);
}

void PrestigeLeaderboardAnalyticsSubController::OnEventStarted(const std::string& eventId) {
    Log(Owner, L::EventStartedEvent, {{L::EventTypeKey, EventType}, {L::EventIdKey, eventId}});
}

// Running out of time is sent as expired and finishing as completed. Nothing here links the two,
// so a leaderboard that raises both signals is reported twice, each time with the place from that
// signal's payload.
void PrestigeLeaderboardAnalyticsSubController::OnEventTimeCompleted(const Progress::CompleteEventInfo& info) {
    LogEnded(L::EventExpiredEvent, info);
}

void PrestigeLeaderboardAnalyticsSubController::OnEventFinished(const Progress::CompleteEventInfo& info) {
    LogEnded(L::EventCompletedEvent, info);
}

void PrestigeLeaderboardAnalyticsSubController::LogEnded(const char* eventName, const Progress::CompleteEventInfo& info) {
    Log(Owner, eventName, {{L::EventTypeKey, EventType}, {L::EventIdKey, info.EventId}, {L::PlaceKey, info.Place}});
}

// ---- cake series

void CakeSeriesAnalyticsSubController::Init(AnalyticsController& owner) {
    BaseAnalyticsSubController::Init(owner);
    ListenBus(
        this, [] { return &LiveGame().Require<CakeSeriesController>().OnEventStarted; },
        &CakeSeriesAnalyticsSubController::OnEventStarted);
    ListenBus(
        this, [] { return &LiveGame().Require<CakeSeriesController>().OnEvenUpdated; },
        &CakeSeriesAnalyticsSubController::OnEventUpdated);
    // Rewards do not come from a bus of the cake controller, so this subscription names only the
    // handler.
    Listen(this, &CakeSeriesAnalyticsSubController::OnRewardCollected);
}

void CakeSeriesAnalyticsSubController::OnEventStarted() {
    Log(Owner, L::EventStartedEvent, {{L::EventIdKey, EventId}, {L::EventTypeKey, EventType}});
}

// Sends each count as it comes, with no check for an unchanged value.
void CakeSeriesAnalyticsSubController::OnEventUpdated(const int32_t& itemCount) {
    Log(Owner, L::EventUpdatedEvent, {{L::EventIdKey, EventId}, {L::EventTypeKey, EventType}, {L::ProgressKey, itemCount}});
}

void CakeSeriesAnalyticsSubController::OnRewardCollected(const Events::RewardCollected& payload) {
    const auto& cakes = LiveGame().Require<CakeSeriesController>();
    // Rewards count only while the bonus is running, not while it is still being activated.
    if (!cakes.IsEventBonusActive() || cakes.IsEventBonusActivationStage() || !payload.Items) return;
    int32_t cascade = 0;
    int32_t tournament = 0;
    for (const auto& item : *payload.Items) {
        // Skips empty entries and those without item info before their type and value are read.
        if (!item || !item->ItemInfo) continue;
        // Each kind keeps one value, that of the last matching item; values are not added up.
        if (item->RewardItemType() == Config::RewardItemType::CascadeEvent) cascade = item->Value();
        if (item->RewardItemType() == Config::RewardItemType::Tournament) tournament = item->Value();
    }
    // Zero stands for absent from here on. Cascade 3 and tournament 0 send only the cascade key,
    // and two zeros send no event.
    if (cascade == 0 && tournament == 0) return;
    AnalyticsProperties properties{{L::EventTypeKey, EventType}};
    if (cascade != 0) properties[L::CascadeEventItemsKey] = cascade;
    if (tournament != 0) properties[L::TournamentEventItemsKey] = tournament;
    Log(Owner, L::EventRewardReceived, std::move(properties));
}

// ---- win streak

void WinStreakAnalyticsSubController::PostInit() {
    // Init is not overridden, so only the base one runs before this.
    ListenBus(
        this, [] { return &LiveGame().Require<WinStreakEvent::WinStreakEventController>().OnEventStarted; },
        &WinStreakAnalyticsSubController::OnEventStarted);
    ListenBus(
        this, [] { return &LiveGame().Require<WinStreakEvent::WinStreakEventController>().OnEventFinished; },
        &WinStreakAnalyticsSubController::OnEventFinished);
    ListenBus(
        this, [] { return &LiveGame().Require<WinStreakEvent::WinStreakEventController>().OnWinStreakChanged; },
        &WinStreakAnalyticsSubController::OnWinStreakChanged);
}

// Read at the time of the signal; with no active event the id is empty.
std::string WinStreakAnalyticsSubController::ActiveEventId() const {
    const auto& info = LiveGame().Require<WinStreakEvent::WinStreakEventController>().ActiveEventInfo();
    return info ? info->Id : std::string();
}

void WinStreakAnalyticsSubController::OnEventStarted() {
    Log(Owner, L::EventStartedEvent, {{L::EventTypeKey, WinStreakType}, {L::EventIdKey, ActiveEventId()}});
}

// The end of a win-streak event is sent as expired; this class sends no completed event.
void WinStreakAnalyticsSubController::OnEventFinished() {
    Log(Owner, L::EventExpiredEvent, {{L::EventTypeKey, WinStreakType}, {L::EventIdKey, ActiveEventId()}});
}

void WinStreakAnalyticsSubController::OnWinStreakChanged(const std::pair<int32_t, int32_t>& streaks) {
    // An equal pair means no change: 3 and 3 send nothing, 3 and 0 send an update.
    if (streaks.first == streaks.second) return;
    // Progress is the controller's current streak, not a value from the pair.
    Log(Owner, L::EventUpdatedEvent,
        {{L::EventTypeKey, WinStreakType},
         {L::EventIdKey, ActiveEventId()},
         {L::ProgressKey, LiveGame().Require<WinStreakEvent::WinStreakEventController>().CurrentWinStreak()}});
}

}  // namespace Dozered::Core::Controller::Analytics
