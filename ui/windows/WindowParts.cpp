/*
 * Builds window layouts in code: child objects placed by anchors, with an image, a label or a
 * button on them and the common pictures laid over flat colours. The helpers stack up: Child makes
 * the object, Panel and Label add one component to it, and the cards, bars and buttons dress a
 * panel. PrepareWindow readies the window's own object, on which the others can build. The last
 * functions turn localization ids into text, falling back to the id or the raw format.
 */
#include "ui/windows/WindowParts.h"

#include <exception>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/common/art/UiArt.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowCanvas.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowShowHideAnimation.h"
#include "util/localization/LocalizationSystem.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Common::UI::Parts {

namespace {
// Reuses a component the template already brought, so preparing a window doesn't give it a second
// one.
template <typename T>
T* Ensure(engine::GameObject& object) {
    if (auto* found = object.GetComponent<T>()) return found;
    return &object.AddComponent<T>();
}
}  // namespace

engine::GameObject& PrepareWindow(BaseWindow& window) {
    auto& self = *window.Object();
    self.SetLayer(WindowCanvas::UiLayer);
    auto* rect = Ensure<engine::RectTransform>(self);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    auto* group = Ensure<engine::ui::CanvasGroup>(self);
    auto* animation = Ensure<WindowShowHideAnimation>(self);
    // Set even when the template came with its own animation, whose choice is replaced. With the
    // group given here, Init has no need to look for one or add it.
    animation->StartAnim = StartAnimType::FadeUp;
    animation->EndAnim = EndAnimType::FadeDown;
    animation->AlphaGroup = group->HandleAs<engine::ui::CanvasGroup>();
    if (auto* controller = window.Controller())
        controller->ShowHideAnimation = animation->HandleAs<WindowShowHideAnimation>();
    return self;
}

// With size and offset both zero, the anchors alone give the rectangle, as fractions of the
// parent: from {0.05, 0.1} to {0.95, 0.9} in a 200 by 100 parent, it is 180 by 80.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                          engine::Vector2 anchorMax) {
    auto& object = engine::Engine::Current().GetWorld().CreateObject(name, parent.GetScene());
    object.SetParent(&parent);
    object.SetLayer(WindowCanvas::UiLayer);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return object;
}

engine::ui::Image& Panel(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                         engine::Vector2 anchorMax, engine::Color color) {
    auto& image = Child(parent, name, anchorMin, anchorMax).AddComponent<engine::ui::Image>();
    image.SetColor(color);
    return image;
}

engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                        engine::Vector2 anchorMax, float fontSize, const std::string& text, engine::Color color) {
    auto& label = Child(parent, name, anchorMin, anchorMax).AddComponent<engine::ui::Text>();
    // A caption lies over its button and would otherwise take the pointer in the button's place.
    label.SetRaycastTarget(false);
    label.SetFontSize(fontSize);
    auto& settings = label.Label().EditSettings();
    settings.hAlign = engine::render::HorizontalAlign::Center;
    settings.vAlign = engine::render::VerticalAlign::Middle;
    settings.overflow = engine::text::TextOverflow::Ellipsis;
    label.SetText(text);
    label.SetColor(color);
    return label;
}

// The tint goes to the added art component; the image's own colour is left alone, as it is what
// shows without the picture.
void Dress(engine::ui::Image& image, const char* picture, float border, engine::Color tint) {
    UiArtImage::Add(*image.Object(), picture, border, UiLook::WindowCorners).Tint = tint;
}

namespace {
// Leaves the tint at its white default, so a panel's colour doesn't stain its picture, and hands
// the image back for the builders below to return.
engine::ui::Image& Dressed(engine::ui::Image& image, const char* picture, float border) {
    Dress(image, picture, border);
    return image;
}
}  // namespace

engine::ui::Image& Card(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                        engine::Vector2 anchorMax, engine::Color color) {
    return Dressed(Panel(parent, name, anchorMin, anchorMax, color), UiLook::Frame, UiLook::FrameBorder);
}

engine::ui::Image& TitleBar(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, engine::Color color) {
    return Dressed(Panel(parent, name, anchorMin, anchorMax, color), UiLook::TitleBar, UiLook::TitleBarBorder);
}

engine::ui::Image& Inset(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                         engine::Vector2 anchorMax, engine::Color color) {
    return Dressed(Panel(parent, name, anchorMin, anchorMax, color), UiLook::Inset, UiLook::InsetBorder);
}

engine::ui::Image& BarBack(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax, engine::Color color) {
    return Dressed(Panel(parent, name, anchorMin, anchorMax, color), UiLook::BarBack, UiLook::BarBackBorder);
}

Utils::ComponentWrappers::ButtonWrapper& Button(engine::GameObject& parent, const std::string& name,
                                                engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                                engine::Color color, const std::string& caption) {
    const char* face = UiLook::ButtonFor(color);
    auto& image = Dressed(Panel(parent, name, anchorMin, anchorMax, color), face, UiLook::ButtonBorder);
    auto& object = *image.Object();
    object.AddComponent<engine::ui::Button>();
    auto& wrapper = object.AddComponent<Utils::ComponentWrappers::ButtonWrapper>();
    // A caption too long for the button shrinks to fit, down to a size still read at 1280 x 720.
    auto& label = DrawnViewParts::Fitted(Label(object, name + " Caption", {0.05f, 0.1f}, {0.95f, 0.9f}, 130, caption, {1, 1, 1, 1}), 92);
    // White outlined on the coloured faces; dark on the light grey one, where white could hardly be read.
    if (std::string_view(face) == "Button_Grey")
        label.SetColor(Ink);
    else
        DrawnViewParts::Outlined(label, Ink);
    return wrapper;
}

Utils::ComponentWrappers::ButtonWrapper& CloseButton(engine::GameObject& parent, const std::string& name,
                                                     engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    auto& image = Panel(parent, name, anchorMin, anchorMax, {0.8f, 0.2f, 0.2f, 1});
    auto& object = *image.Object();
    object.AddComponent<engine::ui::Button>();
    auto& wrapper = object.AddComponent<Utils::ComponentWrappers::ButtonWrapper>();
    auto& cross = Label(object, name + " Caption", {0.05f, 0.1f}, {0.95f, 0.9f}, 130, "X", {1, 1, 1, 1});
    UiArtImage::Add(object, UiLook::Close, 0, 1, {cross.Object()->GetHandle()});
    return wrapper;
}

std::string Translate(const std::string& id) {
    auto& localization = QF::Localization::LocalizationSystem::Instance();
    return localization.CanTranslate(id) ? localization.Translate(id) : id;
}

std::string FormatOrRaw(const std::string& format, const std::vector<QF::Utils::FormatArg>& args) {
    // One bad translation must not break a window: "{0} of {1}" with a single argument comes back
    // with its braces, and nothing half filled is returned.
    try {
        return QF::Utils::FormatComposite(format, args);
    } catch (const std::exception&) {
        return format;
    }
}

// An id without a translation is itself used as the format, so the arguments don't show unless the
// id holds placeholders.
std::string TranslateFormat(const std::string& id, const std::vector<QF::Utils::FormatArg>& args) {
    return FormatOrRaw(Translate(id), args);
}

}  // namespace Dozered::Common::UI::Parts
