#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Dozered::Manager {

// What the scene loading asks of the background bundles loader.
class IBackgroundBundlesLoader {
public:
    virtual ~IBackgroundBundlesLoader() = default;

    virtual void IgnoreBundlesInfoUpdate(bool ignore) = 0;
    virtual engine::Task<> PreloadCachedEventBundlesToMemory() = 0;
    virtual bool CanStartBundlesPreload() const = 0;
    // The priority bundles of the nearest events.
    virtual engine::Task<> DownloadFutureBundles(engine::CancellationToken token) = 0;
    virtual engine::Task<> DownloadAdditionalBundles(engine::CancellationToken token) = 0;
    // The completed-of-total counter of the priority download.
    virtual bool IsProgressCompleted() const = 0;
    virtual float Progress() const = 0;
};

}  // namespace Dozered::Manager
