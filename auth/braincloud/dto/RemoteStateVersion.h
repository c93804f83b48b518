#pragma once

#include <cstdint>

#include "auth/braincloud/dto/DtoJson.h"

namespace QF::Auth::BrainCloud::Dto {

// Only the version of the client that wrote a stored state.
struct RemoteStateVersion {
    int32_t ClientVersion = 0;
};

template <typename Json>
void from_json(const Json& j, RemoteStateVersion& r) {
    detail::RequireObject(j, "RemoteStateVersion");
    detail::ReadMember(j, "client_ver", r.ClientVersion);
}

}  // namespace QF::Auth::BrainCloud::Dto
