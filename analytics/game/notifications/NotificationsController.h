#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "analytics/game/notifications/NotificationPlanners.h"
#include "analytics/game/notifications/NotificationScheduler.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Config {
class FeaturesInfo;
}

namespace Dozered::Core::Controller::State {

// Kept on the device only ("localSave.json"): the player's setting and the
// record of the permission requests.
class NotificationsControllerState : public BaseState {
public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.NotificationsControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    bool NotificationsEnabled = true;
    bool IsSystemPushRequestWindowShown = false;
    // Game clock; never until the custom request window was answered.
    DateTime PushNotificationsRequestLastShownTime = DateTime::min();
    int32_t PushNotificationsRequestCount = 0;
};

void to_json(nlohmann::ordered_json& json, const NotificationsControllerState& state);
void from_json(const nlohmann::ordered_json& json, NotificationsControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller::State {

// Key "notifications". Local notifications: every focus loss plans a fresh
// set from the game's data (live events, sales, the free chest, full lives),
// every focus gain cancels them and clears those on display. Also keeps the
// player's on/off setting and the permission bookkeeping, and decides when the
// game's own permission request may be shown.
class NotificationsController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, NotificationsControllerState> {
public:
    using DateTime = ::Dozered::Notifications::DateTime;
    using NotificationType = ::Dozered::Notifications::NotificationType;
    using NotificationTriggerType = ::Dozered::Notifications::NotificationTriggerType;
    using PlatformFactory = std::function<std::unique_ptr<::Dozered::Notifications::INotificationsController>()>;
    using ScheduleFactory = std::function<std::shared_ptr<const ::Dozered::Notifications::ITimedEventSchedule>(NotificationType)>;

    static constexpr auto PlanningWindow = std::chrono::days(7);

    explicit NotificationsController(Core::State::GameState& owner);
    ~NotificationsController() override;

    void PostLoad() override;
    void Reset() override;
    void OnAppFocus(bool inFocus) override;

    std::optional<bool> IsNotificationsPermitted();
    // The platform's own status of the permission.
    ::Dozered::Notifications::INotificationsController::PermissionStatus PostNotificationsPermission();
    // The player's setting and the system's permission (undecided counts as not given).
    bool IsNotificationsLocallyEnabled();
    void SetNotificationsState(bool state);
    void RedirectToNotificationSettings();
    void ReportToAnalytics();

    bool CanShowCustomPushNotificationsRequest(bool shouldCheckSessionId);
    // The start-up step: when the rule allows a request and the system's
    // dialog never appeared, asks for the permission as the platform's status
    // calls for; true when the caller should pause for the system's dialog.
    bool TryRequestPermissionAtStartUp();
    // The system's permission dialog, recorded as shown.
    void RequestNotificationPermission();
    // The system answered no.
    bool IsNotificationsDenied();
    void RegisterPushNotificationRequest();
    void RegisterSystemPushRequestWindowShown();
    void ResetPushNotificationsRequestLastShownTime();
    bool GetIsSystemPushRequestWindowShown() const { return _localState->IsSystemPushRequestWindowShown; }

    void ScheduleEventNotification(NotificationType type, NotificationTriggerType trigger, DateTime eventTime);
    void ScheduleAllEventNotifications(NotificationType type, DateTime startTime, DateTime endTime);
    void ScheduleEndEventNotifications(NotificationType type, DateTime endTime);
    QF::Utils::TimeSpan CalculateNotificationTimeAdjustment(DateTime time) const;

    void PlanAllNotifications();
    void CheatNotifications();
    void CheatScheduleRealNotifications();

    std::shared_ptr<const Config::NotificationsInfo> NotificationsInfo() const;
    int32_t MinLevel() const;
    int32_t MaxRequestCount() const;
    int32_t LaunchCount() const;
    QF::Utils::TimeSpan Frequency() const;
    bool CustomNotification() const;
    DateTime DeviceTime() const { return ::Dozered::Notifications::DeviceClock::LocalNow(); }
    // The device's clock in UTC, for the controllers that keep their times so.
    DateTime DeviceTimeUtc() const;

    const ::Dozered::Notifications::NotificationScheduler& Scheduler() const { return *_scheduler; }
    const NotificationsControllerState& LocalState() const { return *_localState; }

    // Tests: the platform made with the next controller (none: the Android one),
    // the live-event schedules the planners read (none: the event controllers').
    static void SetPlatformFactoryForTests(PlatformFactory factory);
    static void SetScheduleFactoryForTests(ScheduleFactory factory);

private:
    std::unique_ptr<::Dozered::Notifications::INotificationsController> CreateNotificationImplementation();
    bool IsNotificationsEnabled();
    void PlanFeatureNotifications();
    std::shared_ptr<const Config::FeaturesInfo> Features() const;

    std::unique_ptr<::Dozered::Notifications::INotificationsController> _platform;
    std::unique_ptr<::Dozered::Notifications::NotificationTriggerInfoProvider> _triggers;
    std::unique_ptr<::Dozered::Notifications::NotificationScheduler> _scheduler;
    std::vector<std::unique_ptr<::Dozered::Notifications::INotificationPlanner>> _planners;
    std::unique_ptr<::Dozered::Notifications::BaseNotificationsSubWatcher> _gameplayWatcher;
};

}  // namespace Dozered::Core::Controller::State
