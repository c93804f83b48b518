#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/bundles/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// One asset as a bundle hands it out: a data object (text, sprite, sound, data
// asset, build manifest) or a scene-object template made from a prefab document.
// As<T>() gives the asset as T: the template for GameObject, the template's own
// component for a component type, the object itself for an Asset type; empty
// when the asset is not a T.
class LoadedAsset {
public:
    LoadedAsset() = default;
    explicit LoadedAsset(std::shared_ptr<Asset> asset) : _asset(std::move(asset)) {}
    explicit LoadedAsset(std::shared_ptr<GameObject> prefab) : _prefab(std::move(prefab)) {}

    explicit operator bool() const { return _asset || _prefab; }
    bool IsPrefab() const { return _prefab != nullptr; }
    std::string Name() const { return _asset ? _asset->Name() : _prefab ? _prefab->Name() : std::string(); }

    const std::shared_ptr<Asset>& GetAsset() const { return _asset; }
    const std::shared_ptr<GameObject>& GetPrefab() const { return _prefab; }

    template <typename T>
    std::shared_ptr<T> As() const {
        if constexpr (std::is_same_v<T, GameObject>) {
            return _prefab;
        } else if constexpr (std::is_base_of_v<Component, T>) {
            if (!_prefab) return nullptr;
            T* component = _prefab->GetComponent<T>();
            // The component lives as long as the template that owns it.
            return component ? std::shared_ptr<T>(_prefab, component) : nullptr;
        } else {
            static_assert(std::is_base_of_v<Asset, T>, "a bundle holds templates, their components and assets");
            return std::dynamic_pointer_cast<T>(_asset);
        }
    }

private:
    std::shared_ptr<Asset> _asset;
    std::shared_ptr<GameObject> _prefab;
};

}  // namespace engine
