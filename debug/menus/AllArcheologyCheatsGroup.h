#pragma once

#include "debug/gui/BaseDebugGroup.h"

namespace Dozered::Room::Cheats {

// The cheat menu of the archeology event's scene (its groups come with the
// archeology cheats; the scene is not in this build yet).
class AllArcheologyCheatsGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {};

}  // namespace Dozered::Room::Cheats
