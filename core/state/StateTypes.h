#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <nlohmann/json_fwd.hpp>

#include "core/controller/BaseState.h"

namespace QF::Utils::Serializers {
class JsonTypeRegistry;
}

namespace Dozered::Core::State {

// The record types a save document may name in "$type", kept in the game's
// JSON type registry (the one the save serializer writes and reads "$type"
// with): "<full name>, <module>", stored under BaseState. Controllers register
// their record types when they are made; a type stored under a base type inside
// a record registers itself the same way.
//
// Registration and use happen on the main thread (the worker-thread save only
// writes text made on the main thread); a name is registered once and never
// changed afterwards.
class StateTypes {
public:
    // The code module written after every record's full name.
    static constexpr std::string_view ModuleName = "Hearthmere";

    // "<fullName>, Hearthmere"
    static std::string TypeName(std::string_view fullName);

    template <class T>
    static void Register() {
        static_assert(std::is_base_of_v<Controller::State::BaseState, T>);
        if constexpr (!std::is_same_v<T, Controller::State::BaseState>)
            static_assert(T::FullName != Controller::State::BaseState::FullName,
                          "a record type declares its own FullName");
        Register(T::FullName, typeid(T), &PartsOf<T>);
    }

    // Whether a record type of that full name (no module) is registered.
    static bool IsRegistered(std::string_view fullName);
    // A new empty record of the named type (full name, no module), or none.
    static std::shared_ptr<Controller::State::BaseState> Create(std::string_view fullName);

    static std::shared_ptr<const QF::Utils::Serializers::JsonTypeRegistry> Registry();

private:
    // What the registry keeps of a record type. Its members are written and read
    // through the to_json and from_json that its header declares, so that no
    // controller's header needs the whole JSON library.
    struct Parts {
        void (*write)(nlohmann::ordered_json&, const void*);
        void (*read)(const nlohmann::ordered_json&, void*);
        std::map<std::type_index, std::any> factories;  // for T and for BaseState
    };
    using MakeParts = Parts (*)();

    template <class T>
    static Parts PartsOf() {
        using Controller::State::BaseState;
        Parts parts;
        parts.write = [](nlohmann::ordered_json& json, const void* object) { to_json(json, *static_cast<const T*>(object)); };
        parts.read = [](const nlohmann::ordered_json& json, void* object) { from_json(json, *static_cast<T*>(object)); };
        parts.factories[std::type_index(typeid(T))] = std::function<std::shared_ptr<T>()>([] { return std::make_shared<T>(); });
        parts.factories[std::type_index(typeid(BaseState))] = std::function<std::shared_ptr<BaseState>()>(
            [] { return std::static_pointer_cast<BaseState>(std::make_shared<T>()); });
        return parts;
    }
    static void Register(std::string_view fullName, const std::type_info& type, MakeParts make);
};

}  // namespace Dozered::Core::State
