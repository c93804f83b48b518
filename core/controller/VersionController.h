#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/common/ForceUpdateReason.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "version". Whether this client may go on: the version configuration can
// mark it deprecated or recommend an update, and a save or cloud state of a
// newer client forces one. Nothing of it is saved.
class VersionController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    // What the controller reads of the version configuration (root "root"):
    // "version" and the flags of "info".
    struct VersionConfig {
        struct VersionConfigInfo {
            bool Deprecated = false;             // "deprecated"
            bool IsUpdateRecommended = false;    // "optional_update_recommended"
            bool IsSoftUpdateAvailable = false;  // "soft_update_available"
        };
        std::string Version;
        std::optional<VersionConfigInfo> Info;
    };
    using CloseCallback = std::function<void()>;
    // The services the controller uses: the newest version configuration, the
    // store link, and the opening of the force-update window with the store
    // link, the reason and the close callback (none: the window can't be closed).
    struct Services {
        std::function<std::shared_ptr<const VersionConfig>()> LatestConfig;
        std::function<std::string()> AppStoreLink;
        std::function<void(const std::string& storeLink, ::Dozered::Common::ForceUpdateReason reason, CloseCallback onClose)>
            OpenForceUpdateWindow;
    };
    // Set once by the application; missing services read as absent.
    static void SetServices(Services services);
    static bool HasServices();

    explicit VersionController(Core::State::GameState& owner);

    bool IsDeprecated() const;
    bool IsUpdateRecommended() const;
    bool IsSoftUpdateAvailable() const;
    // The configuration's version text, or "".
    std::string Version() const;

    bool NeedShowForceUpdateWindow() const;
    void ShowForceUpdateWindow(CloseCallback onCloseOptionalWindow);
    void SetForceDeprecatedFlag(bool value) { _forceDeprecatedFlag = value; }
    bool ForceDeprecatedFlag() const { return _forceDeprecatedFlag; }
    bool IsUpdateNoticeShown() const { return _isUpdateNoticeShown; }

    void Init() override;
    void TryRefreshConfig() override;
    void Reset() override;

private:
    // Fires ConfigVersionUpdated when a version seen before changes.
    void ReloadCurrentConfig();
    const VersionConfig::VersionConfigInfo* CurrentInfo() const;

    std::shared_ptr<const VersionConfig> _config;
    std::optional<std::string> _lastSeenVersion;
    bool _isUpdateNoticeShown = false;
    bool _forceDeprecatedFlag = false;
};

}  // namespace Dozered::Core::Controller
