/*
 * Builds and draws the coloured shapes that make a touch collider visible. ColliderView::Init
 * stores the collider, prepares the shared material and calls the virtual InitView, which makes
 * the fill mesh and then passes it to a child outline view going through the same Init with its
 * own overrides. Both hand their triangles to a ColliderMeshRenderer, whose Submit projects them
 * to the screen each time it is called. Meshes are built only when a view takes a new collider
 * object, so later changes to its shape or the camera's zoom don't rebuild them.
 */
#include "debug/colliders/ColliderView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace Dozered::DebugOptions {

using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;
using Utils::GeneratedMesh;
using Utils::MeshGenerationUtility;

namespace {

engine::GameObject& CreateChild(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& child = engine::Engine::Current().GetWorld().CreateObject(name, parent.GetScene());
    child.SetParent(&parent);
    return child;
}

// Screen pixels per unit of the object's own space (the main camera's, under the object's scale).
float PixelsPerLocalUnit(const engine::GameObject& object) {
    // Without a main camera one unit counts as one pixel, and a zero scale counts as 1, so the
    // result can be used as a divisor. Only the x scale matters, without its sign: 100 pixels per
    // unit under a scale of -2 gives 200.
    const engine::Camera* camera = engine::Camera::Main();
    const float ppu = camera ? camera->PixelsPerUnit() : 1.0f;
    const float scale = std::abs(object.GetTransform().LossyScale().x);
    return ppu * (scale > 0 ? scale : 1.0f);
}

}  // namespace

void ColliderMeshRenderer::Submit(engine::render::RenderContext& context) const {
    // Fewer than three indices make no triangle, which is also how a view with an empty mesh stays
    // undrawn.
    if (!Object() || _indices.size() < 3) return;
    engine::render::DrawItem item = context.ItemFor(*this);
    item.kind = engine::render::DrawItem::Kind::Mesh;
    const engine::Transform& t = GetTransform();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vertex& v : _vertices) {
        const engine::Vector2 s = context.ToScreen(t.TransformPoint({v.position.x, v.position.y, 0}));
        item.vertices.push_back(engine::render::MeshVertex{s, v.color * GetColor(), v.uv});
        minX = std::min(minX, s.x), minY = std::min(minY, s.y), maxX = std::max(maxX, s.x), maxY = std::max(maxY, s.y);
    }
    // Indices outside the vertex list are dropped so that the draw item never refers to a missing
    // vertex. The count is then cut to a multiple of three: 7 indices become 6.
    for (int index : _indices)
        if (index >= 0 && static_cast<size_t>(index) < _vertices.size()) item.indices.push_back(index);
    item.indices.resize(item.indices.size() / 3 * 3);
    item.rect = engine::Rect{minX, minY, maxX - minX, maxY - minY};
    // Passed by the world's hit test, and no raycast target for the canvases'.
    item.ui = true;
    item.raycastTarget = false;
    context.Submit(std::move(item));
}

std::shared_ptr<DebugMaterial> ColliderView::DebugMaterialFromColor(engine::Color color) {
    return std::make_shared<DebugMaterial>(DebugMaterial{ShaderName, color});
}

// The component must already be attached to an object. The order matters: the renderer has to
// exist and the material has to be set before InitView, which uses both without checking.
void ColliderView::Init(const Collider2D& collider) {
    engine::GameObject& self = *Object();
    if (!MeshRenderer.Get()) {
        auto* renderer = self.GetComponent<ColliderMeshRenderer>();
        if (!renderer) {
            renderer = &self.AddComponent<ColliderMeshRenderer>();
            renderer->SetSortingLayerName(SortingLayer);
            // SortingOrder is virtual, so the same code gives the fill -1 and the outline 0 within
            // one layer.
            renderer->SetSortingOrder(SortingOrder());
        }
        MeshRenderer = renderer->HandleAs<ColliderMeshRenderer>();
    }
    // Only the object handles are compared. On a fresh view the stored handle is empty, so the
    // first real collider passes and gets built.
    if (collider.Object == _internalCollider.Object) return;
    _internalCollider = collider;
    TryInitMaterial();
    InitView();
}

// The material is static, so the first view creates it and later ones share it.
void ColliderView::TryInitMaterial() {
    if (!_material) _material = DebugMaterialFromColor(Color);
}

