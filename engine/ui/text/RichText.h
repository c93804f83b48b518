#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine::text {

// How a run of characters looks: its colour, pixel size and weight.
struct TextStyle {
    Color color;
    float size = 36;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A run of text in one style, or one inline sprite (its name set, no text).
struct RichSpan {
    std::string text;
    std::string sprite;
    TextStyle style;
    friend bool operator==(const RichSpan&, const RichSpan&) = default;
};

// A label's text split by its style tags:
//   <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name> ... </color>
//   <size=N> (pixels), <size=N%> (of the label's size), <size=+N|-N> ... </size>
//   <b> ... </b>, <i> ... </i>, <br> (a line break)
//   <sprite="name">, <sprite=name>, <sprite name="name">, <sprite="set" name="name">
// Tags nest; an unclosed tag lasts to the end. Anything that is not one of
// these tags, closes nothing that is open, is too long or opens deeper than
// InputLimits::MaxLabelTagDepth shows as plain text.
struct RichText {
    std::vector<RichSpan> spans;
    bool truncated = false;  // the text was longer than InputLimits::MaxLabelTextBytes

    // With tags false every character is plain text in the base style.
    static RichText Parse(std::string_view text, const TextStyle& base, bool tags = true);
    // The characters shown, sprites left out.
    std::string PlainText() const;
};

// The colour a tag value names ("#FFCC00", "#fc0", "red"); false when none.
bool ParseHtmlColor(std::string_view value, Color& out);

}  // namespace engine::text
