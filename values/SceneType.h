/*
 * Lists the kinds of scene and describes each by a text name equal to its member name.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Core::Common {

enum class SceneType : int32_t {
    // Being zero, this is what a value-initialised SceneType{} holds.
    Unknown = 0,
    EntryPoint = 1,
    Start = 2,
    Loading = 3,
    // Shares its name with the enclosing namespace, but the enum is scoped, so it is reached only
    // as SceneType::Common.
    Common = 4,
    Kitchen = 5,
    ArcheologyEvent = 6,
};

constexpr auto DescribeEnum(SceneType) {
    // Seven rows for seven members; a new scene needs its row and a higher count.
    return QF::Utils::Enums::EnumDescription<SceneType, 7>{"SceneType",
                                                           {{{SceneType::Unknown, "Unknown"},
                                                             {SceneType::EntryPoint, "EntryPoint"},
                                                             {SceneType::Start, "Start"},
                                                             {SceneType::Loading, "Loading"},
                                                             {SceneType::Common, "Common"},
                                                             {SceneType::Kitchen, "Kitchen"},
                                                             {SceneType::ArcheologyEvent, "ArcheologyEvent"}}}};
}

}  // namespace Dozered::Core::Common
