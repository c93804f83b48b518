#pragma once

#include <memory>
#include <string>

#include "config/model/BundleConfig.h"
#include "core/common/SceneName.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "scene". Scene types and names, answered from the bundle configuration
// that the configuration facade holds.
class SceneController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    explicit SceneController(Core::State::GameState& owner);

    using BundleConfig = Core::Config::BundleConfig;
    using BundleInfo = Core::Config::BundleInfo;

    // Both take the facade's newest bundle configuration; without one the last is kept.
    void Init() override;
    void TryRefreshConfig() override;
    // Tests: a configuration of their own. Until one is there no bundle lists any scene.
    void SetConfig(std::shared_ptr<const BundleConfig> config) { _config = std::move(config); }

    // Raises std::logic_error "Unknown scene: '<name>'" for a name no rule fits.
    static Common::SceneType GetSceneType(const std::string& name);

    Common::SceneName GetScene(const std::string& name) const;
    // Raises std::out_of_range for a loading or common target.
    Common::SceneName GetLoading(const Common::SceneName& target) const;
    Common::SceneName GetCommon(const Common::SceneName& target) const;
    Common::SceneName GetKitchenScene(const std::string& restaurant) const;
    // The engine's active scene.
    Common::SceneName GetCurrentScene() const;

    const BundleInfo* GetBundleInfoForScene(const std::string& name) const;
    bool IsScenePresentInBundles(const std::string& name) const { return GetBundleInfoForScene(name) != nullptr; }
    // Empty for a not-valid name or a scene no bundle holds.
    std::string GetBundleForScene(const Common::SceneName& name) const;

private:
    std::shared_ptr<const BundleConfig> _config;
};

}  // namespace Dozered::Core::Controller
