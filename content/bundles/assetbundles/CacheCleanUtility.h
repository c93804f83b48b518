#pragma once

#include <string>
#include <vector>

#include "content/bundles/assetbundles/AssetBundleInfo.h"
#include "foundation/util/VersionInfo.h"

namespace QF::Bundles::AssetBundles {

// Frees the bundle cache once per client version: the first usable
// bundles-info document under a new version drops every cached version of its
// bundles but the listed one. The version it last ran for is one device-storage
// value for the whole application, so only the first loader to get there cleans.
class CacheCleanUtility {
public:
    static constexpr const char* VersionKey = "last_installed_version";

    CacheCleanUtility(bool enabled, Context::VersionInfo version) : _enabled(enabled), _version(std::move(version)) {}

    // The empty text when never stored.
    static std::string LastInstalledVersion();
    static void SetLastInstalledVersion(const std::string& version);
    const std::string& ActualVersion() const { return _version.ClientVerString(); }
    bool IsCacheCleanRequired() const { return _enabled && LastInstalledVersion() != ActualVersion(); }

    void TryCleanCache(const std::vector<AssetBundleInfo>& bundles);

private:
    // False when the cache could not clear a bundle: the version is then not marked, so the next document tries again.
    bool ClearOtherVersions(const std::vector<AssetBundleInfo>& bundles);
    void MarkAsCleaned() { SetLastInstalledVersion(ActualVersion()); }

    bool _enabled;
    Context::VersionInfo _version;
};

}  // namespace QF::Bundles::AssetBundles
