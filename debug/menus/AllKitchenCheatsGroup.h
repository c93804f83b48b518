#pragma once

#include "debug/gui/BaseDebugGroup.h"

namespace Dozered::Room::Cheats {

// The cheat menu of a running kitchen level.
class AllKitchenCheatsGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    AllKitchenCheatsGroup();
};

}  // namespace Dozered::Room::Cheats