// Box and capsule meshes are built from the size alone, since the offset is already in the view's
// local position. A kind without a mesh logs an error and returns an empty one.
GeneratedMesh ColliderView::MakeMeshFromCollider() {
    switch (_internalCollider.Shape) {
        case Collider2D::Kind::Box: return MeshGenerationUtility::RectangleMesh(_internalCollider.Size);
        case Collider2D::Kind::Capsule:
            return MeshGenerationUtility::CapsuleMesh(_internalCollider.Size, _internalCollider.Direction);
        case Collider2D::Kind::Polygon: {
            // The zone's own shape in world units: the view stands at the world's
            // origin, its parent's scale undone.
            auto& t = Object()->GetTransform();
            t.SetPosition({0, 0, t.Position().z});
            const engine::Transform* parent = t.Parent();
            const engine::Vector3 scale = parent ? parent->LossyScale() : engine::Vector3{1, 1, 1};
            // Cancels the parent's scale so that world-unit vertices are not scaled twice: under a
            // parent scale of (2, 4) the local scale becomes (0.5, 0.25). A zero scale can't be
            // inverted and leaves 1.
            t.SetLocalScale({scale.x != 0 ? 1 / scale.x : 1, scale.y != 0 ? 1 / scale.y : 1, 1});
            GeneratedMesh mesh;
            if (const auto* zone = _internalCollider.Polygon.Get()) {
                const auto shape = zone->CreateMesh();
                mesh.vertices = shape.vertices;
                // Regroups the flat index list in threes; the bound i + 2 leaves out an incomplete
                // group at the end.
                for (size_t i = 0; i + 2 < shape.indices.size(); i += 3)
                    mesh.triangles.push_back({shape.indices[i], shape.indices[i + 1], shape.indices[i + 2]});
            }
            return mesh;
        }
        case Collider2D::Kind::Other: break;
    }
    Log::TraceError(LogTag::Utils, "ColliderView: Mesh type " + _internalCollider.TypeName + " is not supported");
    return {};
}

void ColliderView::InitView() {
    engine::GameObject& self = *Object();
    // The outline child is made once and reused when the view takes another collider.
    // ColliderOutlineView overrides this method, which keeps an outline from creating an outline
    // of its own.
    if (!OutlineView.Get())
        OutlineView = CreateChild(self, "[OutlineView]").AddComponent<ColliderOutlineView>().HandleAs<ColliderOutlineView>();
    // Has to come before the mesh is made, because the polygon case moves the view again and its
    // position must be the one that stays.
    self.GetTransform().SetLocalPosition({_internalCollider.Offset.x, _internalCollider.Offset.y, 0});
    _mesh = MakeMeshFromCollider();
    DrawColliderMesh(_mesh, *_material);
    OutlineView.Get()->Init(_internalCollider, _mesh);
}

// Flattens the triangles into one index list and writes the material's colour into each vertex.
// The view's MeshRenderer must be set by then, as Init does.
void ColliderView::DrawColliderMesh(const GeneratedMesh& mesh, const DebugMaterial& material) {
    std::vector<ColliderMeshRenderer::Vertex> vertices;
    vertices.reserve(mesh.vertices.size());
    for (const auto& v : mesh.vertices) vertices.push_back({{v.x, v.y}, material.Color, {0, 0}});
    std::vector<int> indices;
    indices.reserve(mesh.triangles.size() * 3);
    for (const auto& t : mesh.triangles) indices.insert(indices.end(), t.begin(), t.end());
    MeshRenderer.Get()->SetMesh(std::move(vertices), std::move(indices));
}

void ColliderOutlineView::Init(const Collider2D& collider, const GeneratedMesh& fillMesh) {
    // Stored before the base Init, which calls InitView and so reads it. When the base Init
    // returns early for the same object, the new fill is kept but not drawn.
    _fillMesh = fillMesh;
    ColliderView::Init(collider);
}

// Needed although it reads like the base version: here both names resolve to this class's own
// static material and opaque colour, so outlines and fills don't share one.
void ColliderOutlineView::TryInitMaterial() {
    if (!_material) _material = DebugMaterialFromColor(Color);
}

void ColliderOutlineView::InitView() {
    if (_internalCollider.Shape == Collider2D::Kind::Polygon) {
        _mesh = MakeMeshFromPolyCollider();
        DrawColliderMesh(_mesh, *_material);
        return;
    }
    // The fill's vertices serve as the outline's points in their stored order, so the fill mesh
    // has to list them around its edge. An empty fill gives an empty outline.
    std::vector<engine::Vector3> points = _fillMesh.vertices;
    // A capsule's last two vertices are its half circles' centres, not on the outline.
    if (_internalCollider.Shape == Collider2D::Kind::Capsule && points.size() >= 2) points.resize(points.size() - 2);
    // Turns pixels into local units: 8 pixels at 200 pixels per local unit is a width of 0.04.
    _mesh = LoopMesh(points, Width / PixelsPerLocalUnit(*Object()));
    DrawColliderMesh(_mesh, *_material);
}

