/*
 * Kinds of scene; a new one needs a case in SceneName::GetRestaurantName, which otherwise throws.
 */
#pragma once

#include <cstdint>

namespace Dozered::Core::Common {

enum class SceneType : int32_t {
    Unknown = 0,
    EntryPoint = 1,
    Start = 2,
    Loading = 3,
    Common = 4,
    Kitchen = 5,
    ArcheologyEvent = 6,
};

}  // namespace Dozered::Core::Common
