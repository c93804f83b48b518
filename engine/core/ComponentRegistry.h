#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

class Component;

// Component types by name, so that scenes and prefabs can be described as data,
// and by C++ type, so that Instantiate can copy them.
class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;
    using Copier = std::function<std::shared_ptr<Component>(const Component&)>;

    static ComponentRegistry& Instance();

    template <typename T>
    void Register(const std::string& typeName) {
        Add(typeName, typeid(T), [] { return std::make_shared<T>(); },
            [](const Component& c) { return std::make_shared<T>(static_cast<const T&>(c)); });
    }

    std::shared_ptr<Component> Create(const std::string& typeName) const;  // nullptr when unknown
    std::shared_ptr<Component> Copy(const Component& component) const;      // nullptr when unknown
    bool Has(const std::string& typeName) const { return _byName.contains(typeName); }

private:
    struct Entry {
        Factory factory;
        Copier copier;
    };
    void Add(const std::string& typeName, std::type_index type, Factory factory, Copier copier);

    std::unordered_map<std::string, Entry> _byName;
    std::unordered_map<std::type_index, Copier> _byType;
};

// Registers T under a name at static-initialisation time:
//   HM_REGISTER_COMPONENT(Spinner, "Spinner");
#define HM_REGISTER_COMPONENT(Type, Name)                              \
    static const bool hm_registered_##Type = [] {                      \
        ::engine::ComponentRegistry::Instance().Register<Type>(Name); \
        return true;                                                   \
    }()

}  // namespace engine
