#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// What the art bundle of a stage setup ("archeology_setups_{0}") must hold for
// the event scene: where each hidden item lies on the field, and the pictures
// of the items. Each lists the stage's items by id.
namespace Dozered::Core::Controller {

class ArcheologyFieldItemsSetup : public engine::Component {
public:
    static constexpr const char* ResourceName = "ArcheologyFieldItemsSetup";
    struct Entry {
        std::string ItemId;
    };
    std::vector<Entry> Items;
};

class ArcheologyItemsSetup : public engine::Component {
public:
    static constexpr const char* ResourceName = "ArcheologyItemsSetup";
    struct Entry {
        std::string ItemId;
    };
    std::vector<Entry> Items;
};

}  // namespace Dozered::Core::Controller
