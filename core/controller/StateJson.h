#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>

namespace Dozered::Core::Controller::StateJson {

using Json = nlohmann::ordered_json;

// The members of the saved controller records. A missing or null member keeps
// the record's default; a member of another type fails the document
// (JsonSerializationException), so the loader falls back to its last good copy.

void WriteText(Json& json, std::string_view name, const std::optional<std::string>& value);
// Text to text, as a JSON object in the range's order.
template <class Range>
void WriteTextMap(Json& json, std::string_view name, const Range& value) {
    Json members = Json::object();
    for (const auto& [key, text] : value) members[key] = text;
    json[std::string(name)] = std::move(members);
}

// Nullptr when the member is missing or null.
const Json* Find(const Json& json, std::string_view name);
std::optional<std::string> ReadText(const Json& json, std::string_view name);
// The members of a JSON object in document order.
std::optional<std::vector<std::pair<std::string, std::string>>> ReadTextMap(const Json& json, std::string_view name);
std::vector<std::string> ReadTextList(const Json& json, std::string_view name);
std::optional<int32_t> ReadInt(const Json& json, std::string_view name);
// The member's value as a 32-bit integer; any other value fails the document.
int32_t Int32(std::string_view name, const Json& value);
int64_t Int64(std::string_view name, const Json& value);
std::optional<bool> ReadBool(const Json& json, std::string_view name);

// Single-precision numbers are written in their shortest form (1.99, not 1.9900000095367432).
Json Float(float value);
std::optional<float> ReadFloat(const Json& json, std::string_view name);
// Dates are UTC texts "2024-06-01T10:20:30Z" (with up to seven fraction digits when
// the time has them). The smallest time point, "never", is "0001-01-01T00:00:00Z";
// dates before the clock's range read as that. Offsets other than Z are applied.
using DateTime = std::chrono::system_clock::time_point;
Json Date(DateTime value);
std::optional<DateTime> ReadDate(const Json& json, std::string_view name);
// The member's value as a date; any other value fails the document.
DateTime ToDate(std::string_view name, const Json& value);

}  // namespace Dozered::Core::Controller::StateJson
