#pragma once

#include "core/manager/BaseManager.h"

namespace Dozered::Common::UI {

// The back key of the kitchen scene.
class KitchenBackButtonManager : public Core::Manager::BaseManager<KitchenBackButtonManager> {};
// The back key of the meta scene.
class StartBackButtonManager : public Core::Manager::BaseManager<StartBackButtonManager> {};

}  // namespace Dozered::Common::UI
