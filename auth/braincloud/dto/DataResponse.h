/*
 * Reads the envelope around a back-end payload; the payload itself is read by the from_json of T.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "auth/braincloud/dto/DtoJson.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::Auth::BrainCloud::Dto {

// Every back-end answer: the payload under "data" and the back-end status.
template <typename T>
struct DataResponse {
    // Empty when "data" is missing or null.
    std::optional<T> data;
    // Stays 0 when the body has no status, so such an answer is not taken for a 200.
    int32_t status = 0;

    std::string ToString() const {
        return QF::Utils::Format("{0}: {{ {1} }}, {2}: {3}", "data", detail::Text(data), "status", status);
    }
};

template <typename Json, typename T>
void from_json(const Json& j, DataResponse<T>& r) {
    detail::RequireObject(j, "DataResponse");
    detail::ReadMember(j, "data", r.data);
    detail::ReadMember(j, "status", r.status);
}

}  // namespace QF::Auth::BrainCloud::Dto
