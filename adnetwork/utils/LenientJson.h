#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quillfern::VelloranAdNetwork::Internal::Utils {

// Reading of the ad servers' JSON answers as their members' types take them:
// a text takes a number or a flag as its text, an integer takes a number or a
// text of digits, but a list never fits a text and a single value never fits
// a list. Each function throws std::runtime_error naming the member that does
// not fit; the JSON null is an unset member.
namespace LenientJson {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& name, const char* expected);
std::optional<std::string> Text(const Json& value, const std::string& name);
int32_t Integer(const Json& value, const std::string& name);
std::optional<int32_t> OptionalInteger(const Json& value, const std::string& name);
// Finite numbers only.
double Real(const Json& value, const std::string& name);
// The object's members by their lower-case names; a later spelling of the
// same name replaces an earlier one.
std::map<std::string, const Json*> Members(const Json& object, const std::string& name);

// A list of at most `maxEntries` entries, each read by `read`.
template <class Record>
std::optional<std::vector<Record>> List(const Json& value, const std::string& name, size_t maxEntries,
                                        const std::function<Record(const Json&)>& read) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_array()) Fail(name, "a list");
    if (value.size() > maxEntries)
        throw std::runtime_error("the list '" + name + "' holds more than " + std::to_string(maxEntries) + " entries");
    std::vector<Record> records;
    records.reserve(value.size());
    for (const Json& entry : value) records.push_back(read(entry));
    return records;
}

}  // namespace LenientJson

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils
