#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/Hash128.h"

namespace engine {

// The versioned on-disk cache of downloaded bundles: one file per bundle name
// and 128-bit version hash, under <root>/<name>/<hash>.bundle. A bundle is
// named by the last segment of its URL (without query). Names that are not
// plain file names (IsSafeBundleName) are never cached, so nothing from a
// download can reach outside the cache folder. Any thread.
class BundleCache {
public:
    explicit BundleCache(std::filesystem::path root);

    // The cache under the current engine's persistent data folder ("BundleCache").
    static std::shared_ptr<BundleCache> Default();

    // The cache folder exists and downloads left over from an earlier run are gone.
    // A folder of the cache that is a link leading out of the data folder is
    // never written, walked or emptied through: the link itself is removed.
    bool Ready() const;
    const std::filesystem::path& Root() const { return _root; }

    // Whether that version of the bundle is cached; `urlOrName` is the bundle's
    // URL, its CDN path or its name.
    bool IsVersionCached(std::string_view urlOrName, const Hash128& hash) const;
    // The cached versions of a bundle, in no particular order.
    std::vector<Hash128> GetCachedVersions(std::string_view bundleName) const;
    // Removes every cached version of the bundle except `keep`. False when a file
    // could not be removed or the name is not a plain file name.
    bool ClearOtherCachedVersions(std::string_view bundleName, const Hash128& keep);
    bool ClearAllCachedVersions(std::string_view bundleName);
    // Removes one cached version (a copy found damaged).
    bool ClearCachedVersion(std::string_view bundleName, const Hash128& hash);
    // Empties the whole cache.
    bool ClearCache();

    // The name that keys a URL or CDN path in the cache: its last path segment.
    static std::string BundleNameFromUrl(std::string_view url);

    // For the bundle downloads: where a version lives (nullopt for an unsafe name or
    // an all-zero hash), a fresh file to download into, and moving a finished
    // download into place (replacing an older copy of the same version).
    std::optional<std::filesystem::path> VersionPath(std::string_view bundleName, const Hash128& hash) const;
    std::filesystem::path NewDownloadPath();
    bool Store(std::string_view bundleName, const Hash128& hash, const std::filesystem::path& download, std::string& error);

private:
    void EnsureReady() const;
    bool RemoveVersions(std::string_view bundleName, const std::optional<Hash128>& keep);

    std::filesystem::path _root;
    mutable std::mutex _mutex;
    mutable bool _ready = false;
    mutable bool _refused = false;  // its folder leads out of the data folder
};

}  // namespace engine
