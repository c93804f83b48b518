#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"

namespace engine {

// The user-interface rectangle of an object. Its corners sit at its anchors
// (fractions of the parent's rectangle) moved by offsets; `SizeDelta` is how
// much larger than the anchors' span it is, `AnchoredPosition` where its pivot
// sits from the anchors' reference point. The object's transform carries the
// result: its local position is the pivot's place in the parent rectangle,
// and its scale and rotation turn the rectangle in the world. A rectangle
// without one above it spans the anchors' share of the screen (pixels from the
// bottom left), unless it is in the world (a world-space canvas's). A canvas
// drives the rectangle of its own object.
//
// Setters move the object at once; a layout pass of its canvas re-places the
// whole tree every frame, so a parent's new size (a resized window) reaches
// every rectangle below it. Moving the object's transform by hand moves the
// anchored position with it.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The corners' distances from their anchors: lower left and upper right.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);
    // Resizes along one axis keeping the anchors (the size is the rectangle's own).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors on one parent edge, `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // In the object's own space, the pivot at the origin.
    engine::Rect GetRect() const;
    // Lower left, upper left, upper right, lower right.
    std::array<Vector2, 4> GetLocalCorners() const;
    // The local corners through the object's transforms (screen pixels for
    // screen-space overlay canvases, world units for camera canvases).
    std::array<Vector2, 4> GetWorldCorners() const;
    // The parent's rectangle in its own space (the screen at the top).
    engine::Rect ParentRect() const;

    // Puts the object's local position where the rectangle says (the layout pass).
    void Apply();
    // A canvas places its own rectangle; nothing else moves it.
    bool DrivenByCanvas() const { return _driven; }
    void SetDrivenByCanvas(bool driven) { _driven = driven; }
    // A rectangle in the world (a world-space canvas's own) without one above
    // it has no screen to fill: it is its own size, at its parent's origin,
    // and a resized window leaves it where its transform puts it. Switching
    // keeps the object where it is.
    bool InWorld() const { return _inWorld; }
    void SetInWorld(bool inWorld);

    std::shared_ptr<Component> Clone() const override;

private:
    // The pivot's place in the parent rectangle for a zero anchored position.
    Vector2 AnchorReference(const engine::Rect& parent) const;
    // Takes a hand-made move of the transform into the anchored position.
    void Sync() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{0, 0};
    mutable Vector2 _anchoredPosition{0, 0};
    mutable Vector2 _applied{0, 0};  // the local position the rectangle last gave the object
    mutable bool _hasApplied = false;
    bool _inWorld = false;
    bool _driven = false;
};

}  // namespace engine
