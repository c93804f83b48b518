#pragma once

#include <memory>

#include "content/tracks/BundlesLoaderInitializer.h"

namespace Dozered::Bundles {

// Where game code finds the application's track loaders: the application
// context registers its map when it builds it (tests register their own).
class TrackLoaders {
public:
    static const TrackBundlesLoaders* Current();
    static void SetCurrent(const TrackBundlesLoaders* loaders);
    // The track's loader; nullptr before a map is registered.
    static std::shared_ptr<TrackBundlesLoader> Get(BundleTrack track);
    // The track's loader in loaders; nullptr without one.
    static std::shared_ptr<TrackBundlesLoader> Get(const TrackBundlesLoaders* loaders, BundleTrack track);
};

}  // namespace Dozered::Bundles
