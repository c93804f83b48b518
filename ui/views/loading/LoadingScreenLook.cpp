/*
 * Builds the entry and loading screens in code, as object trees under a camera and canvas created
 * in the given scene. BuildRoot makes the camera, the scaled canvas and the background, and
 * BuildLogo adds the logo that both screens share. The loading screen puts its content in a
 * stretched play area, wires each behaviour to its drawn parts through handles, and returns what
 * callers need to drive it. Activation order matters: the advice object is inactive while it is
 * wired, and the download panel is left inactive until a download starts.
 */
#include "ui/views/loading/LoadingScreenLook.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/views/LoadingProgressView.h"
#include "ui/views/loading/DownloadingProgressBar.h"
#include "ui/views/loading/KitchenDownloadView.h"
#include "ui/views/loading/LoadingAdviceSwapper.h"
#include "ui/views/loading/LogoPositionAdapter.h"
#include "util/camera/UIScaler.h"
#include "util/localization/behaviours/LocaleText.h"

namespace Dozered::Common {

namespace {

using L = LoadingScreenLook;
using Align = engine::render::HorizontalAlign;
using UI::DrawnViewParts;

engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    return DrawnViewParts::Box(parent, name, at, size);
}

// Raycasts are off by default, so decoration does not take clicks; the background and the cancel
// button ask for them.
engine::ui::Image& Panel(engine::GameObject& object, engine::Color colour, bool raycast = false) {
    return DrawnViewParts::Panel(object, colour, raycast);
}

// Anchored at (x, y) fractions of the parent, its pivot in its middle.
engine::GameObject& Anchored(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 at, engine::Vector2 size) {
    return DrawnViewParts::Anchored(parent, name, anchor, at, size, engine::Vector2{0.5f, 0.5f});
}

// Pins the anchors to the parent's corners with no extra size, so the rect follows the parent's
// size. The object must already have a RectTransform, and its position is left as it was, which is
// why callers create the box at (0, 0).
void Stretch(engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
}

// A bar filled from the left over its dark track.
engine::ui::Image& Bar(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                       engine::Color colour) {
    auto& track = Box(parent, name, at, size);
    Panel(track, L::TrackColor);
    // The fill is 8 units smaller than the track in both directions, which leaves a dark rim: a
    // 760 by 30 bar gets a 752 by 22 fill.
    auto& fillObject = Box(track, "Fill", {0, 0}, {size.x - 8, size.y - 8});
    auto& fill = Panel(fillObject, colour);
    fill.SetType(engine::ui::Image::Type::Filled);
    fill.SetFillMethod(engine::ui::FillMethod::Horizontal);
    fill.SetFillOrigin(0);
    fill.SetFillAmount(0);
    return fill;
}

// A camera of the screen's own scene and a canvas in front of it, covering the screen.
struct ScreenRoot {
    // Plain pointers to objects created in the world for the scene; this struct does not own them.
    engine::GameObject* camera;
    engine::GameObject* root;
};

// Creates the camera first, because the canvas is rendered through it and needs its address. Both
// objects are created in the given scene, so the screen belongs to that scene and not to whichever
// one is current.
ScreenRoot BuildRoot(engine::Scene& scene, const std::string& name) {
    auto& world = engine::Engine::Current().GetWorld();
    auto& cameraObject = world.CreateObject(name + "Camera", &scene);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetBackgroundColor(L::BackgroundColor);
    auto& root = world.CreateObject(name, &scene);
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetPlaneDistance(10);
    auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
    scaler.SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({L::ReferenceWidth, L::ReferenceHeight});
    scaler.SetScreenMatchMode(engine::ui::ScreenMatchMode::MatchWidthOrHeight);
    // A match of 1 scales by height alone: the canvas stays 720 units high and its width follows
    // the screen, for example 960 units on a 4:3 screen. Content wider than that has to adapt by
    // itself, as the logo does.
    scaler.SetMatchWidthOrHeight(1);

    // The zero size is only a start; Stretch makes the box fill the canvas.
    auto& background = Box(root, "Background", {0, 0}, {0, 0});
    Stretch(background);
    // Clicks stop here: nothing of a scene beneath is reachable through the screen.
    Panel(background, L::BackgroundColor, true);
    return {&cameraObject, &root};
}

// The logo: a fire on its hearth stone over the game's name, placed by its adapter.
void BuildLogo(engine::GameObject& root) {
    auto& logo = Anchored(root, "Logo", {0.5f, 0.5f}, {0, 0}, {760, 300});
    auto& adapter = logo.AddComponent<LogoPositionAdapter>();
    // The adapter replaces the middle pivot given above when it starts, so the logo's final height
    // on the screen is decided there and not by this layout.
    adapter.Logo = logo.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    // The canvas keeps the screen's height: on a screen narrower than 16:9 the logo and its glow
    // shrink with the width, so that they stay on it.
    auto& fit = logo.AddComponent<::Dozered::Utils::UIScaler>();
    fit.SetReferenceResolution({L::ReferenceWidth, L::ReferenceHeight});
    fit.ScreenMatchMode = ::Dozered::Utils::UIScaler::ScreenMatchModeType::Shrink;
    fit.MatchWidthOrHeight = 0;

    // The hearth's glow behind it, brightest in the middle.
    Panel(Box(logo, "Glow", {0, -8}, {920, 340}), L::GlowColor);
    // Both glows are created before the flame parts, so that those are drawn over them.
    Panel(Box(logo, "InnerGlow", {0, -8}, {840, 280}), L::InnerGlowColor);
    auto& tip = Box(logo, "FlameTip", {0, 148}, {40, 26});
    Panel(tip, L::FlameColor);

    // Taking positions as box centres, the flame spans 5 to 135 in height and the tip above it
    // starts at 148 - 13 = 135, so they join without a gap. The side flames and the core also
    // start at 5, just over the stone's top edge at 4; moving one part means moving the others.
    auto& flame = Box(logo, "Flame", {0, 70}, {96, 130});
    Panel(flame, L::FlameColor);
    auto& left = Box(logo, "FlameLeft", {-62, 48}, {44, 86});
    Panel(left, L::FlameColor);
    auto& right = Box(logo, "FlameRight", {62, 48}, {44, 86});
    Panel(right, L::FlameColor);
    auto& core = Box(logo, "FlameCore", {0, 42}, {48, 74});
    Panel(core, L::FlameCoreColor);
    auto& stone = Box(logo, "Hearth", {0, -10}, {280, 28});
    Panel(stone, L::StoneColor);
    DrawnViewParts::Label(logo, "Title", {0, -90}, {760, 120}, 104, Align::Center, L::TitleColor).SetText(L::Title);
}

}  // namespace

