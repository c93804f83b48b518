/*
 * Reads the item pictures of a stage from bundle data and finds them by item id. Registration
 * gives the engine one shared field reader for both component types. That reader fills a
 * component's list when its record is read, and the lookup later scans that list. Registration has
 * to come first, since it ties the type names to the reader.
 */
#include "events/archeology/controller/ArcheologyStageArt.h"

#include <nlohmann/json.hpp>

#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/InputLimits.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Core::Controller {

namespace {

// A record without the list is accepted and leaves Items as it was; a wrongly shaped list or entry
// throws.
template <class T>
void ReadItems(T& setup, const nlohmann::json& fields, engine::AssetReadContext& context) {
    const auto found = fields.find("ItemSetups");
    if (found == fields.end()) return;
    if (!found->is_array()) throw engine::AssetReadError("'ItemSetups' is not a list");
    // Checked before the loop, so an oversized list fails before any sprite is loaded.
    if (found->size() > engine::InputLimits::MaxArcheologyArtItems)
        throw engine::AssetReadError("'ItemSetups' has too many entries");
    for (const auto& entry : *found) {
        if (!entry.is_object()) throw engine::AssetReadError("an entry of 'ItemSetups' is not a record");
        ArcheologyItemArt art;
        art.ItemId = entry.value("ItemId", std::string());
        const std::string sprite = entry.value("ItemSprite", std::string());
        // An entry without a sprite path is kept with a null picture, so a lookup can return null
        // without logging an error.
        if (!sprite.empty()) art.ItemSprite = context.Load<engine::Sprite>(sprite);
        setup.Items.push_back(std::move(art));
    }
}

template <class T>
void RegisterType(engine::ComponentRegistry& registry, const char* name) {
    // Makes repeated registration harmless: a known name skips both the type and its field reader.
    if (registry.Has(name)) return;
    registry.Register<T>(name);
    engine::AssetReaders::Instance().RegisterFields<T>(name, &ReadItems<T>);
}

}  // namespace

std::shared_ptr<const engine::Sprite> ArcheologyFieldItemsSetup::GetItemSprite(const std::string& itemId) const {
    for (const auto& item : Items)
        if (item.ItemId == itemId) return item.ItemSprite;
    QF::Utils::Logger::Log::TraceError(DarividIvuDov::ArcheologyEvent,
                                       "ArcheologyFieldItemsSetup.GetItemSprite: itemSetup not found for itemId: '" +
                                           itemId + "'");
    return nullptr;
}

void RegisterArcheologyStageArtTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    RegisterType<ArcheologyFieldItemsSetup>(registry, ArcheologyFieldItemsSetup::ResourceName);
    RegisterType<ArcheologyItemsSetup>(registry, ArcheologyItemsSetup::ResourceName);
}

}  // namespace Dozered::Core::Controller
