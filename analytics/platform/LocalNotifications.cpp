/*
 * Translates between the game's notifications and the simulated notification center, and keeps the
 * local clock they are planned by. DeviceClock turns UTC into time points that hold local wall
 * time, from the device's zone or from a test override under a lock. The controller restores a
 * remembered permission when it is built, registers its channel, and then passes calls to the
 * shared center. After a permission request a decided answer is written to the preferences for the
 * next launch.
 */
#include "analytics/platform/LocalNotifications.h"

#include <ctime>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/io/Preferences.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "platform/notifications/SimulatedNotificationCenter.h"

namespace Dozered::Notifications {

using platform::notifications::PermissionStatus;
using platform::notifications::SimulatedNotificationCenter;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

namespace {

// While localNow is set, it and offset replace the device's clock and zone; without it, offset is
// ignored. The lock guards both.
struct ClockOverride {
    std::mutex lock;
    std::optional<DateTime> localNow;
    std::chrono::minutes offset{};
};

ClockOverride& Override() {
    static ClockOverride clock;
    return clock;
}

// Asks for the zone's offset at the given instant, not at present, so a time across a
// daylight-saving change gets its own offset: in Central Europe 3600 seconds in January and 7200
// in July.
std::chrono::seconds DeviceOffset(DateTime utc) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

// The value already holds local time, so it is split with gmtime_r: 18:00 local at UTC+2 prints as
// 18:00, while localtime_r would shift it again to 20:00.
std::string WallTimeText(DateTime local) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(local);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace

DateTime DeviceClock::LocalNow() {
    {
        // The lock must be released before ToLocal below, which takes the same non-recursive
        // mutex; holding it across the call would deadlock.
        auto& clock = Override();
        std::lock_guard lock(clock.lock);
        if (clock.localNow) return *clock.localNow;
    }
    return ToLocal(std::chrono::system_clock::now());
}

DateTime DeviceClock::ToLocal(DateTime utc) {
    // The ends of the range (never, forever) stay where they are.
    if (utc == DateTime::min() || utc == DateTime::max()) return utc;
    auto& clock = Override();
    {
        std::lock_guard lock(clock.lock);
        if (clock.localNow) return utc + clock.offset;
    }
    return utc + DeviceOffset(utc);
}

int DeviceClock::Hour(DateTime local) {
    // Flooring to whole days also suits times before 1970: the remainder stays from 0 up to, but
    // not including, 24 hours, so 23:59 gives 23.
    const auto day = std::chrono::floor<std::chrono::days>(local);
    return static_cast<int>(std::chrono::floor<std::chrono::hours>(local - day).count());
}

DateTime DeviceClock::Midnight(DateTime local) { return std::chrono::floor<std::chrono::days>(local); }

void DeviceClock::SetForTests(std::optional<DateTime> localNow, std::chrono::minutes utcOffset) {
    auto& clock = Override();
    // Both fields change under one lock, so ToLocal can't see the new localNow with the old
    // offset.
    std::lock_guard lock(clock.lock);
    clock.localNow = localNow;
    clock.offset = utcOffset;
}

namespace {

// The system remembers the player's answer across launches; this desktop
// build's stand-in keeps it in the program's preferences.
constexpr const char* PermissionKey = "system.notifications_permission";

// Null when no engine is running; the permission is then neither restored nor stored.
engine::Preferences* DevicePreferences() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine ? &engine->Prefs() : nullptr;
}

// A status the center already has wins over the stored one, so building a second controller does
// not overwrite it.
void RestorePermission() {
    auto* prefs = DevicePreferences();
    auto& center = SimulatedNotificationCenter::Instance();
    if (!prefs || !prefs->HasKey(PermissionKey) || center.Permission() != PermissionStatus::NotRequested) return;
    const std::string stored = prefs->GetString(PermissionKey);
    for (PermissionStatus status : {PermissionStatus::Allowed, PermissionStatus::Denied, PermissionStatus::DeniedDontAskAgain,
                                    PermissionStatus::NotificationsBlockedForApp}) {
        if (stored != platform::notifications::ToString(status)) continue;
        center.SetPermission(status);
        return;
    }
    // Text that matches none of the four decided statuses is dropped and the center stays at
    // NotRequested; the log gets at most 40 characters of it.
    Log::TraceError(LogTag::Common, "AndroidNotificationController: unknown stored permission '" + stored.substr(0, 40) +
                                        "', asking again");
    prefs->DeleteKey(PermissionKey);
}

void RememberPermission() {
    auto* prefs = DevicePreferences();
    const PermissionStatus status = SimulatedNotificationCenter::Instance().Permission();
    // An undecided status is not stored, so a later launch can't take it for an answer.
    if (!prefs || status == PermissionStatus::NotRequested || status == PermissionStatus::RequestPending) return;
    prefs->SetString(PermissionKey, platform::notifications::ToString(status));
    prefs->Save();
}

}  // namespace

AndroidNotificationController::AndroidNotificationController() {
    RestorePermission();
    platform::notifications::Channel channel;
    channel.id = ChannelId;
    channel.name = "All notifications";
    channel.description = "Channel for all notifications";
    channel.highImportance = true;
    channel.privateOnLockScreen = true;
    SimulatedNotificationCenter::Instance().RegisterChannel(channel);
}

std::optional<bool> AndroidNotificationController::IsNotificationsPermitted() {
    switch (SimulatedNotificationCenter::Instance().Permission()) {
        case PermissionStatus::NotRequested:
        case PermissionStatus::RequestPending: return std::nullopt;
        case PermissionStatus::Allowed: return true;
        case PermissionStatus::Denied:
        case PermissionStatus::DeniedDontAskAgain:
        case PermissionStatus::NotificationsBlockedForApp: return false;
    }
    return false;
}

PermissionStatus AndroidNotificationController::PostNotificationsPermission() {
    return SimulatedNotificationCenter::Instance().Permission();
}

void AndroidNotificationController::RedirectToNotificationsSettings() {
    SimulatedNotificationCenter::Instance().OpenAppNotificationSettings();
}

void AndroidNotificationController::ProcessReceivedNotifications() {
    // The notification that opened the app is read and not acted on.
    (void)SimulatedNotificationCenter::Instance().LastNotificationIntent();
    SimulatedNotificationCenter::Instance().CancelAllDisplayed();
}

void AndroidNotificationController::DiscardReceivedNotifications() {
    SimulatedNotificationCenter::Instance().CancelAllDisplayed();
}

void AndroidNotificationController::CancelAllScheduledNotifications() {
    SimulatedNotificationCenter::Instance().CancelAllScheduled();
}

void AndroidNotificationController::ScheduleNotification(DateTime fireDate, const Notification* notification) {
    if (!notification) return;
    platform::notifications::ScheduledNotification sent;
    sent.channelId = ChannelId;
    // Absent texts are sent as empty strings. The fire time is passed on unchanged, as local wall
    // time.
    sent.title = notification->Title.value_or(std::string());
    sent.text = notification->Message.value_or(std::string());
    sent.smallIcon = SmallIcon;
    sent.largeIcon = LargeIcon;
    sent.fireTime = fireDate;
    SimulatedNotificationCenter::Instance().Schedule(sent);
    Log::Trace(LogTag::Common, "AndroidNotificationController.ScheduleNotification: at " + WallTimeText(fireDate) + " local '" +
                                   sent.title + "': '" + sent.text + "'");
}

void AndroidNotificationController::RequestPermission() {
    SimulatedNotificationCenter::Instance().RequestPermission();
    RememberPermission();
}

}  // namespace Dozered::Notifications
