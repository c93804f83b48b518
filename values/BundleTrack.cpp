/*
 * Maps a bundle track to its fixed lower-case name, written without separators between words.
 */
#include "values/BundleTrack.h"

namespace Dozered::Bundles {

std::string LowerCaseName(BundleTrack track) {
    switch (track) {
        case BundleTrack::Default: return "default";
        case BundleTrack::Sales: return "sales";
        case BundleTrack::CascadeEvent: return "cascadeevent";
        case BundleTrack::TournamentEvent: return "tournamentevent";
        case BundleTrack::CrossPromo: return "crosspromo";
        case BundleTrack::ArcheologyEvent: return "archeologyevent";
    }
    // A value with no case above, such as one cast from an unknown integer, becomes its decimal
    // number, so the result is never empty.
    return std::to_string(static_cast<int32_t>(track));
}

}  // namespace Dozered::Bundles
