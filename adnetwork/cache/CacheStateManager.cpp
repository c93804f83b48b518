#include "adnetwork/cache/CacheStateManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <typeinfo>

#include "adnetwork/remote/ServiceContracts.h"
#include "adnetwork/utils/SpriteUtils.h"
#include "engine/io/InputLimits.h"

namespace Quillfern::VelloranAdNetwork::Internal::Cache {

using AdCommon::LogType;
using Dto::CachedFileType;
using Dto::CacheFileRequest;
using Dto::CacheResultDto;
using Dto::ErrorDto;
using engine::InputLimits;
namespace fs = std::filesystem;

namespace {

const char* TypeName(CachedFileType type) {
    switch (type) {
        case CachedFileType::Icon: return "Icon";
        case CachedFileType::Static: return "Static";
        case CachedFileType::Video: return "Video";
        case CachedFileType::EndCard: return "EndCard";
    }
    return "Unknown";
}

std::string Demangled(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string text = status == 0 && readable ? readable : name;
    std::free(readable);
    return text;
}

std::string Describe(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return Demangled(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

CacheStateManager::CacheStateManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                     std::shared_ptr<Remote::StaticRequestManager> staticRequestManager,
                                     const fs::path& persistentDataPath, Clock clock)
    : _commonSettings(std::move(commonSettings)),
      _staticRequestManager(std::move(staticRequestManager)),
      _cacheDirectory(persistentDataPath / "VelloranAdNetwork" / "Cache"),
      _clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {}

std::optional<size_t> CacheStateManager::MaxCount(CachedFileType type) {
    switch (type) {
        case CachedFileType::Icon: return 10;
        case CachedFileType::Static: return 4;
        case CachedFileType::Video: return 2;
        case CachedFileType::EndCard: return 4;
    }
    return std::nullopt;
}

std::string CacheStateManager::GetOperationName(CachedFileType type, const AdCommon::AdCommonSettings* log) {
    switch (type) {
        case CachedFileType::Icon: return Remote::RequestNames::AppIconRequestTime;
        case CachedFileType::Static: return Remote::RequestNames::StaticRequestTime;
        case CachedFileType::EndCard: return Remote::RequestNames::EndCardRequestTime;
        case CachedFileType::Video: break;
    }
    if (log)
        log->LogFormat(LogType::Error, "Quillfern.CacheStateManager.GetOperationName: unknown type = {0}", {TypeName(type)});
    return {};
}

bool CacheStateManager::IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

std::string CacheStateManager::FileExtensionOf(const std::string& remoteUrl) {
    // The address's path alone: no query, no fragment, no folders.
    std::string path = remoteUrl.substr(0, remoteUrl.find_first_of("?#"));
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) path = path.substr(slash + 1);
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) return {};
    std::string extension = path.substr(dot);
    constexpr size_t MaxExtensionLength = 16;
    if (extension.size() < 2 || extension.size() > MaxExtensionLength || !IsSafeFileName(extension.substr(1)))
        return {};
    return extension;
}

std::string CacheStateManager::NewGuid() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    uint8_t bytes[16];
    for (int half = 0; half < 2; ++half) {
        const uint64_t value = random();
        for (int i = 0; i < 8; ++i) bytes[half * 8 + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += Digits[bytes[i] >> 4];
        text += Digits[bytes[i] & 0x0F];
    }
    return text;
}

CacheStateManager::Table& CacheStateManager::TableOf(CachedFileType type) {
    for (auto& [kind, table] : _entries)
        if (kind == type) return table;
    return _entries.emplace_back(type, Table()).second;
}

std::shared_ptr<CachedFileEntry> CacheStateManager::Find(CachedFileType type, const std::string& remoteUrl) {
    for (const auto& [url, entry] : TableOf(type))
        if (url == remoteUrl) return entry;
    return nullptr;
}

std::shared_ptr<const CachedFileEntry> CacheStateManager::FindEntry(CachedFileType type,
                                                                    const std::string& remoteUrl) const {
    return const_cast<CacheStateManager*>(this)->Find(type, remoteUrl);
}

size_t CacheStateManager::EntryCount(CachedFileType type) const {
    return const_cast<CacheStateManager*>(this)->TableOf(type).size();
}

std::shared_ptr<CachedFileEntry> CacheStateManager::RecordToCache(CachedFileType type, const std::string& remoteUrl,
                                                                  const std::string& cachedUrl) {
    _commonSettings->LogFormat(LogType::Log, "Quillfern.CacheStateManager.RecordToCache: type = {0}, remoteUrl = {1}, cachedUrl = {2}",
                               {TypeName(type), remoteUrl, cachedUrl});
    auto entry = Find(type, remoteUrl);
    if (!entry) entry = TableOf(type).emplace_back(remoteUrl, std::make_shared<CachedFileEntry>()).second;
    _commonSettings->LogFormat(LogType::Log, "Quillfern.CacheStateManager.UpdateCacheEntry: cachedUrl = {0}", {cachedUrl});
    entry->CachedUrl = cachedUrl;
    entry->IsDownloaded = !cachedUrl.empty();
    entry->CachedAt = _clock();
    return entry;
}

void CacheStateManager::ResetCache(CachedFileType type, const std::string& remoteUrl) {
    _commonSettings->LogFormat(LogType::Log, "Quillfern.CacheStateManager.ResetCache: type = {0}, remoteUrl = {1}",
                               {TypeName(type), remoteUrl});
    auto& table = TableOf(type);
    table.erase(std::remove_if(table.begin(), table.end(), [&](const auto& item) { return item.first == remoteUrl; }),
                table.end());
}

void CacheStateManager::CleanupCacheDirectoryOnStartup() {
    try {
        if (!fs::exists(_cacheDirectory)) return;
        _commonSettings->LogFormat(LogType::Log,
                                   "Quillfern.CacheStateManager.CleanupCacheDirectoryOnStartup: cache directory = {0} "
                                   "exists, trying to cleanup it",
                                   {_cacheDirectory.string()});
        fs::remove_all(_cacheDirectory);
    } catch (const std::exception& e) {
        _commonSettings->LogFormat(LogType::Error,
                                   "Quillfern.CacheStateManager.CleanupCacheDirectoryOnStartup: failed to cleanup cache "
                                   "directory = {0}, exception = {1}",
                                   {_cacheDirectory.string(), std::string(e.what())});
    }
}

void CacheStateManager::EnsureDirectory() { fs::create_directories(_cacheDirectory); }

fs::path CacheStateManager::NewFilePath(const std::string& extension) const {
    const std::string name = NewGuid() + extension;
    if (!IsSafeFileName(name)) throw std::invalid_argument("unsafe cache file name '" + name + "'");
    return _cacheDirectory / name;
}

std::optional<fs::path> CacheStateManager::OwnFile(const std::string& path) const {
    const fs::path file(path);
    if (file.parent_path() != _cacheDirectory || !IsSafeFileName(file.filename().string())) return std::nullopt;
    return file;
}

// Sprites

void CacheStateManager::TryLoadCachedSprite(CacheFileRequest request, Remote::TextureLoadedCallback callback) {
    const auto& log = *_commonSettings;
    try {
        log.LogFormat(LogType::Log, "Quillfern.CachedRequestManager.TryLoadCachedSprite: type = {0}, remoteUrl = {1}",
                      {TypeName(request.Type), request.RemoteUrl});
        auto entry = Find(request.Type, request.RemoteUrl);
        if (!entry) {
            log.LogFormat(LogType::Log, "Quillfern.CachedRequestManager.TryLoadCachedSprite: cache entry not found, remoteUrl = {0}",
                          {request.RemoteUrl});
            entry = RecordToCache(request.Type, request.RemoteUrl, "");
            StartSpriteLoad(request, entry, std::move(callback));
            return;
        }
        log.LogFormat(LogType::Log,
                      "Quillfern.CachedRequestManager.TryLoadCachedSprite: cache entry found, remoteUrl = {0}, isDownloaded = {1}",
                      {request.RemoteUrl, entry->IsDownloaded});
        if (!entry->IsDownloaded) {
            if (!entry->IsLoading) {
                // Recorded without a file and without a load: load it now.
                StartSpriteLoad(request, entry, std::move(callback));
                return;
            }
            log.LogFormat(LogType::Log,
                          "Quillfern.CachedRequestManager.TryLoadCachedSprite: cache entry found, but not yet downloaded, "
                          "remoteUrl = {0}",
                          {request.RemoteUrl});
            entry->TextureReadyHandlers.push_back(std::move(callback));
            return;
        }
        auto sprite = TryLoadSpriteFromFile(entry->CachedUrl);
        if (sprite) {
            log.LogFormat(LogType::Log,
                          "Quillfern.CachedRequestManager.TryLoadCachedSprite: texture loaded from file, remoteUrl = {0}, cachedUrl = {1}",
                          {request.RemoteUrl, entry->CachedUrl});
        } else {
            log.LogFormat(LogType::Error,
                          "Quillfern.CachedRequestManager.TryLoadCachedSprite: failed to load texture from file, remoteUrl = "
                          "{0}, cachedUrl = {1}",
                          {request.RemoteUrl, entry->CachedUrl});
        }
        if (callback) callback(sprite);
    } catch (...) {
        log.LogException(std::current_exception());
        if (callback) callback(nullptr);
    }
}

void CacheStateManager::StartSpriteLoad(const CacheFileRequest& request, const std::shared_ptr<CachedFileEntry>& entry,
                                        Remote::TextureLoadedCallback callback) {
    entry->IsLoading = true;
    Dto::TaggedFileRequest tagged{request.RemoteUrl, GetOperationName(request.Type, _commonSettings.get()),
                                  request.RequestTimer};
    _staticRequestManager->LoadImage(
        std::move(tagged), [weak = weak_from_this(), common = _commonSettings, type = request.Type,
                            url = request.RemoteUrl, entry, callback](std::shared_ptr<const engine::Sprite> texture) {
            entry->IsLoading = false;
            const std::string cachedUrl = entry->CachedUrl;
            common->LogFormat(LogType::Log, "Quillfern.CachedRequestManager.TryLoadCachedSprite: texture loaded, remoteUrl = {0}, cachedUrl = {1}",
                              {url, cachedUrl});
            if (callback) callback(texture);
            common->LogFormat(LogType::Log,
                              "Quillfern.CachedRequestManager.TryLoadCachedSprite: texture loaded, remoteUrl = {0}, cachedUrl = "
                              "{1}, trigger additional handlers = {2}",
                              {url, cachedUrl, entry->TextureReadyHandlers.size()});
            // By index over a copy of each: a handler may ask for the same URL again.
            for (size_t i = 0; i < entry->TextureReadyHandlers.size(); ++i) {
                auto handler = entry->TextureReadyHandlers[i];
                if (handler) handler(texture);
            }
            entry->TextureReadyHandlers.clear();
            common->LogFormat(LogType::Log,
                              "Quillfern.CachedRequestManager.TryLoadCachedSprite: texture loaded, remoteUrl = {0}, cachedUrl = "
                              "{1}, all handlers triggered",
                              {url, cachedUrl});
            if (auto self = weak.lock()) self->OnSpriteLoaded(type, url, entry);
        });
}

void CacheStateManager::OnSpriteLoaded(CachedFileType type, const std::string& remoteUrl,
                                       const std::shared_ptr<CachedFileEntry>& entry) {
    // The load has answered everyone; unless a file was saved meanwhile, the
    // entry goes, so the next request loads again instead of waiting for good.
    if (entry->IsDownloaded || entry->IsLoading || Find(type, remoteUrl) != entry) return;
    ResetCache(type, remoteUrl);
}

CacheResultDto CacheStateManager::TrySaveSpriteToCache(CachedFileType type, const std::string& remoteUrl,
                                                       const std::shared_ptr<const engine::Sprite>& sprite) {
    try {
        if (auto entry = Find(type, remoteUrl); entry && entry->IsDownloaded)
            return CacheResultDto{true, entry->CachedUrl, std::make_shared<const ErrorDto>()};
        if (!sprite) throw std::invalid_argument("the sprite is null");
        EnsureDirectory();
        const fs::path path = NewFilePath(".png");
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            const auto& bytes = sprite->EncodedBytes();
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out.flush()) throw std::runtime_error("the file '" + path.string() + "' could not be written");
        }
        _commonSettings->LogFormat(LogType::Log, "Quillfern.CacheStateManager.TrySaveSpriteToCache: sprite from URL = {0} is saved to {1}",
                                   {remoteUrl, path.string()});
        TryToCleanUpCache(type);
        return CacheResultDto{true, path.string(), std::make_shared<const ErrorDto>()};
    } catch (...) {
        _commonSettings->LogException(std::current_exception());
        return Failure(std::current_exception());
    }
}

