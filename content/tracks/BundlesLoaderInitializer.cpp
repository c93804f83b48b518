/*
 * Assembles one dependent asset bundle loader per track. Settings, info provider, holder and
 * manifest name are made anew for each loader, while the CDN services, engine context and disk
 * space resolver come from the dependencies and are shared by all of them.
 */
#include "content/tracks/BundlesLoaderInitializer.h"

#include "content/bundles/assetbundles/DependentAssetBundleLoader.h"
#include "content/cdn/NetUtils.h"
#include "content/tracks/BundleInfoProvider.h"
#include "content/utils/DiskUtils.h"
#include "core/context/Configs.h"
#include "foundation/files/FileUtils.h"

namespace Dozered::Bundles {

using namespace QF::Bundles;
using namespace QF::Bundles::AssetBundles;

// Passes the check as a function rather than a measured number, so free space can be read at the
// time of a check; the reserve is converted from MB to bytes.
std::shared_ptr<DiskSpaceResolver> BundlesLoaderInitializer::CreateDiskSpaceResolver() {
    return std::make_shared<DiskSpaceResolver>(&CheckAvailableSpace, static_cast<uint64_t>(QF::Utils::FileUtils::GetBytesFromMb(DiskSpaceReserveMb)));
}

uint64_t BundlesLoaderInitializer::CheckAvailableSpace() { return QF::Utils::DiskUtils::CheckAvailableSpace(); }

// Reads EnableBundles from the current configs, which must therefore be in place before loaders
// are built.
AssetBundleLoaderSettings BundlesLoaderInitializer::CreateSettings(BundleTrack track) {
    return AssetBundleLoaderSettings(Context::Configs::Current().EnableBundles, LowerCaseName(track) + ".xml",
                                     Net::NetUtils::WWWBundleTimeout, Net::NetUtils::WWWBundlesXmlExpirationTime, true,
                                     2);
}

VersionComparison BundlesLoaderInitializer::VersionComparisonOf(BundleTrack track) {
    return track == BundleTrack::Default ? VersionComparison::FullVersion : VersionComparison::WithoutQaRevision;
}

std::shared_ptr<TrackBundlesLoader> BundlesLoaderInitializer::CreateLoader(
    const BundleLoaderExternalDependencies& externalDependencies, BundleTrack track) {
    // Copied so that the link getters below can hold it by value; they live on in the provider
    // after the dependencies reference has ended.
    const QF::Context::VersionInfo version = externalDependencies.Version;
    auto provider = std::make_shared<BundleInfoProvider>(
        [version, track](BundlesType) { return Net::NetUtils::GetBundlesXmlLink(version, track); },
        [version, track](BundlesType, const std::string& bundleName) {
            return Net::NetUtils::GetCdnUrlByBundleName(version, track, bundleName);
        });
    // EngineContext is dereferenced here, so it must be set even though the field defaults to
    // null.
    auto holder = std::make_shared<BundlesHolder>(*externalDependencies.EngineContext, false);
    const std::string manifestName = LowerCaseName(track);
    return std::make_shared<DependentAssetBundleLoader<BundleTag>>(
        CreateSettings(track), std::move(provider), externalDependencies.CdnUtility, externalDependencies.CdnRequest,
        externalDependencies.EngineContext, std::move(holder),
        [](const BundleTag& a, const BundleTag& b) { return a.Value == b.Value; }, externalDependencies.DiskSpaceResolver,
        [] { return BundlesType::HD; }, version, nullptr, [manifestName](BundlesType) { return manifestName; },
        VersionComparisonOf(track));
}

TrackBundlesLoaders BundlesLoaderInitializer::CreateLoaders(const BundleLoaderExternalDependencies& externalDependencies) {
    TrackBundlesLoaders loaders;
    for (const BundleTrack track : AllBundleTracks) loaders.emplace(track, CreateLoader(externalDependencies, track));
    return loaders;
}

}  // namespace Dozered::Bundles
