#pragma once

#include "debug/gui/BaseDebugGroup.h"

namespace Dozered::Room::Cheats {

// The start scene's cheat menu: one foldable group per area of the game.
class AllMetaCheatsGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    AllMetaCheatsGroup();
};

}  // namespace Dozered::Room::Cheats
