#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/text/WorldText.h"

namespace QF::Utils::GraphicsOrderers {

// Puts one kind of drawable component on a sorting layer and order for the
// graphics orderers.
class BaseGraphicsComponentHandler {
public:
    virtual ~BaseGraphicsComponentHandler() = default;
    // The object's component of the handler's kind, or nullptr.
    virtual engine::Component* GetComponent(engine::GameObject* object) = 0;
    // True when the layer or the order had to change (and was written).
    virtual bool TryReorderComponent(engine::Component* component, const std::string& layerName, int layerId,
                                     int order) = 0;
};

// A handler of component kind T: writes only what differs, the layer by id
// when UseLayerId, else by name.
template <typename T>
class BaseGraphicsComponentHandlerT : public BaseGraphicsComponentHandler {
public:
    engine::Component* GetComponent(engine::GameObject* object) override {
        if (!object || object->IsDestroyRequested()) return nullptr;
        return object->GetComponent<T>();
    }

    bool TryReorderComponent(engine::Component* component, const std::string& layerName, int layerId,
                             int order) override {
        T* typed = dynamic_cast<T*>(component);
        if (!typed || typed->IsDestroyRequested()) return false;
        const bool layerMatches =
            UseLayerId() ? GetComponentLayerId(*typed) == layerId : GetComponentLayerName(*typed) == layerName;
        if (GetComponentOrder(*typed) == order && layerMatches) return false;
        if (UseLayerId())
            SetComponentLayerId(*typed, layerId);
        else
            SetComponentLayerName(*typed, layerName);
        SetComponentOrder(*typed, order);
        return true;
    }

protected:
    virtual bool UseLayerId() const { return false; }
    virtual std::string GetComponentLayerName(T&) { throw std::logic_error("GetComponentLayerName is not implemented"); }
    virtual void SetComponentLayerName(T&, const std::string&) {
        throw std::logic_error("SetComponentLayerName is not implemented");
    }
    virtual int GetComponentLayerId(T&) { throw std::logic_error("GetComponentLayerId is not implemented"); }
    virtual void SetComponentLayerId(T&, int) { throw std::logic_error("SetComponentLayerId is not implemented"); }
    virtual int GetComponentOrder(T&) = 0;
    virtual void SetComponentOrder(T&, int) = 0;
};

// A renderer kind sorted by its layer name and order.
template <typename T>
class RendererHandler : public BaseGraphicsComponentHandlerT<T> {
protected:
    std::string GetComponentLayerName(T& c) override { return c.SortingLayerName(); }
    void SetComponentLayerName(T& c, const std::string& name) override { c.SetSortingLayerName(name); }
    int GetComponentOrder(T& c) override { return c.SortingOrder(); }
    void SetComponentOrder(T& c, int order) override { c.SetSortingOrder(order); }
};

}  // namespace QF::Utils::GraphicsOrderers


namespace QF::Utils::GraphicsOrderers::Handlers {

// Canvases sort by layer id.
class CanvasHandler final : public BaseGraphicsComponentHandlerT<engine::ui::Canvas> {
protected:
    bool UseLayerId() const override { return true; }
    int GetComponentLayerId(engine::ui::Canvas& c) override;
    void SetComponentLayerId(engine::ui::Canvas& c, int id) override;
    int GetComponentOrder(engine::ui::Canvas& c) override;
    void SetComponentOrder(engine::ui::Canvas& c, int order) override;
};

// The mesh drawers: mesh renderers, and skeletal animations, which draw their own mesh.
class MeshHandler final : public RendererHandler<engine::render::Renderer> {
public:
    engine::Component* GetComponent(engine::GameObject* object) override;
};

class ParticlesHandler final : public RendererHandler<engine::anim::ParticleSystem> {};
class SpriteHandler final : public RendererHandler<engine::render::SpriteRenderer> {};

// Texts drawn in the scene sort by layer id.
class WorldTextHandler final : public BaseGraphicsComponentHandlerT<engine::text::WorldText> {
protected:
    bool UseLayerId() const override { return true; }
    int GetComponentLayerId(engine::text::WorldText& c) override;
    void SetComponentLayerId(engine::text::WorldText& c, int id) override;
    int GetComponentOrder(engine::text::WorldText& c) override;
    void SetComponentOrder(engine::text::WorldText& c, int order) override;
};

}  // namespace QF::Utils::GraphicsOrderers::Handlers

namespace QF::Utils::GraphicsOrderers {

// The registered handlers, one per class: canvas, mesh, particles, sprite and world text
// from the start; scene starters add the sorting-group one.
class HandlerCollection {
public:
    static std::vector<std::shared_ptr<BaseGraphicsComponentHandler>>& MutableHandlers();
    static std::vector<std::shared_ptr<BaseGraphicsComponentHandler>> Handlers() { return MutableHandlers(); }
    // Ignored when a handler of the same class is registered; a null one is logged.
    static void AddHandler(std::shared_ptr<BaseGraphicsComponentHandler> handler);
};

}  // namespace QF::Utils::GraphicsOrderers
