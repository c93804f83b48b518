/*
 * Maps record type names to the functions that create, write and read them. Register stores a type
 * in the shared JSON registry under its name with the module, and in a map under the plain full
 * name. IsRegistered and Create consult that map first, and one mutex guards it.
 */
#include "core/state/StateTypes.h"

#include <map>
#include <mutex>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "foundation/json/JsonTypeRegistry.h"
#include "foundation/util/Demangle.h"

namespace Dozered::Core::State {
namespace {

using QF::Utils::Serializers::Json;
using QF::Utils::Serializers::JsonTypeRegistry;

// Members a record's tree has room for from the start.
constexpr size_t RecordMembers = 8;

struct Types {
    std::mutex mutex;
    std::shared_ptr<JsonTypeRegistry> registry = std::make_shared<JsonTypeRegistry>();
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::type_index, std::less<>> byFullName;
};

Types& TheTypes() {
    static Types types;
    return types;
}

}  // namespace

std::string StateTypes::TypeName(std::string_view fullName) {
    std::string name(fullName);
    name += ", ";
    name += ModuleName;
    return name;
}

void StateTypes::Register(std::string_view fullName, const std::type_info& type, MakeParts make) {
    Types& types = TheTypes();
    std::lock_guard lock(types.mutex);
    const auto known = types.byFullName.find(fullName);
    // Registering the same name and type again changes nothing, so controllers can register
    // whenever they are made; the same name with another type throws.
    if (known != types.byFullName.end()) {
        if (known->second != std::type_index(type))
            throw std::logic_error("the record type name '" + std::string(fullName) + "' is taken by " +
                                   QF::Utils::Demangle(known->second.name()));
        return;
    }
    Parts parts = make();
    // The lambdas copy the function pointers out of the local parts, so they stay valid after this
    // method returns.
    types.registry->RegisterErased(
        TypeName(fullName), std::type_index(type),
        [write = parts.write](const void* object) {
            // A record is an object (its BaseState members make it one): made
            // with room for a record's usual members, since an ordered object
            // that grows copies every key it holds each time.
            Json json = Json::object();
            json.get_ref<Json::object_t&>().reserve(RecordMembers);
            write(json, object);
            return json;
        },
        [read = parts.read](const Json& json, void* object) { read(json, object); }, std::move(parts.factories));
    // The name is noted last: if the registry throws, it doesn't count as registered.
    types.byFullName.emplace(std::string(fullName), std::type_index(type));
}

bool StateTypes::IsRegistered(std::string_view fullName) {
    Types& types = TheTypes();
    std::lock_guard lock(types.mutex);
    return types.byFullName.find(fullName) != types.byFullName.end();
}

std::shared_ptr<Controller::State::BaseState> StateTypes::Create(std::string_view fullName) {
    // The check releases the mutex before the record is made, so a constructor that registers
    // types can lock it again.
    if (!IsRegistered(fullName)) return nullptr;
    return Registry()->Create<Controller::State::BaseState>(TypeName(fullName), Json::object());
}

std::shared_ptr<const JsonTypeRegistry> StateTypes::Registry() { return TheTypes().registry; }

}  // namespace Dozered::Core::State
