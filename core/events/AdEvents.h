#pragma once

#include "core/events/EventTypes.h"
#include "foundation/util/TimeDelta.h"

// Payloads of the ad system.
namespace Dozered::Events {

struct AdvertisementWindowOpen {};

struct NoAdsTimeAdded {
    QF::Utils::TimeDelta AddedTime;
};

}  // namespace Dozered::Events
