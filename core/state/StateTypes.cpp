#include "core/state/StateTypes.h"

#include <map>
#include <mutex>

namespace Dozered::Core::State {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, StateTypes::Factory, std::less<>> factories;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void StateTypes::Register(std::string_view fullName, Factory factory) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.factories.try_emplace(std::string(fullName), std::move(factory));
}

bool StateTypes::IsRegistered(std::string_view fullName) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.factories.find(fullName) != registry.factories.end();
}

std::shared_ptr<Controller::State::BaseState> StateTypes::Create(std::string_view fullName) {
    Factory factory;
    {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        const auto it = registry.factories.find(fullName);
        if (it == registry.factories.end()) return nullptr;
        factory = it->second;
    }
    return factory();
}

}  // namespace Dozered::Core::State
