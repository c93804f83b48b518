#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "foundation/util/EnumDescription.h"
#include "platform/notifications/SimulatedNotificationCenter.h"

namespace Dozered::Notifications {

using DateTime = std::chrono::system_clock::time_point;

enum class NotificationType : int32_t { None = -1, LifeRestoredAll = 0, Cascade = 1, Tournament = 2, Offer = 3, Freebie = 4 };

constexpr auto DescribeEnum(NotificationType) {
    using T = NotificationType;
    return QF::Utils::Enums::EnumDescription<T, 6>{"NotificationType",
                                                   {{{T::None, "None"},
                                                     {T::LifeRestoredAll, "LifeRestoredAll"},
                                                     {T::Cascade, "Cascade"},
                                                     {T::Tournament, "Tournament"},
                                                     {T::Offer, "Offer"},
                                                     {T::Freebie, "Freebie"}}}};
}

// One local notification's texts, both absent when the game has no text for it.
struct Notification {
    std::optional<std::string> Title;
    std::optional<std::string> Message;
    NotificationType Type = NotificationType::None;
};

// The device's own clock in local wall time, which is what notifications are
// planned in: hours of the quiet window and fire times are local. A time
// point here carries the local wall time as its value.
class DeviceClock {
public:
    static DateTime LocalNow();
    // A UTC time of another controller in the device's local wall time.
    static DateTime ToLocal(DateTime utc);
    // The local hour (0..23) of a local time.
    static int Hour(DateTime local);
    // Midnight of a local time's day.
    static DateTime Midnight(DateTime local);

    // Tests: a fixed local now and a fixed offset from UTC; none restores the device's.
    static void SetForTests(std::optional<DateTime> localNow, std::chrono::minutes utcOffset = {});
};

// The platform's local-notification service.
class INotificationsController {
public:
    virtual ~INotificationsController() = default;
    using PermissionStatus = platform::notifications::PermissionStatus;

    // No value while the player has not decided yet.
    virtual std::optional<bool> IsNotificationsPermitted() = 0;
    // The system's own status of the permission; a platform that tells only
    // yes, no or undecided answers with the plain statuses of those.
    virtual PermissionStatus PostNotificationsPermission() {
        const std::optional<bool> permitted = IsNotificationsPermitted();
        if (!permitted) return PermissionStatus::NotRequested;
        return *permitted ? PermissionStatus::Allowed : PermissionStatus::Denied;
    }
    virtual void RegisterForNotifications() = 0;
    virtual void ProcessReceivedNotifications() = 0;
    // Removes the notifications on display.
    virtual void DiscardReceivedNotifications() = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void ScheduleNotification(DateTime fireDate, const Notification* notification) = 0;
    virtual void RedirectToNotificationsSettings() = 0;
    // Asks the system for the permission (the system's own dialog).
    virtual void RequestPermission() = 0;
};

// For platforms without the service: permitted, and nothing happens.
class LoggerNotificationController final : public INotificationsController {
public:
    std::optional<bool> IsNotificationsPermitted() override { return true; }
    void RegisterForNotifications() override {}
    void ProcessReceivedNotifications() override {}
    void DiscardReceivedNotifications() override {}
    void CancelAllScheduledNotifications() override {}
    void ScheduleNotification(DateTime, const Notification*) override {}
    void RedirectToNotificationsSettings() override {}
    void RequestPermission() override {}
};

// The Android service's calls, made of the system's notification center (the
// simulated one on this desktop build, which records and logs them). Building
// it registers the game's one channel.
class AndroidNotificationController final : public INotificationsController {
public:
    static constexpr const char* ChannelId = "Brindlecourt_0";
    static constexpr const char* SmallIcon = "small_icon";
    static constexpr const char* LargeIcon = "large_icon";

    AndroidNotificationController();

    std::optional<bool> IsNotificationsPermitted() override;
    PermissionStatus PostNotificationsPermission() override;
    void RegisterForNotifications() override {}
    void ProcessReceivedNotifications() override;
    void DiscardReceivedNotifications() override;
    void CancelAllScheduledNotifications() override;
    void ScheduleNotification(DateTime fireDate, const Notification* notification) override;
    void RedirectToNotificationsSettings() override;
    void RequestPermission() override;
};

}  // namespace Dozered::Notifications
