#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/bundles/LoadingEvents.h"
#include "engine/async/Promise.h"

namespace QF::Bundles {

// Downloads a set of bundles as one batch with a common progress.
class IBatchBundlesLoader {
public:
    virtual ~IBatchBundlesLoader() = default;

    virtual engine::Promise<void> DownloadBundles(const std::vector<std::string>& bundleNames) = 0;
    // The size of the running batch; 0 when none runs.
    virtual uint64_t CurrentTotalSize() const = 0;
    // The mean progress of the running batch's bundles after this event; 1 when none runs.
    virtual float UpdateProgress(const Loading_BundleProgressChange& change) = 0;
};

}  // namespace QF::Bundles
