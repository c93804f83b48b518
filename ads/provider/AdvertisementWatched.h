#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

#include "config/codecs/AdType.h"

namespace Quillfern::AdSystem {
class AdError;
}  // namespace Quillfern::AdSystem

namespace Dozered::Events {

// An ad finished showing, or failed (Error set): the providers fire it.
struct AdvertisementWatched {
    std::string Source;
    Common::Enum::AdType PlacementType{};
    std::shared_ptr<const std::map<std::string, std::any>> ImpressionData;
    bool IsInternal = false;
    const Quillfern::AdSystem::AdError* Error = nullptr;
};

// The mediated banner came on screen or went off it: the providers fire it.
struct ThirdPartyBannerVisibilityChanged {
    bool IsVisible = false;
};

}  // namespace Dozered::Events
