/*
 * Keeps a process-wide table from full type name to TypeRef, guarded by a shared mutex so that
 * lookups can run side by side while a registration waits for sole access.
 */
#include "config/mapper/RuntimeContext.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <string>

#include "foundation/util/TypeProvider.h"

namespace QF::Core::ConfigSerializer {
namespace {

struct Registry {
    std::shared_mutex Lock;
    std::map<std::string, TypeRef, std::less<>> ByName;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

TypeRef RuntimeContext::GetType(std::string_view fullName) {
    Registry& registry = TheRegistry();
    {
        std::shared_lock lock(registry.Lock);
        auto found = registry.ByName.find(fullName);
        if (found != registry.ByName.end()) return found->second;
    }
    // Runs after the shared lock is released. The result is not added to the table, so the next
    // lookup of such a name comes here again.
    std::optional<QF::Utils::Reflection::TypeInfo> known = QF::Utils::Reflection::TypeProvider::LookupType(std::string(fullName));
    return known ? TypeRef::Intern(known->Id(), known->FullName()) : TypeRef();
}

void RuntimeContext::Register(TypeRef type) {
    if (!type) return;
    Registry& registry = TheRegistry();
    std::unique_lock lock(registry.Lock);
    registry.ByName.emplace(type.FullName(), type);
}

}  // namespace QF::Core::ConfigSerializer
