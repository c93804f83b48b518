#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>

#include "foundation/json/JsonExceptions.h"
#include "foundation/util/EnumDescription.h"
#include "foundation/util/TimeSpan.h"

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

// Refusals (JsonValueException) name the member, what it must be, the start of
// its value and why: `"Currencies.Soft" must be a 32-bit integer, not 2.5: not
// an integer`. WrongType gives the value's JSON type as the reason.
[[noreturn]] void WrongType(std::string_view name, const Json& value, std::string_view expected);
[[noreturn]] void Refuse(std::string_view name, const Json& value, std::string_view expected, std::string_view why);
// Runs read(), naming `parent` in front of the path of a value it refuses.
template <class Read>
decltype(auto) Under(const std::string& parent, Read&& read);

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
// A count that can't be negative (a balance, lives): a negative one is read as 0,
// with a warning naming it, so that the rest of the save still loads.
int32_t Count(std::string_view name, const Json& value);
std::optional<int32_t> ReadCount(const Json& json, std::string_view name);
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
// Time spans as "[-][d.]hh:mm:ss[.fffffff]".
std::optional<QF::Utils::TimeSpan> ReadSpan(const Json& json, std::string_view name);
QF::Utils::TimeSpan Span(std::string_view name, const Json& value);

// Enumeration values by member name; a value without a name as its number.
// Reading takes a member name (any letter case) or a number. In enumeration
// lists and keys a name this program does not know (one of an older client)
// is left out, so that the rest of the record still loads.
std::string EnumNameOrNumber(std::string_view memberName, int64_t number);
std::optional<int32_t> TryEnumNumber(const std::string& text,
                                     const std::vector<std::pair<std::string_view, int64_t>>& members);
template <QF::Utils::Enums::DescribedEnum E>
std::string EnumText(E value) {
    return EnumNameOrNumber(QF::Utils::Enums::MemberName(value), static_cast<int64_t>(value));
}
template <QF::Utils::Enums::DescribedEnum E>
std::optional<E> TryParseEnum(const std::string& text) {
    std::vector<std::pair<std::string_view, int64_t>> members;
    for (const auto& member : QF::Utils::Enums::Describe<E>().Members)
        members.emplace_back(member.Name, static_cast<int64_t>(member.Value));
    const auto number = TryEnumNumber(text, members);
    if (!number) return std::nullopt;
    return static_cast<E>(*number);
}
// Nullopt for a name that is no member; any other kind of value fails the document.
template <QF::Utils::Enums::DescribedEnum E>
std::optional<E> TryEnum(std::string_view name, const Json& value) {
    if (value.is_number_integer()) return static_cast<E>(Int32(name, value));
    if (!value.is_string()) WrongType(name, value, "an enumeration member");
    return TryParseEnum<E>(value.get<std::string>());
}
// Enumeration-keyed objects and enumeration lists (sets are written in their order).
template <class Map>
Json EnumKeyedObject(const Map& map) {
    Json members = Json::object();
    for (const auto& [key, value] : map) members[EnumText(key)] = value;
    return members;
}
template <class Range>
Json EnumList(const Range& range) {
    Json list = Json::array();
    for (const auto& value : range) list.push_back(EnumText(value));
    return list;
}
// Calls add(key, member value) for each member of the named object.
template <QF::Utils::Enums::DescribedEnum E, class Add>
void ReadEnumKeyed(const Json& json, std::string_view name, Add add) {
    const Json* value = Find(json, name);
    if (!value) return;
    if (!value->is_object()) WrongType(name, *value, "an object");
    for (const auto& [key, member] : value->items())
        if (const auto type = TryParseEnum<E>(key)) add(*type, member);
}
template <QF::Utils::Enums::DescribedEnum E, class Add>
void ReadEnumList(const Json& json, std::string_view name, Add add) {
    const Json* value = Find(json, name);
    if (!value) return;
    if (!value->is_array()) WrongType(name, *value, "an array");
    for (const Json& item : *value)
        if (const auto type = TryEnum<E>(name, item)) add(*type);
}

template <class Read>
decltype(auto) Under(const std::string& parent, Read&& read) {
    try {
        return read();
    } catch (const QF::Utils::Serializers::JsonValueException& e) {
        throw e.Under(parent);
    }
}

}  // namespace Dozered::Core::Controller::StateJson
