#pragma once

#include <string>
#include <vector>

#include "values/BundlesType.h"

namespace QF::Bundles {

// Where a bundle comes from: the CDN, or built into the application.
enum class BundlesSource { CDN = 0, Client = 1 };

// What a track's bundle loader asks of the game: paths, sources and the
// bundles of each tag.
template <typename TTag>
class IBundleInfoProvider {
public:
    virtual ~IBundleInfoProvider() = default;

    // CDN-relative path of the bundles-info document of a quality.
    virtual std::string GetBundlesInfoUrl(BundlesType bundlesType) = 0;
    virtual bool HasBundle(const std::string& bundleName) = 0;
    virtual BundlesSource GetBundleSource(const std::string& bundleName) = 0;
    // For CDN the CDN-relative path of the bundle, for Client the local file of the built-in bundle.
    virtual std::string GetBundleUrl(BundlesType bundlesType, BundlesSource bundlesSource, const std::string& bundleName) = 0;
    virtual std::vector<std::string> GetBundlesForTag(const TTag& bundleTag) = 0;
    // Appends the tag's bundle names to `result` without clearing it.
    virtual void GetBundlesForTag(const TTag& bundleTag, std::vector<std::string>& result) = 0;
    // The tag whose progress the bundle feeds.
    virtual TTag GetTagForBundle(const std::string& bundleName) = 0;
};

}  // namespace QF::Bundles
