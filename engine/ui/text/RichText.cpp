/*
 * Turns marked-up text into a flat list of spans, each a run of text in one style or a single
 * sprite. The parser walks the bytes once: a recognised tag changes the current style, adds a line
 * break or adds a sprite, and anything else is kept as text, including a tag that is malformed or
 * unknown. Each opening tag saves the style before it on a stack, from which its closing tag
 * restores just the property it governs.
 */
#include "engine/ui/text/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "engine/io/InputLimits.h"

namespace engine::text {
namespace {

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through unharmed
// and the locale plays no part.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Strips one matching pair. The size check keeps a lone quote from counting as both ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The whole string must be a number: "12px" and an empty string fail. The self-comparison rejects
// NaN, which from_chars accepts. A leading plus is also refused, so callers strip it first.
std::optional<float> ParseNumber(std::string_view s) {
    float value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || !(value == value)) return std::nullopt;
    return value;
}

// "name=value" pairs of a tag, the first named by the tag itself
// (<sprite="x" name="y"> gives sprite=x, name=y). Values may be quoted.
std::vector<std::pair<std::string, std::string>> Attributes(std::string_view tag) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && tag[i] == ' ') ++i;
        const size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && tag[i] != ' ') ++i;
        std::string name = Lower(tag.substr(nameStart, i - nameStart));
        std::string value;
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            const size_t valueStart = i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const char quote = tag[i];
                const size_t close = tag.find(quote, i + 1);
                // An unclosed quote voids the whole tag, which Apply then leaves as text.
                if (close == std::string_view::npos) return {};
                i = close + 1;
            } else {
                while (i < tag.size() && tag[i] != ' ') ++i;
            }
            value = std::string(Unquote(tag.substr(valueStart, i - valueStart)));
        }
        if (!name.empty()) out.emplace_back(std::move(name), std::move(value));
    }
    return out;
}

class Parser {
public:
    Parser(const TextStyle& base, bool tags) : _base(base), _style(base), _tags(tags) {}

    RichText Run(std::string_view text) {
        RichText result;
        if (text.size() > InputLimits::MaxLabelTextBytes) {
            text = text.substr(0, InputLimits::MaxLabelTextBytes);
            // Not in the middle of a character.
            while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.remove_suffix(1);
            // The loop above stops at the lead byte, which goes too. A multi-byte character at the
            // cut is thus dropped whole, even if all its bytes had fitted.
            if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.remove_suffix(1);
            result.truncated = true;
        }
        size_t i = 0;
        while (i < text.size()) {
            if (_tags && text[i] == '<') {
                // Only as far as the longest tag, so a text of '<' stays linear.
                const size_t close = text.substr(i + 1, InputLimits::MaxLabelTagLength + 1).find('>');
                if (close != std::string_view::npos && Apply(text.substr(i + 1, close))) {
                    // The position found counts from after the '<', so both brackets are added:
                    // for "<b>" it is 1, and the step is 3.
                    i += close + 2;
                    continue;
                }
            }
            // Text goes in byte by byte. The style cannot change inside a multi-byte character, so
            // its bytes always join up in one span.
            AddText(text.substr(i, 1));
            ++i;
        }
        result.spans = std::move(_spans);
        return result;
    }

private:
    enum class Kind { Color, Size, Bold, Italic };

    int Depth() const { return static_cast<int>(_open.size()); }

    void AddText(std::string_view s) {
        // Spans start only when there is text to put in them, so "a<b></b>c" stays one span. Text
        // after a sprite needs a new one even in the same style.
        if (_spans.empty() || !_spans.back().sprite.empty() || !(_spans.back().style == _style))
            _spans.push_back(RichSpan{{}, {}, _style});
        _spans.back().text += s;
    }

    // Must run before the style is changed, since it saves the style to go back to.
    void Open(Kind kind) {
        _open.emplace_back(kind, _style);
    }

    // Closes the innermost open tag of the kind, restoring the style of
    // that kind from before it; false when none is open.
    bool Close(Kind kind) {
        // Tags may overlap. In "<b><i>x</b>y</i>" the first closing tag clears bold but leaves y
        // italic; the second restores italic alone, although the style it saved was still bold.
        for (auto it = _open.rbegin(); it != _open.rend(); ++it) {
            if (it->first != kind) continue;
            const TextStyle before = it->second;
            switch (kind) {
                case Kind::Color: _style.color = before.color; break;
                case Kind::Size: _style.size = before.size; break;
                case Kind::Bold: _style.bold = before.bold; break;
                case Kind::Italic: _style.italic = before.italic; break;
            }
            // A reverse iterator's base lies one element further on, so stepping once first makes
            // it point at the entry found.
            _open.erase(std::next(it).base());
            return true;
        }
        return false;
    }

