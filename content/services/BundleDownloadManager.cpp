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
    const std::shared_ptr<bool> alive = _alive;
    std::exception_ptr error;
    Wrapper wrapper;
    try {
        wrapper = co_await download;
    } catch (...) {
        error = std::current_exception();
    }
    if (*alive) _pendingDownloads.erase(bundleName);
    if (error) {
        QF::Utils::Logger::Log::TraceException(error, true);
        std::rethrow_exception(error);
    }
    if (*alive) _downloadedBundles[bundleName] = wrapper;
    co_return wrapper;
}

}  // namespace Dozered::Utils
