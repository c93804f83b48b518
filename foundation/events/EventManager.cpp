/*
 * Keeps one subscriber list per payload type, made on first use, and creates the scene object that
 * triggers its maintenance. The templates in the header pass a type and a maker function here, so
 * the map lookups need no template code. Both maintenance passes run over all the lists.
 */
#include "foundation/events/EventManager.h"

#include "engine/core/Engine.h"
#include "foundation/events/EventHelper.h"

namespace QF::Events {

EventManager::EventManager() {
    _handlers.reserve(100);
    // This runs inside the constructor, so the helper's Awake and OnEnable must not ask for the
    // manager; they use only the engine.
    AddHelper();
}

const std::shared_ptr<HandlerBase>& EventManager::SlotOf(std::type_index type, std::unique_ptr<HandlerBase> (*make)()) {
    auto& slot = _handlers[type];
    if (!slot) slot = ShareHandler(make());
    return slot;
}

HandlerBase& EventManager::HandlerOf(std::type_index type, std::unique_ptr<HandlerBase> (*make)()) {
    return *SlotOf(type, make);
}

std::shared_ptr<HandlerBase> EventManager::SharedHandlerOf(std::type_index type,
                                                           std::unique_ptr<HandlerBase> (*make)()) {
    return SlotOf(type, make);
}

// Adds no entry, unlike SlotOf, so asking about a type leaves the map as it was.
HandlerBase* EventManager::FindHandler(std::type_index type) const {
    const auto it = _handlers.find(type);
    return it == _handlers.end() ? nullptr : it->second.get();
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
