/*
 * Carries an ad request from the call to one finished ad or one failure. Process refreshes the
 * user data, sends the request and hands the answer to OnAdRequestDone, which checks it and starts
 * the icon load. After the icon the path splits: a video ad first tries its optional end card, a
 * static ad loads its picture. The steps share one Context, held by the callbacks along with the
 * manager itself, so both outlive the waits between steps. The order matters, since later steps
 * dereference the Response and Epom that OnAdRequestDone stored.
 */
#include "adnetwork/remote/epom/EpomServiceManager.h"

#include "adnetwork/utils/SpriteUtils.h"
#include "adnetwork/utils/TextUtils.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom {

using AdCommon::CloseReason;
using AdCommon::LogType;
using Dto::Epom::EpomResponse;
using EpomPayload = std::shared_ptr<const EpomResponse>;

// State of a single request. Process makes a new one each time, so requests running side by side
// do not mix their addresses, pictures or callbacks.
struct EpomServiceManager::Context {
    std::string AdType;
    bool IsRewardedAd = false;
    Dto::AdRequest Request;
    AdFinishCallback OnAdError;
    CompleteAdResponseCallback OnCompleteAdReady;
    // Started only when the request has a timer; HandleAdReady records it under the same
    // condition.
    Stopwatch Whole;
    // Null until the answer arrives, and still null if the answer came without a response. Fail
    // passes it on as it is.
    std::shared_ptr<const Dto::AdResponse> Response;
    // Set once the payload has passed its type and null checks, so the steps after OnAdRequestDone
    // dereference it without testing.
    EpomPayload Epom;
    std::string IconUrl;
    std::string ImpressionUrl;
    std::shared_ptr<const engine::Sprite> Icon;
    // Holds the end card's address for a video ad and the picture's address for a static ad. Empty
    // for a video ad without a usable end card.
    std::string CreativeUrl;
    // The end card's sprite only; a static ad puts its sprite straight into the ad unit.
    std::shared_ptr<const engine::Sprite> Creative;
    // Set by whichever of Fail and HandleAdReady comes first; the other, or a repeat, then returns
    // without calling back.
    bool Done = false;
};

namespace {

// A plain character pointer, so it has to become a std::string before another literal can be added
// to it.
constexpr const char* Prefix = "Quillfern.EpomServiceManager.";

// An absent list, a count other than one or a blank address fail; the
// messages name the list ("icon", "image", "video") in the operation's words.
template <class Item>
std::optional<std::string> SingleUrl(const AdCommon::AdCommonSettings& log, const std::optional<std::vector<Item>>& list,
                                     const std::string& operation, const char* what, LogType missing, LogType invalid) {
    const std::string head = std::string(Prefix) + operation + ": ";
    if (!list) {
        log.Log(missing, head + "null " + what + " array found in response");
        return std::nullopt;
    }
    // Zero entries and several are refused alike: with two icons there is no rule for choosing, so
    // the count 2 is logged and no address is returned.
    if (list->size() != 1) {
        log.LogFormat(invalid, head + "invalid " + what + " count {0} found in response", {list->size()});
        return std::nullopt;
    }
    const auto& url = list->front().Url;
    if (!url || Utils::IsNullOrWhiteSpace(*url)) {
        log.LogFormat(invalid, head + "invalid " + what + " url '{0}' found in response", {url.value_or("")});
        return std::nullopt;
    }
    return url;
}

}  // namespace

void EpomServiceManager::ProcessInterstitialAdRequest(Dto::AdRequest request, AdFinishCallback onAdError,
                                                      CompleteAdResponseCallback onCompleteAdReady) {
    Process(Analytics::AdRequestType::Interstitial, std::move(request), std::move(onAdError),
            std::move(onCompleteAdReady));
}

void EpomServiceManager::ProcessRewardedAdRequest(Dto::AdRequest request, AdFinishCallback onAdError,
                                                  CompleteAdResponseCallback onCompleteAdReady) {
    Process(Analytics::AdRequestType::RewardedVideo, std::move(request), std::move(onAdError),
            std::move(onCompleteAdReady));
}

