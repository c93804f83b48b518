#pragma once

#include <functional>
#include <memory>
#include <string>

#include "adnetwork/AdData.h"
#include "adnetwork/remote/RequestRecords.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote {

// The names of the operations the parts of the network time per show.
struct RequestNames {
    static constexpr const char* ExchangeRequestTime = "exchange_request_time";
    static constexpr const char* FullRequestTime = "full_request_time";
    static constexpr const char* VideoRequestTime = "video_request_time";
    static constexpr const char* AppIconRequestTime = "app_icon_request_time";
    static constexpr const char* StaticRequestTime = "static_request_time";
    static constexpr const char* EndCardRequestTime = "end_card_request_time";
    static constexpr const char* AppMetadataRequestTime = "app_metadata_request_time";
    static constexpr const char* VideoPrepareTime = "video_prepare_time";
};

// The answer of a request refused before it was sent (no connection, no
// configuration): empty, with the reason as its error name.
inline std::shared_ptr<const Dto::AdResponse> RefusedResponse(const Dto::AdRequestData& request, const char* errorName) {
    return Dto::AdResponse::Empty(request.AdType, request.PlacementName, request.IsRewardedAd,
                                  Dto::CompletedRequestInfo{"", "", "", request.RequestTimer},
                                  std::make_shared<const Dto::ErrorDto>(Dto::ErrorDto{errorName, ""}));
}

// The answer of a finished exchange with the ad server: an error names the
// HTTP status and carries the transport's text; only a failure keeps the
// request's and the answer's texts.
inline std::shared_ptr<const Dto::AdResponse> FinishedResponse(const Dto::AdRequestData& request,
                                                               Dto::ResponseStatus status, const std::string& url,
                                                               const std::string& requestText,
                                                               const std::string& responseText, int64_t statusCode,
                                                               const std::string& transportError) {
    const bool success = status == Dto::ResponseStatus::Success;
    auto error = status == Dto::ResponseStatus::Error
                     ? std::make_shared<const Dto::ErrorDto>(
                           Dto::ErrorDto{"ServerError: " + std::to_string(statusCode), transportError})
                     : std::make_shared<const Dto::ErrorDto>(Dto::ErrorDto{});
    return std::make_shared<const Dto::AdResponse>(
        Dto::AdResponse{request.AdType, request.PlacementName, request.IsRewardedAd, status,
                        Dto::CompletedRequestInfo{url, success ? "" : requestText, success ? "" : responseText,
                                                  request.RequestTimer},
                        std::move(error)});
}

// The answer of a request the transport refused to start (an empty or
// refused address): a connection error.
inline std::shared_ptr<const Dto::AdResponse> UnsentResponse(const Dto::AdRequestData& request, const std::string& url,
                                                             const std::string& requestText) {
    return FinishedResponse(request, Dto::ResponseStatus::Error, url, requestText, "", 0,
                            "the request could not be sent");
}

// What a failed ad request tells its caller: the answer's data when one
// arrived, else the request's ad type and placement.
inline AdData FailureData(const std::shared_ptr<const Dto::AdResponse>& response, const std::string& adType,
                          const std::string& placementName) {
    if (response) return AdData::ErrorWithResponse(*response);
    AdData data;
    data.AdType = adType;
    data.PlacementName = placementName;
    return data;
}

// Talks to the ad server.
class IRequestManager {
public:
    virtual ~IRequestManager() = default;
    // Calls back once with the answer and, on success, the parsed answer as payload.
    virtual void SendRequest(std::shared_ptr<const Dto::AdRequestData> request, AdResponseCallback onRequestDone) = 0;
    virtual void LoadImpressionImage(const std::string& imageUrl, std::function<void(bool success)> onCompleted) = 0;
    virtual void SendClickTrackingRequest(const std::string& url) = 0;
};

// Turns a request into a displayable ad: each call ends in exactly one of
// its two callbacks, with every creative loaded on success.
class IServiceManager {
public:
    virtual ~IServiceManager() = default;
    virtual void ProcessInterstitialAdRequest(Dto::AdRequest request, AdFinishCallback onAdError,
                                              CompleteAdResponseCallback onCompleteAdReady) = 0;
    virtual void ProcessRewardedAdRequest(Dto::AdRequest request, AdFinishCallback onAdError,
                                          CompleteAdResponseCallback onCompleteAdReady) = 0;
};

// Answers at once from the last health check of the ad server; starts a new
// check when the interval has passed or when forced.
class IServiceMonitor {
public:
    virtual ~IServiceMonitor() = default;
    virtual bool IsServiceAvailable(bool force) = 0;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote
