/*
 * Add fills two tables, one from name to factory and one from C++ type to copier, which Create and
 * Copy then look up.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Component.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(const std::string& typeName, std::type_index type, Factory factory, Copier copier) {
    _byName[typeName] = Entry{std::move(factory), copier};
    _byType[type] = std::move(copier);
}

std::shared_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
    auto it = _byName.find(typeName);
    return it == _byName.end() ? nullptr : it->second.factory();
}

std::shared_ptr<Component> ComponentRegistry::Copy(const Component& component) const {
    // typeid on a reference gives the dynamic type, so a derived component finds its own copier.
    auto it = _byType.find(typeid(component));
    return it == _byType.end() ? nullptr : it->second(component);
}

}  // namespace engine
