/*
 * Runs one batch at a time on top of a track's bundle loader. Download checks the disk, records
 * the batch in the optional state, starts the bundles and clears the state when they end. The
 * presence of that state is the busy flag, and UpdateProgress writes the progress events its
 * caller passes in into the same state.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/bundles/DiskSpaceResolver.h"
#include "content/bundles/IBundlesLoader.h"
#include "content/bundles/LoadingEvents.h"
#include "content/bundles/assetbundles/BundleLoaderUtils.h"
#include "content/bundles/exceptions/BundleExceptions.h"
#include "foundation/logging/LogTag.h"

namespace QF::Bundles {

// Downloads a set of bundles of one track as one batch: one disk check for the
// whole set, every bundle started at once, one overall progress (the plain mean,
// whatever the sizes) and no second batch while one runs. Main thread.
template <typename TTag>
class BatchBundlesLoader {
public:
    struct State {
        uint64_t TotalSize = 0;  // bytes still to download, as counted at the start
        // Names stay here until the whole batch ends, so IsEmpty does not turn true as single
        // bundles finish.
        std::set<std::string> Queue;
        std::map<std::string, float> Progress;
    };

    BatchBundlesLoader(std::shared_ptr<IBundlesLoaderT<TTag>> bundlesLoader, std::shared_ptr<DiskSpaceResolver> spaceResolver)
        : _bundlesLoader(std::move(bundlesLoader)), _spaceResolver(std::move(spaceResolver)) {}
    ~BatchBundlesLoader() { *_alive = false; }
    BatchBundlesLoader(const BatchBundlesLoader&) = delete;
    BatchBundlesLoader& operator=(const BatchBundlesLoader&) = delete;

    bool IsDownloading() const { return _state.has_value(); }
    uint64_t TotalSize() const { return _state ? _state->TotalSize : 0; }
    bool IsEmpty() const { return !_state || _state->Queue.empty(); }

    engine::Promise<void> Download(const std::set<std::string>& queue) { return Download(queue, DownloadingBundleOpts::Default()); }

    engine::Promise<void> Download(const std::set<std::string>& queue, DownloadingBundleOpts opts) {
        using engine::Promise;
        if (_state) return Promise<void>::Rejected(std::make_exception_ptr(Exceptions::DownloadAlreadyStartedException()));
        const std::vector<std::string> names(queue.begin(), queue.end());
        // Bundles already on disk add nothing to the size. The check precedes the empty-queue
        // exit, so even an empty set is rejected when free space does not exceed the reserve.
        const uint64_t needed = _bundlesLoader->GetBundlesSize(names, true);
        const auto space = _spaceResolver->GetResult(needed);
        if (!space.IsEnough()) return Promise<void>::Rejected(std::make_exception_ptr(Exceptions::CheckDiskSpaceException(space)));

        _state = State{needed, queue, {}};
        // Seeding every bundle with 0 makes those without an event yet count in the mean: one of
        // four at 1 gives 0.25.
        for (const auto& name : queue) _state->Progress[name] = 0;
        if (queue.empty()) {
            _state.reset();
            return Promise<void>::Resolved();
        }
        std::vector<Promise<void>> downloads;
        for (const auto& name : names) downloads.push_back(_bundlesLoader->DownloadBundle(name, opts).Then([](const auto&) {}));
        Promise<void> result;
        // The callbacks hold their own reference to this flag, so they can settle the result after
        // the loader is destroyed without touching its members.
        auto alive = _alive;
        Promise<void>::All(std::move(downloads))
            .Then([this, alive, result]() mutable {
                // The state is cleared before the result settles, so a handler of the result can
                // start the next batch at once.
                if (*alive) _state.reset();
                result.Resolve();
            })
            .Catch([this, alive, result](std::exception_ptr error) mutable {
                // This handler also covers the Then above it; once the result is settled there is
                // nothing left to reject.
                if (!result.IsPending()) return;
                AssetBundles::BundleLoaderUtils::TraceException(error, Utils::Logger::LogTag::Common);
                if (*alive) _state.reset();
                result.Reject(error);
            });
        return result;
    }

    // The batch's overall progress after the event: the mean over its bundles.
    float UpdateProgress(const Loading_BundleProgressChange& e) {
        if (!_state) return 1;
        // An event for a bundle outside the batch changes nothing, and the current mean is still
        // returned.
        if (!e.BundleName.empty())
            if (auto it = _state->Progress.find(e.BundleName); it != _state->Progress.end()) it->second = e.Progress;
        if (_state->Progress.empty()) return 1;
        float sum = 0;
        for (const auto& [name, progress] : _state->Progress) sum += progress;
        return sum / static_cast<float>(_state->Progress.size());
    }

private:
    std::shared_ptr<IBundlesLoaderT<TTag>> _bundlesLoader;
    std::shared_ptr<DiskSpaceResolver> _spaceResolver;
    std::optional<State> _state;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QF::Bundles
