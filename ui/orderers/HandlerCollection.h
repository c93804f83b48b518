#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Dozered::Common::UI {

// A handler the graphics orderers call for the objects they sort.
class IOrdererHandler {
public:
    virtual ~IOrdererHandler() = default;
};

// The graphics orderers' handlers: at most one per handler type, the first kept.
class HandlerCollection {
public:
    static void AddHandler(std::shared_ptr<IOrdererHandler> handler) {
        if (!handler) return;
        const IOrdererHandler& h = *handler;
        Handlers().try_emplace(std::type_index(typeid(h)), std::move(handler));
    }
    static size_t Count() { return Handlers().size(); }
    static void ClearForTests() { Handlers().clear(); }

private:
    static std::unordered_map<std::type_index, std::shared_ptr<IOrdererHandler>>& Handlers() {
        static std::unordered_map<std::type_index, std::shared_ptr<IOrdererHandler>> handlers;
        return handlers;
    }
};

// Orders objects that carry a sorting group.
class SortingGroupHandler final : public IOrdererHandler {};

}  // namespace Dozered::Common::UI
