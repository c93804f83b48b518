#pragma once

#include <string>
#include <typeinfo>

namespace QF::Utils {

// Readable names of C++ types, for object names and diagnostics.
class TypeName {
public:
    // With namespaces: "QF::Events::EventManager".
    static std::string Full(const std::type_info& type);
    // Without namespaces (template arguments kept): "EventManager".
    static std::string Short(const std::type_info& type);

    template <typename T>
    static std::string Full() {
        return Full(typeid(T));
    }
    template <typename T>
    static std::string Short() {
        return Short(typeid(T));
    }
};

}  // namespace QF::Utils
