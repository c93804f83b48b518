#include "engine/ui/text/Label.h"

#include <iostream>

#include "engine/ui/text/TextLimits.h"

namespace engine::text {

void Label::SetText(std::string text) {
    if (text == _settings.text) return;
    _settings.text = std::move(text);
    _changed = true;
}

void Label::SetColor(Color color) {
    if (color == _settings.color) return;
    _settings.color = color;
    _changed = true;
}

void Label::SetBox(Rect box) {
    if (box == _box) return;
    _box = box;
    _changed = true;
}

Font& Label::GetFont() {
    if (!_font) _font = Fonts::Default();
    return *_font;
}

const TextInfo& Label::ForceMeshUpdate() {
    _info = TextLayout::Build(_settings, _box, GetFont(), _sprites);
    _changed = false;
    if (_info.overLimit)
        std::cerr << "Label text of " << _settings.text.size() << " bytes shown only up to " << TextLimits::kMaxTextBytes
                  << " bytes and " << TextLimits::kMaxLines << " lines\n";
    return _info;
}

const TextInfo& Label::Info() {
    if (_changed) ForceMeshUpdate();
    return _info;
}

Vector2 Label::PreferredSize() { return TextLayout::PreferredSize(_settings, GetFont(), _sprites); }

std::vector<render::DrawItem> Label::DrawItems(const render::DrawItem& prototype,
                                               const std::function<Vector2(Vector2)>& toScreen) {
    Info();
    return TextDrawItems(_info, GetFont(), prototype, toScreen);
}

}  // namespace engine::text
