/*
 * Drops outdated cached bundles when a bundle list is handed over under a new client version.
 * TryCleanCache compares the stored version with the running one, clears, and stores the running
 * version last, so that a failed clear leaves the work due for the next call.
 */
#include "content/bundles/assetbundles/CacheCleanUtility.h"

#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleName.h"
#include "foundation/logging/Log.h"
#include "foundation/util/ProjectContextResolver.h"

namespace QF::Bundles::AssetBundles {

using Utils::Logger::Log;
using Utils::Logger::LogTag;

std::string CacheCleanUtility::LastInstalledVersion() {
    const auto storage = Context::ProjectContextResolver::DeviceStorage();
    return storage ? storage->GetString(VersionKey) : std::string();
}

void CacheCleanUtility::SetLastInstalledVersion(const std::string& version) {
    // Without device storage nothing is stored, and a later call compares as if no version had
    // ever been set.
    if (const auto storage = Context::ProjectContextResolver::DeviceStorage()) storage->SetString(VersionKey, version);
}

void CacheCleanUtility::TryCleanCache(const std::vector<AssetBundleInfo>& bundles) {
    if (!IsCacheCleanRequired()) return;
    if (!ClearOtherVersions(bundles)) return;
    MarkAsCleaned();
}

bool CacheCleanUtility::ClearOtherVersions(const std::vector<AssetBundleInfo>& bundles) {
    auto cache = engine::BundleCache::Default();
    for (const auto& bundle : bundles) {
        // A name that is no plain file name never reached the cache: nothing to clear.
        if (!engine::IsSafeBundleName(bundle.Name())) continue;
        // With a valid hash the listed version is kept; without one there is nothing to tell it
        // by, so every cached version of the bundle goes.
        const bool cleared = bundle.Hash().IsValid() ? cache->ClearOtherCachedVersions(bundle.Name(), bundle.Hash())
                                                     : cache->ClearAllCachedVersions(bundle.Name());
        if (!cleared) {
            Log::TraceErrorFormat(LogTag::Bundles, "CacheCleanUtility.ClearOtherVersions: can't clear the cached versions of '{0}'",
                                  bundle.Name());
            // Bundles cleared so far stay cleared; the next try starts again from the first one.
            return false;
        }
    }
    return true;
}

}  // namespace QF::Bundles::AssetBundles
