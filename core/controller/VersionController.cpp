/*
 * Decides from the version configuration and a force flag whether the player must or should
 * update, and opens the window for it. The configuration, store link and window come through
 * services shared by all controllers. Init and TryRefreshConfig reload the configuration, and the
 * queries then read that cached copy.
 */
#include "core/controller/VersionController.h"

#include <mutex>

#include "core/events/AppEvents.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Core::Controller {

using ::Dozered::Common::ForceUpdateReason;

namespace {

VersionController::Services& TheServices() {
    static VersionController::Services services;
    return services;
}

}  // namespace

void VersionController::SetServices(Services services) { TheServices() = std::move(services); }
bool VersionController::HasServices() {
    const auto& services = TheServices();
    // True only when all three are set, though the methods below also cope with single ones
    // missing.
    return services.LatestConfig && services.AppStoreLink && services.OpenForceUpdateWindow;
}

VersionController::VersionController(Core::State::GameState& owner) : BaseStateController(owner) {}

void VersionController::Init() {
    BaseStateController::Init();
    ReloadCurrentConfig();
}

void VersionController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    ReloadCurrentConfig();
}

void VersionController::Reset() {
    BaseStateController::Reset();
    // Forgetting the version makes the next reload silent. The notice flag is kept, so a
    // recommendation already shown does not ask for the window again.
    _lastSeenVersion.reset();
    _forceDeprecatedFlag = false;
}

void VersionController::ReloadCurrentConfig() {
    const auto& latest = TheServices().LatestConfig;
    _config = latest ? latest() : nullptr;
    const std::string version = Version();
    // An empty text is no version seen: the first configuration announces nothing.
    if (_lastSeenVersion && !_lastSeenVersion->empty() && *_lastSeenVersion != version)
        QF::Events::EventManager::Fire(Events::ConfigVersionUpdated{version});
    // Stored after the comparison above: loading "1.0", "1.0" and then "1.1" fires once, with
    // "1.1".
    _lastSeenVersion = version;
}

const VersionController::VersionConfig::VersionConfigInfo* VersionController::CurrentInfo() const {
    // Points into the cached configuration, so the result must not be kept across a reload.
    return _config && _config->Info ? &*_config->Info : nullptr;
}

bool VersionController::IsDeprecated() const { return CurrentInfo() && CurrentInfo()->Deprecated; }

bool VersionController::IsUpdateRecommended() const { return CurrentInfo() && CurrentInfo()->IsUpdateRecommended; }

bool VersionController::IsSoftUpdateAvailable() const {
    return CurrentInfo() && CurrentInfo()->IsSoftUpdateAvailable;
}

std::string VersionController::Version() const { return _config ? _config->Version : std::string(); }

bool VersionController::NeedShowForceUpdateWindow() const {
    // Deprecation and the force flag ask every time; a recommendation asks only until its notice
    // was shown.
    return IsDeprecated() || (IsUpdateRecommended() && !_isUpdateNoticeShown) || _forceDeprecatedFlag;
}

void VersionController::ShowForceUpdateWindow(CloseCallback onCloseOptionalWindow) {
    const Services& services = TheServices();
    const std::string storeLink = services.AppStoreLink ? services.AppStoreLink() : std::string();
    ForceUpdateReason reason = ForceUpdateReason::DeprecatedClientVersion;
    CloseCallback onClose;
    // The order sets the priority: a forced update hides deprecation, and deprecation hides a
    // recommendation. Only the recommendation passes the close callback on, so the other windows
    // can't be closed.
    if (_forceDeprecatedFlag) {
        reason = ForceUpdateReason::SaveFromFuture;
    } else if (IsDeprecated()) {
        reason = ForceUpdateReason::DeprecatedClientVersion;
    } else if (IsUpdateRecommended()) {
        reason = ForceUpdateReason::NewerVersionRecommended;
        onClose = std::move(onCloseOptionalWindow);
        // Set before the window opens, so a check made during opening no longer counts the
        // recommendation.
        _isUpdateNoticeShown = true;
    }
    if (services.OpenForceUpdateWindow) services.OpenForceUpdateWindow(storeLink, reason, std::move(onClose));
}

}  // namespace Dozered::Core::Controller
