#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/bundles/Asset.h"

namespace engine {

// The build manifest of one bundle build: every bundle of the build with the
// bundles whose assets it uses. It is the asset named AssetName in the build's
// manifest bundle.
class AssetBundleManifest : public Asset {
public:
    static constexpr const char* AssetName = "AssetBundleManifest";

    // Bundle names in build order, each with its direct dependencies.
    using Entries = std::vector<std::pair<std::string, std::vector<std::string>>>;

    explicit AssetBundleManifest(Entries entries);

    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetDirectDependencies(const std::string& bundleName) const;
    // Direct and indirect dependencies, nearest first, each once, never the bundle
    // itself (cycles end where they close). Empty for a bundle outside the build.
    std::vector<std::string> GetAllDependencies(const std::string& bundleName) const;

private:
    Entries _entries;
    std::map<std::string, size_t> _index;
};

}  // namespace engine
