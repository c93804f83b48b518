#pragma once

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/controller/BaseState.h"
#include "foundation/json/JsonTypeRegistry.h"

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
        Register(T::FullName, typeid(T), [](QF::Utils::Serializers::JsonTypeRegistry& registry, const std::string& name) {
            registry.Register<T, Controller::State::BaseState>(name);
        });
    }

    // Whether a record type of that full name (no module) is registered.
    static bool IsRegistered(std::string_view fullName);
    // A new empty record of the named type (full name, no module), or none.
    static std::shared_ptr<Controller::State::BaseState> Create(std::string_view fullName);

    static std::shared_ptr<const QF::Utils::Serializers::JsonTypeRegistry> Registry();

private:
    using Add = void (*)(QF::Utils::Serializers::JsonTypeRegistry&, const std::string&);
    static void Register(std::string_view fullName, const std::type_info& type, Add add);
};

}  // namespace Dozered::Core::State
