/*
 * Decides which canvas governs a tree and passes layout and drawing on to the shared CanvasSystem.
 * The mode and camera that count are those of the topmost enabled canvas, found by walking the
 * parents, so a nested canvas's own mode doesn't make it an overlay. The scaler turns a screen
 * size into the factor that CanvasSystem puts on the root before it sizes the root's rectangle.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasSystem.h"

namespace engine::ui {

void Canvas::Awake() {
    Renderer::Awake();
    // The result is dropped on purpose: the call makes sure the system exists and its layout,
    // overlay and raycast hooks are in place.
    CanvasSystem::Current();
    if (Object() && !Object()->GetComponent<RectTransform>()) Object()->AddComponent<RectTransform>();
}

void Canvas::SetRenderMode(RenderMode mode) {
    _mode = mode;
    if (auto* rect = Object() ? Object()->GetComponent<RectTransform>() : nullptr) rect->SetInWorld(mode == RenderMode::WorldSpace);
}

void Canvas::SetWorldCamera(Camera* camera) {
    _camera = camera ? camera->HandleAs<Camera>() : Handle<Camera>();
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* o = Object() ? Object()->Parent() : nullptr; o; o = o->Parent())
        if (auto* above = o->GetComponent<Canvas>(); above && above->Enabled()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (GameObject* o = Object() ? Object()->Parent() : nullptr; o; o = o->Parent())
        if (auto* above = o->GetComponent<Canvas>(); above && above->Enabled()) root = above;
    return root;
}

Camera* Canvas::RenderCamera() const {
    if (_mode != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* camera = _camera.Get();
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

bool Canvas::IsOverlay() {
    const Canvas* root = RootCanvas();
    if (root->_mode == RenderMode::WorldSpace) return false;
    // A camera canvas whose camera is unset, inactive or disabled falls back to the overlay
    // passes.
    return root->_mode == RenderMode::ScreenSpaceOverlay || !root->RenderCamera();
}

void Canvas::ForceUpdateCanvases() { CanvasSystem::Current().UpdateLayout(); }

void Canvas::Submit(render::RenderContext& context) const {
    CanvasSystem::Current().SubmitForCamera(const_cast<Canvas&>(*this), context);
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    // A zero side would divide by zero.
    auto safe = [](float v) { return std::fabs(v) < 0.00001f ? (v < 0 ? -0.00001f : 0.00001f) : v; };
    _reference = {safe(resolution.x), safe(resolution.y)};
}

float CanvasScaler::MatchFactor(Vector2 screen, Vector2 reference, float match, ScreenMatchMode mode) {
    if (screen.y <= 0 || reference.y == 0 || reference.x == 0) return 1;
    const float r = (screen.x / screen.y) / (reference.x / reference.y);
    // On a 1920x1080 screen with an 800x600 reference, r is 1.333. Match 0 gives 1.333, so
    // ScaleFor returns 1.8 * 1.333 = 2.4 (1920 / 800); match 1 gives 1, so it returns 1.8 (1080 /
    // 600).
    float s = r + (1 - r) * std::clamp(match, 0.0f, 1.0f);
    if (mode == ScreenMatchMode::Shrink) s = std::min(s, 1.0f);
    if (mode == ScreenMatchMode::Expand) s = std::max(s, 1.0f);
    return std::max(s, 0.01f);
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (_mode != ScaleMode::ScaleWithScreenSize) return _scaleFactor;
    if (screen.y <= 0 || _reference.y == 0) return 1;
    return screen.y / _reference.y * MatchFactor(screen, _reference, _weight, _match);
}

}  // namespace engine::ui
