/*
 * Combines two sources into one answer: the plain loader, which looks at the named bundles alone,
 * and the dependency cache, which lists what those bundles need. An item is downloaded when it and
 * its cached dependencies are; it is downloading as soon as one of them is. Sizes are the sum of
 * both parts. Nothing is stored here, so an answer may change as soon as the cache or the loader
 * does.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/bundles/IBundleInfoProvider.h"
#include "content/bundles/assetbundles/AssetBundleDependencyCache.h"
#include "content/bundles/assetbundles/AssetBundleLoader.h"

namespace QF::Bundles::AssetBundles {

// Answers the dependent loader's questions for a bundle or a tag together with
// the dependencies known so far: before the manifest has been read for a
// bundle, it counts as having none. Nothing is de-duplicated, so a dependency
// shared by two bundles of a tag is tested and counted twice.
template <typename TTag>
class AssetBundleDependencyComposer {
public:
    // The loader and the cache are raw pointers and must outlive the composer; the provider is
    // shared.
    AssetBundleDependencyComposer(std::shared_ptr<IBundleInfoProvider<TTag>> infoProvider,
                                  AssetBundleLoader<TTag>* bundleLoader, const AssetBundleDependencyCache* cache)
        : _infoProvider(std::move(infoProvider)), _bundleLoader(bundleLoader), _cache(cache) {}

    std::vector<std::string> GetAllBundles(const TTag& bundleTag) const { return _infoProvider->GetBundlesForTag(bundleTag); }
    std::vector<std::string> GetAllBundles(const std::vector<TTag>& bundleTags) const {
        std::vector<std::string> all;
        for (const auto& tag : bundleTags) {
            const auto bundles = GetAllBundles(tag);
            all.insert(all.end(), bundles.begin(), bundles.end());
        }
        return all;
    }

    bool IsTagDownloaded(const TTag& bundleTag) const {
        return _bundleLoader->IsTagDownloaded(bundleTag) && AllDependencies(GetAllBundles(bundleTag), [this](const std::string& name) {
                   return _bundleLoader->IsBundleDownloaded(name);
               });
    }
    // The test is negated twice: "some dependency is downloading" is written as "not every one is
    // idle". Without cached dependencies the inner test holds, and the loader's own answer
    // decides.
    bool IsTagCurrentDownloading(const TTag& bundleTag) const {
        return _bundleLoader->IsTagCurrentDownloading(bundleTag) ||
               !AllDependencies(GetAllBundles(bundleTag),
                                [this](const std::string& name) { return !_bundleLoader->IsBundleCurrentDownloading(name); });
    }
    bool IsBundleDownloaded(const std::string& bundleName) const {
        return _bundleLoader->IsBundleDownloaded(bundleName) &&
               AllDependencies({bundleName}, [this](const std::string& name) { return _bundleLoader->IsBundleDownloaded(name); });
    }
    bool IsBundleCurrentDownloading(const std::string& bundleName) const {
        return _bundleLoader->IsBundleCurrentDownloading(bundleName) ||
               !AllDependencies({bundleName},
                                [this](const std::string& name) { return !_bundleLoader->IsBundleCurrentDownloading(name); });
    }

    // Bundles of 10 and 20 bytes that both depend on one of 5 bytes give 10 + 20 + 5 + 5 = 40.
    uint64_t GetTagSize(const TTag& bundleTag, bool onlyNonDownloaded) const {
        return _bundleLoader->GetTagSize(bundleTag, onlyNonDownloaded) +
               _bundleLoader->GetBundlesSize(_cache->GetAllDependencies(GetAllBundles(bundleTag)), onlyNonDownloaded);
    }
    uint64_t GetBundleSize(const std::string& bundleName, bool onlyNonDownloaded) const {
        return _bundleLoader->GetBundleSize(bundleName, onlyNonDownloaded) +
               _bundleLoader->GetBundlesSize(_cache->GetAllDependencies(bundleName), onlyNonDownloaded);
    }
    uint64_t GetBundlesSize(const std::vector<std::string>& bundleNames, bool onlyNonDownloaded) const {
        return _bundleLoader->GetBundlesSize(bundleNames, onlyNonDownloaded) +
               _bundleLoader->GetBundlesSize(_cache->GetAllDependencies(bundleNames), onlyNonDownloaded);
    }

private:
    // Whether every cached dependency of the bundles passes the test.
    template <typename Test>
    bool AllDependencies(const std::vector<std::string>& bundleNames, Test test) const {
        // Kept in a local because the cache returns a new list per call, and both iterators must
        // come from the same one.
        const auto dependencies = _cache->GetAllDependencies(bundleNames);
        return std::all_of(dependencies.begin(), dependencies.end(), test);
    }

    std::shared_ptr<IBundleInfoProvider<TTag>> _infoProvider;
    AssetBundleLoader<TTag>* _bundleLoader;
    const AssetBundleDependencyCache* _cache;
};

}  // namespace QF::Bundles::AssetBundles
