#pragma once

#include <memory>
#include <string_view>
#include <nlohmann/json_fwd.hpp>

#include "engine/bundles/Asset.h"
#include "engine/core/Component.h"

namespace engine {
class AssetReadContext;
}

namespace Dozered::Core::Controller {

// The art of one combo tournament, kept in its bundle under the event's view id.
class TournamentEventResourcesContainer : public engine::Component {
public:
    static constexpr const char* TypeName = "TournamentEventResourcesContainer";

    std::shared_ptr<const engine::Sprite> EventMetaIcon;
    std::shared_ptr<const engine::Sprite> EventWindowCompleteBackground;
    std::shared_ptr<const engine::Sprite> EventWindowActiveBackground;
    std::shared_ptr<const engine::Sprite> EventWindowHeader;
    // Also the picture of a tournament-item reward.
    std::shared_ptr<const engine::Sprite> EventWindowIcon;

    // The sprite of that member name; none for any other name.
    std::shared_ptr<const engine::Sprite> GetSprite(std::string_view name) const {
        if (name == "EventMetaIcon") return EventMetaIcon;
        if (name == "EventWindowCompleteBackground") return EventWindowCompleteBackground;
        if (name == "EventWindowActiveBackground") return EventWindowActiveBackground;
        if (name == "EventWindowHeader") return EventWindowHeader;
        if (name == "EventWindowIcon") return EventWindowIcon;
        return nullptr;
    }
};

// Lets bundles hold the container: its fields name sprites of the same bundle.
void RegisterTournamentEventResourcesTypes();

// The sprite of the same bundle that an event art container's field names;
// none for a missing or null field (AssetReadError for any other value).
std::shared_ptr<const engine::Sprite> ReadEventArtSprite(const nlohmann::json& fields, const char* name,
                                                         engine::AssetReadContext& context);

}  // namespace Dozered::Core::Controller
