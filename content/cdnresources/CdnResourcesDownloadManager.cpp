/*
 * Turns the resource names of a pack into repeating downloads and makes each finished temporary
 * file into a usable resource. Requests and their timing belong to the interval downloader, which
 * hands back results; a result is then moved, checked and test-loaded, and on success registered
 * with the file source. The settings choose who starts that step: the downloader's callback as
 * soon as a file arrives, or a caller that runs the coroutine over the waiting results. The file
 * source is held by reference and must outlive the manager.
 */
#include "content/cdnresources/CdnResourcesDownloadManager.h"

#include <filesystem>
#include <system_error>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "engine/io/FileSystem.h"
#include "engine/io/InputLimits.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::Utils::CdnResourcesDownloadSystem {

using Logger::LogType;

CdnResourcesDownloadManager::CdnResourcesDownloadManager(CdnResourcesExternalSettings settings,
                                                         FileSystemResourcesSource& fileSystemResourcesSource)
    : _settings(std::move(settings)), _fileSystemResourcesSource(fileSystemResourcesSource) {
    CdnResourcesIntervalDownloader::ResultAddedCallback apply;
    // With manual triggering the callback stays empty, so results wait in the downloader until
    // ProcessAllWaitingResults takes them, and a URL with a waiting result is not requested again.
    if (!_settings.ManuallyTriggerDownloadsProcessing) {
        // Applied at once; a file that made it is registered and its result
        // removed, so the pack is ready without a rescan and the URL is free.
        apply = [this](const DownloadResult& result) {
            const auto [success, finalPath] = TryParseResponse(result);
            if (success) _fileSystemResourcesSource.RegisterResourceAsAvailable(finalPath);
            _resourceDownloader->RemoveProcessedResult(result);
            return success;
        };
    }
    _resourceDownloader = std::make_unique<CdnResourcesIntervalDownloader>(
        _settings.LogCallback, _settings.MaxActiveWebRequestsCount, MaxProcessingQueueSize, std::move(apply),
        _settings.IsInternetReachable);
}

void CdnResourcesDownloadManager::Log(LogType type, const std::string& message) const {
    if (_settings.LogCallback) _settings.LogCallback(type, message);
}

void CdnResourcesDownloadManager::AddResourcesDownload(const std::string& resourcePackId) {
    const std::string base = _settings.BaseResourcesDownloadUrlGetter ? _settings.BaseResourcesDownloadUrlGetter() : "";
    std::vector<std::string> names = _settings.ResourceNames;
    if (_settings.OptionalResourceNames)
        names.insert(names.end(), _settings.OptionalResourceNames->begin(), _settings.OptionalResourceNames->end());
    for (const auto& name : names) {
        // Both parts go into a URL and a file path, so the check comes before either is built; a
        // refused name is skipped and the rest of the pack goes on.
        if (!ResourceNaming::IsSafe(resourcePackId, name)) {
            Log(LogType::Error, std::string(LogPrefix) + ".AddResourcesDownload: refused unsafe resource '" + name +
                                    "' of resource pack '" + resourcePackId + "'");
            continue;
        }
        const std::string url = Format(_settings.RemoteResourcePathFormat, base, resourcePackId, name);
        const std::string file = _fileSystemResourcesSource.GetDownloadedResourcePath(resourcePackId, name) + ".tmp";
        // The condition is asked before each attempt, not once: a resource already on disk only
        // puts its download off by the success interval. It holds the source itself, so it needs
        // nothing from the manager.
        FileSystemResourcesSource* source = &_fileSystemResourcesSource;
        _resourceDownloader->AddRepeatingDownloadRequest(
            url, _settings.ResourcesDownloadIntervalSet, file,
            [source, resourcePackId, name] { return !source->HasResourceOnDisk(resourcePackId, name); },
            engine::InputLimits::MaxResourcePackImageBytes);
    }
}

