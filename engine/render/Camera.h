#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

// A 2D orthographic camera: it shows `OrthographicSize` units above and below
// its position, into its viewport rectangle (fractions of the screen). Screen
// points are pixels from the bottom left; viewport points are 0..1 over the
// camera's rectangle; z is kept as given. The main camera is the first active
// camera marked as main. Cameras draw in depth order, lowest first.
class Camera : public Component {
public:
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // Width over height; the viewport's in pixels unless set.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0; }

    bool IsMainCamera() const { return _isMainCamera; }
    void SetMainCamera(bool isMain) { _isMainCamera = isMain; }

    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    // Normalised viewport rectangle: x, y, width, height as fractions of the screen.
    Rect ViewportRect() const { return _viewport; }
    void SetViewportRect(Rect rect) { _viewport = rect; }
    // The viewport in screen pixels.
    Rect PixelRect() const;
    // Bit n set: objects on layer n are drawn.
    uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
    bool Shows(int layer) const { return (_cullingMask >> layer) & 1u; }
    render::ClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(render::ClearFlags flags) { _clearFlags = flags; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // Screen pixels one world unit spans.
    float PixelsPerUnit() const;

    // nullptr when no scene holds one.
    static Camera* Main();

    std::shared_ptr<Component> Clone() const override { return std::make_shared<Camera>(*this); }

private:
    float _orthographicSize = 5;
    float _aspect = 0;
    bool _isMainCamera = true;
    float _depth = -1;
    Rect _viewport{0, 0, 1, 1};
    uint32_t _cullingMask = 0xFFFFFFFFu;
    render::ClearFlags _clearFlags = render::ClearFlags::SolidColor;
    Color _background = Color::FromBytes(49, 77, 121);
};

}  // namespace engine
