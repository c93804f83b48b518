#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "config/mapper/BundleTag.h"
#include "content/bundles/DiskSpaceResolver.h"
#include "content/bundles/IBundlesLoader.h"
#include "content/bundles/assetbundles/AssetBundleLoaderSettings.h"
#include "content/cdn/CdnRequest.h"
#include "content/cdn/CdnUtility.h"
#include "values/BundleTrack.h"
#include "values/CdnMode.h"
#include "foundation/util/VersionInfo.h"

namespace QF::Utils {
class EngineContext;
}

namespace Dozered::Bundles {

// The game's bundle loader of one track, as every caller sees it.
using TrackBundlesLoader = QF::Bundles::IBundlesLoaderT<BundleTag>;
// One loader per track, in ascending track order.
using TrackBundlesLoaders = std::map<BundleTrack, std::shared_ptr<TrackBundlesLoader>>;

// The services every track loader shares.
struct BundleLoaderExternalDependencies {
    QF::Utils::EngineContext* EngineContext = nullptr;
    std::shared_ptr<QF::CDN::CdnUtility<Context::CdnMode>> CdnUtility;
    std::shared_ptr<QF::CDN::CdnRequest> CdnRequest;
    QF::Context::VersionInfo Version{0, 0, 0, 0};
    std::shared_ptr<QF::Bundles::DiskSpaceResolver> DiskSpaceResolver;
};

// Builds the track loaders and the one free-disk-space check they share.
class BundlesLoaderInitializer {
public:
    // What the disk check keeps free beyond a download's own size: 21 MB.
    static constexpr uint64_t DiskSpaceReserveMb = 21;

    static std::shared_ptr<QF::Bundles::DiskSpaceResolver> CreateDiskSpaceResolver();
    static uint64_t CheckAvailableSpace();

    // The dependent loader of the track: info file "<track>.xml", 25 s stall
    // time-out, 3600 s document lifetime, parallel tag downloads, 2 retries, HD
    // bundles, the manifest bundle "<track>", a holder of its own; the Default
    // track's document must match the full client version, the others' the
    // version without the QA revision.
    static std::shared_ptr<TrackBundlesLoader> CreateLoader(const BundleLoaderExternalDependencies& externalDependencies,
                                                            BundleTrack track);
    // CreateLoader for every track in ascending order.
    static TrackBundlesLoaders CreateLoaders(const BundleLoaderExternalDependencies& externalDependencies);

    static QF::Bundles::AssetBundles::AssetBundleLoaderSettings CreateSettings(BundleTrack track);
    static QF::Bundles::AssetBundles::VersionComparison VersionComparisonOf(BundleTrack track);
};

}  // namespace Dozered::Bundles
