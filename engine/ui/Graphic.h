#pragma once

#include <memory>
#include <optional>

#include "engine/bundles/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

class Canvas;

// A map from an object's own space to screen pixels (its transforms, and its
// canvas's camera for camera canvases): screen = origin + x * axisX + y * axisY.
struct ScreenMap {
    Vector2 origin;
    Vector2 axisX{1, 0};
    Vector2 axisY{0, 1};
    Vector2 operator()(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
};

// What a graphic draws with while its canvas draws: its rectangle, where its
// space lands on the screen, the sort key and clip its canvas gives, and the
// alpha of the canvas groups above it. Items go to the frame's draw list.
class GraphicContext {
public:
    GraphicContext(render::DrawList& list, render::SortKey key, std::optional<Rect> clip, ScreenMap map,
                   float groupAlpha, bool raycasts, float referencePixelsPerUnit);

    const ScreenMap& Map() const { return _map; }
    // Screen pixels one unit of the object's space spans (its vertical axis).
    float PixelsPerUnit() const;
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    float GroupAlpha() const { return _groupAlpha; }
    // A colour as drawn: the groups' alpha applied.
    Color Shade(Color c) const { return c.WithAlpha(c.a * _groupAlpha); }

    // An item over a box of the object's own space: its screen box (unrotated,
    // about the object's origin), rotation, pivot, sort key, clip, object and
    // name; the graphic's raycast flag for its pointer hits.
    render::DrawItem ItemOver(const class Graphic& graphic, Rect local) const;
    // A mesh item: vertices in the object's own space mapped to the screen;
    // its box is `local` (what a pointer hits).
    render::DrawItem MeshOver(const class Graphic& graphic, Rect local, const std::vector<render::MeshVertex>& vertices,
                              std::vector<int> indices) const;
    // A picture item: the sprite whole, as large as fits in `local` with its
    // proportions kept, centred there.
    render::DrawItem PictureOver(const class Graphic& graphic, Rect local, const std::shared_ptr<const Sprite>& sprite) const;
    void Submit(render::DrawItem item) { _list.Submit(std::move(item)); }

private:
    render::DrawList& _list;
    render::SortKey _key;
    std::optional<Rect> _clip;
    ScreenMap _map;
    float _rotation;
    float _groupAlpha;
    bool _raycasts;
    float _referencePixelsPerUnit;
};

// Something a canvas draws in the rectangle of its object: images, texts,
// blockers. The canvas walks its tree in hierarchy order (children above
// their parents, later siblings above earlier ones) and each active graphic
// submits its items there. A graphic that is a raycast target stops pointers.
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // A second colour multiplied into the graphic's (the states of buttons
    // use it), moved to `target` over `duration` seconds of game or real time.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color TintColor() const { return _tint; }
    // The colour the graphic draws with before the groups' alpha.
    Color DrawnColor() const { return _color * _tint; }

    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas at or above the object.
    Canvas* GetCanvas() const;

    // Submits the graphic's items for its rectangle (RectTransform::GetRect()).
    virtual void PopulateDrawItems(GraphicContext& context, Rect rect) const = 0;
    // The size it would like in its own units, for layout groups and fitters
    // (axis 0 horizontal, 1 vertical); 0 when it has no wish.
    virtual float PreferredSize(int axis) const {
        (void)axis;
        return 0;
    }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    void Awake() override;
    void Update() override;

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
    Color _tint = Color::White();
    struct Fade {
        Color from, to;
        float duration = 0, elapsed = 0;
        bool unscaled = true;
    };
    std::optional<Fade> _fade;
};

}  // namespace engine::ui
