#include "foundation/json/JsonSerializer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/io/BoundedJson.h"
#include "foundation/util/Demangle.h"

namespace QF::Utils::Serializers {
namespace {

thread_local const JsonSerializer* t_current = nullptr;

void AppendUnicodeEscape(std::string& out, unsigned code) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(Hex[(code >> shift) & 15u]);
}

// Characters written as they are: everything else takes the slow path below.
bool Plain(unsigned char c, bool escapeHtml) {
    if (c < 0x20 || c == '"' || c == '\\' || c == 0xC2 || c == 0xE2) return false;
    return !escapeHtml || (c != '<' && c != '>' && c != '&' && c != '\'');
}

void WriteString(std::string& out, const std::string& text, bool escapeHtml) {
    out.push_back('"');
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        // Runs of plain characters go in one append.
        size_t run = i;
        while (run < size && Plain(static_cast<unsigned char>(text[run]), escapeHtml)) ++run;
        if (run != i) {
            out.append(text, i, run - i);
            i = run;
            if (i == size) break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"':
                if (escapeHtml)
                    AppendUnicodeEscape(out, c);
                else
                    out += "\\\"";
                continue;
            case '\\': out += "\\\\"; continue;
            case '\b': out += "\\b"; continue;
            case '\f': out += "\\f"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            case '<':
            case '>':
            case '&':
            case '\'':
                if (escapeHtml)
                    AppendUnicodeEscape(out, c);
                else
                    out.push_back(static_cast<char>(c));
                continue;
            default: break;
        }
        if (c < 0x20) {
            AppendUnicodeEscape(out, c);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
            AppendUnicodeEscape(out, 0x85);  // next line: a line break to JavaScript
            ++i;
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            AppendUnicodeEscape(out, static_cast<unsigned char>(text[i + 2]) == 0xA8 ? 0x2028 : 0x2029);
            i += 2;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    out.push_back('"');
}

// Numbers, booleans and null as the library's own dump writes them, without a
// serializer object and a string for each.
void WriteScalar(std::string& out, const Json& value) {
    char buffer[64];
    char* end = buffer;
    switch (value.type()) {
        case Json::value_t::number_integer:
            end = std::to_chars(buffer, buffer + sizeof buffer, value.get<Json::number_integer_t>()).ptr;
            break;
        case Json::value_t::number_unsigned:
            end = std::to_chars(buffer, buffer + sizeof buffer, value.get<Json::number_unsigned_t>()).ptr;
            break;
        case Json::value_t::number_float: {
            const double number = value.get<double>();
            if (!std::isfinite(number)) {
                out += "null";
                return;
            }
            end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, number);
            out.append(buffer, end);
            if (std::none_of(buffer, end, [](char c) { return c == '.' || c == 'e'; })) out += ".0";
            return;
        }
        case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return;
        case Json::value_t::null: out += "null"; return;
        default: out += value.dump(); return;
    }
    out.append(buffer, end);
}

void NewLine(std::string& out, const JsonSerializerSettings& settings, int depth) {
    if (settings.indentation < 0) return;
    out.push_back('\n');
    out.append(static_cast<size_t>(settings.indentation) * static_cast<size_t>(depth), ' ');
}

void WriteValue(std::string& out, const Json& value, const JsonSerializerSettings& settings, int depth) {
    const char* colon = settings.indentation < 0 ? ":" : ": ";
    if (value.is_object()) {
        out.push_back('{');
        bool first = true;
        for (const auto& [key, member] : value.get_ref<const Json::object_t&>()) {
            if (settings.ignoreNullValues && member.is_null()) continue;
            if (!first) out.push_back(',');
            first = false;
            NewLine(out, settings, depth + 1);
            WriteString(out, key, settings.escapeHtml);
            out += colon;
            WriteValue(out, member, settings, depth + 1);
        }
        if (!first) NewLine(out, settings, depth);
        out.push_back('}');
    } else if (value.is_array()) {
        out.push_back('[');
        bool first = true;
        for (const auto& element : value) {
            if (!first) out.push_back(',');
            first = false;
            NewLine(out, settings, depth + 1);
            WriteValue(out, element, settings, depth + 1);
        }
        if (!first) NewLine(out, settings, depth);
        out.push_back(']');
    } else if (value.is_string()) {
        WriteString(out, value.get_ref<const std::string&>(), settings.escapeHtml);
    } else {
        WriteScalar(out, value);
    }
}

}  // namespace

JsonSerializer::Scope::Scope(const JsonSerializer* serializer) : _previous(t_current) { t_current = serializer; }

JsonSerializer::Scope::~Scope() { t_current = _previous; }

const JsonSerializer* JsonSerializer::Current() { return t_current; }

std::string JsonSerializer::Write(const Json& tree) const {
    std::string out;
    WriteValue(out, tree, _settings, 0);
    return out;
}

Json JsonSerializer::Parse(std::string_view text) {
    std::string error;
    auto tree = engine::BoundedJson<Json>::TryParse(text, error, true);
    if (!tree) throw JsonReaderException(error);
    return std::move(*tree);
}

std::optional<std::string> JsonTypeRegistry::NameOf(const std::type_info& type) const {
    const auto entry = _byType.find(std::type_index(type));
    if (entry == _byType.end()) return std::nullopt;
    return entry->second.name;
}

JsonSerializationException JsonTypeRegistry::NotResolved(const std::string& typeName) {
    return JsonSerializationException("Type specified in JSON '" + typeName + "' was not resolved.");
}

JsonSerializationException JsonTypeRegistry::NotCompatible(const std::string& typeName, const std::type_info& base) {
    return JsonSerializationException("Type specified in JSON '" + typeName + "' is not compatible with '" +
                                      Demangle(base.name()) + "'.");
}

}  // namespace QF::Utils::Serializers