    // Applies the tag between '<' and '>'; false when it is no tag we know.
    bool Apply(std::string_view tag) {
        if (tag.empty()) return false;
        const std::string lower = Lower(tag);
        if (lower == "/color") return Close(Kind::Color);
        if (lower == "/size") return Close(Kind::Size);
        if (lower == "/b") return Close(Kind::Bold);
        if (lower == "/i") return Close(Kind::Italic);
        if (lower == "br") {
            AddText("\n");
            return true;
        }
        const bool opens = lower == "b" || lower == "i" || lower.rfind("color=", 0) == 0 || lower.rfind("size=", 0) == 0;
        // Limits only the tags that grow the stack; line breaks and sprites work at any depth.
        if (opens && Depth() >= InputLimits::MaxLabelTagDepth) return false;
        if (lower == "b") {
            Open(Kind::Bold);
            _style.bold = true;
            return true;
        }
        if (lower == "i") {
            Open(Kind::Italic);
            _style.italic = true;
            return true;
        }
        // Takes the tag as written, not the lowered copy, so that sprite names keep their case.
        const auto attributes = Attributes(tag);
        if (attributes.empty()) return false;
        const auto& [name, value] = attributes.front();
        if (name == "color" && attributes.size() == 1) {
            Color color;
            // Checked before Open, so a bad value leaves no entry on the stack.
            if (!ParseHtmlColor(value, color)) return false;
            Open(Kind::Color);
            _style.color = color;
            return true;
        }
        if (name == "size" && attributes.size() == 1) return OpenSize(value);
        if (name == "sprite") return AddSprite(attributes);
        return false;
    }

    bool OpenSize(std::string_view value) {
        if (value.empty()) return false;
        std::optional<float> size;
        // With a base size of 36, "150%" gives 54 wherever it stands, as percentages do not
        // compound. "+4" inside that gives 58, as signed values build on the current size. A plain
        // number replaces it.
        if (value.back() == '%') {
            const auto percent = ParseNumber(value.substr(0, value.size() - 1));
            if (percent) size = _base.size * *percent / 100.0f;
        } else if (value.front() == '+' || value.front() == '-') {
            const auto delta = ParseNumber(value.substr(value.front() == '+' ? 1 : 0));
            if (delta) size = _style.size + *delta;
        } else {
            size = ParseNumber(value);
        }
        // The upper bound also stops an infinite size, which ParseNumber lets through.
        if (!size || *size <= 0 || *size > static_cast<float>(InputLimits::MaxFontPixels) * 4) return false;
        Open(Kind::Size);
        _style.size = *size;
        return true;
    }

    bool AddSprite(const std::vector<std::pair<std::string, std::string>>& attributes) {
        std::string name = attributes.front().second;
        // A name attribute overrides the value given to the tag itself, and the last one wins. An
        // attribute other than name or tint makes the tag plain text.
        for (size_t i = 1; i < attributes.size(); ++i) {
            if (attributes[i].first == "name") name = attributes[i].second;
            else if (attributes[i].first != "tint") return false;
        }
        if (name.empty()) return false;
        _spans.push_back(RichSpan{{}, std::move(name), _style});
        return true;
    }

    TextStyle _base;
    TextStyle _style;
    bool _tags;
    std::vector<std::pair<Kind, TextStyle>> _open;
    std::vector<RichSpan> _spans;
};

}  // namespace

RichText RichText::Parse(std::string_view text, const TextStyle& base, bool tags) {
    return Parser(base, tags).Run(text);
}

// Line breaks from tags are included as newlines, while the parser's sprite spans add nothing.
std::string RichText::PlainText() const {
    std::string out;
    for (const auto& span : spans) out += span.text;
    return out;
}

// Leaves the output untouched on failure. Names match in any case and without a '#'.
bool ParseHtmlColor(std::string_view value, Color& out) {
    value = Unquote(value);
    static constexpr std::array<std::pair<std::string_view, uint32_t>, 10> kNames = {{{"white", 0xFFFFFF},
                                                                                      {"black", 0x000000},
                                                                                      {"red", 0xFF0000},
                                                                                      {"green", 0x00FF00},
                                                                                      {"blue", 0x0000FF},
                                                                                      {"yellow", 0xFFFF00},
                                                                                      {"orange", 0xFF8000},
                                                                                      {"purple", 0xA020F0},
                                                                                      {"grey", 0x808080},
                                                                                      {"gray", 0x808080}}};
    const std::string lower = Lower(value);
    for (const auto& [name, rgb] : kNames)
        if (lower == name) {
            out = Color::FromBytes(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                                   static_cast<int>(rgb & 0xFF));
            return true;
        }
    if (value.empty() || value.front() != '#') return false;
    value.remove_prefix(1);
    const size_t n = value.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    // Alpha stays at 255 when only three or six digits are given.
    std::array<int, 4> channels{0, 0, 0, 255};
    const size_t width = (n <= 4) ? 1 : 2;
    for (size_t c = 0; c < n / width; ++c) {
        int v = 0;
        for (size_t k = 0; k < width; ++k) {
            const int d = HexDigit(value[c * width + k]);
            if (d < 0) return false;
            v = v * 16 + d;
        }
        // Multiplying by 17 repeats the digit: "#f80" gives 255, 136, 0, the same as "#ff8800".
        channels[c] = width == 1 ? v * 17 : v;
    }
    out = Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace engine::text
