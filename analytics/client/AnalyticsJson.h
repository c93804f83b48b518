#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "analytics/client/Guid.h"

namespace QF::Analytics {

using Json = nlohmann::ordered_json;
using UtcTime = std::chrono::system_clock::time_point;

// The JSON forms the analytics files and the upload share.
class AnalyticsJson {
public:
    // "2026-01-02T03:04:05.1234567+00:00": up to seven fractional digits,
    // trailing zeros dropped, the fraction left out when zero.
    static std::string FormatWithOffset(UtcTime time);
    // The same with a trailing "Z".
    static std::string FormatUtc(UtcTime time);
    // ISO 8601 with "Z", an offset or neither (taken as UTC); nullopt when malformed.
    static std::optional<UtcTime> ParseTime(std::string_view text);
    // Throws std::invalid_argument for malformed text.
    static UtcTime TimeFrom(const Json& value);

    // Parses text of at most maxBytes with nesting of at most
    // AnalyticsLimits::MaxJsonDepth (and the members and string lengths of any
    // JSON document read); throws std::runtime_error for anything else.
    static Json ParseBounded(std::string_view text, std::size_t maxBytes);

    // The member of an object whose name matches without regard to (ASCII) case;
    // nullptr when absent or when `object` is no object.
    static const Json* FindMember(const Json& object, std::string_view name);

    static Json GuidOrNull(const std::optional<Guid>& id);
    // Throws std::invalid_argument for text that is no GUID.
    static Guid GuidFrom(const Json& value);
    static std::optional<Guid> OptionalGuidFrom(const Json& value);
};

}  // namespace QF::Analytics
