/*
 * Turns a label's settings into placed characters, lines and quads, and groups those quads into
 * draw items. Build and PreferredSize each make a Layouter, which parses the text once into items.
 * Arrange then measures the items, breaks them into rows and places the rows for one font size,
 * and it may run again for another size. Finish works on what the last Arrange left, trims it to
 * the box and emits the result. Rows hold indexes that are valid in both the items and the
 * measures, so those two lists must stay parallel.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/bundles/Asset.h"
#include "engine/render/StandIn.h"
#include "engine/ui/text/RichText.h"
#include "engine/io/InputLimits.h"
#include "engine/ui/text/Utf8.h"

namespace engine::text {
namespace {

// Slack in pixels for sums of float advances, so that a row that should fill the box exactly is
// not broken over a rounding error.
constexpr float kFitTolerance = 0.01f;
constexpr char32_t kEllipsis = 0x2026;

// One unit of layout: a code point, or an inline sprite when the sprite name is set.
struct Item {
    char32_t code = 0;
    TextStyle style;
    std::string sprite;
};

// Flattens the spans to one item per code point. DecodeUtf8 moves pos forward on each call,
// malformed bytes included, so the inner loop ends.
std::vector<Item> Expand(const RichText& rich) {
    std::vector<Item> items;
    for (const auto& span : rich.spans) {
        if (!span.sprite.empty()) {
            // A sprite stands in the text as U+FFFC, the object replacement character, which
            // IsBlank does not count as blank. A line may therefore break before a sprite as
            // before a letter.
            items.push_back(Item{U'\uFFFC', span.style, span.sprite});
            continue;
        }
        size_t pos = 0;
        while (pos < span.text.size()) {
            const char32_t code = DecodeUtf8(span.text, pos);
            // Dropping the carriage return makes "\r\n" a single line end.
            if (code == '\r') continue;
            items.push_back(Item{code, span.style, {}});
        }
    }
    return items;
}

// One character measured at one scale of the label's size.
struct Measure {
    // The face at whole, clamped pixels, while size below keeps the unrounded value.
    FontKey key;
    float size = 0;
    float advance = 0;
    float spriteWidth = 0, spriteHeight = 0;
    std::shared_ptr<const Sprite> sprite;
};

struct Row {
    // Indexes into both _items and _measures.
    std::vector<int> items;
    float width = 0, ascender = 0, descender = 0, height = 0;
    float baseline = 0;  // from the top of the text, y up (negative)
};

// Holds references to the settings, font and sprite lookup, so these must outlive it. Arrange has
// to run before Size or Finish, since it fills the rows they read.
class Layouter {
public:
    Layouter(const TextSettings& settings, Font& font, const SpriteLookup& sprites)
        : _settings(settings), _font(font), _sprites(sprites) {
        // The base colour is made opaque here because Emit multiplies the label's alpha in. With a
        // label alpha of 0.5, plain text ends at 1 * 0.5 = 0.5; keeping the alpha here too would
        // give 0.25.
        TextStyle base{settings.color.WithAlpha(1), settings.fontSize, settings.bold, settings.italic};
        const RichText rich = RichText::Parse(settings.text, base, settings.richText);
        _truncatedText = rich.truncated;
        _items = Expand(rich);
    }

    // Breaks the text into rows at this size; true when they fit the box.
    bool Arrange(float fontSize, Rect box) {
        // Sizes set by tags shrink and grow along with the label: at a fontSize of 36, arranging
        // at 18 gives a scale of 0.5, and a run tagged as 72 pixels comes out at 36. A fontSize of
        // zero leaves the scale at 1 and avoids the division.
        _scale = _settings.fontSize > 0 ? fontSize / _settings.fontSize : 1;
        _fontSize = fontSize;
        MeasureAll();
        BreakRows(box.width);
        float widest = 0;
        for (Row& row : _rows) {
            Metrics(row);
            widest = std::max(widest, row.width);
        }
        PlaceRows();
        // Width decides the fit just when wrapping is off. With wrapping on, rows are broken to
        // the width, and a single item wider than the box does not count as a misfit.
        return Height() <= box.height + kFitTolerance && (_settings.wordWrap || widest <= box.width + kFitTolerance);
    }

    Vector2 Size() const {
        float widest = 0;
        for (const Row& row : _rows) widest = std::max(widest, row.width);
        return {widest, Height()};
    }

    TextInfo Finish(Rect box) {
        TextInfo info;
        info.fontSize = _fontSize;
        info.truncated = _truncatedText || _truncatedLines;
        // Taken before Truncate runs, so rows dropped for the box's height set truncated but leave
        // overLimit alone.
        info.overLimit = info.truncated;
        if (_settings.overflow != TextOverflow::Overflow) Truncate(box, info);
        // Truncate may have changed the last row's ascender and descender, so the baselines are
        // worked out again before the size is read.
        PlaceRows();
        const Vector2 size = Size();
        info.size = size;
        const float top = box.y + box.height;
        float y0 = top;
        // y points up and y0 is the top edge of the text. In a box from 0 to 100, text 60 high
        // starts at 100 - (100 - 60) / 2 = 80. Text taller than the box sticks out equally above
        // and below.
        if (_settings.vAlign == render::VerticalAlign::Middle) y0 = top - (box.height - size.y) / 2;
        if (_settings.vAlign == render::VerticalAlign::Bottom) y0 = box.y + size.y;
        // Whole pixels for the block's top edge; row baselines are added to it unrounded.
        y0 = std::round(y0);
        for (size_t r = 0; r < _rows.size(); ++r) Emit(static_cast<int>(r), box, y0, info);
        return info;
    }

private:
    float Height() const {
        if (_rows.empty()) return 0;
        // Baselines are negative distances from the top, so the last row's depth is its negated
        // baseline plus its positive descender.
        return -_rows.back().baseline + _rows.back().descender;
    }

    // Gives the face for a style and, through size, the scaled size before rounding and clamping.
    // The outline does not scale with the text, and a negative one counts as none.
    FontKey KeyOf(const TextStyle& style, float& size) const {
        size = style.size * _scale;
        const int pixels = std::clamp(static_cast<int>(std::lround(size)), InputLimits::MinFontPixels,
                                      InputLimits::MaxFontPixels);
        return FontKey{pixels, style.bold, style.italic, std::max(0, _settings.outline)};
    }

    // Measures one item at the current scale. The previous item matters for kerning alone; null
    // means there is none.
    Measure MeasureItem(const Item& item, const Item* previous) {
        Measure m;
        m.key = KeyOf(item.style, m.size);
        // Spacing is in hundredths of the scaled size: 5 at 40 pixels adds 2 pixels. A line end
        // gets none.
        const float spacing = item.code == '\n' ? 0 : _settings.characterSpacing * m.size / 100.0f;
        if (!item.sprite.empty()) {
            // A sprite is as tall as its face's ascent and descent together, and its width follows
            // the picture's proportions: a 64x32 picture at height 20 is 40 wide. Without a usable
            // picture it takes a square.
            const FaceMetrics& face = _font.Face(m.key);
            m.spriteHeight = face.ascent + face.descent;
            m.spriteWidth = m.spriteHeight;
            if (_sprites) m.sprite = _sprites(item.sprite);
            if (m.sprite && m.sprite->Width() > 0 && m.sprite->Height() > 0)
                m.spriteWidth = m.spriteHeight * static_cast<float>(m.sprite->Width()) / m.sprite->Height();
            m.advance = m.spriteWidth + spacing;
            return m;
        }
        // A line end has no advance, but its key and size are already set for Emit to copy.
        if (item.code == '\n') return m;
        m.advance = _font.Glyph(m.key, item.code).metrics.advance + spacing;
        // Kerning needs two neighbouring characters of equal style. The comparison covers colour
        // too, so a colour change between two letters also ends their kerning.
        if (previous && previous->sprite.empty() && previous->style == item.style)
            m.advance += _font.Kerning(m.key, previous->code, item.code);
        return m;
    }

    void MeasureAll() {
        _measures.clear();
        // One place more than the items need, for the ellipsis that Truncate may append.
        _measures.reserve(_items.size() + 1);
        for (size_t i = 0; i < _items.size(); ++i)
            _measures.push_back(MeasureItem(_items[i], i > 0 ? &_items[i - 1] : nullptr));
    }

    // Fills rows greedily. Blanks never cause a break and may hang past the edge; Metrics leaves
    // them out of the width. There is always at least one row, even for empty text.
    void BreakRows(float width) {
        _rows.assign(1, Row{});
        _truncatedLines = false;
        float pen = 0;
        int lastBlank = -1;  // in the current row: the blank after which it may break
        // Opens a row unless the line limit is reached. On false the caller stops, and the items
        // not yet placed belong to no row.
        auto newRow = [&]() -> bool {
            if (static_cast<int>(_rows.size()) >= InputLimits::MaxLabelLines) {
                _truncatedLines = true;
                return false;
            }
            _rows.emplace_back();
            return true;
        };
        for (int i = 0; i < static_cast<int>(_items.size()); ++i) {
            const char32_t code = _items[i].code;
            const float advance = _measures[i].advance;
            if (code == '\n') {
                // The line end stays in the row it closes, so text that ends in one gets a
                // further, empty row.
                _rows.back().items.push_back(i);
                if (!newRow()) return;
                pen = 0;
                lastBlank = -1;
                continue;
            }
            const bool blank = IsBlank(code) && _items[i].sprite.empty();
            // With advances of 10 and a width of 45, "aa bb" overflows at the last b (40 + 10).
            // The row keeps "aa ", the first b is carried to a new row, pen becomes 10 and the
            // last b follows it. The test repeats because the carried part and the new item may
            // still be too wide together; without a blank to break at, the row then splits right
            // before the item. An empty row accepts an item of any width, which ends the loop.
            while (_settings.wordWrap && !blank && pen + advance > width + kFitTolerance && !_rows.back().items.empty()) {
                std::vector<int> carried;
                if (lastBlank >= 0) {
                    auto& row = _rows.back().items;
                    carried.assign(row.begin() + lastBlank + 1, row.end());
                    row.resize(static_cast<size_t>(lastBlank) + 1);
                }
                if (!newRow()) return;
                _rows.back().items = std::move(carried);
                pen = 0;
                for (int c : _rows.back().items) pen += _measures[c].advance;
                // The carried items all came after the last blank, so the new row has no break
                // point yet.
                lastBlank = -1;
            }
            _rows.back().items.push_back(i);
            pen += advance;
            if (blank) lastBlank = static_cast<int>(_rows.back().items.size()) - 1;
        }
    }

    // Works out a row's width and vertical extents from its items. It starts from zero, so
    // Truncate can call it again after removing items.
    void Metrics(Row& row) {
        row.width = row.ascender = row.descender = row.height = 0;
        float pen = 0;
        bool any = false;
        for (int i : row.items) {
            const Measure& m = _measures[i];
            pen += m.advance;
            // The width is the pen position after the last item that is not blank, which leaves
            // trailing blanks out but counts those between words.
            if (!IsBlank(_items[i].code) || !_items[i].sprite.empty()) row.width = pen;
            if (_items[i].code == '\n') continue;
            const FaceMetrics& face = _font.Face(m.key);
            row.ascender = std::max(row.ascender, face.ascent);
            row.descender = std::max(row.descender, face.descent);
            row.height = std::max(row.height, face.lineHeight);
            any = true;
        }
        if (!any) {  // an empty line is as tall as the label's own face
            float size = 0;
            const FaceMetrics& face =
                _font.Face(KeyOf(TextStyle{_settings.color, _settings.fontSize, _settings.bold, _settings.italic}, size));
            row.ascender = face.ascent;
            row.descender = face.descent;
            row.height = face.lineHeight;
        }
    }

    void PlaceRows() {
        const float gap = _settings.lineSpacing * _fontSize / 100.0f;
        for (size_t r = 0; r < _rows.size(); ++r) {
            Row& row = _rows[r];
            if (r == 0) {
                // The first baseline lies one ascender below the top. With ascender 30, descender
                // 10 and line height 50, the first two baselines are -30 and -80, and the height
                // of both rows is 80 + 10 = 90.
                row.baseline = -row.ascender;
                continue;
            }
            const Row& above = _rows[r - 1];
            // The larger of the line height and the real extents is used, so a tall run does not
            // run into the row above while the line spacing is not negative.
            row.baseline = above.baseline - std::max(row.height, above.descender + row.ascender) - gap;
        }
    }

    void Truncate(Rect box, TextInfo& info) {
        // The first row stays even when it is taller than the box, so there is a last row to work
        // on below.
        size_t keep = 1;
        while (keep < _rows.size() && -_rows[keep].baseline + _rows[keep].descender <= box.height + kFitTolerance) ++keep;
        const bool dropped = keep < _rows.size();
        if (dropped) {
            _rows.resize(keep);
            info.truncated = true;
        }
        Row& last = _rows.back();
        // An ellipsis is needed when rows were dropped or the last row is too wide. Other rows are
        // not tested for width.
        if (_settings.overflow != TextOverflow::Ellipsis || (!dropped && last.width <= box.width + kFitTolerance))
            return;
        // The last line ends in "…" where it fits.
        Item ellipsis{kEllipsis, last.items.empty() ? TextStyle{_settings.color.WithAlpha(1), _settings.fontSize,
                                                                 _settings.bold, _settings.italic}
                                                    : _items[last.items.back()].style,
                      {}};
        // Appended to both lists so that its index is valid in each. No row but the last refers to
        // it.
        _items.push_back(ellipsis);
        _measures.push_back(MeasureItem(ellipsis, nullptr));
        const float ellipsisAdvance = _measures.back().advance;
        // Removes items from the end until the ellipsis fits, and blanks in any case so that it
        // follows a shown character directly. With a row of 95, an ellipsis of 10 and a box of
        // 100, removing an 8 pixel letter leaves 87 + 10 = 97. If nothing is left, the ellipsis
        // stands alone.
        while (!last.items.empty() && (IsBlank(_items[last.items.back()].code) ||
                                       last.width + ellipsisAdvance > box.width + kFitTolerance)) {
            last.items.pop_back();
            Metrics(last);
        }
        last.items.push_back(static_cast<int>(_items.size()) - 1);
        Metrics(last);
        info.truncated = true;
    }

    // Appends one row's line, characters and quads to info. Rows must be emitted in order, because
    // the character indexes of a line come from the length of the list so far.
    void Emit(int r, Rect box, float y0, TextInfo& info) {
        const Row& row = _rows[r];
        LineInfo line;
        line.firstCharacter = static_cast<int>(info.characters.size());
        line.width = row.width;
        line.ascender = row.ascender;
        line.descender = row.descender;
        line.baseline = y0 + row.baseline;
        float x = box.x;
        if (_settings.hAlign == render::HorizontalAlign::Center) x += (box.width - row.width) / 2;
        if (_settings.hAlign == render::HorizontalAlign::Right) x += box.width - row.width;
        // The line starts on a whole pixel; the pen then moves by unrounded advances.
        x = std::round(x);
        line.x = x;
        for (int i : row.items) {
            const Item& item = _items[i];
            const Measure& m = _measures[i];
            CharacterInfo c;
            c.code = item.code;
            c.line = r;
            c.x = x;
            c.baseline = line.baseline;
            c.advance = m.advance;
            c.size = m.size;
            c.key = m.key;
            // The alpha of a colour tag and that of the label multiply, so half of each gives a
            // quarter.
            c.color = item.style.color.WithAlpha(item.style.color.a * _settings.color.a);
            c.sprite = item.sprite;
            c.spriteAsset = m.sprite;
            if (!item.sprite.empty()) {
                // The sprite reaches from the face's descent below the baseline to its ascent
                // above. It is drawn in white, so text colour does not tint it, but it fades with
                // the label.
                const float bottom = line.baseline - _font.Face(m.key).descent;
                c.color = Color::White().WithAlpha(_settings.color.a);
                Quad(c, Rect{x, bottom, m.spriteWidth, m.spriteHeight}, Rect{0, 0, 1, 1}, info);
            } else if (item.code != '\n') {
                const CachedGlyph& glyph = _font.Rasterized(m.key, item.code);
                // A glyph without ink or without a page gets no quad and stays invisible, though
                // its advance still moves the pen.
                if (glyph.ink && glyph.page >= 0) {
                    const Rect& g = glyph.box;
                    c.page = glyph.page;
                    Quad(c, Rect{x + g.x, line.baseline + g.y, g.width, g.height}, glyph.uv, info);
                }
            }
            if (c.visible) ++line.visibleCharacterCount;
            ++line.characterCount;
            x += m.advance;
            info.characters.push_back(std::move(c));
        }
        // For a row without items this is one less than firstCharacter, which marks an empty
        // range.
        line.lastCharacter = static_cast<int>(info.characters.size()) - 1;
        info.lines.push_back(line);
    }

    void Quad(CharacterInfo& c, Rect box, Rect uv, TextInfo& info) const {
        c.visible = true;
        // Read before the four vertices are added: the third quad of a text starts at vertex 8.
        c.vertexIndex = static_cast<int>(info.vertices.size());
        Color corners[4] = {c.color, c.color, c.color, c.color};  // BL, TL, TR, BR
        // Gradient corners multiply the character's own colour, alpha included. Sprites are left
        // out.
        if (_settings.gradient && c.sprite.empty()) {
            const VertexGradient& g = *_settings.gradient;
            corners[0] = c.color * g.bottomLeft;
            corners[1] = c.color * g.topLeft;
            corners[2] = c.color * g.topRight;
            corners[3] = c.color * g.bottomRight;
        }
        const float l = box.x, b = box.y, r = box.x + box.width, t = box.y + box.height;
        info.vertices.push_back({{l, b}, corners[0], {uv.x, uv.y}});
        info.vertices.push_back({{l, t}, corners[1], {uv.x, uv.y + uv.height}});
        info.vertices.push_back({{r, t}, corners[2], {uv.x + uv.width, uv.y + uv.height}});
        info.vertices.push_back({{r, b}, corners[3], {uv.x + uv.width, uv.y}});
    }

    const TextSettings& _settings;
    Font& _font;
    const SpriteLookup& _sprites;
    std::vector<Item> _items;
    std::vector<Measure> _measures;
    std::vector<Row> _rows;
    float _scale = 1;
    float _fontSize = 0;
    bool _truncatedText = false;
    bool _truncatedLines = false;
};

}  // namespace

int TextInfo::VisibleCount() const {
    return static_cast<int>(std::count_if(characters.begin(), characters.end(), [](const auto& c) { return c.visible; }));
}

TextInfo TextLayout::Build(const TextSettings& settings, Rect box, Font& font, const SpriteLookup& sprites) {
    Layouter layouter(settings, font, sprites);
    float size = settings.fontSize;
    // Auto-size searches by halving, on the assumption that a size fits whenever a larger one
    // does.
    if (settings.autoSize) {
        // The largest whole pixel size between the bounds that fits.
        const float lowest = std::max(static_cast<float>(InputLimits::MinFontPixels), std::floor(settings.minSize));
        float low = lowest;
        float high = std::max(low, std::min(static_cast<float>(InputLimits::MaxFontPixels), std::floor(settings.maxSize)));
        if (layouter.Arrange(high, box)) {
            low = high;
        } else {
            // High is known not to fit, while low either fits or is the untested lower bound.
            // Between 18 and 22 with 20 as the largest fit, 22 fails, 20 fits, 21 fails, and 20 is
            // taken. If nothing fits, the lower bound is used and the overflow mode decides the
            // rest.
            while (high - low > 1) {
                const float mid = std::floor((low + high) / 2);
                if (layouter.Arrange(mid, box)) low = mid;
                else high = mid;
            }
        }
        size = low;
    }
    // The last size tried may not be the one picked, so the rows are built again for the picked
    // size.
    layouter.Arrange(size, box);
    return layouter.Finish(box);
}

Vector2 TextLayout::PreferredSize(const TextSettings& settings, Font& font, const SpriteLookup& sprites) {
    // A copy with wrapping off, which must stay alive as long as the layouter that refers to it.
    // Explicit line ends still break, and auto-size is not consulted.
    TextSettings unwrapped = settings;
    unwrapped.wordWrap = false;
    Layouter layouter(unwrapped, font, sprites);
    layouter.Arrange(settings.fontSize, Rect{0, 0, 1e9f, 1e9f});
    return layouter.Size();
}

std::vector<render::DrawItem> TextDrawItems(const TextInfo& info, Font& font, const render::DrawItem& prototype,
                                            const std::function<Vector2(Vector2)>& toScreen,
                                            std::vector<TextItemPage>* pages) {
    struct Group {
        FontKey key;
        int page = -1;
        const CharacterInfo* sprite = nullptr;
        render::DrawItem item;
    };
    std::vector<Group> groups;
    groups.reserve(4);
    for (const CharacterInfo& c : info.characters) {
        // Blanks have no quad, and an index whose four vertices would pass the end of the list is
        // skipped.
        if (!c.visible || c.vertexIndex < 0 || static_cast<size_t>(c.vertexIndex) + 4 > info.vertices.size()) continue;
        Group* group = nullptr;
        // Sprites skip the search, so each one gets an item of its own. Glyphs join the group with
        // their face and page.
        if (c.sprite.empty()) {
            for (auto& g : groups)
                if (!g.sprite && g.page == c.page && g.key == c.key) group = &g;
        }
        if (!group) {
            // Adding a group may move the others, so the pointer is looked up anew for each
            // character.
            groups.push_back(Group{c.key, c.page, c.sprite.empty() ? nullptr : &c, prototype});
            group = &groups.back();
            render::DrawItem& item = group->item;
            item.kind = render::DrawItem::Kind::Mesh;
            item.vertices.clear();
            item.indices.clear();
            item.text.clear();
            item.sprite = nullptr;
            item.texture = nullptr;
            if (!c.sprite.empty()) {
                item.sprite = c.spriteAsset;
                item.name = c.sprite;
            } else {
                // Room for every glyph at once: labels are mostly of one face.
                item.vertices.reserve(info.vertices.size());
                item.indices.reserve(info.vertices.size() / 4 * 6);
            }
        }
        render::DrawItem& item = group->item;
        const int base = static_cast<int>(item.vertices.size());
        for (int k = 0; k < 4; ++k) {
            render::MeshVertex v = info.vertices[static_cast<size_t>(c.vertexIndex) + k];
            v.position = toScreen(v.position);
            // A sprite without a picture takes the colour made from its name but keeps the alpha
            // it was laid out with.
            if (!c.sprite.empty() && !c.spriteAsset) v.color = render::StandIn::ColorFor(c.sprite).WithAlpha(v.color.a);
            item.vertices.push_back(v);
        }
        // Two triangles share the diagonal from bottom-left to top-right. The second glyph of a
        // mesh has base 4 and adds 4, 5, 6, 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) item.indices.push_back(base + k);
    }
    std::vector<render::DrawItem> items;
    items.reserve(groups.size());
    if (pages) pages->clear();
    for (auto& g : groups) {
        if (!g.sprite) {
            const auto& facePages = font.Pages(g.key);
            // A group whose page is not there is dropped before its entry in pages is written, so
            // both lists stay in step.
            if (g.page < 0 || static_cast<size_t>(g.page) >= facePages.size()) continue;
            g.item.texture = facePages[g.page].texture;
            g.item.textureRevision = facePages[g.page].revision;
        }
        if (pages) pages->push_back(TextItemPage{g.key, g.sprite ? -1 : g.page});
        // The box around the quads, for hit tests.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        // The points are already on the screen, where toScreen may have turned or flipped them, so
        // the bounds are taken over each vertex.
        for (const auto& v : g.item.vertices) {
            x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
        }
        g.item.rect = Rect{x0, y0, x1 - x0, y1 - y0};
        items.push_back(std::move(g.item));
    }
    return items;
}

}  // namespace engine::text
