#include "content/tracks/TrackLoaders.h"

namespace Dozered::Bundles {
namespace {
const TrackBundlesLoaders* g_current = nullptr;
}

const TrackBundlesLoaders* TrackLoaders::Current() { return g_current; }
void TrackLoaders::SetCurrent(const TrackBundlesLoaders* loaders) { g_current = loaders; }

std::shared_ptr<TrackBundlesLoader> TrackLoaders::Get(BundleTrack track) {
    if (!g_current) return nullptr;
    const auto found = g_current->find(track);
    return found == g_current->end() ? nullptr : found->second;
}

}  // namespace Dozered::Bundles
