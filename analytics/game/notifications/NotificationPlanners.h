#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "analytics/platform/LocalNotifications.h"

namespace Dozered::Core::Controller::State {
class NotificationsController;
}

namespace Dozered::Notifications {

// One feature's notifications for the time the player is away.
class INotificationPlanner {
public:
    virtual ~INotificationPlanner() = default;
    // `now` and `futureCutoff` are device-local.
    virtual void PlanNotifications(DateTime now, DateTime futureCutoff,
                                   Core::Controller::State::NotificationsController& controller) = 0;
};

// A timed live event's schedule, in UTC as the event controllers hold it.
struct TimedEvent {
    DateTime Start;
    DateTime End;
};
class ITimedEventSchedule {
public:
    virtual ~ITimedEventSchedule() = default;
    // The events overlapping [nowUtc, cutoffUtc].
    virtual std::vector<TimedEvent> GetEventsForTimeRange(DateTime nowUtc, DateTime cutoffUtc) const = 0;
    virtual bool IsEventActive() const = 0;
    // The running event's end; none without its configuration.
    virtual std::optional<DateTime> ActiveEventEnd() const = 0;
};

// Cascade events and tournaments: every later event gets all four moments,
// the running one its end and the reminder before it.
class TimedEventNotificationPlanner final : public INotificationPlanner {
public:
    TimedEventNotificationPlanner(NotificationType type, std::shared_ptr<const ITimedEventSchedule> schedule)
        : _type(type), _schedule(std::move(schedule)) {}
    void PlanNotifications(DateTime now, DateTime futureCutoff,
                           Core::Controller::State::NotificationsController& controller) override;

private:
    NotificationType _type;
    std::shared_ptr<const ITimedEventSchedule> _schedule;
};

// Sales flagged for notifications: those that start within the window, and
// the end of those on show.
class OfferNotificationPlanner final : public INotificationPlanner {
public:
    void PlanNotifications(DateTime now, DateTime futureCutoff,
                           Core::Controller::State::NotificationsController& controller) override;
};

// The shop's free chest, when it is not claimable already.
class FreebieNotificationPlanner final : public INotificationPlanner {
public:
    void PlanNotifications(DateTime now, DateTime futureCutoff,
                           Core::Controller::State::NotificationsController& controller) override;
};

// Notifications of the play itself, planned on every focus loss.
class BaseNotificationsSubWatcher {
public:
    virtual ~BaseNotificationsSubWatcher() = default;
    virtual void PlanTimedNotifications(Core::Controller::State::NotificationsController& controller) = 0;
};

// Lives full again, unless they are full or endless now.
class GameplayNotificationsSubWatcher final : public BaseNotificationsSubWatcher {
public:
    void PlanTimedNotifications(Core::Controller::State::NotificationsController& controller) override {
        PlanEnergyRestoreNotifications(controller);
    }
    void PlanEnergyRestoreNotifications(Core::Controller::State::NotificationsController& controller);
};

}  // namespace Dozered::Notifications
