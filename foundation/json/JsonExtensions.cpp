#include "foundation/json/JsonExtensions.h"
#include "foundation/json/JsonExcerpt.h"

#include <cmath>
#include <limits>

#include "foundation/logging/Log.h"
#include "foundation/util/ParsingExtensions.h"

namespace QF::Utils::Extensions {
namespace {

const Json* Find(const Json& dict, const std::string& key) {
    if (!dict.is_object()) return nullptr;
    const auto it = dict.find(key);
    return it == dict.end() ? nullptr : &*it;
}

void LogCastError(const std::string& key, const Json& value, const char* wanted) {
    Logger::Log::TraceException(InvalidCastException("Unable to cast the value of '" + key + "' (" +
                                                     value.type_name() + " " + value.dump() + ") to " + wanted + "."),
                                true);
}

}  // namespace

std::optional<std::string> JsonExtensions::GetStr(const Json& dict, const std::string& key) {
    const Json* value = Find(dict, key);
    if (!value) return std::string();
    if (!value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

bool JsonExtensions::GetBool(const Json& dict, const std::string& key) {
    const Json* value = Find(dict, key);
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    LogCastError(key, *value, "bool");
    return false;
}

int64_t JsonExtensions::GetLong(const Json& dict, const std::string& key) {
    const Json* value = Find(dict, key);
    if (!value) return 0;
    if (value->is_number_integer()) {
        if (value->is_number_unsigned()) {
            const uint64_t number = value->get<uint64_t>();
            if (number <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return static_cast<int64_t>(number);
        } else {
            return value->get<int64_t>();
        }
    }
    if (const auto text = GetStr(dict, key)) {
        int64_t asLong = 0;
        if (ParsingExtensions::TrySafeParseToLong(*text, asLong)) return asLong;
        float asFloat = 0;
        // 2^63 is the first float beyond the range.
        if (ParsingExtensions::TrySafeParseToFloat(*text, asFloat) && std::isfinite(asFloat) &&
            std::fabs(asFloat) < 9.2233720368547758e18f)
            return static_cast<int64_t>(std::trunc(asFloat));
        int32_t asInt = 0;
        if (ParsingExtensions::TrySafeParseToInt(*text, asInt)) return asInt;
    }
    LogCastError(key, *value, "long");
    return 0;
}

int32_t JsonExtensions::GetInt(const Json& dict, const std::string& key) {
    const int64_t value = GetLong(dict, key);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        Logger::Log::TraceException(
            InvalidCastException("Value of '" + key + "' (" + std::to_string(value) + ") was too large for an int."),
            true);
        return 0;
    }
    return static_cast<int32_t>(value);
}

const Json* JsonExtensions::GetDict(const Json& dict, const std::string& key) { return AsDict(Find(dict, key)); }

const Json* JsonExtensions::GetList(const Json& dict, const std::string& key) { return AsList(Find(dict, key)); }

}  // namespace QF::Utils::Extensions

namespace QF::Utils::Serializers {
namespace {

// Appends the value's text until `out` holds more than `limit` bytes.
void Append(std::string& out, const Json& value, std::size_t limit) {
    if (out.size() > limit) return;
    const auto text = [&out, limit](const std::string& s) {
        // One more byte than can be shown, so that the cut below sees there is more.
        const std::string part = s.substr(0, limit - out.size() + 1);
        out += Json(part).dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
    };
    if (value.is_string()) {
        text(value.get_ref<const std::string&>());
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const Json& item : value) {
            if (out.size() > limit) return;
            if (!first) out += ',';
            first = false;
            Append(out, item, limit);
        }
        out += ']';
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (out.size() > limit) return;
            if (!first) out += ',';
            first = false;
            text(key);
            out += ':';
            Append(out, item, limit);
        }
        out += '}';
    } else {
        out += value.dump();
    }
}

}  // namespace

std::string JsonExcerpt(const Json& value, std::size_t maxChars) {
    std::string out;
    Append(out, value, maxChars);
    if (out.size() <= maxChars) return out;
    std::size_t cut = maxChars;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
    return out + "...";
}

}  // namespace QF::Utils::Serializers
