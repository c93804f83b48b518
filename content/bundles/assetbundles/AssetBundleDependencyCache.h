#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace QF::Bundles::AssetBundles {

// The dependencies read from a track's build manifest, by bundle name: direct
// and indirect, in the manifest's order. It only grows.
class AssetBundleDependencyCache {
public:
    void AddOrUpdate(const std::string& bundleName, std::vector<std::string> dependencies);
    bool TryGetDependencies(const std::string& bundleName, std::vector<std::string>& dependencies) const;
    // The entry, or an empty list.
    std::vector<std::string> GetAllDependencies(const std::string& bundleName) const;
    // The entries of the names in order, concatenated; nothing is de-duplicated.
    std::vector<std::string> GetAllDependencies(const std::vector<std::string>& bundleNames) const;
    // True for an empty list.
    bool HasAllDependencies(const std::vector<std::string>& bundleNames) const;

private:
    std::unordered_map<std::string, std::vector<std::string>> _cachedDependencies;
};

}  // namespace QF::Bundles::AssetBundles
