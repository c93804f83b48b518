/*
 * Sets up the persistent canvas and camera that windows are drawn with, and orders windows and the
 * dimming background on it. Create makes the object and Init gives it its canvas, camera, scaler
 * and adapter, then publishes it as the instance. Windows arrive through InstantiateNew or Attach,
 * and SetupLayers brings the background and then the window to the front. UICanvas is a separate
 * canvas that can borrow the window camera and adopts UI objects under its own parent. The
 * instances and the camera are kept as static handles, so they can be checked after their objects
 * are gone.
 */
#include "ui/windows/WindowCanvas.h"

#include "ui/windows/WindowEvents.h"
#include "values/DarividIvuDov.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "foundation/util/PlatformDetector.h"
#include "ui/windows/CrutchCanvasScalerAdapter.h"
#include "ui/windows/WindowBackground.h"
#include "ui/windows/WindowController.h"
#include "util/camera/AspectUtility.h"

namespace Dozered::Common::UI {

using QF::Utils::Logger::Log;

engine::Handle<WindowCanvas> WindowCanvas::_instance;
engine::Handle<engine::Camera> WindowCanvas::_uiCamera;
engine::Handle<UICanvas> UICanvas::_instance;

namespace {
void Trace(const char* message) { Log::Trace(DarividIvuDov::Window, message); }

// Order among siblings is the drawing order, so the last index is the front: with three children
// that is 2. An object without a parent is left alone.
void ToFront(engine::GameObject& object) {
    if (auto* parent = object.Parent()) object.SetSiblingIndex(static_cast<int>(parent->Children().size()) - 1);
}
}  // namespace

std::shared_ptr<WindowCanvas> WindowCanvas::Create() {
    auto* running = engine::Engine::TryCurrent();
    // Without a running engine there is no world to create the canvas in, so callers must be ready
    // for null.
    if (!running) return nullptr;
    auto& world = running->GetWorld();
    auto& object = world.CreateObject(ObjectName, &world.PersistentScene());
    auto& canvas = object.AddComponent<WindowCanvas>();
    canvas.Init();
    return std::static_pointer_cast<WindowCanvas>(canvas.shared_from_this());
}

// Each component is looked up before it is added, so this works both on the bare object from
// Create and on one that already has some of the parts.
engine::ui::Canvas* WindowCanvas::Init() {
    auto& world = engine::Engine::Current().GetWorld();
    auto& object = *Object();
    object.SetLayer(UiLayer);
    auto* root = object.GetComponent<engine::RectTransform>();
    if (!root) root = &object.AddComponent<engine::RectTransform>();
    _root = root->HandleAs<engine::RectTransform>();
    auto* canvas = object.GetComponent<engine::ui::Canvas>();
    if (!canvas) canvas = &object.AddComponent<engine::ui::Canvas>();
    _canvas = canvas->HandleAs<engine::ui::Canvas>();

    // The camera handle is static, so a second Init would otherwise leave the previous camera
    // drawing the same layer.
    if (auto* old = _uiCamera.Get()) world.Destroy(*old->Object());
    auto& cameraObject = world.CreateObject(CameraName, &world.PersistentScene());
    cameraObject.SetLayer(UiLayer);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetMainCamera(false);
    // After the scenes' cameras, which clear the screen: windows draw over the world.
    camera.SetDepth(UiCameraDepth);
    // Clearing nothing keeps the picture that the scenes' cameras have already drawn under the
    // windows.
    camera.SetClearFlags(engine::render::ClearFlags::Nothing);
    // The mask has the single bit of UiLayer set, so an object on another layer is not drawn by
    // this camera. This is why the code that builds window objects sets that layer on each of
    // them.
    camera.SetCullingMask(1u << UiLayer);
    // Half of the reference height used for the scaler below: 3326 / 2 = 1663. Change the two
    // together.
    camera.SetOrthographicSize(1663);
    auto& aspect = cameraObject.AddComponent<Utils::AspectUtility>();
    aspect.MaxAspectRatio = 2.3888888f;
    aspect.FireEvent = false;
    // The camera is a root object of its own and not a child of the canvas, so it needs its own
    // protection from scene loads.
    world.DontDestroyOnLoad(cameraObject);
    _uiCamera = camera.HandleAs<engine::Camera>();
    canvas->SetWorldCamera(&camera);

    canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    canvas->SetPlaneDistance(120);
    // Works through the _canvas handle, so it has to come after that is set above.
    SetupCanvasLayer();

    auto* scaler = object.GetComponent<engine::ui::CanvasScaler>();
    if (!scaler) scaler = &object.AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    // Both sizes share the height 3326 and differ only in width.
    scaler->SetReferenceResolution(QF::Utils::PlatformDetector::IsMobileRuntimePlatform() ? engine::Vector2{1536, 3326}
                                                                                          : engine::Vector2{2156, 3326});
    scaler->SetScreenMatchMode(engine::ui::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(1);
    scaler->SetReferencePixelsPerUnit(100);
    auto* adapter = object.GetComponent<CrutchCanvasScalerAdapter>();
    if (!adapter) adapter = &object.AddComponent<CrutchCanvasScalerAdapter>();
    adapter->SetScaler(*scaler);

    world.DontDestroyOnLoad(object);
    // Published last, once the canvas, camera and scaler are all in place.
    _instance = HandleAs<WindowCanvas>();
    return canvas;
}

void WindowCanvas::OnDestroy() {
    // Cleared only when it points to this canvas or to nothing, so an old canvas that is destroyed
    // late does not wipe out the handle of its successor.
    if (_instance.Get() == this || !_instance) _instance.Reset();
}

void WindowCanvas::SetupCanvasLayer() {
    if (auto* canvas = _canvas.Get()) {
        canvas->SetSortingLayerName(SortingLayer);
        canvas->SetSortingOrder(1);
    }
}

// The new object becomes a child of the canvas and belongs to the world, so the returned pointer
// does not own it. Callers must handle null, as WindowCache::Save does.
engine::GameObject* WindowCanvas::InstantiateNew(const engine::GameObject* prefab) {
    if (!prefab) {
        Trace("WindowCanvas.InstantiateNew: no prefab!");
        return nullptr;
    }
    // A window whose loading ends after the canvas went (its object destroyed
    // with the world) has nowhere to go.
    if (IsDestroyRequested()) {
        Trace("WindowCanvas.InstantiateNew: the canvas is gone!");
        return nullptr;
    }
    return &engine::Engine::Current().GetWorld().Instantiate(*prefab, Object());
}

void WindowCanvas::Attach(WindowController* window) {
    if (!window) {
        Trace("WindowCanvas.Attach: no window!");
        return;
    }
    if (IsDestroyRequested()) {
        Trace("WindowCanvas.Attach: the canvas is gone!");
        return;
    }
    // The parent comes first, because the position set below is relative to it.
    window->Object()->SetParent(Object());
    // A window with a rect is placed by its anchors; one without falls back to its plain local
    // position.
    if (auto* rect = window->CachedTransform()) rect->SetAnchoredPosition({0, 0});
    else window->GetTransform().SetLocalPosition({0, 0, 0});
}

void WindowCanvas::CheckLayers(WindowController* newWindow, WindowController*) {
    if (!newWindow) Trace("WindowCanvas.CheckLayers: no newWindow!");
}

// Both go to the front in turn, which leaves the background directly under the window. With the
// siblings A, background, B and A as the new window, the order becomes A, B, background and then
// B, background, A, so B ends up behind the dimming.
void WindowCanvas::SetupLayers(WindowController* window, WindowBackground* background, bool hasWindowsWithBackground,
                               bool force) {
    if (!window) {
        Trace("WindowCanvas.SetupLayers: no window!");
        return;
    }
    if (background) {
        if (window->WithBackground) {
            auto* animation = window->ShowHideAnimation.Get();
            // A window that appears without an animation gets its background at once too, so the
            // dimming does not trail behind it.
            const bool instant = force || (animation && animation->StartAnim == StartAnimType::NoAnim);
            QF::Events::EventManager::Fire(Events::WindowShowBlur{true, instant, window->ApplyColorCorrection});
            background->Show(instant, window->BackgroundType);
            MoveToFirstPlane(background);
            SetupOrderInLayer(window, background);
        } else if (!hasWindowsWithBackground) {
            // Runs only when no other window needs the background. If one does, the background
            // stays where it is and this window simply goes above it.
            QF::Events::EventManager::Fire(Events::WindowShowBlur{false, false, window->ApplyColorCorrection});
            background->Resetup(false);
        }
    }
    // After the background, so the window draws above it.
    MoveToFirstPlane(window);
}

void WindowCanvas::MoveToFirstPlane(WindowBackground* background) {
    if (!background) return Trace("WindowCanvas.MoveToFirstPlane: no background!");
    ToFront(*background->Object());
}

void WindowCanvas::MoveToFirstPlane(WindowController* window) {
    if (!window) return Trace("WindowCanvas.MoveToFirstPlane: no window!");
    ToFront(*window->Object());
}

void WindowCanvas::SetupOrderInLayer(WindowController* window, WindowBackground* background) {
    if (!window) return Trace("WindowCanvas.SetupOrderInLayer: no window!");
    if (!background) return Trace("WindowCanvas.SetupOrderInLayer: no background!");
    auto* windowCanvas = window->OverrideCanvas.Get();
    // A window without a canvas of its own counts as order 0.
    const int order = windowCanvas ? windowCanvas->SortingOrder() : 0;
    if (auto* own = background->OverrideCanvas.Get()) {
        // The background sorts one step below the window: order 10 gives it 9 with overriding on.
        // Order 0 gives -1 with overriding off. Without a canvas of its own the background is
        // placed by sibling order alone.
        own->SetOverrideSorting(order > 0);
        own->SetSortingOrder(order - 1);
    }
}

UICanvas* UICanvas::Instance() {
    // The world is searched only when no live instance is known, and a hit is kept for the next
    // call. The result is null when the engine is not running or the world has no such canvas.
    if (auto* kept = _instance.Get()) return kept;
    auto* running = engine::Engine::TryCurrent();
    auto* found = running ? running->GetWorld().FindObjectOfType<UICanvas>() : nullptr;
    if (found) _instance = found->HandleAs<UICanvas>();
    return found;
}

void UICanvas::Awake() {
    // The camera and the layer change together: the window camera draws only UiLayer, so a canvas
    // given that camera but left on another layer would not be seen.
    if (!ChangeCameraToUICamera) return;
    if (auto* canvas = Object()->GetComponent<engine::ui::Canvas>()) canvas->SetWorldCamera(WindowCanvas::UICamera());
    Object()->SetLayer(WindowCanvas::UiLayer);
}

// Follows the same rule as WindowCanvas::OnDestroy, so the handle of another live canvas is kept.
void UICanvas::OnDestroy() {
    if (_instance.Get() == this || !_instance) _instance.Reset();
}

void UICanvas::SetupUi(engine::GameObject& ui) {
    auto* parent = UIElementsParent.Get();
    if (!parent) return;
    auto* rect = ui.GetComponent<engine::RectTransform>();
    // Read before the parent changes and written back afterwards, so the element keeps its
    // anchored position under the new parent whatever reparenting does to it.
    const engine::Vector2 anchored = rect ? rect->AnchoredPosition() : engine::Vector2{};
    ui.SetParent(parent->Object());
    if (rect) rect->SetAnchoredPosition(anchored);
}

}  // namespace Dozered::Common::UI
