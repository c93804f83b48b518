#pragma once

#include <cstdint>
#include <string_view>

namespace Dozered::Ads {

// Why an ad was not shown; the member name is the analytics value.
enum class AdSkippedReason : int32_t {
    None = 0,
    Unknown = 1,
    SkippedByPreviousRewardAd = 2,
    InternalErrorAdProviderNotFound = 3,
    InternalErrorAdManagerPlacementInfoNotFound = 4,
    InternalErrorPlacementInfoNotFound = 5,
    AdWatchCountCapped = 6,
    AdNotReadyYet = 7,
    AdLevelPerImpressionsCheckFailed = 8,
    PlacementAdNotAvailable = 9,
    PlacementDisabledInConfigs = 10,
    PlacementDisabledForCurrentLevel = 11,
    PlacementNotAvailableForEnergyAmount = 12,
    PlacementDisabledForPayers = 13,
    PlacementDisabledForCurrentCountry = 14,
    PlacementDisabledByTotalIapMoneySpend = 15,
    PlacementDisabledByLastPlayDate = 16,
    PlacementDisabledByHoursSinceFirstLaunch = 17,
    PlacementProhibitedOnThePlatform = 18,
    WaitForFirstWinToday = 19,
    PlacementDisabledByNoAds = 20
};

// The member name; "Unknown" for a value that is no member.
std::string_view AdSkippedReasonName(AdSkippedReason reason);

}  // namespace Dozered::Ads
