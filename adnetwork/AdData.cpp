/*
 * Fills AdData records for failed shows, one from just the ad type and placement and one from a
 * server response; fields not set here keep their defaults.
 */
#include "adnetwork/AdData.h"

#include "adnetwork/remote/RequestRecords.h"

namespace Quillfern::VelloranAdNetwork {

AdData AdData::ErrorForPlacement(std::string adType, std::string placementName) {
    AdData data;
    data.AdType = std::move(adType);
    data.PlacementName = std::move(placementName);
    return data;
}

AdData AdData::ErrorWithResponse(const Internal::Dto::AdResponse& response) {
    AdData data;
    data.AdType = response.AdType;
    data.PlacementName = response.PlacementName;
    data.Url = response.RequestInfo.Url;
    data.Request = response.RequestInfo.Request;
    data.Response = response.RequestInfo.Response;
    // Without an error object both texts stay empty, and HandleAdFinishError then reports the
    // failure without an error record.
    if (response.Error) {
        data.ErrorName = response.Error->ErrorName;
        data.ErrorDetails = response.Error->ErrorDetails;
    }
    return data;
}

}  // namespace Quillfern::VelloranAdNetwork
