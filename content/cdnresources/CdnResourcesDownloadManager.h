#pragma once

#include <memory>
#include <string>
#include <utility>

#include "content/cdnresources/CdnResourcesIntervalDownloader.h"
#include "content/cdnresources/FileSystemResourcesSource.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace QF::Utils::CdnResourcesDownloadSystem {

// Downloads the images of resource packs into the persistent data folder and
// applies each downloaded file: moved into place, checked, test-loaded.
class CdnResourcesDownloadManager {
public:
    static constexpr const char* LogPrefix = "Quillfern.CdnResourcesDownloadManager";
    static constexpr int MaxProcessingQueueSize = 50;

    CdnResourcesDownloadManager(CdnResourcesExternalSettings settings, FileSystemResourcesSource& fileSystemResourcesSource);
    ~CdnResourcesDownloadManager() { *_alive = false; }
    CdnResourcesDownloadManager(const CdnResourcesDownloadManager&) = delete;
    CdnResourcesDownloadManager& operator=(const CdnResourcesDownloadManager&) = delete;

    // Registers a repeating download of every resource of the pack not yet on
    // disk. A pack id or resource name outside [A-Za-z0-9_-] is refused (logged).
    void AddResourcesDownload(const std::string& resourcePackId);
    // Applies every waiting result, one a frame; ends quietly when the manager goes meanwhile.
    engine::Task<> ProcessAllWaitingResults(engine::CancellationToken cancellationToken);
    void StopAllCurrentDownloads() { _resourceDownloader->DropAllCurrentDownloads(); }
    void Deinit() { _resourceDownloader->Deinit(); }
    void ReloadCachedResourcesInfo() { _fileSystemResourcesSource.ReloadDownloadedResourcesInfo(); }

    // (success, final path)
    std::pair<bool, std::string> TryParseResponse(const DownloadResult& result);
    CdnResourcesIntervalDownloader& Downloader() { return *_resourceDownloader; }

private:
    void Log(Logger::LogType type, const std::string& message) const;

    CdnResourcesExternalSettings _settings;
    FileSystemResourcesSource& _fileSystemResourcesSource;
    std::unique_ptr<CdnResourcesIntervalDownloader> _resourceDownloader;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QF::Utils::CdnResourcesDownloadSystem
