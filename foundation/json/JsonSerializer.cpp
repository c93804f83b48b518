#include "foundation/json/JsonSerializer.h"
#include "foundation/json/JsonTextWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/io/BoundedJson.h"
#include "foundation/util/Demangle.h"

namespace QF::Utils::Serializers {
namespace {

thread_local const JsonSerializer* t_current = nullptr;

// The text being written: a buffer grown by doubling, filled through a write
// position, and cut to its length by its owner at the end (no per-character
// capacity check and no length count of each literal).
class TextOut {
public:
    TextOut(std::string& text, size_t& used) : _text(text), _used(used) {}
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    // Room for `count` more characters; Advance says how many were written.
    [[gnu::always_inline]] char* Room(size_t count) {
        if (_text.size() - _used < count) [[unlikely]]
            Grow(count);
        return _text.data() + _used;
    }
    void Advance(size_t count) { _used += count; }
    void Put(char c) {
        *Room(1) = c;
        ++_used;
    }
    void Put(const char* data, size_t count) {
        std::memcpy(Room(count), data, count);
        _used += count;
    }
    template <size_t N>
    void Literal(const char (&text)[N]) {
        Put(text, N - 1);
    }

private:
    [[gnu::noinline]] void Grow(size_t count) { _text.resize(std::max(_text.size() * 2, _used + count + 256)); }

