/*
 * Keeps a map from bundle name to dependency list and answers lookups with copies, so a later
 * update of an entry doesn't change a list already handed out. The GetAllDependencies forms give
 * the same empty result for an unknown name and for a bundle without dependencies;
 * TryGetDependencies and HasAllDependencies tell the two apart.
 */
#include "content/bundles/assetbundles/AssetBundleDependencyCache.h"

#include <algorithm>

namespace QF::Bundles::AssetBundles {

void AssetBundleDependencyCache::AddOrUpdate(const std::string& bundleName, std::vector<std::string> dependencies) {
    _cachedDependencies[bundleName] = std::move(dependencies);
}

bool AssetBundleDependencyCache::TryGetDependencies(const std::string& bundleName,
                                                    std::vector<std::string>& dependencies) const {
    const auto it = _cachedDependencies.find(bundleName);
    // On a miss the caller's list keeps its old content; it isn't cleared.
    if (it == _cachedDependencies.end()) return false;
    dependencies = it->second;
    return true;
}

std::vector<std::string> AssetBundleDependencyCache::GetAllDependencies(const std::string& bundleName) const {
    const auto it = _cachedDependencies.find(bundleName);
    return it == _cachedDependencies.end() ? std::vector<std::string>() : it->second;
}

std::vector<std::string> AssetBundleDependencyCache::GetAllDependencies(const std::vector<std::string>& bundleNames) const {
    std::vector<std::string> all;
    for (const auto& name : bundleNames) {
        const auto it = _cachedDependencies.find(name);
        // Unknown names are skipped, so the result may cover fewer bundles than were asked for.
        if (it != _cachedDependencies.end()) all.insert(all.end(), it->second.begin(), it->second.end());
    }
    return all;
}

bool AssetBundleDependencyCache::HasAllDependencies(const std::vector<std::string>& bundleNames) const {
    return std::all_of(bundleNames.begin(), bundleNames.end(),
                       [this](const std::string& name) { return _cachedDependencies.contains(name); });
}

}  // namespace QF::Bundles::AssetBundles
