/*
 * Teaches the bundle loader to build a tournament's art container. Registration ties the type name
 * to a component and to a reader that fills its five sprites from the JSON fields. It has to run
 * before a bundle holding such a container is read.
 */
#include "events/controller/TournamentEventResourcesContainer.h"

#include <nlohmann/json.hpp>

#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"

namespace Dozered::Core::Controller {

namespace {

void ReadSprites(TournamentEventResourcesContainer& container, const nlohmann::json& fields,
                 engine::AssetReadContext& context) {
    // Each field has the same name as its member, so an absent one leaves that sprite null and the
    // others still load.
    const auto sprite = [&](const char* name) { return ReadEventArtSprite(fields, name, context); };
    container.EventMetaIcon = sprite("EventMetaIcon");
    container.EventWindowCompleteBackground = sprite("EventWindowCompleteBackground");
    container.EventWindowActiveBackground = sprite("EventWindowActiveBackground");
    container.EventWindowHeader = sprite("EventWindowHeader");
    container.EventWindowIcon = sprite("EventWindowIcon");
}

}  // namespace

std::shared_ptr<const engine::Sprite> ReadEventArtSprite(const nlohmann::json& fields, const char* name,
                                                         engine::AssetReadContext& context) {
    const auto found = fields.find(name);
    // Null is tested before the type check, so an explicit null counts as no sprite instead of
    // raising the error below.
    if (found == fields.end() || found->is_null()) return nullptr;
    if (!found->is_string()) throw engine::AssetReadError(std::string("'") + name + "' is not a sprite name");
    return context.Load<engine::Sprite>(found->get<std::string>());
}

void RegisterTournamentEventResourcesTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes repeated calls harmless: both registrations below are skipped together.
    if (registry.Has(TournamentEventResourcesContainer::TypeName)) return;
    registry.Register<TournamentEventResourcesContainer>(TournamentEventResourcesContainer::TypeName);
    engine::AssetReaders::Instance().RegisterFields<TournamentEventResourcesContainer>(
        TournamentEventResourcesContainer::TypeName, &ReadSprites);
}

}  // namespace Dozered::Core::Controller
