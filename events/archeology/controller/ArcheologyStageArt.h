#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/Asset.h"
#include "engine/core/Component.h"

// What the art bundle of a stage setup ("archeology_setups_{0}") must hold for
// the event scene: the pictures of the hidden items on the field, and those of
// the items' list. Each lists the stage's items by id.
namespace Dozered::Core::Controller {

struct ArcheologyItemArt {
    std::string ItemId;
    std::shared_ptr<const engine::Sprite> ItemSprite;
};

class ArcheologyFieldItemsSetup : public engine::Component {
public:
    static constexpr const char* ResourceName = "ArcheologyFieldItemsSetup";
    using Entry = ArcheologyItemArt;
    std::vector<Entry> Items;

    // The picture of the first entry of that id; none logs an error.
    std::shared_ptr<const engine::Sprite> GetItemSprite(const std::string& itemId) const;
};

class ArcheologyItemsSetup : public engine::Component {
public:
    static constexpr const char* ResourceName = "ArcheologyItemsSetup";
    using Entry = ArcheologyItemArt;
    std::vector<Entry> Items;
};

// Lets the stage bundles' templates name both records (their "ItemSetups" lists).
void RegisterArcheologyStageArtTypes();

}  // namespace Dozered::Core::Controller
