#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/ui/text/Font.h"

namespace engine {
class Sprite;
}

namespace engine::text {

// What happens to text that does not fit its box's height: it is drawn
// anyway, the lines below are dropped, or they are dropped and the last line
// shown ends in "…".
enum class TextOverflow { Overflow, Truncate, Ellipsis };

// Corner colours multiplied into every glyph's quad.
struct VertexGradient {
    Color topLeft, topRight, bottomLeft, bottomRight;
    friend bool operator==(const VertexGradient&, const VertexGradient&) = default;
};

// Everything that decides a label's look, apart from its box.
struct TextSettings {
    std::string text;
    float fontSize = 36;  // pixels
    Color color;
    bool richText = true;
    bool bold = false;
    bool italic = false;
    render::HorizontalAlign hAlign = render::HorizontalAlign::Left;
    render::VerticalAlign vAlign = render::VerticalAlign::Top;
    bool wordWrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    // The largest size between these that fits the box, instead of fontSize.
    bool autoSize = false;
    float minSize = 18;
    float maxSize = 72;
    // Extra space between lines and after every character, in hundredths of the size.
    float lineSpacing = 0;
    float characterSpacing = 0;
    int outline = 0;  // pixels of outline drawn around every glyph
    std::optional<VertexGradient> gradient;
    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

// One character of the laid-out text. Visible characters own four vertices
// from vertexIndex in TextInfo::vertices: bottom-left, top-left, top-right,
// bottom-right.
struct CharacterInfo {
    char32_t code = 0;
    bool visible = false;
    int line = 0;
    int vertexIndex = -1;
    float x = 0;         // pen position on the baseline, before the glyph
    float baseline = 0;
    float advance = 0;   // spacing included
    float size = 0;      // pixels
    Color color;
    FontKey key;
    int page = -1;       // atlas page of a glyph; -1 for a sprite or blank
    std::string sprite;  // an inline sprite's name
    std::shared_ptr<const Sprite> spriteAsset;  // nullptr when the name was not found
};

struct LineInfo {
    int firstCharacter = 0;
    int lastCharacter = -1;
    int characterCount = 0;
    int visibleCharacterCount = 0;
    float width = 0;  // without trailing blanks
    float ascender = 0;
    float descender = 0;  // positive
    float baseline = 0;
    float x = 0;  // where the line starts after alignment
};

// A laid-out label in its own space (y up; the box as given).
struct TextInfo {
    std::vector<CharacterInfo> characters;
    std::vector<LineInfo> lines;
    std::vector<render::MeshVertex> vertices;
    float fontSize = 0;   // the size used (auto-size's pick)
    Vector2 size;         // widest line, height of all lines
    bool truncated = false;  // lines or text were dropped
    bool overLimit = false;  // the text passed InputLimits' label length or line count (and was cut there)
    int VisibleCount() const;
};

using SpriteLookup = std::function<std::shared_ptr<const Sprite>(const std::string&)>;

class TextLayout {
public:
    // Lays the text out in the box; glyphs get their atlas places.
    static TextInfo Build(const TextSettings& settings, Rect box, Font& font, const SpriteLookup& sprites = {});
    // The size the text takes at its font size without wrapping.
    static Vector2 PreferredSize(const TextSettings& settings, Font& font, const SpriteLookup& sprites = {});
};

// Where a text item's texture comes from: a face's atlas page, or none
// (page -1: an inline sprite's item).
struct TextItemPage {
    FontKey key;
    int page = -1;
};

// Draw items of a laid-out text: one mesh per face and atlas page, one per
// inline sprite (a missing sprite shows as a square in its name's colour).
// Each item copies `prototype` (sort key, clip, object, name); toScreen
// places the text's points on the screen. With `pages`, it gets each item's
// page, item for item.
std::vector<render::DrawItem> TextDrawItems(const TextInfo& info, Font& font, const render::DrawItem& prototype,
                                            const std::function<Vector2(Vector2)>& toScreen,
                                            std::vector<TextItemPage>* pages = nullptr);

}  // namespace engine::text
