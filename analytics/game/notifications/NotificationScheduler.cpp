/*
 * Works out when a local notification fires and what it says, then hands it to the platform
 * controller. An event call looks up its trigger in the provider's cache, takes off the lead time,
 * settles quiet hours and goes on to the private scheduling step, which picks the texts and
 * applies the low-priority rule. InitializeCache must run first, as event calls schedule nothing
 * from an empty cache. The set of taken times links the calls, so their order can decide which
 * low-priority notifications survive.
 */
#include "analytics/game/notifications/NotificationScheduler.h"

#include <array>
#include <vector>

#include "foundation/engine/SafeCallWrapper.h"

namespace Dozered::Notifications {

using QF::Utils::SafeCallWrapper;
using QF::Utils::TimeSpan;

namespace {

constexpr std::array<NotificationTriggerType, 4> AllTriggers{NotificationTriggerType::Started, NotificationTriggerType::StartSoon,
                                                             NotificationTriggerType::Ended, NotificationTriggerType::EndSoon};
constexpr std::array<NotificationType, 6> AllTypes{NotificationType::None,       NotificationType::LifeRestoredAll,
                                                   NotificationType::Cascade,    NotificationType::Tournament,
                                                   NotificationType::Offer,      NotificationType::Freebie};
constexpr auto LowPriorityDistance = std::chrono::hours(1);
constexpr auto TestNotificationStep = std::chrono::seconds(5);

}  // namespace

void NotificationTriggerInfoProvider::InitializeCache() {
    // The old pointers go before the configuration they point into is replaced. With no
    // configuration the cache stays empty and FindTrigger finds nothing.
    _cache.clear();
    _cachedInfo = Info();
    if (!_cachedInfo) return;
    // Later entries of the same name or moment replace earlier ones.
    for (const auto& info : _cachedInfo->Notifications) {
        std::map<NotificationTriggerType, const Core::Config::NotificationTriggerInfo*> byMoment;
        // Keeps the address of the element inside the configuration, so both loops must go by
        // reference; a copy would leave a dangling pointer.
        for (const auto& trigger : info.Triggers) byMoment[trigger.Id] = &trigger;
        _cache[info.Event] = std::move(byMoment);
    }
}

const Core::Config::NotificationTriggerInfo* NotificationTriggerInfoProvider::FindTrigger(NotificationType type,
                                                                                        NotificationTriggerType trigger) const {
    // The enum member's name is the key, so a configured event matches only when it is spelled
    // exactly like the member.
    const auto event = _cache.find(std::string(QF::Utils::Enums::MemberName(type)));
    if (event == _cache.end()) return nullptr;
    const auto found = event->second.find(trigger);
    return found == event->second.end() ? nullptr : found->second;
}

NotificationScheduler::NotificationScheduler(INotificationsController& platform, NotificationTriggerInfoProvider& triggers,
                                             NotificationTexts texts)
    : _platform(platform), _triggers(triggers), _texts(std::move(texts)) {}

std::string NotificationScheduler::BaseTextId(NotificationType type, NotificationTriggerType trigger) {
    return "Notifications." + std::string(QF::Utils::Enums::MemberName(type)) + "." +
           std::string(QF::Utils::Enums::MemberName(trigger));
}

// A fresh choice among the ids with both texts, for every notification.
Notification NotificationScheduler::MakeNotification(NotificationType type, NotificationTriggerType trigger) const {
    Notification notification;
    notification.Type = type;
    const std::string base = BaseTextId(type, trigger);
    std::vector<std::string> candidates;
    const auto hasTexts = [&](const std::string& id) {
        return _texts.CanTranslate && _texts.CanTranslate(id + ".Title") && _texts.CanTranslate(id + ".Message");
    };
    if (hasTexts(base)) candidates.push_back(base);
    for (int variant = 0; variant <= 9; ++variant) {
        const std::string id = base + "_" + std::to_string(variant);
        if (hasTexts(id)) candidates.push_back(id);
    }
    // Title and Message stay empty here, which both scheduling methods take as the sign to skip
    // the notification. Returning now also means Pick is never asked to choose among zero.
    if (candidates.empty() || !_texts.Translate) return notification;
    size_t index = _texts.Pick ? _texts.Pick(candidates.size()) : 0;
    if (index >= candidates.size()) index = 0;
    notification.Title = _texts.Translate(candidates[index] + ".Title");
    notification.Message = _texts.Translate(candidates[index] + ".Message");
    return notification;
}

bool NotificationScheduler::IsInQuietHours(DateTime time) const {
    const auto info = _triggers.Info();
    if (!info) return false;
    const int hour = DeviceClock::Hour(time);
    // The minimum hour is allowed, the maximum is not: with 9 and 21, 09:00 and 20:59 pass while
    // 08:59 and 21:00 are quiet.
    return hour < info->MinTimeLocalHours || hour >= info->MaxTimeLocalHours;
}

TimeSpan NotificationScheduler::CalculateNotificationTimeAdjustment(DateTime time) const {
    if (!IsInQuietHours(time)) return TimeSpan::zero();
    const auto info = _triggers.Info();
    DateTime target = DeviceClock::Midnight(time);
    // An evening time waits for the next day's morning. With 9 and 21, 22:30 moves to 09:00
    // tomorrow, 10.5 hours on; 03:00 moves to 09:00 the same day, 6 hours on.
    if (DeviceClock::Hour(time) >= info->MaxTimeLocalHours) target += std::chrono::days(1);
    target += std::chrono::hours(info->MinTimeLocalHours);
    return std::chrono::duration_cast<TimeSpan>(target - time);
}

void NotificationScheduler::ScheduleEventNotification(NotificationType type, NotificationTriggerType trigger, DateTime eventTime) {
    const auto* info = _triggers.FindTrigger(type, trigger);
    if (!info) return;
    // Quiet hours are judged after the lead time is taken off: an event at 22:00 with a two-hour
    // lead fires at 20:00 and passes a maximum of 21.
    DateTime fireTime = eventTime - std::chrono::duration_cast<DateTime::duration>(info->Prepone.Span());
    if (IsInQuietHours(fireTime)) {
        // A reminder "soon" is pointless once moved; the moment itself is told when quiet hours end.
        if (trigger == NotificationTriggerType::StartSoon || trigger == NotificationTriggerType::EndSoon) return;
        fireTime += std::chrono::duration_cast<DateTime::duration>(CalculateNotificationTimeAdjustment(fireTime));
    }
    ScheduleNotification(type, fireTime, info->IsLowPriority, trigger);
}

// The order matters for low-priority triggers: once Started is taken at 12:00, a low-priority
// StartSoon at 11:30 finds it within the hour and is dropped.
void NotificationScheduler::ScheduleAllEventNotifications(NotificationType type, DateTime startTime, DateTime endTime) {
    ScheduleEventNotification(type, NotificationTriggerType::Started, startTime);
    ScheduleEventNotification(type, NotificationTriggerType::StartSoon, startTime);
    ScheduleEventNotification(type, NotificationTriggerType::Ended, endTime);
    ScheduleEventNotification(type, NotificationTriggerType::EndSoon, endTime);
}

// A low-priority notification gives way to any within an hour either side;
// a normal one is scheduled next to others.
void NotificationScheduler::ScheduleNotification(NotificationType type, DateTime fireDate, bool isLowPriority,
                                                 NotificationTriggerType trigger) {
    const Notification notification = MakeNotification(type, trigger);
    if (!notification.Title || !notification.Message) return;
    if (isLowPriority) {
        // The set is sorted, so the first time at or after the window's start settles it: for
        // 12:00 the search begins at 11:00, and a hit up to and including 13:00 drops this
        // notification.
        const auto near = _scheduledTimes.lower_bound(fireDate - LowPriorityDistance);
        if (near != _scheduledTimes.end() && *near <= fireDate + LowPriorityDistance) return;
    }
    SafeCallWrapper::Call([&] { _platform.ScheduleNotification(fireDate, &notification); }, "ScheduleNotification");
    _scheduledTimes.insert(fireDate);
}

void NotificationScheduler::CancelAll() {
    SafeCallWrapper::Call([&] { _platform.CancelAllScheduledNotifications(); }, "CancelAllScheduledNotifications");
    SafeCallWrapper::Call([&] { _platform.DiscardReceivedNotifications(); }, "DiscardReceivedNotifications");
    // Left in place, the times of cancelled notifications would still push out low-priority ones
    // planned afterwards.
    _scheduledTimes.clear();
}

void NotificationScheduler::ScheduleTestNotifications() {
    CancelAll();
    DateTime time = DeviceClock::LocalNow() + TestNotificationStep;
    for (const NotificationType type : AllTypes) {
        for (const NotificationTriggerType trigger : AllTriggers) {
            const Notification notification = MakeNotification(type, trigger);
            // A pair without texts uses up no step, so it leaves no gap. Triggers, quiet hours and
            // the low-priority rule are not consulted here.
            if (!notification.Title || !notification.Message) continue;
            SafeCallWrapper::Call([&] { _platform.ScheduleNotification(time, &notification); },
                                  "Cheat_ScheduleTestNotifications");
            _scheduledTimes.insert(time);
            time += TestNotificationStep;
        }
    }
}

}  // namespace Dozered::Notifications
