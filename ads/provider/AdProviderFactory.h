#pragma once

#include <memory>

#include "ads/provider/AdSystemAdvertisementProviderWrapper.h"
#include "ads/provider/IAdvertisementProvider.h"

namespace Dozered::Ads {

// Wraps a mediated ad source T for the game: the wrapper joins it to the
// in-house ad system.
struct AdProviderFactory {
    template <class T>
    static std::unique_ptr<IAdvertisementProvider> CreateAdProvider() {
        return std::make_unique<AdSystemAdvertisementProviderWrapper<T>>();
    }
};

}  // namespace Dozered::Ads
