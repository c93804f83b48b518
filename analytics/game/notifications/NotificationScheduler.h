#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "analytics/platform/LocalNotifications.h"
#include "config/model/WindowsConfig.h"
#include "foundation/util/TimeSpan.h"

namespace Dozered::Notifications {

using Core::Config::NotificationTriggerType;

// The configured triggers by event name and moment, rebuilt on every load.
class NotificationTriggerInfoProvider {
public:
    using NotificationsInfoSource = std::function<std::shared_ptr<const Core::Config::NotificationsInfo>()>;

    explicit NotificationTriggerInfoProvider(NotificationsInfoSource info) : _info(std::move(info)) {}

    void InitializeCache();
    void ResetCache() { _cache.clear(); }
    // None when the type or its moment has no configured trigger.
    const Core::Config::NotificationTriggerInfo* FindTrigger(NotificationType type, NotificationTriggerType trigger) const;
    std::shared_ptr<const Core::Config::NotificationsInfo> Info() const { return _info ? _info() : nullptr; }

private:
    NotificationsInfoSource _info;
    // The configuration the cache points into, held while the cache is.
    std::shared_ptr<const Core::Config::NotificationsInfo> _cachedInfo;
    std::map<std::string, std::map<NotificationTriggerType, const Core::Config::NotificationTriggerInfo*>> _cache;
};

// What a notification's texts are made of.
struct NotificationTexts {
    // Whether the id has a translation.
    std::function<bool(const std::string&)> CanTranslate;
    std::function<std::string(const std::string&)> Translate;
    // An index in [0, count).
    std::function<size_t(size_t count)> Pick;
};

// Turns an event's time into a scheduled notification: the trigger's lead
// time, the quiet hours, the rule against low-priority neighbours, the text
// and the hand-over to the platform. All times are device-local.
class NotificationScheduler {
public:
    NotificationScheduler(INotificationsController& platform, NotificationTriggerInfoProvider& triggers,
                          NotificationTexts texts);

    // "Notifications.{type}.{trigger}" and its variants "_0" to "_9".
    static std::string BaseTextId(NotificationType type, NotificationTriggerType trigger);
    Notification MakeNotification(NotificationType type, NotificationTriggerType trigger) const;

    void ScheduleEventNotification(NotificationType type, NotificationTriggerType trigger, DateTime eventTime);
    void ScheduleAllEventNotifications(NotificationType type, DateTime startTime, DateTime endTime);
    // How far a time in quiet hours moves to the first hour after them; zero outside.
    QF::Utils::TimeSpan CalculateNotificationTimeAdjustment(DateTime time) const;
    bool IsInQuietHours(DateTime time) const;

    // Cancels the scheduled and displayed notifications and forgets the times.
    void CancelAll();
    // Every type and moment with texts, five seconds apart from now on (cheat menu).
    void ScheduleTestNotifications();

    const std::set<DateTime>& ScheduledTimes() const { return _scheduledTimes; }

private:
    void ScheduleNotification(NotificationType type, DateTime fireDate, bool isLowPriority, NotificationTriggerType trigger);

    INotificationsController& _platform;
    NotificationTriggerInfoProvider& _triggers;
    NotificationTexts _texts;
    std::set<DateTime> _scheduledTimes;
};

}  // namespace Dozered::Notifications
