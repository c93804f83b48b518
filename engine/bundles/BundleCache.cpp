#include "engine/bundles/BundleCache.h"

#include <atomic>

#include "engine/bundles/BundleName.h"
#include "engine/core/Engine.h"
#include "engine/io/FileSystem.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* DownloadsFolder = ".downloads";
constexpr const char* VersionExtension = ".bundle";

// Process-wide, so that two caches over one folder never share a download file.
std::atomic<uint64_t> g_downloads{0};

// Whether `folder` can serve as a folder of the cache: it leads nowhere outside
// the data folder (missing is fine, it is made when needed). A link there that
// leads out is an entry of the cache, not its content: the link itself is
// removed (what it points to is left alone) and the cache goes on without it.
bool OwnFolder(const fs::path& folder) {
    if (FileSystem::FolderStaysInDataRoot(folder)) return true;
    std::error_code ec;
    if (fs::is_symlink(folder, ec) && FileSystem::StaysInDataRoot(folder)) {
        FileSystem::Report("BundleCache: '" + folder.string() +
                           "' is a link out of the data folder; the link is removed, what it points to is left alone");
        return FileSystem::Delete(folder);
    }
    return FileSystem::MayChange(folder, "used", true);
}

}  // namespace

BundleCache::BundleCache(fs::path root) : _root(std::move(root)) {}

std::shared_ptr<BundleCache> BundleCache::Default() {
    // One cache per data folder: tests and tools run engines over different folders.
    static std::mutex mutex;
    static std::shared_ptr<BundleCache> cache;
    const fs::path root = Engine::Current().PersistentDataPath() / "BundleCache";
    std::lock_guard lock(mutex);
    if (!cache || cache->Root() != root) cache = std::make_shared<BundleCache>(root);
    return cache;
}

void BundleCache::EnsureReady() const {
    // A folder that can't be used is reported once, not at every poll.
    if (_ready || _refused) return;
    const fs::path downloads = _root / DownloadsFolder;
    if (!OwnFolder(_root) || !FileSystem::CreateDirectory(_root) || !OwnFolder(downloads)) {
        _refused = true;
        return;
    }
    // Partial downloads of an earlier run are of no use; a stored version is whole.
    FileSystem::DeleteDirectory(downloads);
    _ready = FileSystem::CreateDirectory(downloads);
}

bool BundleCache::Ready() const {
    std::lock_guard lock(_mutex);
    EnsureReady();
    return _ready;
}

std::string BundleCache::BundleNameFromUrl(std::string_view url) {
    if (const auto end = url.find_first_of("?#"); end != std::string_view::npos) url = url.substr(0, end);
    if (const auto slash = url.find_last_of('/'); slash != std::string_view::npos) url = url.substr(slash + 1);
    return std::string(url);
}

std::optional<fs::path> BundleCache::VersionPath(std::string_view bundleName, const Hash128& hash) const {
    if (!IsSafeBundleName(bundleName) || !hash.IsValid()) return std::nullopt;
    return _root / std::string(bundleName) / (hash.ToString() + VersionExtension);
}

bool BundleCache::IsVersionCached(std::string_view urlOrName, const Hash128& hash) const {
    const auto path = VersionPath(BundleNameFromUrl(urlOrName), hash);
    if (!path) return false;
    std::lock_guard lock(_mutex);
    std::error_code ec;
    return fs::is_regular_file(*path, ec);
}

std::vector<Hash128> BundleCache::GetCachedVersions(std::string_view bundleName) const {
    std::vector<Hash128> versions;
    if (!IsSafeBundleName(bundleName)) return versions;
    std::lock_guard lock(_mutex);
    std::error_code ec;
    for (fs::directory_iterator it(_root / std::string(bundleName), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != VersionExtension) continue;
        if (const auto hash = Hash128::Parse(it->path().stem().string()); hash.IsValid()) versions.push_back(hash);
    }
    return versions;
}

bool BundleCache::RemoveVersions(std::string_view bundleName, const std::optional<Hash128>& keep) {
    if (!IsSafeBundleName(bundleName)) return false;
    std::lock_guard lock(_mutex);
    const fs::path folder = _root / std::string(bundleName);
    // Never walked through a link out of the data folder: its files are not the cache's.
    if (!OwnFolder(_root) || !OwnFolder(folder)) return false;
    std::error_code ec;
    if (!fs::exists(folder, ec)) return !ec;
    bool removedAll = true;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (keep && it->path().filename() == keep->ToString() + VersionExtension) continue;
        if (!FileSystem::DeleteDirectory(it->path())) removedAll = false;
    }
    if (ec) return false;
    if (!keep && !FileSystem::Delete(folder)) return false;
    return removedAll;
}

bool BundleCache::ClearOtherCachedVersions(std::string_view bundleName, const Hash128& keep) {
    return RemoveVersions(bundleName, keep);
}

bool BundleCache::ClearAllCachedVersions(std::string_view bundleName) { return RemoveVersions(bundleName, std::nullopt); }

bool BundleCache::ClearCachedVersion(std::string_view bundleName, const Hash128& hash) {
    const auto path = VersionPath(bundleName, hash);
    if (!path) return false;
    std::lock_guard lock(_mutex);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(*path, ec))) return !ec;
    return FileSystem::Delete(*path);
}

bool BundleCache::ClearCache() {
    std::lock_guard lock(_mutex);
    EnsureReady();
    std::error_code ec;
    bool removedAll = true;
    if (!_ready) return false;
    for (fs::directory_iterator it(_root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename() == DownloadsFolder) continue;
        if (!FileSystem::DeleteDirectory(it->path())) removedAll = false;
    }
    return removedAll && !ec;
}

fs::path BundleCache::NewDownloadPath() {
    std::lock_guard lock(_mutex);
    EnsureReady();
    return _root / DownloadsFolder / ("download-" + std::to_string(++g_downloads) + ".part");
}

bool BundleCache::Store(std::string_view bundleName, const Hash128& hash, const fs::path& download, std::string& error) {
    const auto target = VersionPath(bundleName, hash);
    if (!target) {
        error = "the bundle name '" + std::string(bundleName) + "' can't be cached";
        return false;
    }
    std::lock_guard lock(_mutex);
    EnsureReady();
    std::error_code ec;
    if (!_ready || !OwnFolder(target->parent_path()))
        ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    else
        FileSystem::Move(download, *target, ec);
    if (ec) {
        error = "can't store the bundle in the cache (" + ec.message() + ")";
        return false;
    }
    return true;
}

}  // namespace engine
