#pragma once

namespace Dozered::Core::Controller::State {
class NotificationsController;
}

namespace Dozered::Notifications {

// Asking the player for the notification permission, by what the platform
// tells of it.
class NotificationFlow {
public:
    // Android: a permission never asked for (or still pending) starts the
    // system's request; a refused or blocked one opens the app's notification
    // settings; an allowed one needs nothing. iPhone: the system's dialog comes
    // with the registration, so only the record is kept. Every request made is
    // counted and reported. True when the caller should give the system's
    // dialog a moment.
    static bool RequestNotificationPermission(Core::Controller::State::NotificationsController& notifications);
    // The meta screen's request is due: the player has not decided yet, has
    // reached the notifications' level, and the game doesn't ask with its own
    // window instead.
    static bool NeedToShowNotificationPermissionRequest(Core::Controller::State::NotificationsController& notifications,
                                                        int finishedLevels);
};

}  // namespace Dozered::Notifications
