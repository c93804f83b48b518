/*
 * Builds the simple pieces kitchen windows are drawn from and prepares a window's root object.
 * Panel and Label both go through Child, which creates the object, parents it and places it by
 * anchors, and then add their own component on top. PrepareWindowRoot works on an existing window
 * instead, so it reuses components that are already there.
 */
#include "kitchen/windows/look/WindowLook.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowCanvas.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowShowHideAnimation.h"

namespace Dozered::Kitchen::Windows::Look {
namespace {

template <typename T>
T& Ensure(engine::GameObject& object) {
    if (auto* found = object.GetComponent<T>()) return *found;
    return object.AddComponent<T>();
}

// Zero size delta and zero offset leave the anchors alone to decide the rectangle. A box from
// {0.1, 0.3} to {0.9, 0.7} in a 1000 by 500 parent is therefore 800 by 200 and follows the parent
// when it resizes.
void Place(engine::RectTransform& rect, Box box) {
    rect.SetAnchorMin(box.min);
    rect.SetAnchorMax(box.max);
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

}  // namespace

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, Box box) {
    auto& object = engine::Engine::Current().GetWorld().CreateObject(name, parent.GetScene());
    object.SetParent(&parent);
    object.SetLayer(Common::UI::WindowCanvas::UiLayer);
    Place(object.AddComponent<engine::RectTransform>(), box);
    return object;
}

engine::ui::Image& Panel(engine::GameObject& parent, const std::string& name, Box box, engine::Color colour) {
    auto& image = Child(parent, name, box).AddComponent<engine::ui::Image>();
    image.SetColor(colour);
    return image;
}

engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, Box box, const std::string& text,
                        float size) {
    auto& label = Child(parent, name, box).AddComponent<engine::ui::Text>();
    // The text takes no pointer hits, so a label lying over a button does not swallow its clicks.
    label.SetRaycastTarget(false);
    label.SetFontSize(size);
    auto& settings = label.Label().EditSettings();
    settings.hAlign = engine::render::HorizontalAlign::Center;
    settings.vAlign = engine::render::VerticalAlign::Middle;
    settings.overflow = engine::text::TextOverflow::Ellipsis;
    label.SetText(text);
    return label;
}

void PrepareWindowRoot(engine::GameObject& window) {
    window.SetLayer(Common::UI::WindowCanvas::UiLayer);
    Place(Ensure<engine::RectTransform>(window), {{0, 0}, {1, 1}});
    auto& group = Ensure<engine::ui::CanvasGroup>(window);
    auto& animation = Ensure<Common::UI::WindowShowHideAnimation>(window);
    animation.StartAnim = Common::UI::StartAnimType::FadeUp;
    animation.EndAnim = Common::UI::EndAnimType::FadeDown;
    animation.AlphaGroup = group.HandleAs<engine::ui::CanvasGroup>();
    // The controller is optional here: without one the animation component is still set up, but
    // nothing on this path links it to a controller.
    if (auto* controller = window.GetComponent<Common::UI::WindowController>()) {
        controller->ShowHideAnimation = animation.HandleAs<Common::UI::WindowShowHideAnimation>();
        controller->SetCanBeHiddenByPlayer(true);
    }
}

}  // namespace Dozered::Kitchen::Windows::Look
