/*
 * Answers whether a resource pack is ready and hands it out, looking in memory first and on disk
 * second, and keeps downloads running for the packs that the info provider names. A pack found on
 * disk is also handed to the memory source for later lookups. Downloaded files reach these lookups
 * through the file source, which the download manager shares.
 */
#include "content/cdnresources/CdnResourcesManager.h"

namespace QF::Utils::CdnResourcesDownloadSystem {

using Logger::LogType;

CdnResourcesManager::CdnResourcesManager(std::shared_ptr<ICdnResourcesInfoProvider> infoProvider,
                                         CdnResourcesExternalSettings settings)
    : _infoProvider(std::move(infoProvider)), _settings(std::move(settings)) {
    _fileSystemResourcesSource = std::make_unique<FileSystemResourcesSource>(_settings);
    _cacheResourcesSource = std::make_unique<MemoryResourceSource>();
    _downloadManager = std::make_unique<CdnResourcesDownloadManager>(_settings, *_fileSystemResourcesSource);
    // The list holds bare pointers to sources this object owns, and its order is the lookup order,
    // so memory is asked before the disk.
    _localSources = {_cacheResourcesSource.get(), _fileSystemResourcesSource.get()};
}

void CdnResourcesManager::Log(LogType type, const std::string& message) const {
    if (_settings.LogCallback) _settings.LogCallback(type, message);
}

// Memory is cleared as well, or packs loaded earlier would go on hiding what is now on disk.
void CdnResourcesManager::ReloadCachedResourcesInfo() {
    _cacheResourcesSource->Clear();
    _fileSystemResourcesSource->ReloadDownloadedResourcesInfo();
}

bool CdnResourcesManager::IsResourcePackReady(const std::string& resourcePackId) {
    if (resourcePackId.empty()) return false;
    for (IResourceSource* source : _localSources) {
        if (!source->HasResourcePack(resourcePackId)) continue;
        if (source != _cacheResourcesSource.get())
            Log(LogType::Log, std::string(LogPrefix) + ".IsResourcePackReady: found resource pack for id '" +
                                  resourcePackId + "' in '" + source->Name() + "'");
        return true;
    }
    Log(LogType::Log, std::string(LogPrefix) + ".IsResourcePackReady: resource pack for id '" + resourcePackId +
                          "' is not ready");
    return false;
}

std::shared_ptr<ResourcePack> CdnResourcesManager::GetResourcePack(const std::string& resourcePackId) {
    const std::string prefix(LogPrefix);
    if (!IsResourcePackReady(resourcePackId)) {
        Log(LogType::Log, prefix + ".GetResourcePack: Can't find resources for id '" + resourcePackId + "' in local storages");
        return nullptr;
    }
    // A source that reports the pack may still return null, so the loop asks each in turn instead
    // of relying on the readiness check.
    for (IResourceSource* source : _localSources) {
        auto pack = source->GetResourcePack(resourcePackId);
        if (!pack) continue;
        _cacheResourcesSource->AddResourcePack(pack);
        if (source != _cacheResourcesSource.get())
            Log(LogType::Log, prefix + ".GetResourcePack: loaded resources for id '" + resourcePackId + "' from '" +
                                  source->Name() + "'");
        return pack;
    }
    Log(LogType::Error, prefix + ".GetResourcePack: Something strange happened. One of the sources reports having "
                                 "needed resources, but then every source returns null");
    return nullptr;
}

// Downloads are dropped first, so a pack the provider no longer names stops; with no provider or
// no list nothing is started again. The restart setting registers ready packs too, but the start
// condition still skips files on disk.
void CdnResourcesManager::RefreshResourcesDownloads() {
    _downloadManager->StopAllCurrentDownloads();
    if (!_infoProvider) return;
    const auto ids = _infoProvider->GetResourcePackIds();
    if (!ids) return;
    for (const auto& id : *ids)
        if (_settings.RestartDownloadsForReadyResourcePacks || !IsResourcePackReady(id))
            _downloadManager->AddResourcesDownload(id);
}

engine::Task<> CdnResourcesManager::ProcessAllWaitingDownloads(engine::CancellationToken cancellationToken) {
    co_await _downloadManager->ProcessAllWaitingResults(std::move(cancellationToken));
}

}  // namespace QF::Utils::CdnResourcesDownloadSystem
