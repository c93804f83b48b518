/*
 * Turns an error type into its member name by indexing a fixed table.
 */
#include "auth/braincloud/BrainCloudAuthServiceErrorType.h"

#include <array>

namespace QF::Auth::BrainCloud {

std::string_view ToString(BrainCloudAuthServiceErrorType type) {
    // The enum value is the position, so the order must follow the enumeration: 6 gives
    // "NoEntity".
    static constexpr std::array<std::string_view, 14> Names{
        "None",          "Cancelled",         "UnknownInternalError", "NotAuthenticated",
        "AlreadyAuthenticated", "EntityVersionMismatch", "NoEntity", "MissingProfile",
        "DuplicateIdentity", "MergeProfiles",  "MissingIdentity",      "NoStoredCredentials",
        "ParseEntityError", "ExternalCredentialsNotAvailable"};
    // A negative value wraps to a huge index, so the one upper bound check covers it too.
    const auto index = static_cast<size_t>(type);
    return index < Names.size() ? Names[index] : std::string_view("Unknown");
}

}  // namespace QF::Auth::BrainCloud
