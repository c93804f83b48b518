#pragma once

#include <cstdint>
#include <string_view>

namespace QF::Auth::BrainCloud {

enum class BrainCloudAuthServiceErrorType : int32_t {
    None = 0,
    Cancelled = 1,
    UnknownInternalError = 2,
    NotAuthenticated = 3,
    AlreadyAuthenticated = 4,
    EntityVersionMismatch = 5,
    NoEntity = 6,
    MissingProfile = 7,
    DuplicateIdentity = 8,
    MergeProfiles = 9,
    MissingIdentity = 10,
    NoStoredCredentials = 11,
    ParseEntityError = 12,
    ExternalCredentialsNotAvailable = 13,
};

// The member name, as logs show it; the number for a value outside the enumeration.
std::string_view ToString(BrainCloudAuthServiceErrorType type);

}  // namespace QF::Auth::BrainCloud
