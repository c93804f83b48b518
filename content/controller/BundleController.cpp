/*
 * Answers questions about bundles from one configuration object, which is fetched through the
 * configuration facade on Init and on each refresh. Name lookups go through Find, and tag queries
 * walk the whole bundle map. Until a configuration is there, every query gives its not-found
 * answer.
 */
#include "content/controller/BundleController.h"

#include "config/access/VevovivOrididOdariv.h"
#include "core/context/Configs.h"

namespace Dozered::Core::Controller {

BundleController::BundleController(Core::State::GameState& owner, Configs::VevovivOrididOdariv* configsLoader)
    : BaseStateController(owner),
      _configsLoader(configsLoader ? configsLoader : Configs::VevovivOrididOdariv::Current()) {}

void BundleController::Init() { TryRefreshConfig(); }

// The result replaces _config even when it is null, after which lookups behave as if no bundle
// existed. Without a facade the current configuration stays.
void BundleController::TryRefreshConfig() {
    if (_configsLoader) _config = _configsLoader->GetLatest<Config::BundleConfig>();
}

// The pointer leads into the map owned by _config, so do not keep it across a refresh, which may
// release that configuration.
const Config::BundleInfo* BundleController::Find(const std::string& bundleName) const {
    if (!_config) return nullptr;
    const auto found = _config->Bundles.find(bundleName);
    return found == _config->Bundles.end() ? nullptr : &found->second;
}

bool BundleController::HasBundle(const std::string& bundleName) const { return Find(bundleName) != nullptr; }

// A null info, meaning an unknown bundle, gives false, so Find's result can be passed in
// unchecked.
bool BundleController::IsInBuild(const Config::BundleInfo* info, bool buildHasEmbeddedBundles) {
    return info && info->InBuild && buildHasEmbeddedBundles;
}

bool BundleController::IsBundleInBuild(const std::string& bundleName) const {
    return IsInBuild(Find(bundleName), Context::Configs::Current().HasEmbeddedBundles);
}

std::vector<std::string> BundleController::GetEmbeddedBundles() const {
    return GetBundlesForTag(Bundles::BundleTag(EmbeddedTag));
}

std::vector<std::string> BundleController::GetBundlesForTag(const Bundles::BundleTag& bundleTag) const {
    std::vector<std::string> result;
    GetBundlesForTag(bundleTag, result);
    return result;
}

// Does not clear the list first, so results for several tags can be gathered in one vector; a
// bundle name already in it is not filtered out.
void BundleController::GetBundlesForTag(const Bundles::BundleTag& bundleTag, std::vector<std::string>& result) const {
    if (!_config) return;
    for (const auto& [name, info] : _config->Bundles)
        if (info.Tag == bundleTag) result.push_back(name);
}

Bundles::BundleTag BundleController::GetTagForBundle(const std::string& bundleName) const {
    const auto* info = Find(bundleName);
    return info ? info->Tag : Bundles::BundleTag();
}

}  // namespace Dozered::Core::Controller
