/*
 * Builds the pieces of the upgrades window in code: Part makes an anchored child object, and Fill
 * and Caption put an image or a text on one. The returned references point to objects made in the
 * engine's world, not to copies.
 */
#include "meta/ui/upgrades/UpgradesLook.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/WindowCanvas.h"
#include "ui/windows/WindowParts.h"

namespace Dozered::Meta::UI::Look {

engine::GameObject& Part(engine::GameObject& parent, const std::string& name, Area area) {
    auto& object = engine::Engine::Current().GetWorld().CreateObject(name, parent.GetScene());
    object.SetParent(&parent);
    object.SetLayer(::Dozered::Common::UI::WindowCanvas::UiLayer);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(area.min);
    rect.SetAnchorMax(area.max);
    // With no extra size or offset the part covers exactly its anchor area: 0.1 to 0.5 in a parent
    // 200 wide spans 20 to 100, and follows when the parent resizes.
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return object;
}

engine::ui::Image& Fill(engine::GameObject& parent, const std::string& name, Area area, engine::Color colour) {
    auto& image = Part(parent, name, area).AddComponent<engine::ui::Image>();
    image.SetColor(colour);
    return image;
}

engine::ui::Image& Drawn(engine::ui::Image& image, const char* picture, float border, engine::Color tint) {
    ::Dozered::Common::UI::Parts::Dress(image, picture, border, tint);
    return image;
}

engine::ui::Text& Caption(engine::GameObject& parent, const std::string& name, Area area, float size,
                          engine::Color colour) {
    auto& text = Part(parent, name, area).AddComponent<engine::ui::Text>();
    // A label must not catch the taps meant for what lies under it.
    text.SetRaycastTarget(false);
    text.SetFontSize(size);
    text.SetColor(colour);
    auto& settings = text.Label().EditSettings();
    settings.hAlign = engine::render::HorizontalAlign::Center;
    settings.vAlign = engine::render::VerticalAlign::Middle;
    settings.overflow = engine::text::TextOverflow::Ellipsis;
    // Names and prices differ in length: a long one shrinks to its box.
    settings.autoSize = true;
    settings.maxSize = size;
    // Shrinking stops at half size: 24 goes down to 12, and longer text then ends in an ellipsis.
    settings.minSize = size * 0.5f;
    return text;
}

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

engine::Color Grey(engine::Color colour) {
    // The weights add up to 1, so white stays white; pure red becomes 0.299. Alpha is kept.
    const float luminance = 0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b;
    return {luminance, luminance, luminance, colour.a};
}

}  // namespace Dozered::Meta::UI::Look