// Returns the canvas object, not the camera; the background and the logo are its children.
engine::GameObject& LoadingScreenLook::BuildEntryScreen(engine::Scene& scene) {
    const ScreenRoot screen = BuildRoot(scene, "EntryScreen");
    BuildLogo(*screen.root);
    return *screen.root;
}

// Parts are built and wired before the result is returned, so the handles in it can be used at
// once. The service is handed only to the download panel.
LoadingScreenLook::LoadingScreen LoadingScreenLook::BuildLoadingScreen(engine::Scene& scene,
                                                                       Manager::LoadingService* service) {
    const ScreenRoot screen = BuildRoot(scene, "LoadingScreen");
    // The content in a play area of its own over the background, which the scene's layout
    // may keep to the middle of a wide screen.
    engine::GameObject& root = Box(*screen.root, "PlayArea", {0, 0}, {0, 0});
    Stretch(root);
    BuildLogo(root);
    LoadingScreen built;
    built.root = screen.root;
    built.playArea = &root;
    // Kept as a handle, unlike the root and play area, because the camera may be destroyed while
    // the caller still holds the result.
    built.camera = screen.camera->GetHandle();

    // The rows are placed upwards from the bottom edge by their middles: the progress bar at 70
    // spans 55 to 85 and the download panel at 215 spans 160 to 270, which leaves the space
    // between for the advice at 130.
    auto& progressObject = Anchored(root, "Progress", {0.5f, 0}, {0, 70}, {760, 30});
    auto& fill = Bar(progressObject, "Bar", {0, 0}, {760, 30}, L::FlameColor);
    auto& progress = progressObject.AddComponent<UI::LoadingProgressView>();
    progress.ProgressBar = fill.HandleAs<engine::ui::Image>();
    built.progress = progress.HandleAs<UI::LoadingProgressView>();
    built.progressFill = fill.HandleAs<engine::ui::Image>();

    auto& adviceText = DrawnViewParts::Label(root, "Advice", {0, 0}, {1100, 50}, 32, Align::Center, L::TitleColor);
    auto* adviceRect = adviceText.Object()->GetComponent<engine::RectTransform>();
    adviceRect->SetAnchorMin({0.5f, 0});
    adviceRect->SetAnchorMax({0.5f, 0});
    adviceRect->SetAnchoredPosition({0, 130});
    adviceText.SetText("");
    // The swapper starts its loop when it wakes: its text is set before.
    engine::GameObject& adviceObject = *adviceText.Object();
    // An inactive object does not wake a component added to it. Awake copies AdviceText into the
    // loop's own state, so a handle assigned after waking would never reach the running loop.
    adviceObject.SetActive(false);
    auto& swapper = adviceObject.AddComponent<Windows::Common::Loading::LoadingAdviceSwapper>();
    swapper.AdviceText = adviceText.HandleAs<engine::ui::Text>();
    adviceObject.SetActive(true);
    built.advice = swapper.HandleAs<Windows::Common::Loading::LoadingAdviceSwapper>();

    // The download panel, shown only while bundles download.
    auto& panel = Anchored(root, "DownloadView", {0.5f, 0}, {0, 215}, {760, 110});
    Panel(panel, L::TrackColor);
    // The bar spans -360 to 140 and the cancel button 180 to 360, which leaves 40 units between
    // them and 20 to each edge of the 760 wide panel.
    auto& barObject = Box(panel, "DownloadBar", {-110, 14}, {500, 26});
    auto& downloadFill = Panel(Box(barObject, "Fill", {0, 0}, {492, 18}), L::FlameCoreColor);
    downloadFill.SetType(engine::ui::Image::Type::Filled);
    downloadFill.SetFillMethod(engine::ui::FillMethod::Horizontal);
    downloadFill.SetFillAmount(0);
    Panel(barObject, L::GlowColor);
    auto& bar = barObject.AddComponent<UI::DownloadingProgressBar>();
    bar.Fill = downloadFill.HandleAs<engine::ui::Image>();
    bar.DownloadSizeText = DrawnViewParts::Label(panel, "Size", {-110, -24}, {500, 36}, 26, Align::Center, L::TitleColor)
                               .HandleAs<engine::ui::Text>();
    auto& cancelObject = Box(panel, "Cancel", {270, 0}, {180, 70});
    // The button's panel has to take raycasts, or clicks would not land on it.
    Panel(cancelObject, L::ButtonColor, true);
    auto& cancel = cancelObject.AddComponent<engine::ui::Button>();
    auto& cancelLabel = DrawnViewParts::Label(cancelObject, "Text", {0, 0}, {170, 60}, 28, Align::Center, L::TitleColor);
    cancelLabel.Object()->AddComponent<QF::Localization::Behaviours::LocaleText>().Id = CancelTextId;
    auto& download = panel.AddComponent<KitchenDownloadView>();
    // The view keeps this as a plain pointer, so the service must outlive it; with null the cancel
    // button does nothing.
    download.SetLoadingService(service);
    download.DownloadingProgressBar = bar.HandleAs<UI::DownloadingProgressBar>();
    download.CancelButton = cancel.HandleAs<engine::ui::Button>();
    // Init shows the panel again through the handle below; TryInit with a total of 0 leaves it
    // hidden.
    panel.SetActive(false);
    built.download = download.HandleAs<KitchenDownloadView>();
    return built;
}

}  // namespace Dozered::Common
