/*
 * Converts single JSON values to texts, 32-bit integers and finite doubles, accepting some values
 * of a neighbouring type. A value that fits no rule ends in Fail, which throws, so the readers
 * need no error result. Members prepares an object for lookups without regard to ASCII letter
 * case.
 */
#include "adnetwork/utils/LenientJson.h"

#include <cmath>
#include <limits>

namespace Quillfern::VelloranAdNetwork::Internal::Utils::LenientJson {

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

void Fail(const std::string& name, const char* expected) {
    throw std::runtime_error("the member '" + name + "' is not " + expected);
}

std::optional<std::string> Text(const Json& value, const std::string& name) {
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    // Flags are spelled with a capital letter, unlike JSON's own true and false.
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_number()) return value.dump();
    Fail(name, "a text");
}

int32_t Integer(const Json& value, const std::string& name) {
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(number);
    } else if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(number);
    } else if (value.is_string()) {
        const std::string text = value.get<std::string>();
        size_t used = 0;
        // stoll throws invalid_argument or out_of_range, both logic errors; swallowing them lets
        // the text reach Fail and get the same message as other misfits.
        try {
            const long long number = std::stoll(text, &used);
            // used must reach the end of the text, or "12px" would pass as 12. "3000000000" parses
            // as a long long but fails the range test.
            if (used == text.size() && number >= std::numeric_limits<int32_t>::min() &&
                number <= std::numeric_limits<int32_t>::max())
                return static_cast<int32_t>(number);
        } catch (const std::logic_error&) {
        }
    }
    Fail(name, "a 32-bit integer");
}

std::optional<int32_t> OptionalInteger(const Json& value, const std::string& name) {
    if (value.is_null()) return std::nullopt;
    return Integer(value, name);
}

double Real(const Json& value, const std::string& name) {
    if (value.is_number()) {
        const double number = value.get<double>();
        if (std::isfinite(number)) return number;
    }
    Fail(name, "a number");
}

std::map<std::string, const Json*> Members(const Json& object, const std::string& name) {
    if (!object.is_object()) Fail(name, "an object");
    std::map<std::string, const Json*> members;
    // The pointers lead into object, which must outlive the map unchanged. nlohmann::json sorts
    // its keys by byte, so of "Id" and "id" the second is visited last and stays.
    for (auto it = object.begin(); it != object.end(); ++it) members[Lower(it.key())] = &it.value();
    return members;
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils::LenientJson
