#pragma once

#include "debug/gui/BaseDebugGroup.h"

namespace Dozered::Room::Cheats {

// The cheat menu of the archeology event's scene: the event's group, open,
// and the game-clock offsets.
class AllArcheologyCheatsGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    AllArcheologyCheatsGroup();
};

}  // namespace Dozered::Room::Cheats
