/*
 * Supplies the access to layer and order that TryReorderComponent builds on, and the registry the
 * orderers take their handlers from. Canvases and world texts work by layer id, the mesh handler
 * by layer name. An orderer copies the registered handlers when it initialises, so extra ones
 * belong in the registry before that.
 */
#include "ui/orderers/GraphicsComponentHandlers.h"

#include <typeinfo>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/text/WorldText.h"
#include "foundation/logging/EngineConsole.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::Utils::GraphicsOrderers {
namespace Handlers {

int CanvasHandler::GetComponentLayerId(engine::ui::Canvas& c) {
    return engine::render::SortingLayers::Value(c.SortingLayerName());
}

// An id without a name leaves the canvas on its present layer; TryReorderComponent still writes
// the order afterwards.
void CanvasHandler::SetComponentLayerId(engine::ui::Canvas& c, int id) {
    if (const std::string* name = engine::render::SortingLayers::NameAt(id)) c.SetSortingLayerName(*name);
}

int CanvasHandler::GetComponentOrder(engine::ui::Canvas& c) { return c.SortingOrder(); }
void CanvasHandler::SetComponentOrder(engine::ui::Canvas& c, int order) { c.SetSortingOrder(order); }

int WorldTextHandler::GetComponentLayerId(engine::text::WorldText& c) { return c.SortingLayerID(); }
void WorldTextHandler::SetComponentLayerId(engine::text::WorldText& c, int id) { c.SetSortingLayerID(id); }
int WorldTextHandler::GetComponentOrder(engine::text::WorldText& c) { return c.SortingOrder(); }
void WorldTextHandler::SetComponentOrder(engine::text::WorldText& c, int order) { c.SetSortingOrder(order); }

// Overridden because two component classes count as this kind; when an object has both, the mesh
// renderer is taken.
engine::Component* MeshHandler::GetComponent(engine::GameObject* object) {
    if (!object || object->IsDestroyRequested()) return nullptr;
    if (auto* mesh = object->GetComponent<engine::render::MeshRenderer>()) return mesh;
    return object->GetComponent<engine::anim::SkeletonAnimation>();
}

}  // namespace Handlers

// Built on the first call and returned by reference, so what AddHandler appends is seen by later
// calls.
std::vector<std::shared_ptr<BaseGraphicsComponentHandler>>& HandlerCollection::MutableHandlers() {
    static std::vector<std::shared_ptr<BaseGraphicsComponentHandler>> handlers{
        std::make_shared<Handlers::CanvasHandler>(), std::make_shared<Handlers::MeshHandler>(),
        std::make_shared<Handlers::ParticlesHandler>(), std::make_shared<Handlers::SpriteHandler>(),
        std::make_shared<Handlers::WorldTextHandler>()};
    return handlers;
}

void HandlerCollection::AddHandler(std::shared_ptr<BaseGraphicsComponentHandler> handler) {
    if (!handler) {
        QF::Utils::Logger::EngineConsole::LogError(QF::Utils::Format("{0}: handler is null", "HandlerCollection"));
        return;
    }
    auto& handlers = MutableHandlers();
    const BaseGraphicsComponentHandler& added = *handler;
    // Compares exact classes: the first handler of a class stays, and a subclass of it may be
    // added beside it.
    for (const auto& existing : handlers)
        if (existing == handler || (existing && typeid(*existing) == typeid(added))) return;
    handlers.push_back(std::move(handler));
}

}  // namespace QF::Utils::GraphicsOrderers
