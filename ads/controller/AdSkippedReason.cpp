/*
 * Turns a skip reason into its text by using the enum value as an index into a fixed table.
 */
#include "ads/controller/AdSkippedReason.h"

#include <array>

namespace Dozered::Ads {

std::string_view AdSkippedReasonName(AdSkippedReason reason) {
    // Position equals enum value, so a new member needs its name at the same place and a larger
    // array size; a wrong order would report wrong reasons without any error.
    static constexpr std::array<std::string_view, 21> Names{
        "None",
        "Unknown",
        "SkippedByPreviousRewardAd",
        "InternalErrorAdProviderNotFound",
        "InternalErrorAdManagerPlacementInfoNotFound",
        "InternalErrorPlacementInfoNotFound",
        "AdWatchCountCapped",
        "AdNotReadyYet",
        "AdLevelPerImpressionsCheckFailed",
        "PlacementAdNotAvailable",
        "PlacementDisabledInConfigs",
        "PlacementDisabledForCurrentLevel",
        "PlacementNotAvailableForEnergyAmount",
        "PlacementDisabledForPayers",
        "PlacementDisabledForCurrentCountry",
        "PlacementDisabledByTotalIapMoneySpend",
        "PlacementDisabledByLastPlayDate",
        "PlacementDisabledByHoursSinceFirstLaunch",
        "PlacementProhibitedOnThePlatform",
        "WaitForFirstWinToday",
        "PlacementDisabledByNoAds"};
    const auto index = static_cast<int32_t>(reason);
    // The range check also covers numbers cast to the enum: 6 gives "AdWatchCountCapped", while -1
    // and 21 both give "Unknown".
    return index >= 0 && index < static_cast<int32_t>(Names.size()) ? Names[index] : Names[1];
}

}  // namespace Dozered::Ads
