#pragma once

#include <string_view>

#include "config/mapper/TypeRef.h"

namespace QF::Core::ConfigSerializer {

// Finds a type by its full name. The program has no run-time type list, so
// the types known by name are those the configuration type caches have seen:
// the described classes and the value types of their members.
class RuntimeContext {
public:
    // The type with that full name; an empty TypeRef when none is known.
    static TypeRef GetType(std::string_view fullName);
    // Makes a type known by its full name (the first one registered under a name stays).
    static void Register(TypeRef type);
};

}  // namespace QF::Core::ConfigSerializer
