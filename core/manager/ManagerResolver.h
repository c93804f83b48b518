#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/manager/BaseManager.h"

namespace Dozered::Core::Manager {

// The registry of scene managers: at most one per exact type, looked up by
// that type or by any base class or interface. Owners are compared by identity.
class ManagerResolver {
public:
    using Owner = const void*;

    ManagerResolver();

    // A manager of the same exact type is de-initialised and replaced. None does nothing.
    void AddManager(std::shared_ptr<BaseManager<>> manager, Owner owner);

    // The manager of exact type T, else the first registered one that is a T
    // (remembered until a manager leaves). The flag has no effect.
    template <class T>
    std::shared_ptr<T> TryGetManager(bool traceWarningIfNotFound = true) {
        (void)traceWarningIfNotFound;
        return std::dynamic_pointer_cast<T>(Find(typeid(T), [](BaseManager<>* m) {
            return dynamic_cast<T*>(m) != nullptr;
        }));
    }

    // De-initialises and removes the Scene-scoped managers registered by this owner.
    void UnregSceneScopedManagers(Owner owner);
    // De-initialises every manager in registration order, then empties the registry.
    void ClearAllManagers();
    bool IsManagerOwnedBy(std::type_index managerType, Owner owner) const;

    size_t Count() const { return _managers.size(); }
    // The registered managers in registration order.
    std::vector<std::shared_ptr<BaseManager<>>> Managers() const {
        std::vector<std::shared_ptr<BaseManager<>>> managers;
        for (const auto& entry : _managers) managers.push_back(entry.manager);
        return managers;
    }

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<BaseManager<>> manager;
        Owner owner;
    };
    using Predicate = bool (*)(BaseManager<>*);

    std::shared_ptr<BaseManager<>> Find(std::type_index type, Predicate isA);
    std::vector<Entry>::iterator FindExact(std::type_index type);

    std::vector<Entry> _managers;  // registration order
    std::unordered_map<std::type_index, std::shared_ptr<BaseManager<>>> _baseManagers;
};

}  // namespace Dozered::Core::Manager
