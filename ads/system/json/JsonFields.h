#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Quillfern::AdSystem::Json {

// Readers of the members of the ad system's documents: a member the document
// lacks (or holds as null) keeps the record's default; one of the wrong type,
// out of range or over its bound throws std::runtime_error, so the whole
// document is refused.
void Read(const nlohmann::json& object, const char* name, std::string& target);
void Read(const nlohmann::json& object, const char* name, int32_t& target);
void Read(const nlohmann::json& object, const char* name, int64_t& target);
void Read(const nlohmann::json& object, const char* name, float& target);
void Read(const nlohmann::json& object, const char* name, bool& target);
// The member as an object to read on, or nullptr when the document lacks it.
const nlohmann::json* Object(const nlohmann::json& object, const char* name);
// The member as an array of at most `maxEntries` entries, or nullptr when absent.
const nlohmann::json* Array(const nlohmann::json& object, const char* name, size_t maxEntries);
// The whole text as a JSON object, within the size bound and the depth bound.
nlohmann::json ParseObject(const std::string& text, size_t maxBytes);

}  // namespace Quillfern::AdSystem::Json
