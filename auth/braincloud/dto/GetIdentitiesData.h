/*
 * Reads the identities object of an answer into a list of key and value pairs, rejecting values
 * that are not strings.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "auth/braincloud/dto/DtoJson.h"

namespace QF::Auth::BrainCloud::Dto {

// The identities of the profile: type text to external id, in the answer's order.
struct GetIdentitiesData {
    // Empty when the member is missing or null, but a present empty list for an empty object.
    std::optional<std::vector<std::pair<std::string, std::string>>> identities;
};

template <typename Json>
void from_json(const Json& j, GetIdentitiesData& r) {
    detail::RequireObject(j, "GetIdentitiesData");
    auto it = j.find("identities");
    if (it == j.end() || it->is_null()) return;
    detail::RequireObject(*it, "identities");
    r.identities.emplace();
    for (auto member = it->begin(); member != it->end(); ++member) {
        // The key is named in the error; the id, which may be personal, is not.
        if (!member->is_string()) throw DtoShapeError("identity '" + member.key() + "' is not a string");
        r.identities->emplace_back(member.key(), member->template get<std::string>());
    }
}

}  // namespace QF::Auth::BrainCloud::Dto
