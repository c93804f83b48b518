#pragma once

#include <string>

#include "content/bundles/assetbundles/AssetBundleDependencyComposer.h"
#include "content/bundles/assetbundles/AssetBundleLoader.h"
#include "content/bundles/assetbundles/DependentAssetBundleLoader.h"

// The loaders over tags that are plain strings, which the loader tests use,
// are compiled once, in StringTagLoaders.cpp: each test that includes this
// header reads their bodies but does not emit them again.
namespace QF::Bundles::AssetBundles {
extern template class AssetBundleLoader<std::string>;
extern template class AssetBundleDependencyComposer<std::string>;
extern template class DependentAssetBundleLoader<std::string>;
}  // namespace QF::Bundles::AssetBundles
