#pragma once

#include "core/manager/BaseManager.h"

namespace Dozered::Manager {

// The visitors on the kitchen's seats.
class VisitorsManager : public Core::Manager::BaseManager<VisitorsManager> {};
// The kitchen's trash can.
class KitchenTrashManager : public Core::Manager::BaseManager<KitchenTrashManager> {};

}  // namespace Dozered::Manager
