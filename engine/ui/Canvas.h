#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

// How a canvas reaches the screen.
enum class RenderMode {
    ScreenSpaceOverlay,  // over every camera, in screen pixels; overlays sort by their sorting order
    ScreenSpaceCamera,   // in front of its camera, filling its view; sorted among that camera's renderers
    WorldSpace,          // a rectangle in the world, drawn by every camera that shows its layer
};

// The root of a user-interface tree. A root canvas (no enabled canvas above it)
// fills the screen or its camera's view: it drives its own rectangle to the
// screen size over its scale factor and its transform to the screen or to its
// camera, so its tree works in reference pixels. A nested canvas draws within
// its parent's unless it overrides sorting; then it draws at its own sorting
// layer and order. Its sorting layer and order are the renderer's.
class Canvas : public render::Renderer {
public:
    RenderMode GetRenderMode() const { return _mode; }
    // A canvas in world space stands where its transform puts it (its
    // rectangle is in the world, the screen no parent of it).
    void SetRenderMode(RenderMode mode);
    // The camera of a camera canvas; without one it draws as an overlay.
    Camera* WorldCamera() const { return _camera.Get(); }
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool override) { _overrideSorting = override; }
    // Screen pixels per reference pixel: the scaler's when the object has one.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor) { _scaleFactor = factor > 0.0001f ? factor : 0.0001f; }
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float ppu) { _referencePixelsPerUnit = ppu > 0 ? ppu : 100; }

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The camera it draws with (camera canvases with a camera), else nullptr.
    Camera* RenderCamera() const;
    // Draws as its own unit: a root, or a nested canvas that overrides sorting.
    bool DrawsItself() const { return IsRootCanvas() || _overrideSorting; }
    // Drawn in the overlay passes (overlays, and camera canvases without a camera).
    bool IsOverlay();

    // Lays out every canvas now (a layout is otherwise made once a frame).
    static void ForceUpdateCanvases();

    void Submit(render::RenderContext& context) const override;
    std::shared_ptr<Component> Clone() const override { return std::make_shared<Canvas>(*this); }

protected:
    void Awake() override;

private:
    RenderMode _mode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> _camera;
    float _planeDistance = 100;
    bool _overrideSorting = false;
    float _scaleFactor = 1;
    float _referencePixelsPerUnit = 100;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Sets its canvas's scale factor each layout: a constant, or scaled with the
// screen against a reference resolution. With the screen's aspect over the
// reference's as r, the factor against fitting the height is
// r + (1 - r) * match (match 0 fits the width, 1 the height), at most 1 when
// shrinking and at least 1 when expanding; the canvas scales by the screen's
// height over the reference height times that factor.
class CanvasScaler : public Component {
public:
    ScaleMode UiScaleMode() const { return _mode; }
    void SetUiScaleMode(ScaleMode mode) { _mode = mode; }
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor) { _scaleFactor = factor > 0.01f ? factor : 0.01f; }
    Vector2 ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return _match; }
    void SetScreenMatchMode(ScreenMatchMode mode) { _match = mode; }
    float MatchWidthOrHeight() const { return _weight; }
    void SetMatchWidthOrHeight(float weight) { _weight = weight; }
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float ppu) { _referencePixelsPerUnit = ppu > 0 ? ppu : 100; }

    // The factor against fitting the height (see above), at least 0.01.
    static float MatchFactor(Vector2 screen, Vector2 reference, float match, ScreenMatchMode mode);
    // The canvas's scale factor on a screen (or camera view) of this size in pixels.
    float ScaleFor(Vector2 screen) const;

    std::shared_ptr<Component> Clone() const override { return std::make_shared<CanvasScaler>(*this); }

private:
    ScaleMode _mode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1;
    Vector2 _reference{800, 600};
    ScreenMatchMode _match = ScreenMatchMode::MatchWidthOrHeight;
    float _weight = 0;
    float _referencePixelsPerUnit = 100;
};

}  // namespace engine::ui
