#include "core/controller/StateJson.h"

#include <limits>

#include "foundation/json/JsonExceptions.h"

namespace Dozered::Core::Controller::StateJson {
namespace {

using QF::Utils::Serializers::JsonSerializationException;

[[noreturn]] void WrongType(std::string_view name, const Json& value, std::string_view expected) {
    throw JsonSerializationException("\"" + std::string(name) + "\" must be " + std::string(expected) + ", not " +
                                     value.dump());
}

std::string Text(std::string_view name, const Json& value) {
    if (!value.is_string()) WrongType(name, value, "a string");
    return value.get<std::string>();
}

}  // namespace

void WriteText(Json& json, std::string_view name, const std::optional<std::string>& value) {
    json[std::string(name)] = value ? Json(*value) : Json(nullptr);
}

const Json* Find(const Json& json, std::string_view name) {
    const auto it = json.find(std::string(name));
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

std::optional<std::string> ReadText(const Json& json, std::string_view name) {
    const Json* value = Find(json, name);
    if (!value) return std::nullopt;
    return Text(name, *value);
}

std::optional<std::vector<std::pair<std::string, std::string>>> ReadTextMap(const Json& json, std::string_view name) {
    const Json* value = Find(json, name);
    if (!value) return std::nullopt;
    if (!value->is_object()) WrongType(name, *value, "an object");
    std::vector<std::pair<std::string, std::string>> members;
    for (const auto& [key, text] : value->items()) members.emplace_back(key, Text(name, text));
    return members;
}

std::vector<std::string> ReadTextList(const Json& json, std::string_view name) {
    std::vector<std::string> list;
    const Json* value = Find(json, name);
    if (!value) return list;
    if (!value->is_array()) WrongType(name, *value, "an array");
    for (const Json& item : *value) list.push_back(Text(name, item));
    return list;
}

int32_t Int32(std::string_view name, const Json& value) {
    const bool fits = value.is_number_integer() &&
                      (value.is_number_unsigned()
                           ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                           : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                 value.get<int64_t>() <= std::numeric_limits<int32_t>::max());
    if (!fits) WrongType(name, value, "a 32-bit integer");
    return value.get<int32_t>();
}

int64_t Int64(std::string_view name, const Json& value) {
    const bool fits = value.is_number_integer() &&
                      (!value.is_number_unsigned() ||
                       value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
    if (!fits) WrongType(name, value, "a 64-bit integer");
    return value.get<int64_t>();
}

std::optional<int32_t> ReadInt(const Json& json, std::string_view name) {
    const Json* value = Find(json, name);
    if (!value) return std::nullopt;
    return Int32(name, *value);
}

std::optional<bool> ReadBool(const Json& json, std::string_view name) {
    const Json* value = Find(json, name);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) WrongType(name, *value, "true or false");
    return value->get<bool>();
}

}  // namespace Dozered::Core::Controller::StateJson
