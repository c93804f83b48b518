/*
 * Reads a server timestamp from a JSON object and can print it: 1500 gives "server_time: 1500".
 * The object check comes before the member is read.
 */
#pragma once

#include <cstdint>
#include <string>

#include "auth/braincloud/dto/DtoJson.h"

namespace QF::Auth::BrainCloud::Dto {

// The back-end's time, in milliseconds since 1970-01-01 00:00:00.
struct ServerTime {
    int64_t server_time = 0;

    std::string ToString() const { return "server_time: " + std::to_string(server_time); }
};

template <typename Json>
void from_json(const Json& j, ServerTime& r) {
    detail::RequireObject(j, "ServerTime");
    detail::ReadMember(j, "server_time", r.server_time);
}

}  // namespace QF::Auth::BrainCloud::Dto
