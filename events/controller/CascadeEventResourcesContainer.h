#pragma once

#include <memory>

#include "engine/bundles/Asset.h"
#include "engine/core/Component.h"

namespace Dozered::Core::Controller {

// The art of one cascade event, kept in its bundle under the event's view id.
class CascadeEventResourcesContainer : public engine::Component {
public:
    std::shared_ptr<const engine::Sprite> EventMetaIcon;
    std::shared_ptr<const engine::Sprite> EventMetaHeader;
    std::shared_ptr<const engine::Sprite> EventMetaBackground;
    std::shared_ptr<const engine::Sprite> EventWindowBackground;
    std::shared_ptr<const engine::Sprite> EventWindowHeader;
    std::shared_ptr<const engine::Sprite> EventWindowContentBackground;
    std::shared_ptr<const engine::Sprite> EventWindowIcon;
    std::shared_ptr<const engine::Sprite> WindowLabelIcon;
    // The rich-text sprite set of the item icon inside texts.
    std::shared_ptr<engine::Asset> EventIconForTexts;

    static constexpr const char* TypeName = "CascadeEventResourcesContainer";
};

// Lets bundles hold the container: its fields name sprites of the same bundle.
void RegisterCascadeEventResourcesTypes();

}  // namespace Dozered::Core::Controller
