#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <memory>
#include <set>

#include "content/bundles/BatchBundlesLoader.h"
#include "content/bundles/LoadingEvents.h"
#include "engine/async/Promise.h"

namespace QF::Bundles {

// What the scene loading asks of the batch loader of the default track,
// whatever that track's tag type.
class IBatchBundlesLoader {
public:
    virtual ~IBatchBundlesLoader() = default;

    virtual engine::Promise<void> DownloadBundles(const std::vector<std::string>& bundleNames) = 0;
    // The size of the running batch; 0 when none runs.
    virtual uint64_t CurrentTotalSize() const = 0;
    // The mean progress of the running batch's bundles after this event; 1 when none runs.
    virtual float UpdateProgress(const Loading_BundleProgressChange& change) = 0;
};

template <typename TTag>
class BatchBundlesLoaderAdapter : public IBatchBundlesLoader {
public:
    explicit BatchBundlesLoaderAdapter(std::shared_ptr<BatchBundlesLoader<TTag>> loader) : _loader(std::move(loader)) {}

    engine::Promise<void> DownloadBundles(const std::vector<std::string>& bundleNames) override {
        return _loader->Download(std::set<std::string>(bundleNames.begin(), bundleNames.end()));
    }
    uint64_t CurrentTotalSize() const override { return _loader->TotalSize(); }
    float UpdateProgress(const Loading_BundleProgressChange& change) override { return _loader->UpdateProgress(change); }

private:
    std::shared_ptr<BatchBundlesLoader<TTag>> _loader;
};

}  // namespace QF::Bundles
