#include "ui/windows/OpenWindowView.h"

#include "core/context/HearthmereContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/TapListener.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowManager.h"

namespace Dozered::Common::UI {
namespace {
// Far from where the scenes' cameras look, so only the view's own camera shows the panel.
constexpr engine::Vector3 Place{10000, 0, 0};
}  // namespace

void OpenWindowView::Create() {
    auto& world = engine::Engine::Current().GetWorld();
    auto& root = world.CreateObject("[Windows]", &world.PersistentScene());
    world.DontDestroyOnLoad(root);
    root.AddComponent<OpenWindowView>();
}

std::string OpenWindowView::TitleOf(const std::string& type) {
    const std::string error = std::string(CommonWindowsHelper::ErrorWindow) + ": ";
    if (type == CommonWindowsHelper::NoInternetWindow) return "No connection. Check your internet connection. Tap to retry";
    if (type == "NoDiskSpaceErrorWindow") return "Not enough free space. Free some space and tap to retry";
    if (type.rfind(error, 0) == 0) return "Loading error: " + type.substr(error.size()) + ". Tap to retry";
    return type;
}

std::shared_ptr<WindowManager> OpenWindowView::Manager() const {
    if (_watching) return _watched.lock();
    auto* context = Context::HearthmereContext::TryInstance();
    return context ? context->WindowManager() : nullptr;
}

void OpenWindowView::Build() {
    auto& world = engine::Engine::Current().GetWorld();
    auto& camera = world.CreateObject("[Windows] Camera", &world.PersistentScene());
    camera.SetParent(Object());
    camera.GetTransform().SetPosition(Place);
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.SetDepth(1000);  // over every scene's camera
    lens.SetClearFlags(engine::render::ClearFlags::Nothing);

    auto& panel = world.CreateObject("[Windows] Window", &world.PersistentScene());
    panel.SetParent(Object());
    panel.GetTransform().SetPosition(Place);
    panel.AddComponent<engine::render::SpriteRenderer>().SetSize({8, 2});
    // The whole screen takes the tap: the window is modal.
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    auto& tap = panel.AddComponent<engine::input::TapListener>();
    _tap = tap.OnTap.Connect([this](const engine::input::PointerEventData&) { HideTopWindow(); });
    panel.SetActive(false);
    _panel = panel.GetHandle();
}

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
    if (top == _shown) return;
    _shown = top;
    if (auto* panel = _panel.Get()) {
        if (auto* sprite = panel->GetComponent<engine::render::SpriteRenderer>()) sprite->SetStandInLabel(TitleOf(top));
        panel->SetActive(!top.empty());
    }
}

void OpenWindowView::OnDestroy() {
    if (auto* panel = _panel.Get())
        if (auto* tap = panel->GetComponent<engine::input::TapListener>()) tap->OnTap.Disconnect(_tap);
}

}  // namespace Dozered::Common::UI
