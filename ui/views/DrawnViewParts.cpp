/*
 * Builds small pieces of user interface in code: Box makes the object and its rectangle, and
 * Anchored and Label start from it. Panel adds an image to an object that already exists. Outlined
 * and Fitted alter a label in place and hand the same one back, so calls can be nested around
 * Label.
 */
#include "ui/views/DrawnViewParts.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RectTransform.h"

namespace Dozered::Common::UI {

engine::GameObject& DrawnViewParts::Box(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                                        engine::Vector2 size) {
    auto& object = engine::Engine::Current().GetWorld().CreateObject(name, parent.GetScene());
    object.SetParent(&parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object;
}

engine::GameObject& DrawnViewParts::Anchored(engine::GameObject& parent, const std::string& name,
                                             engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size,
                                             std::optional<engine::Vector2> pivot) {
    // Box sets the size, which stays the real size because both anchors are the same point. With
    // anchor (1, 1), no pivot and `at` (-10, -10), the box's top right corner lies 10 left of and
    // 10 below the parent's.
    auto& object = Box(parent, name, at, size);
    auto* rect = object.GetComponent<engine::RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(pivot.value_or(anchor));
    // Written again now that the anchors and pivot it is measured between are final.
    rect->SetAnchoredPosition(at);
    return object;
}

engine::ui::Image& DrawnViewParts::Panel(engine::GameObject& object, engine::Color colour, bool raycast) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(colour);
    image.SetRaycastTarget(raycast);
    return image;
}

engine::ui::Text& DrawnViewParts::Label(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                                        engine::Vector2 size, float fontSize, engine::render::HorizontalAlign align,
                                        engine::Color colour) {
    auto& text = Box(parent, name, at, size).AddComponent<engine::ui::Text>();
    auto& settings = text.Label().EditSettings();
    settings.fontSize = fontSize;
    settings.bold = true;
    settings.hAlign = align;
    settings.vAlign = engine::render::VerticalAlign::Middle;
    settings.wordWrap = false;
    text.SetColor(colour);
    text.SetRaycastTarget(false);
    return text;
}

engine::ui::Text& DrawnViewParts::Outlined(engine::ui::Text& text, engine::Color outline, float width) {
    auto& material = text.Material();
    material.outline = true;
    material.outlineColor = outline;
    material.outlineWidth = width;
    return text;
}

engine::ui::Text& DrawnViewParts::Fitted(engine::ui::Text& text, float smallest) {
    auto& settings = text.Label().EditSettings();
    settings.autoSize = true;
    // The font size at this moment becomes the upper bound, so set it before calling; a later
    // change to fontSize does not move the bounds.
    settings.maxSize = settings.fontSize;
    // Keeps the range in order: size 24 with smallest 10 gives 10 to 24, while size 8 gives 8 to
    // 8.
    settings.minSize = std::min(smallest, settings.fontSize);
    return text;
}

}  // namespace Dozered::Common::UI
