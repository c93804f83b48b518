#pragma once

#include <array>
#include <vector>

#include "engine/core/Transform.h"

namespace Dozered::Utils {

// A mesh in the XY plane (z = 0): its vertices and its triangles as index triples.
struct GeneratedMesh {
    std::vector<engine::Vector3> vertices;
    std::vector<std::array<int, 3>> triangles;
};

// Flat meshes for the overlay that draws tap areas.
class MeshGenerationUtility {
public:
    enum class Direction { Vertical = 0, Horizontal = 1 };

    static constexpr int VerticesPerHalfCircle = 11;
    static constexpr int VerticesPerCircle = 20;

    // Centred on the origin, size.x wide and size.y high.
    static GeneratedMesh RectangleMesh(engine::Vector2 size);
    // Two half circles joined by a rectangle, lying along x (Horizontal) or y (Vertical).
    static GeneratedMesh CapsuleMesh(engine::Vector2 size, Direction direction);
    static GeneratedMesh SphereMesh(float radius);
};

}  // namespace Dozered::Utils
