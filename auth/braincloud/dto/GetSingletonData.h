/*
 * Reads a single entity and its version, handing the stored object to the from_json of T.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "auth/braincloud/dto/DtoJson.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::Auth::BrainCloud::Dto {

// The one entity of a type, with its version and its stored object.
template <typename T>
struct GetSingletonData {
    std::string entityId;
    // Stays 0 when the answer has no version.
    int32_t version = 0;
    // Null when nothing is stored, even if the entity record itself was read.
    std::shared_ptr<T> data;

    std::string ToString() const {
        return QF::Utils::Format("{0}: {1}, {2}: {3}, {4}: {5}", "entityId", entityId, "version", version, "data",
                                 detail::Text(data));
    }
};

template <typename Json, typename T>
void from_json(const Json& j, GetSingletonData<T>& r) {
    // A wrong shape throws DtoShapeError, whereas a missing member merely keeps its default.
    detail::RequireObject(j, "GetSingletonData");
    detail::ReadMember(j, "entityId", r.entityId);
    detail::ReadMember(j, "version", r.version);
    detail::ReadMember(j, "data", r.data);
}

}  // namespace QF::Auth::BrainCloud::Dto
