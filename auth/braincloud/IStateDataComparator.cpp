/*
 * Gives the name of a comparison result as text.
 */
#include "auth/braincloud/IStateDataComparator.h"

namespace QF::Auth::BrainCloud {

std::string_view ToString(StateCompareResult result) {
    switch (result) {
        case StateCompareResult::Unspecified: return "Unspecified";
        case StateCompareResult::Local: return "Local";
        case StateCompareResult::Remote: return "Remote";
    }
    // Only a number cast to the enum without matching a member gets here.
    return "Unknown";
}

}  // namespace QF::Auth::BrainCloud
