#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/bundles/IBundleWrapper.h"
#include "engine/async/Promise.h"

namespace QF::Bundles {

// The bundle loader of one content track as the scene loading sees it.
class IBundlesLoader {
public:
    virtual ~IBundlesLoader() = default;

    // Downloads the bundle after its dependencies and loads it.
    virtual engine::Promise<std::shared_ptr<IBundleWrapper>> DownloadBundle(const std::string& bundleName) = 0;
    virtual bool IsBundleDownloaded(const std::string& bundleName) const = 0;
    virtual uint64_t GetBundleSize(const std::string& bundleName) const = 0;
};

}  // namespace QF::Bundles
