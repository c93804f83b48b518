/*
 * Computes vertices and triangle indices for rectangles, capsules and circles. A capsule is first
 * laid out along x and turned afterwards if it should stand upright, and a circle is a capsule
 * with no straight part. All triangles wind clockwise seen from +z.
 */
#include "util/camera/MeshGenerationUtility.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/util/FloatCompare.h"

namespace Dozered::Utils {
namespace {

// The point (0, r) turned counter-clockwise by the angle around the centre x.
engine::Vector3 OnCircle(float centreX, float r, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {centreX - r * std::sin(a), r * std::cos(a), 0};
}

}  // namespace

GeneratedMesh MeshGenerationUtility::RectangleMesh(engine::Vector2 size) {
    const float w = size.x / 2, h = size.y / 2;
    return {{{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}}, {{0, 1, 3}, {1, 2, 3}}};
}

GeneratedMesh MeshGenerationUtility::CapsuleMesh(engine::Vector2 size, Direction direction) {
    const bool horizontal = direction == Direction::Horizontal;
    const float r = horizontal ? size.y / 2 : size.x / 2;
    // Half the length is at least the radius, so a horizontal size of {2, 6} gives r = 3 and l =
    // 3, a circle 6 wide.
    const float l = std::max(horizontal ? size.x / 2 : size.y / 2, r);
    const float step = 360.0f / VerticesPerCircle;

    GeneratedMesh mesh;
    // With steps of 18 degrees, 11 vertices cover a half circle with both ends. Indices 0 to 10
    // run down the left arc from the top, 11 to 21 up the right arc from the bottom.
    for (int i = 0; i < VerticesPerHalfCircle; ++i) mesh.vertices.push_back(OnCircle(r - l, r, step * i));
    for (int i = 0; i < VerticesPerHalfCircle; ++i) mesh.vertices.push_back(OnCircle(l - r, r, 180 + step * i));
    const int leftCentre = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({r - l, 0, 0});
    for (int i = 0; i < VerticesPerHalfCircle - 1; ++i) mesh.triangles.push_back({i + 1, i, leftCentre});
    const int rightCentre = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({l - r, 0, 0});
    for (int i = 0; i < VerticesPerHalfCircle - 1; ++i)
        mesh.triangles.push_back({VerticesPerHalfCircle + i + 1, VerticesPerHalfCircle + i, rightCentre});
    if (!QF::Utils::Approximately(r, l)) {
        // These indices are the arc ends and hold only for 11 vertices per half circle: 0 top
        // left, 10 bottom left, 11 bottom right, 21 top right.
        mesh.triangles.push_back({10, 0, 11});
        mesh.triangles.push_back({0, 21, 11});
    }
    if (!horizontal)
        for (auto& v : mesh.vertices) v = {-v.y, v.x, 0};
    return mesh;
}

GeneratedMesh MeshGenerationUtility::SphereMesh(float radius) {
    return CapsuleMesh({2 * radius, 2 * radius}, Direction::Horizontal);
}

}  // namespace Dozered::Utils
