/*
 * Keeps a process-wide registry of type descriptions, grouped by module, behind one reader-writer
 * lock. Registration and reset take the lock exclusively; lookups share it and return copies, so
 * their results stay valid after a later reset. The module list holds the order of first
 * registration, which the map, sorted by name, cannot give.
 */
#include "foundation/util/TypeProvider.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>

namespace QF::Utils::Reflection {
namespace {

struct Registry {
    std::shared_mutex mutex;
    std::vector<std::string> modules;
    std::map<std::string, std::vector<TypeInfo>> typesByModule;
};

// Built on first use, with initialization the language makes thread-safe, so registrations from
// static initializers elsewhere find it ready.
Registry& Shared() {
    static Registry registry;
    return registry;
}

}  // namespace

std::string TypeInfo::Name() const {
    const auto dot = _fullName.rfind('.');
    return dot == std::string::npos ? _fullName : _fullName.substr(dot + 1);
}

// Matches the type itself and the listed bases only; a base of a base counts only if it was listed
// too.
bool TypeInfo::Is(std::type_index type) const {
    return type == _id || std::find(_bases.begin(), _bases.end(), type) != _bases.end();
}

std::optional<std::any> TypeInfo::GetStaticProperty(const std::string& name) const {
    auto it = _staticProperties.find(name);
    if (it == _staticProperties.end()) return std::nullopt;
    return it->second();
}

void TypeProvider::Register(TypeInfo type) {
    Registry& registry = Shared();
    std::unique_lock lock(registry.mutex);
    auto& types = registry.typesByModule[type.Module()];
    // An empty list means the module was just met. Listing it here, under the same lock, keeps the
    // two containers in step, so the lookups' at() finds an entry for each listed module.
    if (types.empty()) registry.modules.push_back(type.Module());
    const bool known = std::any_of(types.begin(), types.end(),
                                   [&](const TypeInfo& t) { return t.FullName() == type.FullName(); });
    if (!known) types.push_back(std::move(type));
}

std::vector<TypeInfo> TypeProvider::GetTypes() {
    return LookupTypes([](const TypeInfo&) { return true; });
}

std::vector<TypeInfo> TypeProvider::LookupTypes(const std::function<bool(const TypeInfo&)>& condition) {
    Registry& registry = Shared();
    std::vector<TypeInfo> snapshot;
    {
        std::shared_lock lock(registry.mutex);
        for (const auto& module : registry.modules)
            for (const auto& type : registry.typesByModule.at(module)) snapshot.push_back(type);
    }
    // The condition runs outside the lock, so that it may look types up itself.
    std::erase_if(snapshot, [&](const TypeInfo& t) { return !condition(t); });
    return snapshot;
}

std::optional<TypeInfo> TypeProvider::LookupType(const std::string& fullName) {
    Registry& registry = Shared();
    std::shared_lock lock(registry.mutex);
    for (const auto& module : registry.modules)
        for (const auto& type : registry.typesByModule.at(module))
            if (type.FullName() == fullName) return type;
    return std::nullopt;
}

std::vector<std::string> TypeProvider::GetAssemblies() {
    Registry& registry = Shared();
    std::shared_lock lock(registry.mutex);
    return registry.modules;
}

void TypeProvider::Reset() {
    Registry& registry = Shared();
    std::unique_lock lock(registry.mutex);
    registry.modules.clear();
    registry.typesByModule.clear();
}

}  // namespace QF::Utils::Reflection
