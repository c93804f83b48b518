/*
 * Keeps a label's laid-out glyphs in step with its settings, box and font, doing the layout as
 * late as possible. The setters ignore equal values and otherwise mark the label stale and signal
 * it; the next Info or DrawItems call then rebuilds once, however many changes came before.
 */
#include "engine/ui/text/Label.h"

#include <iostream>

#include "engine/io/InputLimits.h"

namespace engine::text {

Signal<const Label&>& Label::PropertiesChanged() {
    static Signal<const Label&> signal;
    return signal;
}

Signal<const Label&>& Label::TextChanged() {
    static Signal<const Label&> signal;
    return signal;
}

void Label::MarkChanged() {
    _changed = true;
    PropertiesChanged().Emit(*this);
}

void Label::SetText(std::string text) {
    if (text == _settings.text) return;
    _settings.text = std::move(text);
    MarkChanged();
}

void Label::SetColor(Color color) {
    if (color == _settings.color) return;
    _settings.color = color;
    MarkChanged();
}

void Label::SetBox(Rect box) {
    if (box == _box) return;
    _box = box;
    MarkChanged();
}

void Label::FollowDefaultFont() {
    if (_ownFont) return;
    const std::shared_ptr<Font>& current = Fonts::Default();
    if (_font == current) return;
    const bool first = _font == nullptr;
    _font = current;
    // The first font taken raises no signal: a new label already starts out as changed.
    if (!first) MarkChanged();
}

Font& Label::GetFont() {
    FollowDefaultFont();
    return *_font;
}

const TextInfo& Label::ForceMeshUpdate() {
    _info = TextLayout::Build(_settings, _box, GetFont(), _sprites);
    _changed = false;
    ++_rebuilds;
    if (_info.overLimit)
        std::cerr << "Label text of " << _settings.text.size() << " bytes shown only up to "
                  << InputLimits::MaxLabelTextBytes << " bytes and " << InputLimits::MaxLabelLines << " lines\n";
    // By now the new layout is stored and the changed flag cleared, so a subscriber that calls
    // Info gets this text without a second rebuild.
    if (_settings.text != _shownText) {
        _shownText = _settings.text;
        TextChanged().Emit(*this);
    }
    return _info;
}

const TextInfo& Label::Info() {
    FollowDefaultFont();
    if (_changed) ForceMeshUpdate();
    return _info;
}

// Measures from the settings directly, so it neither needs nor refreshes the stored layout.
Vector2 Label::PreferredSize() { return TextLayout::PreferredSize(_settings, GetFont(), _sprites); }

std::vector<render::DrawItem> Label::DrawItems(const render::DrawItem& prototype,
                                               const std::function<Vector2(Vector2)>& toScreen,
                                               std::vector<TextItemPage>* pages) {
    // Called for its rebuild; the items below are made from the stored layout.
    Info();
    return TextDrawItems(_info, GetFont(), prototype, toScreen, pages);
}

}  // namespace engine::text
