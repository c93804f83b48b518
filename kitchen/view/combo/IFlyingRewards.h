#pragma once

#include <cstdint>

#include "engine/core/Transform.h"

namespace Dozered::Kitchen::View {

// Where the HUD sends a finished combo's coins and event items: the kitchen's
// flying-items manager and its event-items animator stand behind it.
class IFlyingRewards {
public:
    virtual ~IFlyingRewards() = default;
    virtual void FlyMoney(engine::Vector3 from, int32_t coins) = 0;
    virtual void ShowEventItems(engine::Vector3 from, int32_t items) = 0;
};

}  // namespace Dozered::Kitchen::View
