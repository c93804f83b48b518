#include "config/mapper/RuntimeContext.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>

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
    std::shared_lock lock(registry.Lock);
    auto found = registry.ByName.find(fullName);
    return found == registry.ByName.end() ? TypeRef() : found->second;
}

void RuntimeContext::Register(TypeRef type) {
    if (!type) return;
    Registry& registry = TheRegistry();
    std::unique_lock lock(registry.Lock);
    registry.ByName.emplace(type.FullName(), type);
}

}  // namespace QF::Core::ConfigSerializer
