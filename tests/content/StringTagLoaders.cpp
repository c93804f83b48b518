/*
 * Holds the explicit instantiations that the header's extern template declarations refer to.
 */
#include "tests/content/StringTagLoaders.h"

namespace QF::Bundles::AssetBundles {
template class AssetBundleLoader<std::string>;
template class AssetBundleDependencyComposer<std::string>;
template class DependentAssetBundleLoader<std::string>;
}  // namespace QF::Bundles::AssetBundles
