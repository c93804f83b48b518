#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/bundles/assetbundles/BundleHolder.h"
#include "foundation/engine/EngineContext.h"

namespace QF::Bundles::AssetBundles {

// The loaded bundles of one loader, by name. Unloading a bundle never unloads
// the assets already taken out of it. With automatic unloading, a bundle whose
// wrapper nobody holds any more is unloaded within a second of game time.
// Main thread only.
class BundlesHolder {
public:
    BundlesHolder(Utils::EngineContext& engineContext, bool autoClearBundleHolders);
    ~BundlesHolder();
    BundlesHolder(const BundlesHolder&) = delete;
    BundlesHolder& operator=(const BundlesHolder&) = delete;

    // Holds the bundle under the name (the first bundle held under a name stays)
    // and gives its wrapper.
    std::shared_ptr<IBundleWrapper> Hold(const std::string& bundleName, std::shared_ptr<engine::AssetBundle> bundle);
    bool Contains(const std::string& bundleName) const { return _bundleHolders.contains(bundleName); }
    // The wrapper of a held bundle; nullptr when the name is not held.
    std::shared_ptr<IBundleWrapper> Find(const std::string& bundleName);
    void UnloadBundle(const std::string& bundleName);
    void UnloadBundles();
    // Unloads every bundle that no wrapper keeps busy.
    void UnloadUnusedBundles();

private:
    void OnUpdate();

    std::unordered_map<std::string, std::unique_ptr<BundleHolder>> _bundleHolders;
    std::vector<std::string> _gcHolders;
    Utils::EngineContext::Callback _autoClear;
    float _sinceLastClear = 0;
};

}  // namespace QF::Bundles::AssetBundles
