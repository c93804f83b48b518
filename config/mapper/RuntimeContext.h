#pragma once

#include <string_view>

#include "config/mapper/TypeRef.h"

namespace QF::Core::ConfigSerializer {

// Finds a type by its full name: first among the types the configuration type
// caches have seen (the described classes and their members' value types),
// then in the program's type registry.
class RuntimeContext {
public:
    // The type with that full name; an empty TypeRef when none is known.
    static TypeRef GetType(std::string_view fullName);
    // Makes a type known by its full name (the first one registered under a name stays).
    static void Register(TypeRef type);
};

}  // namespace QF::Core::ConfigSerializer
