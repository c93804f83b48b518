/*
 * Reads the profile id from a JSON object; RequireObject runs before the member is read, and
 * profileId starts out as none.
 */
#pragma once

#include <optional>
#include <string>

#include "auth/braincloud/dto/DtoJson.h"

namespace QF::Auth::BrainCloud::Dto {

// The profile id after a merge.
struct MergeIdentityData {
    std::optional<std::string> profileId;
};

template <typename Json>
void from_json(const Json& j, MergeIdentityData& r) {
    detail::RequireObject(j, "MergeIdentityData");
    detail::ReadMember(j, "profileId", r.profileId);
}

}  // namespace QF::Auth::BrainCloud::Dto
