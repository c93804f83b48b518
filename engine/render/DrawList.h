#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace engine::render {

// What a pass starts with: the camera's clear flags.
enum class ClearFlags { SolidColor, Depth, Nothing };

// One camera's (or one screen-space canvas's) share of a frame. Passes draw
// in (kind, depth, sequence) order: every camera by depth, then the overlay
// canvases by their sorting order; equal depths keep the order they began in.
struct RenderPass {
    enum class Kind { Camera, Overlay };
    Kind kind = Kind::Camera;
    float depth = 0;       // camera depth, or the canvas's sorting order
    uint32_t sequence = 0; // set by the list
    Rect viewport;         // screen pixels, origin bottom-left
    ClearFlags clear = ClearFlags::Nothing;
    Color clearColor = Color::Black();
    std::string name;      // the camera's or canvas's object, for tests and logs
};

// Where an item sorts within its pass: sorting layer, order in layer, then
// sorting group (a group's renderers sort as one unit at the group's layer
// and order, then among themselves), then submission order.
struct SortKey {
    uint32_t pass = 0;       // index into the list's passes
    int layer = 0;           // the sorting layer's place (SortingLayers)
    int order = 0;           // order in layer
    uint64_t group = 0;      // the group's first submission; the item's own without a group
    int innerLayer = 0;      // inside a group: the renderer's own layer and order
    int innerOrder = 0;
    uint64_t submission = 0; // set by the list
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
// Which end of a filled quad stays put as the fill shrinks.
enum class FillOrigin { Left, Right, Bottom, Top };

struct MeshVertex {
    Vector2 position;  // screen pixels, origin bottom-left
    Color color;
    Vector2 uv;        // 0..1 over the sprite; ignored without one
};

// One thing to draw, in screen pixels with the origin at the bottom left
// (y up), already placed by its camera or canvas. Renderers submit items;
// backends draw them in sort order.
struct DrawItem {
    enum class Kind { Quad, SlicedQuad, FilledQuad, Text, Mesh };
    Kind kind = Kind::Quad;
    SortKey key;
    Rect rect;                 // unrotated box; x, y its smallest corner
    float rotation = 0;        // degrees counter-clockwise about `pivot`
    Vector2 pivot;             // screen pixels
    Color color;               // tint (Quad, SlicedQuad, Mesh), fill (FilledQuad), text colour
    std::optional<Rect> clip;  // screen pixels; nothing outside is drawn

    // Quad and SlicedQuad: the image and its part in image pixels (origin top-left).
    std::shared_ptr<const Sprite> sprite;
    Rect source;
    bool flipX = false;
    bool flipY = false;
    // SlicedQuad: the unscaled borders in image pixels (left, bottom, right,
    // top) and the screen pixels one image pixel covers.
    float border[4] = {0, 0, 0, 0};
    float borderScale = 1;

    // FilledQuad: the share shown (0..1) from its origin, rounded corners and an outline (pixels).
    float fill = 1;
    FillOrigin fillOrigin = FillOrigin::Left;
    float cornerRadius = 0;
    float outlineWidth = 0;
    Color outlineColor = Color::Clear();

    // Text: a run of UTF-8 text in a box, DejaVu Sans at this pixel size.
    std::string text;
    float fontSize = 14;
    HorizontalAlign hAlign = HorizontalAlign::Center;
    VerticalAlign vAlign = VerticalAlign::Middle;
    bool wrap = false;

    // Mesh: triangles (three indices each), textured by `sprite` when set.
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;

    // The object that drew it (pointer hit tests, tests) and its name.
    Handle<GameObject> object;
    std::string name;
};

// A frame's draw submissions. Items keep their submission order; Sorted()
// gives the drawing order.
class DrawList {
public:
    // Starts a pass; items submitted next belong to it. Returns its index.
    uint32_t BeginPass(RenderPass pass);
    // The pass current submissions go to (BeginPass first).
    uint32_t CurrentPass() const { return _passes.empty() ? 0 : static_cast<uint32_t>(_passes.size() - 1); }
    // Adds an item to the current pass; its pass and submission are set here.
    // Returns the submission number.
    uint64_t Submit(DrawItem item);
    // The next submission number (a sorting group takes its item's).
    uint64_t NextSubmission() const { return _nextSubmission; }

    const std::vector<RenderPass>& Passes() const { return _passes; }
    const std::vector<DrawItem>& Items() const { return _items; }
    // The items in drawing order: pass order, then the sort key.
    std::vector<const DrawItem*> Sorted() const;
    // The passes in drawing order.
    std::vector<uint32_t> PassOrder() const;
    void Clear();

private:
    std::vector<RenderPass> _passes;
    std::vector<DrawItem> _items;
    uint64_t _nextSubmission = 0;
};

// Whether a screen point falls in the item's box (its rotation and clip counted).
bool Contains(const DrawItem& item, Vector2 screenPoint);

}  // namespace engine::render
