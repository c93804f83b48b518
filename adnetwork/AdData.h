#pragma once

#include <functional>
#include <string>

#include "ads/window/CloseReason.h"

namespace Quillfern::VelloranAdNetwork {

namespace Internal::Dto {
struct AdResponse;
}

// How one show went, as the caller sees it.
struct AdData {
    std::string AdType;
    std::string PlacementName;
    std::string CompanyId;
    std::string AdSetId;
    std::string CreativeType;
    std::string Url;
    std::string ErrorName;
    std::string ErrorDetails;
    std::string Request;
    std::string Response;
    bool IsClicked = false;

    // A show refused before any request: its ad type and placement, nothing else.
    static AdData ErrorForPlacement(std::string adType, std::string placementName);
    // A failed request's data: its ad type, placement, address, error and texts.
    static AdData ErrorWithResponse(const Internal::Dto::AdResponse& response);
};

using AdFinishCallback = std::function<void(AdCommon::CloseReason reason, const AdData& data)>;

}  // namespace Quillfern::VelloranAdNetwork
