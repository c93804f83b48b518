#include "content/services/BundleDownloadManager.h"

namespace Dozered::Utils {

BundleDownloadManager::BundleDownloadManager(std::shared_ptr<Bundles::TrackBundlesLoader> bundlesLoader)
    : _bundleLoader(std::move(bundlesLoader)) {}

engine::Task<BundleDownloadManager::Wrapper> BundleDownloadManager::GetOrDownloadBundle(std::string bundleName) {
    if (bundleName.empty()) co_return nullptr;
    if (auto kept = _downloadedBundles.find(bundleName); kept != _downloadedBundles.end()) co_return kept->second;
    if (auto pending = _pendingDownloads.find(bundleName); pending != _pendingDownloads.end()) {
        // Shares the first caller's download: its wrapper, or its failure.
        engine::Promise<Wrapper> running = pending->second;
        Wrapper shared = co_await running;
        co_return shared;
    }
    Wrapper downloaded = co_await DownloadAndSaveBundleAsync(std::move(bundleName));
    co_return downloaded;
}

engine::Task<BundleDownloadManager::Wrapper> BundleDownloadManager::DownloadAndSaveBundleAsync(std::string bundleName) {
    engine::Promise<Wrapper> download = _bundleLoader->DownloadBundle(bundleName);
    _pendingDownloads.insert_or_assign(bundleName, download);
    // Kept and logged on the promise itself, ahead of every waiter: a caller
    // whose flow is dropped mid-download (its owner went) must not leave the
    // name pending for ever, nor lose the wrapper or the failure.
    const std::shared_ptr<bool> alive = _alive;
    download
        .Then([this, alive, bundleName](const Wrapper& wrapper) {
            if (!*alive) return;
            _pendingDownloads.erase(bundleName);
            _downloadedBundles[bundleName] = wrapper;
        })
        .Catch([this, alive, bundleName](std::exception_ptr error) {
            if (*alive) _pendingDownloads.erase(bundleName);
            QF::Utils::Logger::Log::TraceException(error, true);
        });
    Wrapper wrapper = co_await download;
    co_return wrapper;
}

}  // namespace Dozered::Utils
