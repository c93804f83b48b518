#pragma once

#include <memory>
#include <string>

#include "debug/colliders/Collider2D.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteRenderer.h"

namespace Dozered::DebugOptions {

class ColliderOutlineView;

// Draws a view's triangles (the object's local units, each vertex in its
// colour) over the game without taking part in its hit tests: showing the tap
// zones must not change which object a tap reaches.
class ColliderMeshRenderer : public engine::render::Renderer {
public:
    using Vertex = engine::render::MeshRenderer::Vertex;
    void SetMesh(std::vector<Vertex> vertices, std::vector<int> indices) {
        _vertices = std::move(vertices);
        _indices = std::move(indices);
    }
    size_t TriangleCount() const { return _indices.size() / 3; }

    void Submit(engine::render::RenderContext& context) const override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<ColliderMeshRenderer>(*this); }

private:
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

// A flat colour the tap-zone views are drawn in (a debug shader's material).
struct DebugMaterial {
    std::string Shader;
    engine::Color Color;
};

// Shows one touch collider as a translucent green area, on a child object
// "[ColliderView]" of the collider's object, with its outline on a child of its own.
class ColliderView : public engine::Component {
public:
    static constexpr engine::Color Color{0, 1, 0, 0.2f};
    static constexpr const char* ShaderName = "Unlit/Debug_ColliderShader";
    static constexpr const char* SortingLayer = "UI/Front";

    // The collider's object, or empty before Init.
    const engine::Handle<engine::GameObject>& InternalColliderPublicReadOnly() const { return _internalCollider.Object; }
    const Collider2D& Collider() const { return _internalCollider; }
    engine::Handle<ColliderMeshRenderer> MeshRenderer;
    engine::Handle<ColliderOutlineView> OutlineView;

    // Takes the collider; the same collider again changes nothing.
    void Init(const Collider2D& collider);
    // The fill mesh the view draws, in its object's units.
    const Utils::GeneratedMesh& Mesh() const { return _mesh; }

    static std::shared_ptr<DebugMaterial> DebugMaterialFromColor(engine::Color color);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<ColliderView>(*this); }

protected:
    virtual void TryInitMaterial();
    virtual void InitView();
    virtual int SortingOrder() const { return -1; }
    // Draws the mesh in the material's colour, replacing what was drawn before.
    void DrawColliderMesh(const Utils::GeneratedMesh& mesh, const DebugMaterial& material);
    // By the collider's kind; a polygon's view moves to the world's origin for its world-unit shape.
    Utils::GeneratedMesh MakeMeshFromCollider();

    Collider2D _internalCollider;
    Utils::GeneratedMesh _mesh;

private:
    static inline std::shared_ptr<DebugMaterial> _material;
};

// The opaque green outline, 8 pixels wide, of its parent view's fill.
class ColliderOutlineView : public ColliderView {
public:
    static constexpr engine::Color Color{0, 0.8f, 0, 1};
    static constexpr float Width = 8;

    void Init(const Collider2D& collider, const Utils::GeneratedMesh& fillMesh);
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<ColliderOutlineView>(*this); }

    // A closed line through the points, Width wide on screen, as triangles.
    static Utils::GeneratedMesh LoopMesh(const std::vector<engine::Vector3>& points, float width);

protected:
    void TryInitMaterial() override;
    void InitView() override;
    int SortingOrder() const override { return 0; }
    // A polygon zone's outline: a loop through each path, in the world, this
    // object placed at the zone's offset.
    Utils::GeneratedMesh MakeMeshFromPolyCollider();
    // A closed line through a path's points, baked as the main camera sees it.
    Utils::GeneratedMesh MakeMeshFromPath(const std::vector<engine::Vector3>& points) const;

private:
    Utils::GeneratedMesh _fillMesh;
    static inline std::shared_ptr<DebugMaterial> _material;
};

}  // namespace Dozered::DebugOptions
