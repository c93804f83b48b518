/*
 * Builds a tree of template objects from a prefab's JSON by recursion. ReadObject creates one
 * object, sets its state and transform, adds its components through ReadComponent and then reads
 * each child the same way. The context is passed down unchanged to the field readers. Any wrong
 * type or unknown component throws AssetReadError, so a caller never receives a half-read tree.
 */
#include "engine/bundles/detail/PrefabReader.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine::detail {

namespace {

// Deeper documents are refused rather than risking the stack on a hostile download.
constexpr int MaxDepth = 64;

// The fallback supplies only a missing z: [2, 3] becomes (2, 3, 1) as a scale and (2, 3, 0) as a
// position.
Vector3 ReadVector(const nlohmann::json& value, Vector3 fallback, const std::string& member) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3)
        throw AssetReadError("'" + member + "' must be an array of 2 or 3 numbers");
    for (const auto& n : value)
        if (!n.is_number()) throw AssetReadError("'" + member + "' must be an array of 2 or 3 numbers");
    return {value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : fallback.z};
}

void ReadComponent(GameObject& object, const nlohmann::json& document, AssetReadContext& context) {
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string())
        throw AssetReadError("a component of '" + object.Name() + "' has no type");
    const std::string type = document["type"].get<std::string>();
    auto component = ComponentRegistry::Instance().Create(type);
    if (!component) throw AssetReadError("unknown component type '" + type + "'");
    // A type without a fields reader is still usable as long as its "fields" are absent or empty.
    if (auto fields = document.find("fields"); fields != document.end() && !fields->empty()) {
        const auto* reader = AssetReaders::Instance().FindFields(type);
        if (!reader) throw AssetReadError("the component type '" + type + "' has no fields reader");
        (*reader)(*component, *fields, context);
    }
    if (auto enabled = document.find("enabled"); enabled != document.end()) {
        if (!enabled->is_boolean()) throw AssetReadError("'enabled' of '" + type + "' must be true or false");
        // Set before the component joins the object: with no object yet, SetEnabled only stores
        // the flag and activates nothing.
        component->SetEnabled(enabled->get<bool>());
    }
    object.AddComponent(std::move(component));
}

std::shared_ptr<GameObject> ReadObject(const nlohmann::json& document, const std::string& defaultName,
                                       AssetReadContext& context, int depth) {
    // The root has depth 0, so a chain down to depth 64 is read and an object at 65 is refused.
    if (depth > MaxDepth) throw AssetReadError("the prefab is nested too deeply");
    if (!document.is_object()) throw AssetReadError("a prefab object must be a JSON object");
    // The default is the asset name for the root and "GameObject" for a child.
    std::string name = defaultName;
    if (auto it = document.find("name"); it != document.end()) {
        if (!it->is_string()) throw AssetReadError("'name' must be a string");
        name = it->get<std::string>();
    }
    auto object = GameObject::CreateTemplate(name);
    if (auto it = document.find("active"); it != document.end()) {
        if (!it->is_boolean()) throw AssetReadError("'active' of '" + name + "' must be true or false");
        object->SetActive(it->get<bool>());
    }
    // An absent member leaves what CreateTemplate set, so the fallbacks passed below count only
    // for a vector of two numbers.
    auto& transform = object->GetTransform();
    if (auto it = document.find("position"); it != document.end())
        transform.SetLocalPosition(ReadVector(*it, {0, 0, 0}, "position"));
    if (auto it = document.find("scale"); it != document.end())
        transform.SetLocalScale(ReadVector(*it, {1, 1, 1}, "scale"));
    if (auto it = document.find("rotation"); it != document.end()) {
        if (!it->is_number()) throw AssetReadError("'rotation' of '" + name + "' must be a number");
        transform.SetLocalRotationZ(it->get<float>());
    }
    if (auto it = document.find("components"); it != document.end()) {
        if (!it->is_array()) throw AssetReadError("'components' of '" + name + "' must be an array");
        // Components are added in document order.
        for (const auto& component : *it) ReadComponent(*object, component, context);
    }
    if (auto it = document.find("children"); it != document.end()) {
        if (!it->is_array()) throw AssetReadError("'children' of '" + name + "' must be an array");
        // Each child is complete, with its own components and children, before it is attached.
        for (const auto& child : *it) ReadObject(child, "GameObject", context, depth + 1)->SetParent(object.get());
    }
    return object;
}

}  // namespace

std::shared_ptr<GameObject> ReadPrefab(const nlohmann::json& document, const std::string& assetName,
                                       AssetReadContext& context) {
    return ReadObject(document, assetName, context, 0);
}

}  // namespace engine::detail