GeneratedMesh ColliderOutlineView::MakeMeshFromPolyCollider() {
    GeneratedMesh combined;
    const auto* zone = _internalCollider.Polygon.Get();
    const engine::GameObject* colliderObject = _internalCollider.Object.Get();
    if (!zone || !colliderObject) return combined;
    // The paths lie around the zone's offset, which this object carries.
    auto& t = Object()->GetTransform();
    const engine::Transform* parent = t.Parent();
    const engine::Vector3 parentScale = parent ? parent->LocalScale() : engine::Vector3{1, 1, 1};
    const engine::Vector2 offset = zone->Offset();
    t.SetPosition({parentScale.x != 0 ? offset.x / parentScale.x : offset.x, parentScale.y != 0 ? offset.y / parentScale.y : offset.y, 0});
    const engine::Transform& colliderTransform = colliderObject->GetTransform();
    for (const auto& path : zone->Paths()) {
        std::vector<engine::Vector3> points;
        points.reserve(path.size());
        for (const engine::Vector2 p : path) points.push_back({p.x, p.y, 0});
        const GeneratedMesh line = MakeMeshFromPath(points);
        // One run of triangles a path, each in the world through the collider's object.
        const int first = static_cast<int>(combined.vertices.size());
        for (const engine::Vector3& v : line.vertices) {
            const engine::Vector3 world = colliderTransform.TransformPoint(v);
            combined.vertices.push_back({world.x, world.y, 0});
        }
        for (const auto& triangle : line.triangles)
            combined.triangles.push_back({first + triangle[0], first + triangle[1], first + triangle[2]});
    }
    return combined;
}

GeneratedMesh ColliderOutlineView::MakeMeshFromPath(const std::vector<engine::Vector3>& points) const {
    // Width pixels wide as the main camera sees it, in the collider object's own units.
    const engine::GameObject* colliderObject = _internalCollider.Object.Get();
    // Measured by the collider's object and not by this one, because the caller sends these
    // vertices through that object's transform, which scales the line's width too.
    return LoopMesh(points, Width / PixelsPerLocalUnit(colliderObject ? *colliderObject : *Object()));
}

// Returns two vertices and two triangles for each point, joining the last point back to the first.
// Fewer than two points give an empty mesh.
GeneratedMesh ColliderOutlineView::LoopMesh(const std::vector<engine::Vector3>& points, float width) {
    GeneratedMesh mesh;
    const int n = static_cast<int>(points.size());
    if (n < 2) return mesh;
    auto normal = [](engine::Vector3 a, engine::Vector3 b) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Two equal neighbouring points have no direction, and the zero normal avoids a division
        // by zero.
        return length > 0 ? engine::Vector3{-dy / length, dx / length, 0} : engine::Vector3{0, 0, 0};
    };
    // Each corner gets an inner and an outer point, mitred between its two sides.
    for (int i = 0; i < n; ++i) {
        const engine::Vector3 p = points[i];
        const engine::Vector3 before = normal(points[(i + n - 1) % n], p), after = normal(p, points[(i + 1) % n]);
        engine::Vector3 miter{before.x + after.x, before.y + after.y, 0};
        const float length = std::sqrt(miter.x * miter.x + miter.y * miter.y);
        float reach = width / 2;
        if (length > 1e-6f) {
            miter = {miter.x / length, miter.y / length, 0};
            const float cosine = miter.x * after.x + miter.y * after.y;
            // Moving the corner by half the width along the mitre would thin the line, so the
            // reach is divided by the cosine. For a right angle and width 2 that is 1 / 0.707,
            // about 1.41. The floor of 0.25 holds the reach to four times the half width.
            reach = width / 2 / std::max(cosine, 0.25f);  // a sharp corner's mitre is capped
        } else {
            // The two normals cancel out when the line turns straight back on itself, so there is
            // no mitre to normalise and the next side's normal stands in.
            miter = after;
        }
        mesh.vertices.push_back({p.x + miter.x * reach, p.y + miter.y * reach, 0});
        mesh.vertices.push_back({p.x - miter.x * reach, p.y - miter.y * reach, 0});
    }
    for (int i = 0; i < n; ++i) {
        // Vertices 2i and 2i + 1 belong to point i, and the modulo closes the loop: with four
        // points the last side has a = 6 and b = 0, giving triangles 6, 7, 0 and 7, 1, 0.
        const int a = 2 * i, b = 2 * ((i + 1) % n);
        mesh.triangles.push_back({a, a + 1, b});
        mesh.triangles.push_back({a + 1, b + 1, b});
    }
    return mesh;
}

}  // namespace Dozered::DebugOptions
