/*
 * Watches a fixed set of outside id properties and keeps the user id's dirty flag and revision in
 * the analytics state. A changed outside id is stored, raises the revision and sets the flag; a
 * newly assigned user id raises the revision and clears it. Both paths save the persistent state
 * before calling their callback, and both log exceptions instead of passing them on. The state
 * manager is held by reference and must outlive the tracker.
 */
#include "analytics/client/UserIdTracker.h"

#include "analytics/client/UserProperties.h"

namespace QF::Analytics {

UserIdTracker::UserIdTracker(const CustomAnalyticsSettings& settings, AnalyticsStateManager& stateManager,
                             UserIdChanged onChanged, UserIdMarkedDirty onMarkedDirty)
    : _stateManager(stateManager),
      _log(settings.LogFormatCallback, settings.LogExceptionCallback),
      _onChanged(std::move(onChanged)),
      _onMarkedDirty(std::move(onMarkedDirty)) {}

const std::set<std::string>& UserIdTracker::ExternalIdProperties() {
    static const std::set<std::string> names{UserProperties::AdvertisingId, UserProperties::FacebookId,
                                             UserProperties::AppleId,       UserProperties::BrainCloudId,
                                             UserProperties::GooglePlayId,  UserProperties::CrashlyticsId};
    return names;
}

void UserIdTracker::TryMarkUserIdAsDirty(const std::string& name, const std::optional<std::string>& value) {
    try {
        TryMarkUserIdAsDirtyUnsafe(name, value);
    } catch (...) {
        _log.CurrentException();
    }
}

void UserIdTracker::TryMarkUserIdAsDirtyUnsafe(const std::string& name, const std::optional<std::string>& value) {
    // Names outside the set are dropped here without being stored or logged.
    if (!ExternalIdProperties().contains(name)) return;
    auto* persistent = _stateManager.PersistentState();
    auto* runtime = _stateManager.RuntimeState();
    if (!persistent) {
        _log.Error("UserIdTracker.TryMarkUserIdAsDirtyUnsafe: persistent state is null");
        return;
    }
    if (!runtime) {
        _log.Error("UserIdTracker.TryMarkUserIdAsDirtyUnsafe: runtime state is null");
        return;
    }
    auto known = persistent->PermanentUserProperties.find(name);
    // An unchanged value stops here, so reporting the same id at each start leaves the revision
    // alone. A name reported for the first time counts as a change even when its value is nullopt,
    // because no entry exists yet.
    if (known != persistent->PermanentUserProperties.end() && known->second == value) return;
    persistent->PermanentUserProperties[name] = value;
    _log.Log("UserIdTracker.TryMarkUserIdAsDirtyUnsafe: value for property '{0}' was changed, mark current UserId as "
             "dirty, update revision to {1}",
             name, runtime->UserIdRevision + 1);
    runtime->UserIdRevision += 1;
    persistent->IsUserIdDirty = true;
    _stateManager.SavePersistentState();
    if (_onMarkedDirty) _onMarkedDirty(name, value, persistent->UserId);
}

void UserIdTracker::AssignNewUserId(const Guid& id) {
    try {
        auto* persistent = _stateManager.PersistentState();
        auto* runtime = _stateManager.RuntimeState();
        if (!persistent || !runtime) return;
        _log.Log("UserIdTracker.AssignNewUserId: update UserID to '{0}', reset dirty marker, update revision to {1}", id,
                 runtime->UserIdRevision + 1);
        // There is no comparison with the current id: assigning the same one again still raises
        // the revision, saves and calls _onChanged.
        persistent->IsUserIdDirty = false;
        persistent->UserId = id;
        runtime->UserIdRevision += 1;
        _stateManager.SavePersistentState();
        // Runs last, so a callback that throws is logged while the new id stays assigned.
        if (_onChanged) _onChanged(id);
    } catch (...) {
        _log.CurrentException();
    }
}

}  // namespace QF::Analytics
