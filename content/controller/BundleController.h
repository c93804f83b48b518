#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/model/BundleConfig.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Configs {
class VevovivOrididOdariv;
}

namespace Dozered::Core::Controller {

// Key "bundle". The bundle configuration: which bundles exist, the tag of each,
// whether it ships inside the application and which scenes it holds. Writes
// nothing to the save documents. Lookups of names or tags the configuration
// does not know give false, an empty list or the default tag.
class BundleController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    static constexpr const char* EmbeddedTag = "embedded";

    // Reads through the given facade, by default the application's.
    explicit BundleController(Core::State::GameState& owner, Configs::VevovivOrididOdariv* configsLoader = nullptr);

    void Init() override;
    void TryRefreshConfig() override;

    bool HasBundle(const std::string& bundleName) const;
    // Listed, "in_build" and the build ships bundles inside the application.
    bool IsBundleInBuild(const std::string& bundleName) const;
    static bool IsInBuild(const Config::BundleInfo* info, bool buildHasEmbeddedBundles);
    std::vector<std::string> GetEmbeddedBundles() const;
    std::vector<std::string> GetBundlesForTag(const Bundles::BundleTag& bundleTag) const;
    // Appends to the caller's list.
    void GetBundlesForTag(const Bundles::BundleTag& bundleTag, std::vector<std::string>& result) const;
    Bundles::BundleTag GetTagForBundle(const std::string& bundleName) const;

    const std::shared_ptr<Config::BundleConfig>& CurrentConfig() const { return _config; }

private:
    const Config::BundleInfo* Find(const std::string& bundleName) const;

    Configs::VevovivOrididOdariv* _configsLoader;
    std::shared_ptr<Config::BundleConfig> _config;
};

}  // namespace Dozered::Core::Controller
