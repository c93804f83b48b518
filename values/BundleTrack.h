#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Dozered::Bundles {

// The content tracks: each has its own bundles-info document, manifest bundle,
// version rule and loader. The lower-case name names its files and folders.
enum class BundleTrack : int32_t {
    Default = 0,
    Sales = 1,
    CascadeEvent = 2,
    TournamentEvent = 3,
    CrossPromo = 4,
    ArcheologyEvent = 5,
};

// Every track in ascending order.
inline constexpr std::array<BundleTrack, 6> AllBundleTracks = {
    BundleTrack::Default,    BundleTrack::Sales,      BundleTrack::CascadeEvent,
    BundleTrack::TournamentEvent, BundleTrack::CrossPromo, BundleTrack::ArcheologyEvent};

// "default", "sales", "cascadeevent", "tournamentevent", "crosspromo", "archeologyevent".
std::string LowerCaseName(BundleTrack track);

}  // namespace Dozered::Bundles
