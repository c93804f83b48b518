#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine::input {

// A tap zone of any outline on its object: a pointer hits the object where it
// falls inside one of the zone's paths, in place of what the object draws
// (its drawings elsewhere let the pointer through to what lies below). The
// zone stands in the drawing order where the topmost item the object or its
// children draw stands; a zone that draws nothing is asked below everything
// drawn. The paths are closed outlines in the object's local units, relative
// to the offset; a point inside any of them is inside the zone.
class PolygonCollider2D : public Component {
public:
    // The shape as triangles in world units, without the object's own
    // position and rotation taken apart: what a debug view draws.
    struct ShapeMesh {
        std::vector<Vector3> vertices;
        std::vector<int> indices;  // three a triangle
    };

    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }

    int PathCount() const { return static_cast<int>(_paths.size()); }
    const std::vector<Vector2>& GetPath(int index) const { return _paths.at(static_cast<size_t>(index)); }
    // Paths of fewer than three points enclose nothing.
    void SetPath(int index, std::vector<Vector2> points);
    void SetPaths(std::vector<std::vector<Vector2>> paths) { _paths = std::move(paths); }
    const std::vector<std::vector<Vector2>>& Paths() const { return _paths; }

    // Whether the world point (x and y) lies inside the zone; borders count as inside.
    bool OverlapPoint(Vector3 world) const;
    // Whether the point lies inside the closed outline (even-odd; borders inside).
    static bool PathContains(const std::vector<Vector2>& path, Vector2 point);

    // Each path's outline filled (ear clipping, one run of triangles per path), in world units.
    ShapeMesh CreateMesh() const;
    // The triangles of one closed outline, as index triples into it.
    static std::vector<int> Triangulate(const std::vector<Vector2>& path);

    std::shared_ptr<Component> Clone() const override { return std::make_shared<PolygonCollider2D>(*this); }

private:
    Vector2 _offset;
    std::vector<std::vector<Vector2>> _paths;
};

}  // namespace engine::input
