/*
 * Mirrors the top entry of the window manager's stack on one overlay canvas. Update builds the
 * objects when there is no panel, then compares the last open window type with the one shown and
 * touches the panel only on a change. A tap goes the other way: it asks the manager to hide the
 * top window, and the next Update picks up the new top. The canvas, panel and title are reached
 * through handles, so each use checks that the object still exists.
 */
#include "ui/windows/OpenWindowView.h"

#include "core/context/HearthmereContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/render/StandIn.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowManager.h"

namespace Dozered::Common::UI {
namespace {
// Above every other canvas.
constexpr int TopSortingOrder = 30000;

void Stretch(engine::RectTransform& rect, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}
}  // namespace

void OpenWindowView::Create() {
    auto& world = engine::Engine::Current().GetWorld();
    auto& root = world.CreateObject("[Windows]", &world.PersistentScene());
    world.DontDestroyOnLoad(root);
    root.AddComponent<OpenWindowView>();
}

// The error type carries its message after a colon and a space, so only a prefix match is needed:
// with the text "timeout" the title reads "Loading error: timeout. Tap to retry". Unlisted types
// are returned unchanged.
std::string OpenWindowView::TitleOf(const std::string& type) {
    const std::string error = std::string(CommonWindowsHelper::ErrorWindow) + ": ";
    if (type == CommonWindowsHelper::NoInternetWindow) return "No connection. Check your internet connection. Tap to retry";
    if (type == "NoDiskSpaceErrorWindow") return "Not enough free space. Free some space and tap to retry";
    if (type.rfind(error, 0) == 0) return "Loading error: " + type.substr(error.size()) + ". Tap to retry";
    return type;
}

// Once Watch has been called the context is no longer consulted: if the watched manager is gone
// the result is null, not the context's manager. Callers must handle null.
std::shared_ptr<WindowManager> OpenWindowView::Manager() const {
    if (_watching) return _watched.lock();
    auto* context = Context::HearthmereContext::TryInstance();
    return context ? context->WindowManager() : nullptr;
}

void OpenWindowView::Build() {
    auto& world = engine::Engine::Current().GetWorld();
    // A screen overlay above every scene's canvases.
    auto& canvas = world.CreateObject("[Windows] Canvas", &world.PersistentScene());
    canvas.SetParent(Object());
    canvas.AddComponent<engine::ui::Canvas>().SetSortingOrder(TopSortingOrder);

    // The whole screen, dimmed, takes the tap: the window is modal.
    auto& screen = world.CreateObject("[Windows] Window", &world.PersistentScene());
    screen.SetParent(&canvas);
    Stretch(screen.AddComponent<engine::RectTransform>(), {0, 0}, {1, 1});
    screen.AddComponent<engine::ui::Image>().SetColor(engine::Color{0, 0, 0, 0.5f});
    screen.AddComponent<engine::ui::Button>().AddListener([this] { HideTopWindow(); });

    // The window itself: a panel in its title's colour with the title on it.
    auto& panel = world.CreateObject("[Windows] Panel", &world.PersistentScene());
    panel.SetParent(&screen);
    Stretch(panel.AddComponent<engine::RectTransform>(), {0.275f, 0.4f}, {0.725f, 0.6f});
    auto& panelImage = panel.AddComponent<engine::ui::Image>();
    // Neither the panel nor the title takes raycasts, so a tap on them falls through to the
    // full-screen image that carries the button.
    panelImage.SetRaycastTarget(false);
    auto& title = world.CreateObject("[Windows] Title", &world.PersistentScene());
    title.SetParent(&panel);
    Stretch(title.AddComponent<engine::RectTransform>(), {0.03f, 0.05f}, {0.97f, 0.95f});
    auto& text = title.AddComponent<engine::ui::Text>();
    text.SetRaycastTarget(false);
    text.SetFontSize(14);
    auto& settings = text.Label().EditSettings();
    settings.hAlign = engine::render::HorizontalAlign::Center;
    settings.vAlign = engine::render::VerticalAlign::Middle;
    settings.overflow = engine::text::TextOverflow::Ellipsis;

    // Starts hidden, which agrees with the empty _shown: with no window open, Update returns early
    // and never touches the panel.
    screen.SetActive(false);
    _panel = screen.GetHandle();
    _panelImage = panelImage.HandleAs<engine::ui::Image>();
    _title = text.HandleAs<engine::ui::Text>();
}

const std::string& OpenWindowView::ShownTitle() const {
    static const std::string none;
    auto* text = _title.Get();
    return text ? text->GetText() : none;
}

// The last open entry is the top one. The manager is looked up afresh at each tap, and a tap with
// no manager or no open window does nothing.
void OpenWindowView::HideTopWindow() {
    auto manager = Manager();
    if (!manager || !manager->HasWindows()) return;
    manager->HideWindow(manager->OpenWindows().back());
}

void OpenWindowView::Update() {
    if (!_panel) Build();
    auto manager = Manager();
    const auto open = manager ? manager->OpenWindows() : std::vector<std::string>{};
    const std::string top = open.empty() ? std::string() : open.back();
    // Types are compared, not window instances, so replacing the top window by another of the same
    // type leaves the panel as it is.
    if (top == _shown) return;
    _shown = top;
    if (auto* panel = _panel.Get()) {
        const std::string title = TitleOf(top);
        // Title and colour are set before the panel is activated, so it never appears with the
        // previous window's text. When the last window closes, the title is cleared and the panel
        // hidden.
        if (auto* text = _title.Get()) text->SetText(title);
        if (auto* image = _panelImage.Get()) image->SetColor(engine::render::StandIn::ColorFor(title));
        panel->SetActive(!top.empty());
    }
}

// The button's listener captures this view, so it is removed here; a button that outlived the view
// would otherwise call into a destroyed object.
void OpenWindowView::OnDestroy() {
    if (auto* panel = _panel.Get())
        if (auto* button = panel->GetComponent<engine::ui::Button>()) button->RemoveAllListeners();
}

}  // namespace Dozered::Common::UI
