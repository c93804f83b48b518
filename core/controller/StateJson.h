#pragma once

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

}  // namespace Dozered::Core::Controller::StateJson
