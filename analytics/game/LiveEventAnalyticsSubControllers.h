/*
 * Declares four listeners that share one set of event names and property keys. They add no fields
 * of their own, so what they report comes from the signal or from the controller behind it. Three
 * subscribe in Init and have nothing left to do in PostInit; the win streak subscribes in
 * PostInit.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "analytics/controller/IAnalyticsSubController.h"
#include "events/archeology/core/ArcheologyTypes.h"
#include "economy/rewards/RewardCollected.h"

// The analytics of the live events: one vocabulary of named events whose
// properties say which kind of live event and which instance they are about.
// They listen to the buses of the live-event controllers.
namespace QF::Archeology::Core {
// A declaration is enough for the reference returned below; the source file includes the full
// type.
class ArcheologyActiveEventManager;
}

namespace Dozered::Core {
namespace Archeology = ::QF::Archeology::Core;
}

namespace Dozered::Core::Controller::Progress {
struct CompleteEventInfo;
}

namespace Dozered::Core::Controller::Analytics {

// These strings are what the analytics receives, so changing one separates new data from what was
// collected under the old name. They can differ from the constant's name, as the stage event's
// does.
struct LiveEventAnalytics {
    static constexpr const char* EventStartedEvent = "event_started";
    static constexpr const char* EventUpdatedEvent = "event_updated";
    static constexpr const char* EventStageCompletedEvent = "event_milestone_completed";
    static constexpr const char* EventExpiredEvent = "event_expired";
    static constexpr const char* EventCompletedEvent = "event_completed";
    static constexpr const char* EventIdKey = "event_id";
    static constexpr const char* EventTypeKey = "type";
    // Its meaning depends on the event type: finished stages for archeology, the item count for
    // cakes, the current streak for win streaks.
    static constexpr const char* ProgressKey = "progress";
    static constexpr const char* PickaxesSpentKey = "picks_spent";
    static constexpr const char* PlaceKey = "player_place";
    static constexpr const char* EventRewardReceived = "reward_received";
    static constexpr const char* CascadeEventItemsKey = "cascade_event_items";
    static constexpr const char* TournamentEventItemsKey = "tournament_event_items";
};

// Reports starts, finished stages, expiry and completion of archeology events.
class ArcheologyEventAnalyticsSubController final : public BaseAnalyticsSubController {
public:
    static constexpr const char* EventType = "ArcheologyEvent";

    void Init(AnalyticsController& owner) override;
    void PostInit() override {}

private:
    Archeology::ArcheologyActiveEventManager& Active() const;
    void OnEventVisiblyStarted();
    // An advance never reports the last stage; that one is reported when the event concludes with
    // a victory.
    void OnStageAdvanced() { OnEventStageAdvanced(false); }
    void OnEventStageAdvanced(bool isLastStage);
    void OnEventConcluded(const Archeology::ArcheologyEventFinishReason& reason);
    void LogStageCompleted(const std::string& id, int32_t progress, int32_t pickaxes);
    void LogExpired(const std::string& id, int32_t pickaxes);
    void LogCompleted(const std::string& id);
};

// Both ending signals go through LogEnded and differ only in the event name.
class PrestigeLeaderboardAnalyticsSubController final : public BaseAnalyticsSubController {
public:
    static constexpr const char* EventType = "PrestigeEvent";

    void Init(AnalyticsController& owner) override;
    void PostInit() override {}

private:
    void OnEventStarted(const std::string& eventId);
    void OnEventTimeCompleted(const Progress::CompleteEventInfo& info);
    void OnEventFinished(const Progress::CompleteEventInfo& info);
    void LogEnded(const char* eventName, const Progress::CompleteEventInfo& info);
};

// Reports the start, the item count and the bonus rewards of the cake series.
class CakeSeriesAnalyticsSubController final : public BaseAnalyticsSubController {
public:
    static constexpr const char* EventType = "CakeSeriesEvent";
    // Fixed, and sent with starts and updates; the reward event carries only the type.
    static constexpr const char* EventId = "cake_1";

    void Init(AnalyticsController& owner) override;
    void PostInit() override {}

private:
    void OnEventStarted();
    void OnEventUpdated(const int32_t& itemCount);
    void OnRewardCollected(const Events::RewardCollected& payload);
};

// Subscribes after the state is loaded.
class WinStreakAnalyticsSubController final : public BaseAnalyticsSubController {
public:
    static constexpr const char* WinStreakType = "WinStreakEvent";

    void PostInit() override;

private:
    std::string ActiveEventId() const;
    void OnEventStarted();
    void OnEventFinished();
    // The pair serves only to detect a change.
    void OnWinStreakChanged(const std::pair<int32_t, int32_t>& streaks);
};

}  // namespace Dozered::Core::Controller::Analytics