    std::string& _text;
    size_t& _used;
};

void PutUnicodeEscape(TextOut& out, unsigned code) {
    static constexpr char Hex[] = "0123456789abcdef";
    char* at = out.Room(6);
    at[0] = '\\';
    at[1] = 'u';
    at[2] = Hex[(code >> 12) & 15u];
    at[3] = Hex[(code >> 8) & 15u];
    at[4] = Hex[(code >> 4) & 15u];
    at[5] = Hex[code & 15u];
    out.Advance(6);
}

// Characters written as they are, by escaping mode: everything else takes the
// slow path below.
struct PlainTable {
    bool plain[2][256];
    constexpr PlainTable() : plain() {
        for (int html = 0; html < 2; ++html)
            for (int c = 0; c < 256; ++c) {
                bool ok = !(c < 0x20 || c == '"' || c == '\\' || c == 0xC2 || c == 0xE2);
                if (html && (c == '<' || c == '>' || c == '&' || c == '\'')) ok = false;
                plain[html][c] = ok;
            }
    }
};
constexpr PlainTable Plain;

void WriteString(TextOut& out, std::string_view text, bool escapeHtml) {
    const bool* plain = Plain.plain[escapeHtml ? 1 : 0];
    const char* data = text.data();
    const size_t size = text.size();
    out.Put('"');
    for (size_t i = 0; i < size; ++i) {
        // Runs of plain characters go in one copy.
        size_t run = i;
        while (run < size && plain[static_cast<unsigned char>(data[run])]) ++run;
        if (run != i) {
            out.Put(data + i, run - i);
            i = run;
            if (i == size) break;
        }
        const auto c = static_cast<unsigned char>(data[i]);
        switch (c) {
            case '"':
                if (escapeHtml)
                    PutUnicodeEscape(out, c);
                else
                    out.Literal("\\\"");
                continue;
            case '\\': out.Literal("\\\\"); continue;
            case '\b': out.Literal("\\b"); continue;
            case '\f': out.Literal("\\f"); continue;
            case '\n': out.Literal("\\n"); continue;
            case '\r': out.Literal("\\r"); continue;
            case '\t': out.Literal("\\t"); continue;
            case '<':
            case '>':
            case '&':
            case '\'':
                // Only reached when they are escaped.
                PutUnicodeEscape(out, c);
                continue;
            default: break;
        }
        if (c < 0x20) {
            PutUnicodeEscape(out, c);
        } else if (c == 0xC2 && i + 1 < size && static_cast<unsigned char>(data[i + 1]) == 0x85) {
            PutUnicodeEscape(out, 0x85);  // next line: a line break to JavaScript
            ++i;
        } else if (c == 0xE2 && i + 2 < size && static_cast<unsigned char>(data[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(data[i + 2]) == 0xA8 || static_cast<unsigned char>(data[i + 2]) == 0xA9)) {
            PutUnicodeEscape(out, static_cast<unsigned char>(data[i + 2]) == 0xA8 ? 0x2028 : 0x2029);
            i += 2;
        } else {
            out.Put(static_cast<char>(c));
        }
    }
    out.Put('"');
}

// Numbers, booleans and null as the library's own dump writes them, without a
// serializer object and a string for each.
void WriteScalar(TextOut& out, const Json& value) {
    constexpr size_t NumberRoom = 64;
    switch (value.type()) {
        case Json::value_t::number_integer: {
            char* at = out.Room(NumberRoom);
            out.Advance(static_cast<size_t>(
                std::to_chars(at, at + NumberRoom, *value.get_ptr<const Json::number_integer_t*>()).ptr - at));
            return;
        }
        case Json::value_t::number_unsigned: {
            char* at = out.Room(NumberRoom);
            out.Advance(static_cast<size_t>(
                std::to_chars(at, at + NumberRoom, *value.get_ptr<const Json::number_unsigned_t*>()).ptr - at));
            return;
        }
        case Json::value_t::number_float: {
            const double number = *value.get_ptr<const Json::number_float_t*>();
            if (!std::isfinite(number)) {
                out.Literal("null");
                return;
            }
            char* at = out.Room(NumberRoom + 2);
            char* end = nlohmann::detail::to_chars(at, at + NumberRoom, number);
            const bool whole = std::none_of(at, end, [](char c) { return c == '.' || c == 'e'; });
            out.Advance(static_cast<size_t>(end - at));
            if (whole) out.Literal(".0");
            return;
        }
        case Json::value_t::boolean:
            if (*value.get_ptr<const Json::boolean_t*>())
                out.Literal("true");
            else
                out.Literal("false");
            return;
        case Json::value_t::null: out.Literal("null"); return;
        default: {
            const std::string text = value.dump();
            out.Put(text.data(), text.size());
            return;
        }
    }
}

void NewLine(TextOut& out, const JsonSerializerSettings& settings, int depth) {
    if (settings.indentation < 0) return;
    const size_t count = static_cast<size_t>(settings.indentation) * static_cast<size_t>(depth);
    char* at = out.Room(count + 1);
    at[0] = '\n';
    std::memset(at + 1, ' ', count);
    out.Advance(count + 1);
}

void WriteValue(TextOut& out, const Json& value, const JsonSerializerSettings& settings, int depth) {
    switch (value.type()) {
        case Json::value_t::object: {
            const bool oneLine = settings.indentation < 0;
            out.Put('{');
            bool first = true;
            for (const auto& [key, member] : *value.get_ptr<const Json::object_t*>()) {
                if (settings.ignoreNullValues && member.is_null()) continue;
                if (!first) out.Put(',');
                first = false;
                NewLine(out, settings, depth + 1);
                WriteString(out, key, settings.escapeHtml);
                if (oneLine)
                    out.Put(':');
                else
                    out.Literal(": ");
                WriteValue(out, member, settings, depth + 1);
            }
            if (!first) NewLine(out, settings, depth);
            out.Put('}');
            return;
        }
        case Json::value_t::array: {
            out.Put('[');
            bool first = true;
            for (const Json& element : *value.get_ptr<const Json::array_t*>()) {
                if (!first) out.Put(',');
                first = false;
                NewLine(out, settings, depth + 1);
                WriteValue(out, element, settings, depth + 1);
            }
            if (!first) NewLine(out, settings, depth);
            out.Put(']');
            return;
        }
        case Json::value_t::string: WriteString(out, *value.get_ptr<const Json::string_t*>(), settings.escapeHtml); return;
        default: WriteScalar(out, value); return;
    }
}

// Containers are emptied before they go, so that each value dies with no
// children left; below this depth the library's destructor takes over.
constexpr int ReleaseDepth = 64;

void ReleaseChildren(Json& value, int depth) {
    if (depth >= ReleaseDepth) return;
    if (value.is_object()) {
        auto& members = value.get_ref<Json::object_t&>();
        for (auto& member : members)
            if (member.second.is_structured()) ReleaseChildren(member.second, depth + 1);
        members.clear();
    } else if (value.is_array()) {
        auto& elements = value.get_ref<Json::array_t&>();
        for (auto& element : elements)
            if (element.is_structured()) ReleaseChildren(element, depth + 1);
        elements.clear();
    }
}

}  // namespace

void JsonSerializer::Release(Json& tree) {
    ReleaseChildren(tree, 0);
    tree = nullptr;
}

JsonSerializer::Scope::Scope(const JsonSerializer* serializer) : _previous(t_current) { t_current = serializer; }

JsonSerializer::Scope::~Scope() { t_current = _previous; }

const JsonSerializer* JsonSerializer::Current() { return t_current; }

std::string JsonSerializer::Write(const Json& tree) const {
    std::string text;
    size_t used = 0;
    TextOut out(text, used);
    WriteValue(out, tree, _settings, 0);
    text.resize(used);
    return text;
}

JsonTextWriter::JsonTextWriter(const JsonSerializer& serializer) : _serializer(serializer), _previous(t_current) {
    t_current = &serializer;
    // Room for a small document at once: it is not grown from nothing in steps.
    _text.resize(InitialRoom);
}

JsonTextWriter::~JsonTextWriter() { t_current = _previous; }

// The separator and indentation before a member of the innermost object, and its key.
void JsonTextWriter::Separate(std::string_view key) {
    const JsonSerializerSettings& settings = _serializer.Settings();
    TextOut out(_text, _used);
    if (_filled.back()) out.Put(',');
    _filled.back() = true;
    NewLine(out, settings, static_cast<int>(_filled.size()));
    WriteString(out, key, settings.escapeHtml);
    if (settings.indentation < 0)
        out.Put(':');
    else
        out.Literal(": ");
}

void JsonTextWriter::Open(bool member, std::string_view key) {
    if (member) Separate(key);
    TextOut out(_text, _used);
    out.Put('{');
    _filled.push_back(false);
}

void JsonTextWriter::BeginObject() { Open(false, {}); }

void JsonTextWriter::BeginObject(std::string_view key) { Open(true, key); }

void JsonTextWriter::EndObject() {
    TextOut out(_text, _used);
    const bool filled = _filled.back();
    _filled.pop_back();
    if (filled) NewLine(out, _serializer.Settings(), static_cast<int>(_filled.size()));
    out.Put('}');
}

void JsonTextWriter::Member(std::string_view key, const Json& value) {
    if (_serializer.Settings().ignoreNullValues && value.is_null()) return;
    Separate(key);
    TextOut out(_text, _used);
    WriteValue(out, value, _serializer.Settings(), static_cast<int>(_filled.size()));
}

void JsonTextWriter::Member(std::string_view key, std::string_view text) {
    Separate(key);
    TextOut out(_text, _used);
    WriteString(out, text, _serializer.Settings().escapeHtml);
}

std::string JsonTextWriter::Take() {
    _text.resize(_used);
    _used = 0;
    return std::move(_text);
}

Json JsonSerializer::Parse(std::string_view text) {
    std::string error;
    auto tree = engine::BoundedJson<Json>::TryParse(text, error, true);
    if (!tree) throw JsonReaderException(error);
    return std::move(*tree);
}

std::optional<std::string> JsonTypeRegistry::NameOf(const std::type_info& type) const {
    const std::string* name = FindName(type);
    if (!name) return std::nullopt;
    return *name;
}

const std::string* JsonTypeRegistry::FindName(const std::type_info& type) const {
    const auto entry = _byType.find(std::type_index(type));
    return entry == _byType.end() ? nullptr : &entry->second.name;
}

JsonSerializationException JsonTypeRegistry::NotResolved(const std::string& typeName) {
    return JsonSerializationException("Type specified in JSON '" + typeName + "' was not resolved.");
}

JsonSerializationException JsonTypeRegistry::NotCompatible(const std::string& typeName, const std::type_info& base) {
    return JsonSerializationException("Type specified in JSON '" + typeName + "' is not compatible with '" +
                                      Demangle(base.name()) + "'.");
}

}  // namespace QF::Utils::Serializers
