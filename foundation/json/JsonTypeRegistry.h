#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <nlohmann/json.hpp>

#include "foundation/json/JsonExceptions.h"
#include "foundation/json/JsonFwd.h"

namespace QF::Utils::Serializers {

// The types that may stand under a "$type" name: for each, its name, how its
// members are written and read (its to_json and from_json), and the declared
// base types it may be created for. Registration happens at start-up; lookups
// may then come from any thread.
class JsonTypeRegistry {
public:
    // Derived may be stored where a Base is declared (Derived itself included).
    template <typename Derived, typename Base = Derived>
    void Register(const std::string& typeName) {
        static_assert(std::is_base_of_v<Base, Derived>);
        static_assert(std::is_polymorphic_v<Base> || std::is_same_v<Base, Derived>);
        Factories factories;
        AddFactory<Derived, Derived>(factories);
        if constexpr (!std::is_same_v<Base, Derived>) AddFactory<Derived, Base>(factories);
        RegisterErased(
            typeName, std::type_index(typeid(Derived)),
            [](const void* object) { return Json(*static_cast<const Derived*>(object)); },
            [](const Json& json, void* object) { json.get_to(*static_cast<Derived*>(object)); }, std::move(factories));
    }

    // By base type: a std::function<std::shared_ptr<Base>()> making a new object of the type.
    using Factories = std::map<std::type_index, std::any>;
    // Register with the type's parts made elsewhere, so that a caller's header
    // needs no more of the JSON library than its forward declarations.
    void RegisterErased(const std::string& typeName, std::type_index type, std::function<Json(const void*)> write,
                        std::function<void(const Json&, void*)> read, Factories factories) {
        auto& entry = _byType[type];
        entry.name = typeName;
        entry.write = std::move(write);
        entry.read = std::move(read);
        auto& named = _byName[typeName];
        named.type = type;
        for (auto& [base, factory] : factories) named.factories[base] = std::move(factory);
    }

    // The registered name of a type; nullopt when it has none.
    std::optional<std::string> NameOf(const std::type_info& type) const;
    // The same name as the registry keeps it (no copy); nullptr when it has none.
    const std::string* FindName(const std::type_info& type) const;
    bool IsTypeSupported(const std::string& typeName) const { return _byName.count(typeName) != 0; }

    // A new object of the named type as a Base, filled from `json`. Throws
    // JsonSerializationException for an unknown name or one that is no Base.
    template <typename Base>
    std::shared_ptr<Base> Create(const std::string& typeName, const Json& json) const {
        const auto named = _byName.find(typeName);
        if (named == _byName.end())
            throw NotResolved(typeName);
        const auto factory = named->second.factories.find(std::type_index(typeid(Base)));
        if (factory == named->second.factories.end()) throw NotCompatible(typeName, typeid(Base));
        auto object = std::any_cast<const std::function<std::shared_ptr<Base>()>&>(factory->second)();
        _byType.at(named->second.type).read(json, MostDerived(object.get()));
        return object;
    }

    // The members of an object of a registered type (looked up by its run-time type).
    template <typename T>
    std::optional<Json> WriteMembers(const T& object) const {
        const auto entry = _byType.find(std::type_index(typeid(object)));
        if (entry == _byType.end()) return std::nullopt;
        return entry->second.write(MostDerived(&object));
    }

private:
    struct TypeEntry {
        std::string name;
        std::function<Json(const void*)> write;
        std::function<void(const Json&, void*)> read;
    };
    struct NameEntry {
        std::type_index type = std::type_index(typeid(void));
        std::map<std::type_index, std::any> factories;  // by base: std::function<std::shared_ptr<Base>()>
    };

    template <typename Derived, typename Base>
    static void AddFactory(Factories& factories) {
        factories[std::type_index(typeid(Base))] =
            std::function<std::shared_ptr<Base>()>([] { return std::static_pointer_cast<Base>(std::make_shared<Derived>()); });
    }
    template <typename T>
    static auto MostDerived(T* object) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<std::conditional_t<std::is_const_v<T>, const void*, void*>>(object);
        else
            return static_cast<std::conditional_t<std::is_const_v<T>, const void*, void*>>(object);
    }
    static JsonSerializationException NotResolved(const std::string& typeName);
    static JsonSerializationException NotCompatible(const std::string& typeName, const std::type_info& base);

    std::map<std::type_index, TypeEntry> _byType;
    std::map<std::string, NameEntry> _byName;
};

}  // namespace QF::Utils::Serializers
