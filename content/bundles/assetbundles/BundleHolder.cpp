/*
 * Tries the weak reference first, so overlapping callers share one wrapper, and builds a new one
 * only after the last has gone.
 */
#include "content/bundles/assetbundles/BundleHolder.h"

namespace QF::Bundles::AssetBundles {

std::shared_ptr<BundleWrapper> BundleHolder::Wrapper() {
    if (auto alive = _wrapper.lock()) return alive;
    auto wrapper = std::make_shared<BundleWrapper>(Owner, Bundle, BundleName);
    _wrapper = wrapper;
    return wrapper;
}

}  // namespace QF::Bundles::AssetBundles
