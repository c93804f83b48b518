#pragma once

#include <unordered_set>
#include <vector>

#include "config/mapper/ConfigClass.h"
#include "config/mapper/TypeRef.h"

namespace QF::Core::ConfigSerializer {

// The configuration classes a type cache describes: those named here, their
// base classes and every record class that their members reach, each once.
class ConfigTypes {
public:
    ConfigTypes() = default;

    template <typename... T>
    static ConfigTypes Of() {
        ConfigTypes types;
        (types.Add<T>(), ...);
        return types;
    }

    template <typename T>
    ConfigTypes& Add() {
        return Add(&DeclarationOf<T>);
    }
    ConfigTypes& Add(const ClassDeclaration& (*declaration)());
    ConfigTypes& Add(const ConfigTypes& other);

    // Depth first in the order met: a class, its bases, then the records its members reach.
    const std::vector<const ClassDeclaration*>& Classes() const { return _classes; }
    // The value types the members of those classes use, each once, in the order met.
    std::vector<ValueTypeUse> ValueTypes() const;

private:
    std::vector<const ClassDeclaration*> _classes;
    std::unordered_set<TypeRef> _seen;
};

}  // namespace QF::Core::ConfigSerializer
