#pragma once

#include <functional>
#include <string>

namespace Dozered::Economy::Dialogs {

// What the notice dialogs ask of the platform and of the notifications
// controller. The defaults open a link in the system browser and quit the
// engine; the push-request steps do nothing until the notifications side
// installs them.
struct NoticeDialogServices {
    std::function<void(const std::string& url)> OpenUrl;
    std::function<void()> QuitApplication;
    // The request's last-shown time becomes now (saved).
    std::function<void()> ResetPushNotificationsRequestLastShownTime;
    // Notifications on, with the system's permission request when it is missing.
    std::function<void(bool enabled)> SetNotificationsState;
    // One more request counted (saved).
    std::function<void()> RegisterPushNotificationRequest;
    // The push-window analytics event.
    std::function<void()> ReportToAnalytics;
    // The game's own push-request window may show now (the notifications
    // controller's rules, without its start-up session check).
    std::function<bool()> CanShowCustomPushNotificationsRequest;

    static NoticeDialogServices& Current();
    // Opens an http(s) link with the desktop's opener, without a shell; any other link is refused.
    static void OpenInBrowser(const std::string& url);
    // The desktop's link opener OpenInBrowser starts ("xdg-open", found on the PATH).
    static std::string& OpenerProgram();

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("OpenUrl", OpenUrl);
        visit("QuitApplication", QuitApplication);
        visit("ResetPushNotificationsRequestLastShownTime", ResetPushNotificationsRequestLastShownTime);
        visit("SetNotificationsState", SetNotificationsState);
        visit("RegisterPushNotificationRequest", RegisterPushNotificationRequest);
        visit("ReportToAnalytics", ReportToAnalytics);
        visit("CanShowCustomPushNotificationsRequest", CanShowCustomPushNotificationsRequest);
    }
};

}  // namespace Dozered::Economy::Dialogs
