#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace QF::Utils::Reflection {

// What the program tells about one of its types: names, module, the bases
// and interfaces it was registered with, and named static properties. Written
// by hand beside the type in place of run-time reflection.
class TypeInfo {
public:
    template <typename T>
    static TypeInfo Of(std::string fullName, std::string module) {
        TypeInfo info(std::type_index(typeid(T)), std::move(fullName), std::move(module));
        info._isAbstract = std::is_abstract_v<T>;
        info._isClass = std::is_class_v<T>;
        info._isEnum = std::is_enum_v<T>;
        return info;
    }

    template <typename Base>
    TypeInfo& Implements() {
        _bases.emplace_back(typeid(Base));
        return *this;
    }
    // A static property read by name; the getter runs on every read.
    TypeInfo& StaticProperty(std::string name, std::function<std::any()> getter) {
        _staticProperties[std::move(name)] = std::move(getter);
        return *this;
    }

    std::type_index Id() const { return _id; }
    const std::string& FullName() const { return _fullName; }
    // The name without its namespace: the text after the last ".".
    std::string Name() const;
    const std::string& Module() const { return _module; }
    bool IsClass() const { return _isClass; }
    bool IsAbstract() const { return _isAbstract; }
    bool IsEnum() const { return _isEnum; }
    bool Is(std::type_index type) const;
    template <typename Base>
    bool Is() const {
        return Is(std::type_index(typeid(Base)));
    }
    bool HasStaticProperty(const std::string& name) const { return _staticProperties.contains(name); }
    // The property's value; nullopt when the type has no such property.
    std::optional<std::any> GetStaticProperty(const std::string& name) const;

private:
    TypeInfo(std::type_index id, std::string fullName, std::string module)
        : _id(id), _fullName(std::move(fullName)), _module(std::move(module)) {}

    std::type_index _id;
    std::string _fullName;
    std::string _module;
    bool _isClass = false;
    bool _isAbstract = false;
    bool _isEnum = false;
    std::vector<std::type_index> _bases;
    std::map<std::string, std::function<std::any()>> _staticProperties;
};

// The registry of the program's types, in the order the program knows them
// (registration order within each module, modules in the order first met).
// Types register at start-up; afterwards any thread may read.
class TypeProvider {
public:
    // A second registration of the same full name in the same module is ignored.
    static void Register(TypeInfo type);
    static std::vector<TypeInfo> GetTypes();
    static std::vector<TypeInfo> LookupTypes(const std::function<bool(const TypeInfo&)>& condition);
    // The first type of that full name, searching the modules in order.
    static std::optional<TypeInfo> LookupType(const std::string& fullName);
    static std::vector<std::string> GetAssemblies();
    // Forgets every registration (tests).
    static void Reset();
};

}  // namespace QF::Utils::Reflection