std::shared_ptr<const engine::Sprite> CacheStateManager::TryLoadTextureFromFile(const std::string& path) {
    try {
        const auto file = OwnFile(path);
        if (!file) throw std::invalid_argument("the path is not a file of the cache folder");
        std::error_code code;
        if (!fs::exists(*file, code)) return nullptr;
        const auto size = fs::file_size(*file);
        if (size > InputLimits::MaxAdCreativeImageBytes)
            throw std::length_error("the file is larger than " + std::to_string(InputLimits::MaxAdCreativeImageBytes) +
                                    " bytes");
        std::ifstream in(*file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto texture = Utils::SpriteUtils::DecodeTexture(file->filename().string(), std::move(bytes));
        if (!texture) throw std::runtime_error("the file holds no PNG or JPEG picture");
        _commonSettings->LogFormat(LogType::Log,
                                   "Quillfern.CacheStateManager.TryLoadTextureFromFile: texture {0}x{1} successfully loaded from '{2}'",
                                   {texture->Width(), texture->Height(), path});
        return texture;
    } catch (const std::exception& e) {
        _commonSettings->LogFormat(LogType::Error,
                                   "Quillfern.CacheStateManager.TryLoadTextureFromFile: failed to load sprite from '{0}' = {1}",
                                   {path, std::string(e.what())});
        return nullptr;
    }
}

std::shared_ptr<const engine::Sprite> CacheStateManager::TryLoadSpriteFromFile(const std::string& path) {
    auto texture = TryLoadTextureFromFile(path);
    if (!texture) return nullptr;
    try {
        auto sprite = Utils::SpriteUtils::CreateSpriteFromTexture(texture);
        _commonSettings->LogFormat(LogType::Log,
                                   "Quillfern.CacheStateManager.TryLoadSpriteFromFile: sprite {0}x{1} successfully loaded from '{2}'",
                                   {sprite->Width(), sprite->Height(), path});
        return sprite;
    } catch (const std::exception& e) {
        _commonSettings->LogFormat(LogType::Error,
                                   "Quillfern.CacheStateManager.TryLoadSpriteFromFile: failed to load sprite from '{0}' = {1}",
                                   {path, std::string(e.what())});
        return nullptr;
    }
}

// Videos

void CacheStateManager::TrySaveVideoToCache(CacheFileRequest request, OnFileReady handler) {
    const auto& log = *_commonSettings;
    log.LogFormat(LogType::Log, "Quillfern.CacheStateManager.TrySaveVideoToCache: try to save video to cache, URL = {0}",
                  {request.RemoteUrl});
    std::shared_ptr<CachedFileEntry> entry;
    try {
        entry = Find(CachedFileType::Video, request.RemoteUrl);
        if (!entry) {
            log.LogFormat(LogType::Log, "Quillfern.CacheManager.TrySaveVideoToCache: video is not yet known, set up cache entry, URL = {0}",
                          {request.RemoteUrl});
            entry = RecordToCache(CachedFileType::Video, request.RemoteUrl, "");
            entry->IsLoading = true;
            EnsureDirectory();
            const fs::path temporary = NewFilePath(FileExtensionOf(request.RemoteUrl) + ".tmp");
            _staticRequestManager->LoadFile(
                request.RemoteUrl, temporary, request.RequestTimer,
                [weak = weak_from_this(), request, entry, temporary, handler](
                    bool success, std::shared_ptr<const ErrorDto> error) {
                    if (auto self = weak.lock())
                        self->OnVideoDownloaded(request, entry, temporary, success, std::move(error), handler);
                });
            return;
        }
        log.LogFormat(LogType::Log, "Quillfern.CacheStateManager.TrySaveVideoToCache: video is already known, URL = {0}, downloaded = {1}",
                      {request.RemoteUrl, entry->IsDownloaded});
        if (!entry->IsDownloaded) {
            log.LogFormat(LogType::Log, "Quillfern.CacheStateManager.TrySaveVideoToCache: store handler for further use, URL = {0}",
                          {request.RemoteUrl});
            entry->FileReadyHandlers.push_back(std::move(handler));
            return;
        }
        log.LogFormat(LogType::Log, "Quillfern.CacheStateManager.TrySaveVideoToCache: trigger handler immediately, URL = {0}",
                      {request.RemoteUrl});
        if (handler) handler(CacheResultDto{true, entry->CachedUrl, std::make_shared<const ErrorDto>()});
    } catch (...) {
        log.LogException(std::current_exception());
        AnswerVideoRequests(request.RemoteUrl, entry, handler, Failure(std::current_exception()));
        ResetCache(CachedFileType::Video, request.RemoteUrl);
    }
}

void CacheStateManager::OnVideoDownloaded(const CacheFileRequest& request, const std::shared_ptr<CachedFileEntry>& entry,
                                          const fs::path& temporary, bool success,
                                          std::shared_ptr<const ErrorDto> error, const OnFileReady& handler) {
    const auto& log = *_commonSettings;
    log.LogFormat(LogType::Log, "Quillfern.CacheStateManager.TrySaveVideoToCache: video is downloaded, URL = {0}",
                  {request.RemoteUrl});
    entry->IsLoading = false;
    CacheResultDto result{false, "", error ? error : std::make_shared<const ErrorDto>()};
    if (success) {
        try {
            const fs::path target = NewFilePath(FileExtensionOf(request.RemoteUrl));
            fs::rename(temporary, target);
            log.LogFormat(LogType::Log, "Quillfern.CacheManager.TrySaveVideoToCache: video is saved to cache, URL = {0}, cached URL = {1}",
                          {request.RemoteUrl, target.string()});
            // The entry may have been forgotten meanwhile; it is recorded anew then.
            auto recorded = RecordToCache(CachedFileType::Video, request.RemoteUrl, target.string());
            if (recorded != entry)
                for (auto& waiting : entry->FileReadyHandlers) recorded->FileReadyHandlers.push_back(std::move(waiting));
            result = CacheResultDto{true, target.string(), std::make_shared<const ErrorDto>()};
            AnswerVideoRequests(request.RemoteUrl, recorded, handler, result);
            TryToCleanUpCache(CachedFileType::Video);
            return;
        } catch (...) {
            log.LogException(std::current_exception());
            result = Failure(std::current_exception());
        }
    }
    AnswerVideoRequests(request.RemoteUrl, entry, handler, result);
    if (Find(CachedFileType::Video, request.RemoteUrl) == entry) ResetCache(CachedFileType::Video, request.RemoteUrl);
}

void CacheStateManager::AnswerVideoRequests(const std::string& remoteUrl, const std::shared_ptr<CachedFileEntry>& entry,
                                            const OnFileReady& handler, const CacheResultDto& result) {
    const auto& log = *_commonSettings;
    log.LogFormat(LogType::Log, "Quillfern.CacheStateManager.TrySaveVideoToCache: composite handler, URL = {0}, success = {1}",
                  {remoteUrl, result.Success});
    if (handler) handler(result);
    if (!entry) {
        log.LogFormat(LogType::Log,
                      "Quillfern.CacheStateManager.TrySaveVideoToCache: composite handler, URL = {0}, success = {1}, no cachedFileEntry",
                      {remoteUrl, result.Success});
        return;
    }
    log.LogFormat(LogType::Log,
                  "Quillfern.CacheStateManager.TrySaveVideoToCache: composite handler, URL = {0}, success = {1}, additional handlers = {2}",
                  {remoteUrl, result.Success, entry->FileReadyHandlers.size()});
    // Taken out first: each waiting request is answered once, and a handler
    // may ask for the URL again.
    auto waiting = std::move(entry->FileReadyHandlers);
    entry->FileReadyHandlers.clear();
    for (const auto& each : waiting)
        if (each) each(result);
    log.LogFormat(LogType::Log,
                  "Quillfern.CacheStateManager.TrySaveVideoToCache: composite handler, URL = {0}, success = {1}, all handlers called",
                  {remoteUrl, result.Success});
}

// Eviction

std::optional<std::string> CacheStateManager::GetOldestEntryKey(const Table& table) const {
    std::optional<std::string> oldest;
    auto earliest = std::chrono::system_clock::time_point::max();
    for (const auto& [url, entry] : table) {
        if (!entry->IsDownloaded || !(entry->CachedAt < earliest)) continue;
        earliest = entry->CachedAt;
        oldest = url;
    }
    return oldest;
}

void CacheStateManager::TryToCleanUpCache(CachedFileType type) {
    auto& table = TableOf(type);
    const auto limit = MaxCount(type);
    if (!limit || table.size() <= *limit) {
        _commonSettings->LogFormat(LogType::Log,
                                   "Quillfern.CacheStateManager.TryToCleanUpCache: type = '{0}', nothing to clean up, current cache size = {1}",
                                   {TypeName(type), table.size()});
        return;
    }
    const auto key = GetOldestEntryKey(table);
    if (!key) return;
    _commonSettings->LogFormat(LogType::Log,
                               "Quillfern.CacheStateManager.TryToCleanUpCache: type = '{0}', remove oldest video entry, key = {1}",
                               {TypeName(type), *key});
    const std::string cachedUrl = Find(type, *key)->CachedUrl;
    ResetCache(type, *key);
    try {
        const auto file = OwnFile(cachedUrl);
        if (!file) throw std::invalid_argument("'" + cachedUrl + "' is not a file of the cache folder");
        fs::remove(*file);
    } catch (...) {
        _commonSettings->LogException(std::current_exception());
    }
}

CacheResultDto CacheStateManager::Failure(std::exception_ptr exception) {
    return CacheResultDto{false, "", GetError(exception)};
}

std::shared_ptr<const ErrorDto> CacheStateManager::GetError(std::exception_ptr exception) {
    std::string name = "unknown exception";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        name = Demangled(typeid(e).name());
    } catch (...) {
    }
    return std::make_shared<const ErrorDto>(ErrorDto{name, Describe(exception)});
}

// The services' entry point

void CachedRequestManager::Load(CachedFileType type, Dto::FileRequest request, Remote::TextureLoadedCallback callback) {
    _cacheStateManager->TryLoadCachedSprite(CacheFileRequest{type, std::move(request.RemoteUrl), std::move(request.RequestTimer)},
                                            std::move(callback));
}

void CachedRequestManager::LoadIconWithCache(Dto::FileRequest request, Remote::TextureLoadedCallback callback) {
    Load(CachedFileType::Icon, std::move(request), std::move(callback));
}

void CachedRequestManager::LoadStaticAdWithCache(Dto::FileRequest request, Remote::TextureLoadedCallback callback) {
    Load(CachedFileType::Static, std::move(request), std::move(callback));
}

void CachedRequestManager::LoadEndCardWithCache(Dto::FileRequest request, Remote::TextureLoadedCallback callback) {
    Load(CachedFileType::EndCard, std::move(request), std::move(callback));
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Cache
