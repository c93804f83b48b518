#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/bundles/AssetReaders.h"
#include "engine/core/GameObject.h"

namespace engine::detail {

// Builds a scene-object template from a prefab document:
//   {"name": "Oven", "active": true, "position": [x, y, z], "scale": [x, y, z], "rotation": degrees,
//    "components": [{"type": "RegisteredName", "enabled": true, "fields": {...}}],
//    "children": [ ...documents of the same form... ]}
// Every member is optional; the root's name defaults to the asset name. A
// component's type must be registered in the ComponentRegistry; its "fields" go
// to the type's reader in AssetReaders. Fails with AssetReadError.
std::shared_ptr<GameObject> ReadPrefab(const nlohmann::json& document, const std::string& assetName,
                                       AssetReadContext& context);

}  // namespace engine::detail
