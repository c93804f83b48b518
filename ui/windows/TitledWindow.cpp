/*
 * Builds a plain window in code: a coloured panel with a centred title that closes the window when
 * tapped. Awake leads to Build, which creates the objects, keeps handles to the panel and text,
 * and ends in Refresh. SetTitle goes through Refresh too, so text and colour follow the same
 * title. BuiltInTemplate makes templates for three error windows without a bundle, while
 * RegisterTemplateTypes teaches the asset reader to create and fill the window components. That
 * registration has to run before a template naming these components is read.
 */
#include "ui/windows/TitledWindow.h"

#include <nlohmann/json.hpp>

#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/render/StandIn.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/windows/WindowBackground.h"
#include "ui/windows/WindowCanvas.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowShowHideAnimation.h"

namespace Dozered::Common::UI {
namespace {

// With a zero size delta and a zero position the rect fills exactly the box between its anchors,
// so the anchors alone decide the layout as fractions of the parent.
void Stretch(engine::RectTransform& rect, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

// Reuses a component that the object already carries, so Build does not add a second one beside
// it.
template <typename T>
T& Ensure(engine::GameObject& object) {
    if (auto* found = object.GetComponent<T>()) return *found;
    return object.AddComponent<T>();
}

// A missing field or one that is not a boolean gives the fallback: the string "true" does not
// count as true. On JSON that is not an object, find returns end(), so that gives the fallback as
// well.
bool Flag(const nlohmann::json& fields, const char* name, bool fallback) {
    const auto it = fields.find(name);
    return it != fields.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace

// Types without a sentence of their own are shown by name, so "ErrorWindow" is titled
// "ErrorWindow".
std::string TitledWindow::TitleOf(const std::string& type) {
    if (type == "NoInternetConnectionWindow") return "No connection. Check your internet connection. Tap to retry";
    if (type == "NoDiskSpaceErrorWindow") return "Not enough free space. Free some space and tap to retry";
    return type;
}

// May be called before Awake: Refresh then finds no text or panel, and the stored title is applied
// when Build calls Refresh. Setting an empty string brings back the type's own title.
void TitledWindow::SetTitle(std::string title) {
    _title = std::move(title);
    Refresh();
}

engine::ui::Image* TitledWindow::Panel() const { return _panel.Get(); }

void TitledWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void TitledWindow::Build() {
    // The panel handle marks the window as built, so a repeated call does not stack a second panel
    // and listener on it.
    if (_panel) return;
    auto& self = *Object();
    self.SetLayer(WindowCanvas::UiLayer);
    Stretch(Ensure<engine::RectTransform>(self), {0, 0}, {1, 1});
    auto& group = Ensure<engine::ui::CanvasGroup>(self);
    auto& animation = Ensure<WindowShowHideAnimation>(self);
    animation.StartAnim = StartAnimType::FadeUp;
    animation.EndAnim = EndAnimType::FadeDown;
    animation.AlphaGroup = group.HandleAs<engine::ui::CanvasGroup>();
    // A window without a controller still gets its look, but nothing is told about its animation.
    if (auto* controller = Controller()) {
        controller->ShowHideAnimation = animation.HandleAs<WindowShowHideAnimation>();
        controller->SetCanBeHiddenByPlayer(true);
    }

    auto& world = engine::Engine::Current().GetWorld();
    // Type should be set by now, because it names the created objects and is the source of the
    // default title.
    auto& panel = world.CreateObject(Type + " Panel", self.GetScene());
    panel.SetParent(&self);
    panel.SetLayer(WindowCanvas::UiLayer);
    // Covers 80% of the parent's width and 20% of its height, centred on both axes.
    Stretch(panel.AddComponent<engine::RectTransform>(), {0.1f, 0.4f}, {0.9f, 0.6f});
    auto& image = panel.AddComponent<engine::ui::Image>();
    // The listener holds a handle instead of this, so a tap that arrives after the window is
    // destroyed finds null and does nothing.
    const auto window = HandleAs<TitledWindow>();
    panel.AddComponent<engine::ui::Button>().AddListener([window] {
        if (auto* titled = window.Get()) titled->Hide();
    });
    auto& label = world.CreateObject(Type + " Title", self.GetScene());
    label.SetParent(&panel);
    label.SetLayer(WindowCanvas::UiLayer);
    // These fractions are of the panel, not the screen: across, 0.1 + 0.03 * 0.8 = 0.124 to 0.1 +
    // 0.97 * 0.8 = 0.876 of the window's width.
    Stretch(label.AddComponent<engine::RectTransform>(), {0.03f, 0.05f}, {0.97f, 0.95f});
    auto& text = label.AddComponent<engine::ui::Text>();
    // The label covers nearly the whole panel, so it stays out of raycasts and leaves the taps to
    // the panel's button.
    text.SetRaycastTarget(false);
    text.SetFontSize(110);
    auto& settings = text.Label().EditSettings();
    settings.hAlign = engine::render::HorizontalAlign::Center;
    settings.vAlign = engine::render::VerticalAlign::Middle;
    settings.overflow = engine::text::TextOverflow::Ellipsis;
    // Both handles must be set before Refresh, which writes only to the parts it can reach through
    // them.
    _panel = image.HandleAs<engine::ui::Image>();
    _text = text.HandleAs<engine::ui::Text>();
    Refresh();
}

void TitledWindow::Refresh() {
    const std::string title = _title.empty() ? TitleOf(Type) : _title;
    if (auto* text = _text.Get()) text->SetText(title);
    if (auto* panel = _panel.Get()) panel->SetColor(engine::render::StandIn::ColorFor(title));
}

// A component registered under the type's name is used only if it derives from BaseWindow.
// Otherwise a TitledWindow takes the name in Type and reports it from WindowTypeName, which is how
// FindWindowComponent matches it to the requested type.
std::shared_ptr<engine::GameObject> TitledWindow::BuiltInTemplate(const std::string& type) {
    if (type != "ErrorWindow" && type != "NoInternetConnectionWindow" && type != "NoDiskSpaceErrorWindow") return nullptr;
    auto prefab = engine::GameObject::CreateTemplate(type);
    // The window's own component when the game has one by that name, else this stand-in.
    if (auto own = engine::ComponentRegistry::Instance().Create(type); own && dynamic_cast<BaseWindow*>(own.get()))
        prefab->AddComponent(std::move(own));
    else
        prefab->AddComponent<TitledWindow>().Type = type;
    // WindowCache::Save refuses a window instance that has no controller, so the template must
    // bring one.
    prefab->AddComponent<WindowController>().BackgroundHide = true;
    return prefab;
}

void TitledWindow::RegisterTemplateTypes() {
    // The static initialiser runs its body once, however often the function is called, and
    // concurrent first callers wait for it. The Has checks keep a component that was registered
    // earlier under the same name.
    static const bool registered = [] {
        auto& registry = engine::ComponentRegistry::Instance();
        if (!registry.Has(ComponentName)) registry.Register<TitledWindow>(ComponentName);
        if (!registry.Has("WindowController")) registry.Register<WindowController>("WindowController");
        if (!registry.Has("WindowBackground")) registry.Register<WindowBackground>("WindowBackground");
        if (!registry.Has("BlockingForeground")) registry.Register<BlockingForeground>("BlockingForeground");
        auto& readers = engine::AssetReaders::Instance();
        readers.RegisterFields<TitledWindow>(ComponentName, [](TitledWindow& window, const nlohmann::json& fields,
                                                               engine::AssetReadContext&) {
            // Without a type the window could neither be matched nor titled, so a missing,
            // non-string or empty value fails the read.
            const auto type = fields.find("windowType");
            if (type == fields.end() || !type->is_string() || type->get<std::string>().empty())
                throw engine::AssetReadError("a TitledWindow needs its 'windowType'");
            window.Type = type->get<std::string>();
        });
        readers.RegisterFields<WindowController>("WindowController", [](WindowController& controller,
                                                                        const nlohmann::json& fields,
                                                                        engine::AssetReadContext&) {
            // The current value is the fallback, so a field left out of the JSON keeps the
            // controller's default.
            controller.BackgroundHide = Flag(fields, "backgroundHide", controller.BackgroundHide);
            controller.CanBeSuspended = Flag(fields, "canBeSuspended", controller.CanBeSuspended);
            controller.WithBackground = Flag(fields, "withBackground", controller.WithBackground);
        });
        return true;
    }();
    (void)registered;
}

}  // namespace Dozered::Common::UI
