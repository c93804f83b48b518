/*
 * Registers managers under their dynamic type and answers look-ups in three steps: the exact type,
 * the cache of base-type look-ups, then a scan in registration order. DeInit may call back into
 * the registry, so the removing methods work on copies of what they remove.
 */
#include "core/manager/ManagerResolver.h"

#include <algorithm>

namespace Dozered::Core::Manager {

ManagerResolver::ManagerResolver() {
    _managers.reserve(32);
    _baseManagers.reserve(32);
}

std::vector<ManagerResolver::Entry>::iterator ManagerResolver::FindExact(std::type_index type) {
    return std::find_if(_managers.begin(), _managers.end(), [&](const Entry& e) { return e.type == type; });
}

void ManagerResolver::AddManager(std::shared_ptr<BaseManager<>> manager, Owner owner) {
    if (!manager) return;
    // The dynamic type is the key, whatever pointer type the caller registered through.
    const std::type_index type = typeid(*manager);
    if (auto old = FindExact(type); old != _managers.end()) {
        // Keep the old one alive through its DeInit, which may touch the registry.
        const std::shared_ptr<BaseManager<>> previous = old->manager;
        previous->DeInit();
        // Searched again because DeInit may have changed the vector and so invalidated the earlier
        // iterator.
        if (auto it = FindExact(type); it != _managers.end()) _managers.erase(it);
        _baseManagers.clear();
    }
    _managers.push_back(Entry{type, std::move(manager), owner});
}

std::shared_ptr<BaseManager<>> ManagerResolver::Find(std::type_index type, Predicate isA) {
    if (auto exact = FindExact(type); exact != _managers.end()) return exact->manager;
    if (auto cached = _baseManagers.find(type); cached != _baseManagers.end()) return cached->second;
    // With A and B both implementing an interface and A registered first, the look-up gives A. A
    // miss is not cached, so a manager added later is still found.
    for (const Entry& entry : _managers) {
        if (isA(entry.manager.get())) {
            _baseManagers.emplace(type, entry.manager);
            return entry.manager;
        }
    }
    return nullptr;
}

void ManagerResolver::UnregSceneScopedManagers(Owner owner) {
    std::vector<Entry> leaving;
    for (const Entry& entry : _managers) {
        if (entry.manager->Scope() == ManagerScope::Scene && IsManagerOwnedBy(entry.type, owner)) leaving.push_back(entry);
    }
    if (leaving.empty()) return;
    // Emptied first, so that a DeInit that throws part-way never leaves a
    // cached look-up pointing at a manager that has already left.
    _baseManagers.clear();
    for (const Entry& entry : leaving) {
        entry.manager->DeInit();
        // Erased only if the entry still holds this manager: its DeInit may have removed it or
        // registered a successor.
        if (auto it = FindExact(entry.type); it != _managers.end() && it->manager == entry.manager) _managers.erase(it);
    }
}

void ManagerResolver::ClearAllManagers() {
    const std::vector<Entry> snapshot = _managers;
    for (const Entry& entry : snapshot) entry.manager->DeInit();
    _managers.clear();
    _baseManagers.clear();
}

bool ManagerResolver::IsManagerOwnedBy(std::type_index managerType, Owner owner) const {
    if (!owner) return false;
    const auto it = std::find_if(_managers.begin(), _managers.end(), [&](const Entry& e) { return e.type == managerType; });
    return it != _managers.end() && it->owner == owner;
}

}  // namespace Dozered::Core::Manager