// The move comes first, so the check and the test load see the file under its final name:
// 'icon.png.tmp' loses its last 4 characters and becomes 'icon.png'. A file that fails either one
// is deleted again, so that it does not stay under that name.
std::pair<bool, std::string> CdnResourcesDownloadManager::TryParseResponse(const DownloadResult& result) {
    const std::string prefix(LogPrefix);
    const std::string& tmp = result.ResultFilePath;
    const std::string finalPath = tmp.ends_with(".tmp") ? tmp.substr(0, tmp.size() - 4) : tmp;
    std::error_code error;
    if (!engine::FileSystem::Move(tmp, finalPath, error)) {
        Log(LogType::Error, prefix + ".TryApplyRemoteResourceToFile: failed to move resource from '" + tmp + "' to '" +
                                finalPath + "': " + error.message());
        return {false, finalPath};
    }
    Log(LogType::Log, prefix + ".TryApplyRemoteResourceToFile: remote resource successfully moved from '" + tmp +
                          "' to '" + finalPath + "'");
    if (Utils::ValidateFile(_settings.LogCallback, prefix, finalPath) &&
        _fileSystemResourcesSource.TryLoadResource(finalPath))
        return {true, finalPath};
    if (!engine::FileSystem::Delete(finalPath, error) && error)
        Log(LogType::Error, prefix + ".TryApplyRemoteResourceToFile: failed to delete invalid file at '" + finalPath +
                                "': " + error.message());
    return {false, finalPath};
}

engine::Task<> CdnResourcesDownloadManager::ProcessAllWaitingResults(engine::CancellationToken cancellationToken) {
    const std::string prefix(LogPrefix);
    if (cancellationToken.IsCancellationRequested()) {
        Log(LogType::Log, prefix + ".ProcessAllWaitingResults: processing was cancelled");
        co_return;
    }
    // The manager may be destroyed during a frame wait. This copy of the flag outlives it and is
    // read after each wait before any member is touched, the cancelled branch included.
    const std::shared_ptr<bool> alive = _alive;
    // A copy: the list may grow while frames pass.
    const std::vector<DownloadResult> waiting = _resourceDownloader->WaitingForProcessingResults();
    size_t processed = 0;
    for (const DownloadResult& result : waiting) {
        const auto [success, finalPath] = TryParseResponse(result);
        Log(LogType::Log, prefix + ".ProcessAllWaitingResults: processing download result for '" + result.Url +
                              "'. Is success: " + (success ? "True" : "False"));
        // In manual mode OnAttemptEnded has already set the success interval, so a file that could
        // not be applied has its timer set to the failure interval here.
        if (success) _fileSystemResourcesSource.RegisterResourceAsAvailable(finalPath);
        else _resourceDownloader->CountDownloadAsFailed(result.Url);
        ++processed;
        bool cancelled = false;
        try {
            co_await engine::NextFrame(cancellationToken);
        } catch (const engine::OperationCanceledException&) {
            cancelled = true;
        }
        if (!*alive) co_return;
        if (cancelled) {
            // Results applied so far are removed and the others stay for a later run: with 5
            // waiting and a cancel in the wait after the second, processed is 2 and 3 remain.
            for (size_t i = 0; i < processed; ++i) _resourceDownloader->RemoveProcessedResult(waiting[i]);
            Log(LogType::Log, prefix + ".ProcessAllWaitingResults: processing was cancelled. Processed: " +
                                  std::to_string(processed) + " items");
            co_return;
        }
    }
    Log(LogType::Log, prefix + ".ProcessAllWaitingResults: Finished processing. Processed: " + std::to_string(processed) +
                          " items");
    // Only the results taken at the start go: one that arrived while frames
    // passed is applied by the next round instead of being thrown away.
    for (const DownloadResult& result : waiting) _resourceDownloader->RemoveProcessedResult(result);
}

}  // namespace QF::Utils::CdnResourcesDownloadSystem