// Builds the Context and starts the chain. The manager must already be owned by a shared_ptr,
// otherwise shared_from_this throws.
void EpomServiceManager::Process(Analytics::AdRequestType type, Dto::AdRequest request, AdFinishCallback onAdError,
                                 CompleteAdResponseCallback onCompleteAdReady) {
    const bool rewarded = type == Analytics::AdRequestType::RewardedVideo;
    const std::string operation = rewarded ? "ProcessRewardedAdRequest" : "ProcessInterstitialAdRequest";
    _commonSettings->Log(LogType::Log, std::string(Prefix) + operation + ": started");
    auto context = std::make_shared<Context>();
    context->AdType = Analytics::ToString(type);
    context->IsRewardedAd = rewarded;
    context->Request = std::move(request);
    context->OnAdError = std::move(onAdError);
    context->OnCompleteAdReady = std::move(onCompleteAdReady);
    // Started before the user refresh, so the recorded time covers the refresh, the request and
    // the picture loads.
    if (context->Request.RequestTimer) context->Whole = context->Request.RequestTimer->StartNew();
    // The lambdas read the request through the context, because the parameter has been moved from
    // by now. Capturing self and context by value keeps both alive until the callbacks have run.
    _userDetector->Refresh([self = shared_from_this(), context] {
        // The members are filled by position, so a change in the order of AdRequestData must be
        // followed here.
        auto data = std::make_shared<const Dto::AdRequestData>(Dto::AdRequestData{
            context->AdType, context->Request.PlacementName, context->IsRewardedAd, std::any(),
            context->Request.RequestTimer});
        self->_serviceRequestManager->SendRequest(
            data, [self, context](std::shared_ptr<const Dto::AdResponse> response, std::any payload) {
                self->OnAdRequestDone(context, std::move(response), payload);
            });
    });
    // Says only that the request was handed over; its outcome is reported through one of the two
    // callbacks.
    _commonSettings->Log(LogType::Log, std::string(Prefix) + operation + ": finished");
}

// Ends the request with a reason. Done is set before the callback runs, so anything the callback
// triggers finds the request already closed.
void EpomServiceManager::Fail(const std::shared_ptr<Context>& context, CloseReason reason) {
    if (context->Done) return;
    context->Done = true;
    if (context->OnAdError)
        context->OnAdError(reason, FailureData(context->Response, context->AdType, context->Request.PlacementName));
}

void EpomServiceManager::OnAdRequestDone(const std::shared_ptr<Context>& context,
                                         std::shared_ptr<const Dto::AdResponse> response, const std::any& payload) {
    const auto& log = *_commonSettings;
    log.Log(LogType::Log, std::string(Prefix) + "OnAdRequestDone: started");
    // Stored before the status is examined, so that each failure below can hand the response to
    // FailureData.
    context->Response = std::move(response);
    // A missing response counts as an error, which keeps the null case out of the later steps.
    const auto status = context->Response ? context->Response->Status : Dto::ResponseStatus::Error;
    // An empty answer means there is no ad to show, so it is a warning with its own close reason
    // and not an error.
    if (status == Dto::ResponseStatus::Empty) {
        log.Log(LogType::Warning, std::string(Prefix) + "OnAdRequestDone: empty response");
        return Fail(context, CloseReason::NotAvailable);
    }
    if (status != Dto::ResponseStatus::Success) {
        log.LogFormat(LogType::Error, std::string(Prefix) + "OnAdRequestDone: error response status: {0}",
                      {static_cast<int32_t>(status)});
        return Fail(context, CloseReason::Error_ErrorResponse);
    }
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
    // match exactly: a shared_ptr to a non-const EpomResponse would be refused. The second test
    // catches the right type holding null.
    const auto* epom = std::any_cast<EpomPayload>(&payload);
    if (!epom || !*epom) {
        log.LogFormat(LogType::Error, std::string(Prefix) + "OnAdRequestDone: unexpected invalid type passed: {0}",
                      {payload.has_value() ? payload.type().name() : "null"});
        return Fail(context, CloseReason::Error_InvalidResponse);
    }
    context->Epom = *epom;
    log.Log(LogType::Log, std::string(Prefix) + "OnAdRequestDone: finished");
    OnCommonAdRequestDone(context);
}

std::optional<std::string> EpomServiceManager::TryGetIconUrl(const EpomResponse& response) const {
    return SingleUrl(*_commonSettings, response.Icons, "TryGetIconUrl", "icon", LogType::Error, LogType::Error);
}

// Requires exactly one beacon of type "impression" with an address that is not blank. A second
// beacon of another type makes the whole answer fail.
std::optional<std::string> EpomServiceManager::TryGetImpressionBeacon(const EpomResponse& response) const {
    const auto& log = *_commonSettings;
    const std::string head = std::string(Prefix) + "TryGetImpressionBeacon: ";
    if (!response.Beacons) {
        log.Log(LogType::Error, head + "null beacon array found in response");
        return std::nullopt;
    }
    if (response.Beacons->size() != 1) {
        log.LogFormat(LogType::Error, head + "invalid beacon count {0} found in response", {response.Beacons->size()});
        return std::nullopt;
    }
    const auto& beacon = response.Beacons->front();
    // Comparing optionals treats an absent type as unequal. The match is case-sensitive, so
    // "Impression" is refused.
    if (beacon.Type != std::optional<std::string>("impression")) {
        log.LogFormat(LogType::Error, head + "invalid beacon type '{0}' found in response", {beacon.Type.value_or("")});
        return std::nullopt;
    }
    if (!beacon.Url || Utils::IsNullOrWhiteSpace(*beacon.Url)) {
        log.LogFormat(LogType::Error, head + "invalid impression beacon url '{0}' found in response",
                      {beacon.Url.value_or("")});
        return std::nullopt;
    }
    return beacon.Url;
}

