#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/controller/BaseState.h"

namespace Dozered::Core::State {

// The record types a save document may name in "$type": full name to a
// factory of an empty record. Controllers register their record types when
// they are made; types stored under a base type inside records register
// themselves the same way.
class StateTypes {
public:
    using Factory = std::function<std::shared_ptr<Controller::State::BaseState>()>;

    template <class T>
    static void Register() {
        Register(T::FullName, [] { return std::make_shared<T>(); });
    }
    static void Register(std::string_view fullName, Factory factory);

    static bool IsRegistered(std::string_view fullName);
    // A new empty record of the named type, or none for an unknown name.
    static std::shared_ptr<Controller::State::BaseState> Create(std::string_view fullName);
};

}  // namespace Dozered::Core::State
