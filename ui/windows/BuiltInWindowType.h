#pragma once

#include <nlohmann/json.hpp>

#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"

namespace Dozered::Common::UI {

// Makes a window class whose layout is built in known to the window bundles'
// templates, which list it by name without fields; once.
template <typename T>
void RegisterBuiltInWindowType(const char* name) {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Has(name)) return;
    registry.Register<T>(name);
    engine::AssetReaders::Instance().RegisterFields<T>(name, [](T&, const nlohmann::json&, engine::AssetReadContext&) {});
}

}  // namespace Dozered::Common::UI
