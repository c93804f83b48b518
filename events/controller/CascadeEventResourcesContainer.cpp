/*
 * Lets the asset readers fill the cascade event's art container: registration ties the component's
 * type name to a reader that resolves sprite fields by name.
 */
#include "events/controller/CascadeEventResourcesContainer.h"

#include <nlohmann/json.hpp>

#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "events/controller/TournamentEventResourcesContainer.h"

namespace Dozered::Core::Controller {

namespace {

void ReadSprites(CascadeEventResourcesContainer& container, const nlohmann::json& fields,
                 engine::AssetReadContext& context) {
    // Each name is the key looked up in the container's serialized fields, so a key renamed here
    // no longer matches art bundles already built.
    const auto sprite = [&](const char* name) { return ReadEventArtSprite(fields, name, context); };
    container.EventMetaIcon = sprite("EventMetaIcon");
    container.EventMetaHeader = sprite("EventMetaHeader");
    container.EventMetaBackground = sprite("EventMetaBackground");
    container.EventWindowBackground = sprite("EventWindowBackground");
    container.EventWindowHeader = sprite("EventWindowHeader");
    container.EventWindowContentBackground = sprite("EventWindowContentBackground");
    container.EventWindowIcon = sprite("EventWindowIcon");
    container.WindowLabelIcon = sprite("WindowLabelIcon");
}

}  // namespace

void RegisterCascadeEventResourcesTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call ends here, so several callers may register without agreeing on who goes
    // first.
    if (registry.Has(CascadeEventResourcesContainer::TypeName)) return;
    registry.Register<CascadeEventResourcesContainer>(CascadeEventResourcesContainer::TypeName);
    engine::AssetReaders::Instance().RegisterFields<CascadeEventResourcesContainer>(
        CascadeEventResourcesContainer::TypeName, &ReadSprites);
}

}  // namespace Dozered::Core::Controller
