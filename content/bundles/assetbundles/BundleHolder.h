#pragma once

#include <memory>
#include <string>

#include "content/bundles/assetbundles/BundleWrapper.h"

namespace QF::Bundles::AssetBundles {

// One loaded bundle of a bundles holder. It owns the engine bundle until it is
// unloaded, but never the wrapper it hands out: the bundle is busy while that
// wrapper lives.
class BundleHolder {
public:
    BundleHolder(BundlesHolder* owner, std::shared_ptr<engine::AssetBundle> bundle, std::string bundleName)
        : Owner(owner), Bundle(std::move(bundle)), BundleName(std::move(bundleName)) {}

    // The wrapper handed out before while it is alive, else a new one (with an empty custom handle).
    std::shared_ptr<BundleWrapper> Wrapper();
    bool IsBusy() const { return !_wrapper.expired(); }

    BundlesHolder* const Owner;
    const std::shared_ptr<engine::AssetBundle> Bundle;
    const std::string BundleName;

private:
    std::weak_ptr<BundleWrapper> _wrapper;
};

}  // namespace QF::Bundles::AssetBundles
