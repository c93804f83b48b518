#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

namespace engine::render {
class RenderContext;
}

namespace engine::ui {

class Canvas;

// The canvases of the running engine (made and hooked in on first use, and by
// every canvas and graphic): after the frame's late updates it lays out every
// canvas tree (root canvases to the screen or their camera, then every
// rectangle, content size fitter and layout group top down), so a resized
// window reaches every rectangle in the frame it happens; in the render step
// the overlay canvases add one pass each, in sorting order, and camera
// canvases draw in their camera's pass; pointers hit the topmost raycast
// target the canvases drew, before anything the cameras drew.
class CanvasSystem {
public:
    static CanvasSystem& Current();

    // Lays out every canvas now.
    void UpdateLayout();
    // Lays out one tree now: its rectangles, fitters and layout groups.
    static void LayoutTree(GameObject& root);

    // The overlay canvases' passes (the render step calls this).
    void SubmitOverlays(render::DrawList& list);
    // A camera canvas's items in that camera's pass.
    void SubmitForCamera(Canvas& canvas, render::RenderContext& context);

    // The object of the topmost raycast target drawn under the screen point in
    // the last frame that its canvas groups let pointers hit, or nullptr.
    GameObject* Raycast(Vector2 screenPoint) const;

    // Where an object's own space lands on the screen, through its canvas.
    static ScreenMap MapOf(const GameObject& object);
    // A screen point in a rectangle's own space; nullopt when it can't be mapped.
    static std::optional<Vector2> ScreenToLocal(const RectTransform& rect, Vector2 screenPoint);
    // The screen box around a rectangle's corners.
    static Rect ScreenRect(const RectTransform& rect);

private:
    CanvasSystem() = default;
    struct Walk;
    void DriveRoot(Canvas& canvas);
    void Emit(Canvas& canvas, render::DrawList& list, render::SortKey key);
    static void EmitTree(GameObject& object, Walk& walk, bool isStart);
    static void LayoutActive(GameObject& object);
    static ScreenMap MapThrough(const Canvas* root, const GameObject& object);

    uint64_t _overlaySource = 0;
    uint64_t _raycaster = 0;
};

}  // namespace engine::ui
