/*
 * Fits the strip to its parent's width in one pass. Layout records the built sizes the first time
 * it finds its objects, adds up the room that the active left entries and the right-hand ones
 * need, picks the full or the compact form, and shrinks the whole strip if even that is too wide.
 * LateUpdate repeats this, so a counter that appears or grows is taken up without a call.
 */
#include "meta/ui/MetaTopBarLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"

namespace Dozered::Meta::UI {

namespace {

const engine::RectTransform* ParentRect(const engine::GameObject& object) {
    const engine::GameObject* parent = object.Parent();
    return parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// The farthest right edge among the entries; inactive ones take no room, and with none active it
// is 0.
float MetaTopBarLayout::LeftEnd() const {
    float end = 0;
    for (const auto& handle : LeftEntries) {
        const auto* entry = handle.Get();
        if (!entry || !entry->Object() || !entry->Object()->ActiveSelf()) continue;
        end = std::max(end, entry->AnchoredPosition().x + entry->SizeDelta().x);
    }
    return end;
}

void MetaTopBarLayout::Arrange(bool compact) {
    const Built& built = *_built;
    if (auto* settings = Settings.Get()) {
        settings->SetSizeDelta({compact ? CompactSettingsWidth : built.settingsWidth, settings->SizeDelta().y});
        settings->SetAnchoredPosition({-(Margin + built.profileWidth + Gap), settings->AnchoredPosition().y});
    }
    if (auto* icon = SettingsIcon.Get()) icon->SetAnchoredPosition(compact ? engine::Vector2{0, built.settingsIcon.y} : built.settingsIcon);
    if (auto* text = SettingsText.Get(); text && text->Object()) text->Object()->SetActive(!compact);
    _compact = compact;
}

void MetaTopBarLayout::Layout() {
    auto* bar = Object() ? Object()->GetComponent<engine::RectTransform>() : nullptr;
    const auto* parent = Object() ? ParentRect(*Object()) : nullptr;
    auto* settings = Settings.Get();
    auto* profile = Profile.Get();
    if (!bar || !parent || !settings || !profile) return;
    const float width = parent->GetRect().width;
    if (width <= 0) return;
    // Taken once, before Arrange first writes a width: measured later, a compact strip's 56 would
    // pass for the full settings width.
    if (!_built) {
        Built built;
        built.height = bar->SizeDelta().y;
        built.settingsWidth = settings->SizeDelta().x;
        if (const auto* icon = SettingsIcon.Get()) built.settingsIcon = icon->AnchoredPosition();
        built.profileWidth = profile->SizeDelta().x;
        _built = built;
    }
    const float left = LeftEnd() + Gap;
    // With a left end of 600, settings of 200 and a profile of 300, full is 1156. At width 1100
    // the strip turns compact and needs 1012, so the scale stays 1; at width 506 it is 0.5.
    const float full = left + _built->settingsWidth + Gap + _built->profileWidth + Margin;
    const bool compact = full > width;
    const float needed = compact ? left + CompactSettingsWidth + Gap + _built->profileWidth + Margin : full;
    // _arranged forces the first Arrange, as a strip that fits already matches the initial
    // _compact.
    if (compact != _compact || !_arranged) Arrange(compact);
    _arranged = true;
    const float scale = std::min(1.0f, width / needed);
    // The strip keeps the screen's width and its own height on the screen: drawn smaller,
    // it is wider and higher in its own units, and its entries keep their places at its edges.
    const engine::Vector2 size{width / scale - width, _built->height / scale};
    if (scale == _scale && bar->SizeDelta().x == size.x && bar->SizeDelta().y == size.y) return;
    _scale = scale;
    bar->SetSizeDelta(size);
    Object()->GetTransform().SetLocalScale({scale, scale, 1});
}

}  // namespace Dozered::Meta::UI
