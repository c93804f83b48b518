/*
 * Keeps one process-wide pointer to a map of loaders and looks loaders up by track, either there
 * or in a map the caller hands in.
 */
#include "content/tracks/TrackLoaders.h"

namespace Dozered::Bundles {
namespace {
// Not owned: the registered map must outlive its use here, or be replaced through SetCurrent
// first.
const TrackBundlesLoaders* g_current = nullptr;
}

const TrackBundlesLoaders* TrackLoaders::Current() { return g_current; }
void TrackLoaders::SetCurrent(const TrackBundlesLoaders* loaders) { g_current = loaders; }

std::shared_ptr<TrackBundlesLoader> TrackLoaders::Get(BundleTrack track) { return Get(g_current, track); }

std::shared_ptr<TrackBundlesLoader> TrackLoaders::Get(const TrackBundlesLoaders* loaders, BundleTrack track) {
    if (!loaders) return nullptr;
    const auto found = loaders->find(track);
    return found == loaders->end() ? nullptr : found->second;
}

}  // namespace Dozered::Bundles
