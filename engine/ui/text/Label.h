#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/ui/text/TextLayout.h"

namespace engine::text {

// A label's text, settings and box with its laid-out glyphs, rebuilt only
// when something changed. The glyph geometry may be edited after a rebuild
// (bent, sheared, recoloured); the edits are drawn until the next rebuild.
class Label {
public:
    // Without a font, the default one (Fonts::Default), followed when the
    // program installs another.
    explicit Label(std::shared_ptr<Font> font = nullptr) : _font(std::move(font)), _ownFont(_font != nullptr) {}

    const TextSettings& Settings() const { return _settings; }
    // For changing several settings at once; the label rebuilds on next use.
    TextSettings& EditSettings() {
        MarkChanged();
        return _settings;
    }
    const std::string& Text() const { return _settings.text; }
    void SetText(std::string text);
    Color GetColor() const { return _settings.color; }
    void SetColor(Color color);
    // The box the text is laid out in, in the label's own units (y up).
    Rect Box() const { return _box; }
    void SetBox(Rect box);
    void SetSprites(SpriteLookup sprites) {
        _sprites = std::move(sprites);
        MarkChanged();
    }

    // Whether the settings or the box changed since the last rebuild.
    bool HavePropertiesChanged() const { return _changed; }
    // Has the label rebuild on next use, as if a setting changed.
    void SetPropertiesChanged() { MarkChanged(); }
    // Counts rebuilds, so an editor of the vertices sees its edits replaced.
    uint64_t Rebuilds() const { return _rebuilds; }
    // Lays the text out now, whether or not anything changed.
    const TextInfo& ForceMeshUpdate();
    // The laid-out text, rebuilt first when something changed.
    const TextInfo& Info();
    // The laid-out text for editing its vertices in place (no rebuild); the
    // edits count from this call (Edits), so an editor calls it each time.
    TextInfo& MutableInfo() {
        ++_edits;
        return _info;
    }
    // Counts the calls of MutableInfo: whoever keeps what the glyphs looked
    // like (a mesh made from them) knows they may have been edited since.
    uint64_t Edits() const { return _edits; }
    // The size the text takes unwrapped at its font size.
    Vector2 PreferredSize();
    // Draw items of the text as laid out (and edited); see TextDrawItems.
    std::vector<render::DrawItem> DrawItems(const render::DrawItem& prototype,
                                            const std::function<Vector2(Vector2)>& toScreen,
                                            std::vector<TextItemPage>* pages = nullptr);
    Font& GetFont();

    // Raised for any label when its settings, colour or box change (it
    // rebuilds on next use), and after a rebuild that shows another text.
    // Main thread only; subscribers disconnect themselves.
    static Signal<const Label&>& PropertiesChanged();
    static Signal<const Label&>& TextChanged();

private:
    void MarkChanged();
    // A label without a font of its own takes the default one when it changes.
    void FollowDefaultFont();

    std::shared_ptr<Font> _font;
    bool _ownFont = false;
    uint64_t _edits = 0;
    TextSettings _settings;
    Rect _box;
    SpriteLookup _sprites;
    TextInfo _info;
    std::string _shownText;  // the text of the last rebuild
    bool _changed = true;
    uint64_t _rebuilds = 0;
};

}  // namespace engine::text
