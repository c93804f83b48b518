#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "adnetwork/remote/RequestRecords.h"
#include "adnetwork/remote/StaticRequestManager.h"
#include "ads/window/AdCommonSettings.h"

namespace Quillfern::VelloranAdNetwork::Internal::Cache {

using OnFileReady = std::function<void(const Dto::CacheResultDto& result)>;

// One remote creative known to the table.
struct CachedFileEntry {
    bool IsDownloaded = false;
    std::string CachedUrl;
    std::chrono::system_clock::time_point CachedAt;
    std::vector<OnFileReady> FileReadyHandlers;
    std::vector<Remote::TextureLoadedCallback> TextureReadyHandlers;
    // A load or download of the URL is on its way; later requests wait for it.
    bool IsLoading = false;
};

// The cache folder and the in-memory table of the creatives in it, one map
// per kind from remote URL to entry. Requests for a URL that is loading share
// that load; each kind is kept near its limit by evicting its oldest saved
// file. A sprite entry whose load has answered is forgotten unless its file
// was saved meanwhile, so no later request waits for a load that is over.
// Every file of the folder is named by the cache itself ([A-Za-z0-9._-]);
// nothing outside the folder is read, written or deleted.
class CacheStateManager : public std::enable_shared_from_this<CacheStateManager> {
public:
    static constexpr const char* CachedResourceDirectoryPathFormat = "{0}/VelloranAdNetwork/Cache";
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The folder lies under the persistent data folder; the clock of the
    // entries' times is the system's unless given.
    CacheStateManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                      std::shared_ptr<Remote::StaticRequestManager> staticRequestManager,
                      const std::filesystem::path& persistentDataPath, Clock clock = {});

    const std::filesystem::path& CacheDirectory() const { return _cacheDirectory; }

    void CleanupCacheDirectoryOnStartup();
    void TryLoadCachedSprite(Dto::CacheFileRequest request, Remote::TextureLoadedCallback callback);
    void TrySaveVideoToCache(Dto::CacheFileRequest request, OnFileReady handler);
    Dto::CacheResultDto TrySaveSpriteToCache(Dto::CachedFileType type, const std::string& remoteUrl,
                                             const std::shared_ptr<const engine::Sprite>& sprite);
    std::shared_ptr<CachedFileEntry> RecordToCache(Dto::CachedFileType type, const std::string& remoteUrl,
                                                   const std::string& cachedUrl);
    void ResetCache(Dto::CachedFileType type, const std::string& remoteUrl);
    std::shared_ptr<const engine::Sprite> TryLoadSpriteFromFile(const std::string& path);

    std::shared_ptr<const CachedFileEntry> FindEntry(Dto::CachedFileType type, const std::string& remoteUrl) const;
    size_t EntryCount(Dto::CachedFileType type) const;

    // The most files of a kind; none is unlimited.
    static std::optional<size_t> MaxCount(Dto::CachedFileType type);
    static std::string GetOperationName(Dto::CachedFileType type, const AdCommon::AdCommonSettings* log = nullptr);
    // Not empty, only [A-Za-z0-9._-], and no "..".
    static bool IsSafeFileName(std::string_view name);
    // The remote address's file extension, dot included, when it is a safe
    // one; empty otherwise.
    static std::string FileExtensionOf(const std::string& remoteUrl);
    static std::string NewGuid();

private:
    using Table = std::vector<std::pair<std::string, std::shared_ptr<CachedFileEntry>>>;

    Table& TableOf(Dto::CachedFileType type);
    std::shared_ptr<CachedFileEntry> Find(Dto::CachedFileType type, const std::string& remoteUrl);
    void StartSpriteLoad(const Dto::CacheFileRequest& request, const std::shared_ptr<CachedFileEntry>& entry,
                         Remote::TextureLoadedCallback callback);
    void OnSpriteLoaded(Dto::CachedFileType type, const std::string& remoteUrl,
                        const std::shared_ptr<CachedFileEntry>& entry);
    void OnVideoDownloaded(const Dto::CacheFileRequest& request, const std::shared_ptr<CachedFileEntry>& entry,
                           const std::filesystem::path& temporary, bool success,
                           std::shared_ptr<const Dto::ErrorDto> error, const OnFileReady& handler);
    void AnswerVideoRequests(const std::string& remoteUrl, const std::shared_ptr<CachedFileEntry>& entry,
                             const OnFileReady& handler, const Dto::CacheResultDto& result);
    void TryToCleanUpCache(Dto::CachedFileType type);
    std::optional<std::string> GetOldestEntryKey(const Table& table) const;
    void EnsureDirectory();
    std::filesystem::path NewFilePath(const std::string& extension) const;
    // The path, when it names a file the cache made in its folder.
    std::optional<std::filesystem::path> OwnFile(const std::string& path) const;
    std::shared_ptr<const engine::Sprite> TryLoadTextureFromFile(const std::string& path);
    static Dto::CacheResultDto Failure(std::exception_ptr exception);
    static std::shared_ptr<const Dto::ErrorDto> GetError(std::exception_ptr exception);

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<Remote::StaticRequestManager> _staticRequestManager;
    std::filesystem::path _cacheDirectory;
    Clock _clock;
    std::vector<std::pair<Dto::CachedFileType, Table>> _entries;
};

// The sprite entry point of the ad services: every icon, picture and end card
// passes through the cache's table.
class CachedRequestManager {
public:
    explicit CachedRequestManager(std::shared_ptr<CacheStateManager> cacheStateManager)
        : _cacheStateManager(std::move(cacheStateManager)) {}

    void LoadIconWithCache(Dto::FileRequest request, Remote::TextureLoadedCallback callback);
    void LoadStaticAdWithCache(Dto::FileRequest request, Remote::TextureLoadedCallback callback);
    void LoadEndCardWithCache(Dto::FileRequest request, Remote::TextureLoadedCallback callback);

private:
    void Load(Dto::CachedFileType type, Dto::FileRequest request, Remote::TextureLoadedCallback callback);
    std::shared_ptr<CacheStateManager> _cacheStateManager;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Cache
