#include "foundation/events/EventManager.h"

#include "engine/core/Engine.h"
#include "foundation/events/EventHelper.h"

namespace QF::Events {

EventManager::EventManager() {
    _handlers.reserve(100);
    AddHelper();
}

void EventManager::CleanUp() {
    ForEachHandler([](HandlerBase& handler) { handler.CleanUp(); });
}

void EventManager::CheckHandlersOnLoad() {
    ForEachHandler([](HandlerBase& handler) { handler.FixWatchers(); });
}

void EventManager::AddHelper() {
    // Without a running engine there are no frames or scene loads to help with.
    engine::Engine* current = engine::Engine::TryCurrent();
    if (!current) return;
    engine::GameObject& object = current->GetWorld().CreateObject("[EventHelper]");
    _helper = object.AddComponent<EventHelper>().HandleAs<EventHelper>();
}

}  // namespace QF::Events