// Reads the same list as TryGetImageUrl but logs more mildly, because a video ad can be shown
// without an end card.
std::optional<std::string> EpomServiceManager::TryGetEndCardUrl(const EpomResponse& response) const {
    return SingleUrl(*_commonSettings, response.Images, "TryGetEndCardUrl", "image", LogType::Log, LogType::Warning);
}

std::optional<std::string> EpomServiceManager::TryGetVideoUrl(const EpomResponse& response) const {
    return SingleUrl(*_commonSettings, response.Videos, "TryGetVideoUrl", "video", LogType::Error, LogType::Error);
}

std::optional<std::string> EpomServiceManager::TryGetImageUrl(const EpomResponse& response) const {
    return SingleUrl(*_commonSettings, response.Images, "TryGetImageUrl", "image", LogType::Error, LogType::Error);
}

// Checks what each kind of ad needs before anything is loaded. Only absent lists are refused at
// this point; an empty one passes and fails later, when its single address is asked for.
void EpomServiceManager::OnCommonAdRequestDone(const std::shared_ptr<Context>& context) {
    const auto& log = *_commonSettings;
    const EpomResponse& epom = *context->Epom;
    if (!epom.Videos && !epom.Images) {
        log.Log(LogType::Error, std::string(Prefix) + "OnCommonAdRequestDone: no videos or images");
        return Fail(context, CloseReason::Error_InvalidResponse);
    }
    auto icon = TryGetIconUrl(epom);
    // Skipped without an icon, since the answer is refused in either case and one logged cause is
    // enough.
    auto impression = icon ? TryGetImpressionBeacon(epom) : std::nullopt;
    if (!icon || !impression) {
        log.Log(LogType::Error, std::string(Prefix) + "OnCommonAdRequestDone: invalid icon or impression beacon");
        return Fail(context, CloseReason::Error_InvalidResponse);
    }
    context->IconUrl = *icon;
    context->ImpressionUrl = *impression;
    LoadIconTexture(context);
}

// The icon is required for both kinds of ad, so a failed load ends the request, with a close
// reason of its own.
void EpomServiceManager::LoadIconTexture(const std::shared_ptr<Context>& context) {
    _cachedRequestManager->LoadIconWithCache(
        Dto::FileRequest{context->IconUrl, context->Request.RequestTimer},
        [self = shared_from_this(), context](std::shared_ptr<const engine::Sprite> texture) {
            if (!texture) {
                self->_commonSettings->LogFormat(LogType::Error,
                                                 std::string(Prefix) + "LoadIconTexture: failed to load texture from '{0}'",
                                                 {context->IconUrl});
                return self->Fail(context, CloseReason::Error_AppIconRequestError);
            }
            context->Icon = Utils::SpriteUtils::CreateSpriteFromTexture(texture);
            self->OnAppIconLoaded(context);
        });
}

// The presence of the video list decides, not its content: an answer with both videos and images
// is a video ad, and its image serves as the end card.
void EpomServiceManager::OnAppIconLoaded(const std::shared_ptr<Context>& context) {
    if (context->Epom->Videos) return TryLoadEndCard(context);
    OnStaticAdReady(context);
}

// Each outcome leads to OnVideoAdReady: no usable address, a failed load or a loaded picture.
// Nothing here ends the request.
void EpomServiceManager::TryLoadEndCard(const std::shared_ptr<Context>& context) {
    const auto endCard = TryGetEndCardUrl(*context->Epom);
    if (!endCard) return OnVideoAdReady(context);
    // Kept in the context so the callback can name it in the log and HandleAdReady can report it.
    context->CreativeUrl = *endCard;
    _cachedRequestManager->LoadEndCardWithCache(
        Dto::FileRequest{*endCard, context->Request.RequestTimer},
        [self = shared_from_this(), context](std::shared_ptr<const engine::Sprite> texture) {
            if (!texture) {
                self->_commonSettings->LogFormat(LogType::Error,
                                                 std::string(Prefix) + "TryLoadEndCard: failed to load texture from '{0}'",
                                                 {context->CreativeUrl});
                // Without this, HandleAdReady would report an end card address for an ad that has
                // no end card picture.
                context->CreativeUrl.clear();
            } else {
                context->Creative = Utils::SpriteUtils::CreateSpriteFromTexture(texture);
            }
            self->OnVideoAdReady(context);
        });
}

