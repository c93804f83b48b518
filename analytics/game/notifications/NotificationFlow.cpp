/*
 * Decides when the player is asked for the notification permission and how, using the state the
 * NotificationsController holds. NeedToShowNotificationPermissionRequest is the check,
 * RequestNotificationPermission the action; the latter doesn't repeat the check, so the caller
 * combines them.
 */
#include "analytics/game/notifications/NotificationFlow.h"

#include "analytics/game/notifications/NotificationsController.h"
#include "core/context/Configs.h"

namespace Dozered::Notifications {

using platform::notifications::PermissionStatus;

bool NotificationFlow::RequestNotificationPermission(Core::Controller::State::NotificationsController& notifications) {
    if (Context::Configs::IsAndroid()) {
        switch (notifications.PostNotificationsPermission()) {
            case PermissionStatus::NotRequested:
            case PermissionStatus::RequestPending:
                notifications.RequestNotificationPermission();
                notifications.RegisterPushNotificationRequest();
                notifications.ReportToAnalytics();
                return true;
            case PermissionStatus::Denied:
            case PermissionStatus::DeniedDontAskAgain:
            case PermissionStatus::NotificationsBlockedForApp:
                // False although something opens: the player is sent to the settings, and no
                // system dialog follows. The attempt is registered and reported all the same.
                notifications.RedirectToNotificationSettings();
                notifications.RegisterPushNotificationRequest();
                notifications.ReportToAnalytics();
                return false;
            case PermissionStatus::Allowed: return false;
        }
        return false;
    }
    if (Context::Configs::IsIos()) {
        notifications.RegisterSystemPushRequestWindowShown();
        notifications.RegisterPushNotificationRequest();
        notifications.ReportToAnalytics();
        return true;
    }
    return false;
}

bool NotificationFlow::NeedToShowNotificationPermissionRequest(
    Core::Controller::State::NotificationsController& notifications, int finishedLevels) {
    // Any recorded answer, granted or refused, ends the asking.
    if (notifications.IsNotificationsPermitted().has_value()) return false;
    // The level about to be played counts as reached: with MinLevel at 5, four finished levels are
    // enough.
    return finishedLevels + 1 >= notifications.MinLevel() && !notifications.CustomNotification();
}

}  // namespace Dozered::Notifications
