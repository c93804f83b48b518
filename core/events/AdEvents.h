#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

#include "core/events/EventTypes.h"
#include "foundation/util/TimeDelta.h"

// Payloads of the ad system.
namespace Dozered::Events {

// An ad finished showing, or failed (Error set).
struct AdvertisementWatched {
    std::string Source;
    Common::Enum::AdType PlacementType{};
    std::shared_ptr<const std::map<std::string, std::any>> ImpressionData;
    bool IsInternal = false;
    const Quillfern::AdSystem::AdError* Error = nullptr;
};

struct AdvertisementWindowOpen {};

struct NoAdsTimeAdded {
    QF::Utils::TimeDelta AddedTime;
};

}  // namespace Dozered::Events
