/*
 * Derives a restaurant name from a scene's type and text.
 */
#include "core/common/SceneName.h"

#include <stdexcept>

namespace Dozered::Core::Common {

const SceneName SceneName::Empty{};

std::string SceneName::GetRestaurantName() const {
    // "Kitchen_Paris" loses 8 characters and gives "Paris"; a kitchen text of 8 or fewer gives an
    // empty string.
    switch (Type) {
        case SceneType::Kitchen:
            // The prefix is cut by its length, whatever the text holds there.
            return Value.size() <= KitchenScenePrefix.size() ? std::string() : Value.substr(KitchenScenePrefix.size());
        case SceneType::Unknown:
        case SceneType::EntryPoint:
        case SceneType::Start:
        case SceneType::Loading:
        case SceneType::Common:
        case SceneType::ArcheologyEvent:
            return std::string();
    }
    // The named types all return above, so only a number cast from outside the enumeration arrives
    // here.
    throw std::out_of_range("SceneName.GetRestaurantName: scene type " + std::to_string(static_cast<int32_t>(Type)));
}

}  // namespace Dozered::Core::Common
