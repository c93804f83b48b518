#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/cdnresources/CdnResourcesDownloadManager.h"
#include "content/cdnresources/FileSystemResourcesSource.h"
#include "content/cdnresources/ResourcePack.h"

namespace QF::Utils::CdnResourcesDownloadSystem {

// Resource packs by id: kept current on disk from the CDN for the packs the
// info provider lists, and served from memory, from built-in images or from the
// downloaded files, in that order.
class CdnResourcesManager {
public:
    static constexpr const char* LogPrefix = "Quillfern.CdnResourcesManager";

    CdnResourcesManager(std::shared_ptr<ICdnResourcesInfoProvider> infoProvider, CdnResourcesExternalSettings settings);

    void ReloadCachedResourcesInfo();
    bool IsResourcePackReady(const std::string& resourcePackId);
    std::shared_ptr<ResourcePack> GetResourcePack(const std::string& resourcePackId);
    void RefreshResourcesDownloads();
    engine::Task<> ProcessAllWaitingDownloads(engine::CancellationToken cancellationToken);
    void Deinit() { _downloadManager->Deinit(); }

    FileSystemResourcesSource& FileSystemSource() { return *_fileSystemResourcesSource; }
    CdnResourcesDownloadManager& DownloadManager() { return *_downloadManager; }

private:
    void Log(Logger::LogType type, const std::string& message) const;

    std::shared_ptr<ICdnResourcesInfoProvider> _infoProvider;
    CdnResourcesExternalSettings _settings;
    std::unique_ptr<FileSystemResourcesSource> _fileSystemResourcesSource;
    std::unique_ptr<MemoryResourceSource> _cacheResourcesSource;
    std::unique_ptr<CdnResourcesDownloadManager> _downloadManager;
    std::vector<IResourceSource*> _localSources;
};

}  // namespace QF::Utils::CdnResourcesDownloadSystem
