#pragma once

#include "core/manager/BaseManager.h"

namespace Dozered::Common::UI {

// The scene's registry of HUD elements.
class UiManager : public Core::Manager::BaseManager<UiManager> {};

}  // namespace Dozered::Common::UI
