/*
 * Defines the plain records that carry an ad request from its caller through the server exchange
 * to the loaded creatives, and the callback types that hand the answers on. Records with a
 * RequestTimer hold it by shared pointer, so copying a record keeps pointing at the same
 * durations; the pointer is null until it is set. Answers travel as shared pointers to const, so
 * several receivers can keep one without copying or altering it.
 */
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "adnetwork/remote/RequestTimer.h"
#include "ads/window/AdUnit.h"

namespace Quillfern::VelloranAdNetwork::Internal::Dto {

using TimerPtr = std::shared_ptr<Remote::RequestTimer>;

// Empty does not rule out a failure: RefusedResponse uses it for a request never sent, with the
// reason as error name, while FinishedResponse pairs it with a blank error.
enum class ResponseStatus : int32_t { Error = 0, Empty = 1, Success = 2 };

// The kind of a cached creative file.
enum class CachedFileType : int32_t { Icon = 0, Static = 1, Video = 2, EndCard = 3 };

struct AdRequest {
    std::string PlacementName;
    TimerPtr RequestTimer;
};

struct AdRequestData {
    std::string AdType;
    std::string PlacementName;
    bool IsRewardedAd = false;
    // Untyped: a reader must any_cast to exactly the type that was stored.
    std::any Payload;
    TimerPtr RequestTimer;
};

// FinishedResponse blanks both texts on success, so blank texts do not mean that nothing was sent.
struct CompletedRequestInfo {
    std::string Url;
    std::string Request;
    std::string Response;
    TimerPtr RequestTimer;
};

// A non-null pointer to this does not prove a failure, as FinishedResponse attaches a blank one
// unless the status is Error. Status code 503 gives the name "ServerError: 503", and an unsent
// request "ServerError: 0".
struct ErrorDto {
    std::string ErrorName;
    std::string ErrorDetails;
};

struct AdResponse {
    std::string AdType;
    std::string PlacementName;
    bool IsRewardedAd = false;
    ResponseStatus Status = ResponseStatus::Error;
    CompletedRequestInfo RequestInfo;
    std::shared_ptr<const ErrorDto> Error;

    static std::shared_ptr<const AdResponse> Empty(std::string adType, std::string placementName, bool isRewardedAd,
                                                   CompletedRequestInfo requestInfo,
                                                   std::shared_ptr<const ErrorDto> error) {
        // The values are matched to the fields by position, so the order here must follow the
        // declaration order of AdResponse.
        return std::make_shared<const AdResponse>(AdResponse{std::move(adType), std::move(placementName), isRewardedAd,
                                                             ResponseStatus::Empty, std::move(requestInfo),
                                                             std::move(error)});
    }
};

struct CompleteAdResponse {
    std::string AdType;
    std::string PlacementName;
    bool IsRewardedAd = false;
    AdCommon::AdUnit AdUnit;
    // None when the answer carries no customization.
    std::optional<std::string> RedirectUrl;
    std::string CustomCreativeId;
    std::string AppIconUrl;
    std::string StaticAdUrl;
    std::string EndCardUrl;
    bool IsCached = false;
    std::string ImpressionUrl;
    std::string ClickUrl;
    std::optional<std::string> AdCompanyId;
    std::optional<std::string> AdUnitId;
    std::string RequestUrl;
    std::string PlacementId;
};

struct FileRequest {
    std::string RemoteUrl;
    TimerPtr RequestTimer;
};

struct TaggedFileRequest {
    std::string RemoteUrl;
    std::string OperationName;
    TimerPtr RequestTimer;
};

struct CacheFileRequest {
    CachedFileType Type = CachedFileType::Icon;
    std::string RemoteUrl;
    TimerPtr RequestTimer;
};

struct CacheResultDto {
    bool Success = false;
    std::string CachedUrl;
    std::shared_ptr<const ErrorDto> Error;
};

struct RequestFlags {
    bool Background = false;
    bool FromCache = false;
};

struct AdAnalyticsData {
    std::string AdType;
    std::string CompanyId;
    std::string AdSetId;
};

struct AdNetworkAppMetadata {
    AdCommon::AppMetadata StandardMetadata;
    std::string RedirectUrl;
    std::string CustomCreativeId;
    std::string AppIconUrl;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Dto

namespace Quillfern::VelloranAdNetwork::Internal::Analytics {

// Its member name is the ad type text of every request and response.
enum class AdRequestType : int32_t { Interstitial = 0, RewardedVideo = 1 };

// Any value other than RewardedVideo falls through to "Interstitial", so a new member needs its
// own branch or its requests carry the wrong ad type.
inline const char* ToString(AdRequestType type) {
    return type == AdRequestType::RewardedVideo ? "RewardedVideo" : "Interstitial";
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Analytics

namespace Quillfern::VelloranAdNetwork::Internal::Remote {

using AdResponseCallback = std::function<void(std::shared_ptr<const Dto::AdResponse> response, std::any payload)>;
using CompleteAdResponseCallback = std::function<void(std::shared_ptr<const Dto::CompleteAdResponse> response)>;
using TextureLoadedCallback = std::function<void(std::shared_ptr<const engine::Sprite> texture)>;
using FileLoadedCallback = std::function<void(bool success, std::shared_ptr<const Dto::ErrorDto> error)>;

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote
