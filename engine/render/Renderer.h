#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace engine::render {

class Renderer;

// Sorts every renderer beneath its object as one unit, at its own sorting
// layer and order; inside, the renderers sort by theirs.
class SortingGroup : public Component {
public:
    const std::string& SortingLayerName() const { return _layer; }
    void SetSortingLayerName(std::string name) { _layer = std::move(name); }
    int SortingOrder() const { return _order; }
    void SetSortingOrder(int order) { _order = order; }
    std::shared_ptr<Component> Clone() const override { return std::make_shared<SortingGroup>(*this); }

private:
    std::string _layer = "Default";
    int _order = 0;
};

// One camera's submissions of a frame: world-to-screen placement and the sort
// keys of renderers (their sorting layer, order and group).
class RenderContext {
public:
    RenderContext(DrawList& list, const Camera& camera) : _list(list), _camera(camera) {}

    const Camera& GetCamera() const { return _camera; }
    DrawList& List() { return _list; }
    Vector2 ToScreen(Vector3 world) const;
    float PixelsPerUnit() const;

    // An item carrying the renderer's sort key, object and name.
    DrawItem ItemFor(const Renderer& renderer);
    // Places the item's box: a rectangle in the object's local units
    // (left, bottom, width, height) under its transform's position, scale and
    // rotation. Negative scale mirrors the box (flip flags toggle).
    void Place(DrawItem& item, const Transform& transform, Rect local) const;
    void Submit(DrawItem item) { _list.Submit(std::move(item)); }

private:
    DrawList& _list;
    const Camera& _camera;
    std::map<const SortingGroup*, uint64_t> _groups;
};

// Something a camera draws: it submits draw items each frame. The sorting
// layer and order place it among the others (see SortKey).
class Renderer : public Component {
public:
    const std::string& SortingLayerName() const { return _layer; }
    void SetSortingLayerName(std::string name) { _layer = std::move(name); }
    int SortingOrder() const { return _order; }
    void SetSortingOrder(int order) { _order = order; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    virtual void Submit(RenderContext& context) const = 0;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;
    // Makes sure the engine has a render step.
    void Awake() override;

private:
    std::string _layer = "Default";
    int _order = 0;
    Color _color;
};

}  // namespace engine::render
