#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::notifications {

// The operating system's permission for the app's notifications.
enum class PermissionStatus { NotRequested, RequestPending, Allowed, Denied, DeniedDontAskAgain, NotificationsBlockedForApp };
const char* ToString(PermissionStatus status);

struct Channel {
    std::string id;
    std::string name;
    std::string description;
    bool highImportance = false;
    bool canBypassDoNotDisturb = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    bool privateOnLockScreen = false;
};

// One notification handed to the system: the fire time is the device's local
// wall time, as the system takes it.
struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::chrono::system_clock::time_point fireTime;
};

// Stands in for the operating system's local-notification service, which this
// desktop build has none of: it keeps the registered channels, the scheduled
// notifications and those on display, and answers the permission request
// with the scripted outcome (granted unless a test says otherwise). Nothing
// ever fires on its own; tests and a developer read what was scheduled.
class SimulatedNotificationCenter {
public:
    // A bounded record: the system itself keeps only so many pending notifications.
    static constexpr size_t MaxScheduled = 512;

    static SimulatedNotificationCenter& Instance();

    void RegisterChannel(const Channel& channel);
    // The id of the scheduled notification; 0 when the record is full or the channel unknown.
    int Schedule(ScheduledNotification notification);
    void CancelAllScheduled();
    void CancelAllDisplayed();
    // The notification that opened the app, if any (none on this desktop build).
    std::optional<ScheduledNotification> LastNotificationIntent() const;

    PermissionStatus Permission() const;
    // Asks the player; the scripted answer comes at once.
    void RequestPermission();
    // The system's page of the app's notification settings (nothing to show here).
    void OpenAppNotificationSettings();

    // Test controls and views.
    void SetPermission(PermissionStatus status);
    void SetPermissionAnswer(PermissionStatus answer);
    // As if the system had shown one of the scheduled notifications.
    void Display(const ScheduledNotification& notification);
    std::vector<Channel> Channels() const;
    std::vector<ScheduledNotification> Scheduled() const;
    std::vector<ScheduledNotification> Displayed() const;
    int PermissionRequests() const;
    int SettingsOpenings() const;
    int CancelCalls() const;
    void Reset();

private:
    mutable std::mutex _lock;
    std::vector<Channel> _channels;
    std::vector<ScheduledNotification> _scheduled;
    std::vector<ScheduledNotification> _displayed;
    PermissionStatus _permission = PermissionStatus::NotRequested;
    PermissionStatus _answer = PermissionStatus::Allowed;
    int _nextId = 1;
    int _permissionRequests = 0;
    int _settingsOpenings = 0;
    int _cancelCalls = 0;
};

}  // namespace platform::notifications
