/*
 * Tests points against closed outlines and cuts the same outlines into triangles. OverlapPoint
 * carries a world point into the object's local space, takes off the offset and asks PathContains
 * about the paths until one holds it. CreateMesh goes the other way: it adds the offset,
 * transforms the corners to world space and joins them by the index triples from Triangulate.
 */
#include "engine/input/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/GameObject.h"

namespace engine::input {

namespace {

// Positive when o, a, b turn counter-clockwise, zero when they lie on one line: (0,0), (1,0),
// (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Twice the signed area: positive when the outline runs counter-clockwise.
float SignedArea(const std::vector<Vector2>& path) {
    float area = 0;
    for (size_t i = 0, n = path.size(); i < n; ++i) {
        const Vector2 a = path[i], b = path[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

bool OnSegment(Vector2 a, Vector2 b, Vector2 p) {
    constexpr float Epsilon = 1e-5f;
    // Cross grows with the segment's length, so the tolerance does too: for (0,0) to (10,0) and p
    // = (5,y) it compares 10*y with 11e-5. The box test below then cuts the endless line down to
    // the segment.
    if (std::abs(Cross(a, b, p)) > Epsilon * (std::abs(b.x - a.x) + std::abs(b.y - a.y) + 1)) return false;
    return p.x >= std::min(a.x, b.x) - Epsilon && p.x <= std::max(a.x, b.x) + Epsilon &&
           p.y >= std::min(a.y, b.y) - Epsilon && p.y <= std::max(a.y, b.y) + Epsilon;
}

// Inside the triangle abc of counter-clockwise turn, borders included.
bool InTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) return;
    // Paths skipped over stay empty and enclose nothing: index 2 on a collider without paths
    // leaves 0 and 1 empty.
    if (static_cast<size_t>(index) >= _paths.size()) _paths.resize(static_cast<size_t>(index) + 1);
    _paths[static_cast<size_t>(index)] = std::move(points);
}

bool PolygonCollider2D::PathContains(const std::vector<Vector2>& path, Vector2 point) {
    const size_t n = path.size();
    if (n < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = path[i], b = path[j];
        if (OnSegment(a, b, point)) return true;
        // Counts the edges crossed to the right of the point. Taking one end as strictly above and
        // the other not counts a corner shared by two edges once, and skips level edges, which
        // would divide by zero. In the square (0,0) to (2,2), the point (1,1) crosses only the
        // edge at x = 2, so it is inside.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool PolygonCollider2D::OverlapPoint(Vector3 world) const {
    if (!Object()) return false;
    // The object's own z replaces the caller's, so the depth of the point passed in plays no part.
    const Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, GetTransform().Position().z});
    const Vector2 point{local.x - _offset.x, local.y - _offset.y};
    for (const auto& path : _paths)
        if (PathContains(path, point)) return true;
    return false;
}

std::vector<int> PolygonCollider2D::Triangulate(const std::vector<Vector2>& path) {
    std::vector<int> triangles;
    if (path.size() < 3) return triangles;
    std::vector<int> left(path.size());
    std::iota(left.begin(), left.end(), 0);
    // Ears are cut from a counter-clockwise run of the corners.
    if (SignedArea(path) < 0) std::reverse(left.begin(), left.end());
    size_t guard = 0;
    while (left.size() > 3 && guard < path.size() * path.size()) {
        ++guard;
        bool cut = false;
        for (size_t i = 0, n = left.size(); i < n; ++i) {
            // Neighbours wrap around the corners still left, not around the whole path; the values
            // are indices into path.
            const int ia = left[(i + n - 1) % n], ib = left[i], ic = left[(i + 1) % n];
            const Vector2 a = path[ia], b = path[ib], c = path[ic];
            if (Cross(a, b, c) <= 0) continue;  // a reflex or flat corner is no ear
            bool empty = true;
            for (int other : left)
                if (other != ia && other != ib && other != ic && InTriangle(a, b, c, path[other])) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            triangles.insert(triangles.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
            break;
        }
        // What is left is not a simple outline: no ear can be cut without crossing it.
        if (!cut) break;
    }
    // Each round above removes one corner, so four corners take one round plus this last triangle.
    // When no ear was found, more than three corners remain and only the triangles cut so far are
    // returned.
    if (left.size() == 3) triangles.insert(triangles.end(), {left[0], left[1], left[2]});
    return triangles;
}

PolygonCollider2D::ShapeMesh PolygonCollider2D::CreateMesh() const {
    ShapeMesh mesh;
    if (!Object()) return mesh;
    const Transform& t = GetTransform();
    for (const auto& path : _paths) {
        // Triangulate counts from 0 in its own path: after a first path of four corners, the
        // triple 0, 1, 2 of the second becomes 4, 5, 6.
        const int first = static_cast<int>(mesh.vertices.size());
        for (const Vector2 p : path) {
            const Vector3 world = t.TransformPoint({p.x + _offset.x, p.y + _offset.y, 0});
            mesh.vertices.push_back({world.x, world.y, 0});
        }
        for (int index : Triangulate(path)) mesh.indices.push_back(first + index);
    }
    return mesh;
}

}  // namespace engine::input
