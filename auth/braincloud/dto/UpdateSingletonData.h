/*
 * Reads an entity version from a JSON object, starting from 0, and formats it as text, so version
 * 7 prints as "version: 7".
 */
#pragma once

#include <cstdint>
#include <string>

#include "auth/braincloud/dto/DtoJson.h"

namespace QF::Auth::BrainCloud::Dto {

// The entity's version after a write.
struct UpdateSingletonData {
    int32_t version = 0;

    std::string ToString() const { return "version: " + std::to_string(version); }
};

template <typename Json>
void from_json(const Json& j, UpdateSingletonData& r) {
    detail::RequireObject(j, "UpdateSingletonData");
    detail::ReadMember(j, "version", r.version);
}

}  // namespace QF::Auth::BrainCloud::Dto
