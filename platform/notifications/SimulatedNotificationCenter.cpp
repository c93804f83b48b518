/*
 * Keeps channels, scheduled and displayed notifications and the permission state in memory, all
 * behind one mutex. A channel has to be registered before anything can be scheduled on it.
 * Scheduling and displaying are separate lists: nothing moves from one to the other, and Display
 * is what fills the second. Readers get copies, so a list taken earlier does not follow later
 * changes.
 */
#include "platform/notifications/SimulatedNotificationCenter.h"

#include <algorithm>

namespace platform::notifications {

const char* ToString(PermissionStatus status) {
    switch (status) {
        case PermissionStatus::NotRequested: return "NotRequested";
        case PermissionStatus::RequestPending: return "RequestPending";
        case PermissionStatus::Allowed: return "Allowed";
        case PermissionStatus::Denied: return "Denied";
        case PermissionStatus::DeniedDontAskAgain: return "DeniedDontAskAgain";
        case PermissionStatus::NotificationsBlockedForApp: return "NotificationsBlockedForApp";
    }
    // Reached when the value matches no enumerator, such as one cast from an integer.
    return "Unknown";
}

SimulatedNotificationCenter& SimulatedNotificationCenter::Instance() {
    static SimulatedNotificationCenter instance;
    return instance;
}

void SimulatedNotificationCenter::RegisterChannel(const Channel& channel) {
    std::lock_guard lock(_lock);
    // Registering an id again overwrites the entry in place, so ids stay unique and channels keep
    // the order of their first registration.
    const auto same = std::find_if(_channels.begin(), _channels.end(), [&](const Channel& c) { return c.id == channel.id; });
    if (same != _channels.end()) *same = channel;
    else _channels.push_back(channel);
}

int SimulatedNotificationCenter::Schedule(ScheduledNotification notification) {
    std::lock_guard lock(_lock);
    const bool known = std::any_of(_channels.begin(), _channels.end(),
                                   [&](const Channel& c) { return c.id == notification.channelId; });
    // A refusal returns before an id is taken. Ids start at 1, which leaves 0 free to mean
    // refused: a first success gives 1, an unknown channel then gives 0, and the next success
    // gives 2.
    if (!known || _scheduled.size() >= MaxScheduled) return 0;
    notification.id = _nextId++;
    _scheduled.push_back(std::move(notification));
    // Read from the stored entry, since the parameter has been moved from.
    return _scheduled.back().id;
}

void SimulatedNotificationCenter::CancelAllScheduled() {
    std::lock_guard lock(_lock);
    // The id counter is left alone, so a cancelled id is not handed out again before Reset.
    _scheduled.clear();
    ++_cancelCalls;
}

void SimulatedNotificationCenter::CancelAllDisplayed() {
    std::lock_guard lock(_lock);
    _displayed.clear();
}

std::optional<ScheduledNotification> SimulatedNotificationCenter::LastNotificationIntent() const { return std::nullopt; }

PermissionStatus SimulatedNotificationCenter::Permission() const {
    std::lock_guard lock(_lock);
    return _permission;
}

void SimulatedNotificationCenter::RequestPermission() {
    std::lock_guard lock(_lock);
    // Counted even when the status is already decided: a request made while Denied raises the
    // count and leaves Denied in place.
    ++_permissionRequests;
    // A decided answer is final, as the system asks the player only once.
    if (_permission == PermissionStatus::NotRequested || _permission == PermissionStatus::RequestPending) _permission = _answer;
}

void SimulatedNotificationCenter::SetPermission(PermissionStatus status) {
    std::lock_guard lock(_lock);
    // Bypasses the rule that a decided answer is final, so it can also put the status back to
    // NotRequested.
    _permission = status;
}

void SimulatedNotificationCenter::SetPermissionAnswer(PermissionStatus answer) {
    std::lock_guard lock(_lock);
    // Changes nothing yet; the answer is applied by the next RequestPermission that finds the
    // status undecided.
    _answer = answer;
}

void SimulatedNotificationCenter::Display(const ScheduledNotification& notification) {
    std::lock_guard lock(_lock);
    // Once full, the newcomer is dropped and the earlier entries stay. The channel is not checked
    // here.
    if (_displayed.size() < MaxScheduled) _displayed.push_back(notification);
}

std::vector<Channel> SimulatedNotificationCenter::Channels() const {
    std::lock_guard lock(_lock);
    return _channels;
}

std::vector<ScheduledNotification> SimulatedNotificationCenter::Scheduled() const {
    std::lock_guard lock(_lock);
    return _scheduled;
}

std::vector<ScheduledNotification> SimulatedNotificationCenter::Displayed() const {
    std::lock_guard lock(_lock);
    return _displayed;
}

int SimulatedNotificationCenter::PermissionRequests() const {
    std::lock_guard lock(_lock);
    return _permissionRequests;
}

void SimulatedNotificationCenter::OpenAppNotificationSettings() {
    std::lock_guard lock(_lock);
    ++_settingsOpenings;
}

int SimulatedNotificationCenter::SettingsOpenings() const {
    std::lock_guard lock(_lock);
    return _settingsOpenings;
}

int SimulatedNotificationCenter::CancelCalls() const {
    std::lock_guard lock(_lock);
    return _cancelCalls;
}

void SimulatedNotificationCenter::Reset() {
    std::lock_guard lock(_lock);
    _channels.clear();
    _scheduled.clear();
    _displayed.clear();
    // These values repeat the member initialisers in the class, and the two must be kept alike for
    // Reset to equal a fresh instance.
    _permission = PermissionStatus::NotRequested;
    _answer = PermissionStatus::Allowed;
    _nextId = 1;
    _permissionRequests = 0;
    _settingsOpenings = 0;
    _cancelCalls = 0;
}

}  // namespace platform::notifications