// The video address is checked here, after the pictures, and is passed on without loading the
// video.
void EpomServiceManager::OnVideoAdReady(const std::shared_ptr<Context>& context) {
    const auto video = TryGetVideoUrl(*context->Epom);
    if (!video) {
        _commonSettings->Log(LogType::Error, std::string(Prefix) + "OnVideoAdReady: invalid video url");
        return Fail(context, CloseReason::Error_InvalidResponse);
    }
    AdCommon::AdUnit unit;
    unit.VideoAd = AdCommon::VideoAdUnit{*video, nullptr};
    // Creative is null when there was no end card or its load failed; the ad unit gets an EndCard
    // entry all the same.
    unit.EndCard = AdCommon::StaticAdUnit{context->Creative};
    HandleAdReady(context, std::move(unit));
}

void EpomServiceManager::OnStaticAdReady(const std::shared_ptr<Context>& context) {
    const auto image = TryGetImageUrl(*context->Epom);
    if (!image) {
        _commonSettings->Log(LogType::Error, std::string(Prefix) + "OnStaticAdReady: invalid static ad url");
        return Fail(context, CloseReason::Error_InvalidResponse);
    }
    context->CreativeUrl = *image;
    _cachedRequestManager->LoadStaticAdWithCache(
        Dto::FileRequest{*image, context->Request.RequestTimer},
        [self = shared_from_this(), context](std::shared_ptr<const engine::Sprite> texture) {
            if (!texture) {
                self->_commonSettings->LogFormat(LogType::Error,
                                                 std::string(Prefix) + "LoadStaticAdTexture: failed to load texture from '{0}'",
                                                 {context->CreativeUrl});
                // The picture is the ad itself here, so unlike a missing end card its failure ends
                // the request.
                return self->Fail(context, CloseReason::Error_InvalidResponse);
            }
            AdCommon::AdUnit unit;
            unit.StaticAd = AdCommon::StaticAdUnit{Utils::SpriteUtils::CreateSpriteFromTexture(texture)};
            unit.EndCard = AdCommon::StaticAdUnit{};
            self->HandleAdReady(context, std::move(unit));
        });
}

// Closes the request and builds the complete ad from the answer, the response and the loaded
// pictures. The response cannot be null here, as OnAdRequestDone lets only a successful one
// through.
void EpomServiceManager::HandleAdReady(const std::shared_ptr<Context>& context, AdCommon::AdUnit unit) {
    if (context->Done) return;
    context->Done = true;
    const EpomResponse& epom = *context->Epom;
    // Read before the unit is moved into the result below; the two address fields depend on it.
    const bool video = unit.VideoAd.has_value();
    unit.Metadata = AdCommon::AppMetadata{epom.Title.value_or(""), epom.Description.value_or(""), context->Icon};
    auto complete = std::make_shared<Dto::CompleteAdResponse>();
    complete->AdType = context->Response->AdType;
    complete->PlacementName = context->Response->PlacementName;
    complete->IsRewardedAd = context->Response->IsRewardedAd;
    complete->AdUnit = std::move(unit);
    const auto& customization = epom.Customization;
    // The redirect address, company and ad unit stay absent when the answer lacks them, whereas
    // title, description and click address become empty text.
    complete->RedirectUrl = customization ? customization->redirect_url : std::nullopt;
    complete->CustomCreativeId = "";
    complete->AppIconUrl = context->IconUrl;
    // CreativeUrl goes to just one of the two fields. For a video ad with end card "e.png",
    // StaticAdUrl is empty and EndCardUrl is "e.png"; for a static ad it is the reverse.
    complete->StaticAdUrl = video ? "" : context->CreativeUrl;
    complete->EndCardUrl = video ? context->CreativeUrl : "";
    complete->IsCached = false;
    complete->ImpressionUrl = context->ImpressionUrl;
    complete->ClickUrl = epom.ClickUrl.value_or("");
    complete->AdCompanyId = customization ? customization->campaign_name : std::nullopt;
    complete->AdUnitId = customization ? customization->ad_id : std::nullopt;
    complete->RequestUrl = context->Response->RequestInfo.Url;
    // An answer without a placement leaves the number at zero, so the text is "0" and not empty.
    complete->PlacementId = std::to_string(epom.PlacementId);
    // Reached on success only, so failed requests add nothing to the full request time.
    if (context->Request.RequestTimer)
        context->Request.RequestTimer->Record(RequestNames::FullRequestTime, context->Whole);
    _commonSettings->Log(LogType::Log, std::string(Prefix) + "HandleAdReady: finished");
    if (context->OnCompleteAdReady) context->OnCompleteAdReady(complete);
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom
