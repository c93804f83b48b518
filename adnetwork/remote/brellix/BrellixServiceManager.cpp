/*
 * Carries one ad request from the bid call to a finished ad or a failure report. The factory
 * builds the request, the request manager sends it, the answer is checked and one bid is chosen;
 * then a banner or a video branch prepares the ad unit, and both branches meet again in the
 * metadata load. The steps are callbacks that share one Context, filled in order: Response, then
 * Bids, then Chosen, which later steps read without checking. Fail and the end of LoadMetadata are
 * the two exits, and the Done flag lets only the first one reached report.
 */
#include "adnetwork/remote/brellix/BrellixServiceManager.h"

#include "adnetwork/utils/SpriteUtils.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix {

using AdCommon::CloseReason;
using AdCommon::LogType;
using Dto::OpenRTB::Response::Bid;
using Dto::OpenRTB::Response::BidResponse;
using Dto::OpenRTB::Response::CreativeFormat;
using BidPayload = std::shared_ptr<const BidResponse>;

namespace {
constexpr const char* ServicePrefix = "Quillfern.BrellixServiceManager.";
}

// State of one request, kept alive by the callbacks that capture it. No lock guards the fields,
// Done included, so the callbacks of one request must not run at the same time.
struct BrellixServiceManager::Context {
    Dto::AdRequest Request;
    std::string AdType;
    AdFinishCallback OnAdError;
    CompleteAdResponseCallback OnCompleteAdReady;
    // Started only if the request brings a timer, and LoadMetadata reads it under the same
    // condition.
    Stopwatch Whole;
    // Null until the exchange call returns. AdType and the request's placement name are held
    // separately so that Fail can describe the request even when this stays null.
    std::shared_ptr<const Dto::AdResponse> Response;
    BidPayload Bids;
    // A copy of the selected bid, so the later steps don't depend on a reference into Bids.
    Bid Chosen;
    bool Done = false;
};

BrellixServiceManager::BrellixServiceManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                             std::shared_ptr<DtoFactory> dtoFactory,
                                             std::shared_ptr<IRequestManager> requestManager,
                                             std::shared_ptr<Cache::CachedRequestManager> cachedRequestManager,
                                             std::shared_ptr<MetadataHandler> metadataHandler,
                                             std::shared_ptr<Vast::VastParser> vastParser)
    : _commonSettings(std::move(commonSettings)),
      _dtoFactory(std::move(dtoFactory)),
      _requestManager(std::move(requestManager)),
      _cachedRequestManager(std::move(cachedRequestManager)),
      _metadataHandler(std::move(metadataHandler)),
      _vastParser(std::move(vastParser)) {}

void BrellixServiceManager::ProcessInterstitialAdRequest(Dto::AdRequest request, AdFinishCallback onAdError,
                                                         CompleteAdResponseCallback onCompleteAdReady) {
    Process(false, std::move(request), std::move(onAdError), std::move(onCompleteAdReady));
}

void BrellixServiceManager::ProcessRewardedAdRequest(Dto::AdRequest request, AdFinishCallback onAdError,
                                                     CompleteAdResponseCallback onCompleteAdReady) {
    Process(true, std::move(request), std::move(onAdError), std::move(onCompleteAdReady));
}

// Common path of both ad kinds; rewarded decides only the ad type text and which factory method
// builds the request. The manager must already be owned by a shared_ptr, since shared_from_this
// throws std::bad_weak_ptr otherwise.
void BrellixServiceManager::Process(bool rewarded, Dto::AdRequest request, AdFinishCallback onAdError,
                                    CompleteAdResponseCallback onCompleteAdReady) {
    auto context = std::make_shared<Context>();
    context->AdType = Analytics::ToString(rewarded ? Analytics::AdRequestType::RewardedVideo
                                                   : Analytics::AdRequestType::Interstitial);
    context->Request = std::move(request);
    context->OnAdError = std::move(onAdError);
    context->OnCompleteAdReady = std::move(onCompleteAdReady);
    // Started before the factory is called, so the full time also covers the user data refresh and
    // the building of the request.
    if (context->Request.RequestTimer) context->Whole = context->Request.RequestTimer->StartNew();
    // Capturing self and context keeps both alive while the factory, and after it the request
    // manager, holds the callback.
    auto send = [self = shared_from_this(), context](std::shared_ptr<const Dto::AdRequestData> data) {
        self->_requestManager->SendRequest(
            std::move(data), [self, context](std::shared_ptr<const Dto::AdResponse> response, std::any payload) {
                self->OnAdRequestDone(context, std::move(response), payload);
            });
    };
    if (rewarded)
        _dtoFactory->CreateRewardedAdRequest(context->Request.PlacementName, context->Request.RequestTimer, send);
    else
        _dtoFactory->CreateInterstitialAdRequest(context->Request.PlacementName, context->Request.RequestTimer, send);
}

// Ends the request with a reason unless it has already ended. Done is set before the callback
// runs, so a callback that leads back here can't cause a second report. Without an error callback
// the request still counts as ended.
void BrellixServiceManager::Fail(const std::shared_ptr<Context>& context, CloseReason reason) {
    if (context->Done) return;
    context->Done = true;
    if (context->OnAdError)
        context->OnAdError(reason, FailureData(context->Response, context->AdType, context->Request.PlacementName));
}

// A code without a known name is logged as an error with its number. Named codes up to 2 are
// errors too, also shown by number, while higher ones are only warnings and show the name.
void BrellixServiceManager::LogNbrStatus(int32_t nbr) const {
    const auto name = Dto::OpenRTB::Response::NbrName(nbr);
    if (!name)
        _commonSettings->LogFormat(LogType::Error, std::string(ServicePrefix) + "LogNbrStatus: unexpected value = {0}", {nbr});
    else if (nbr <= 2)
        _commonSettings->LogFormat(LogType::Error, std::string(ServicePrefix) + "LogNbrStatus: reason = {0}", {nbr});
    else
        _commonSettings->LogFormat(LogType::Warning, std::string(ServicePrefix) + "LogNbrStatus: reason = {0}", {*name});
}

// Establishes what the later steps dereference unchecked: a first seat with at least one bid, and
// ext with both addresses on each of its bids.
bool BrellixServiceManager::ValidateBidResponse(const BidResponse& response) const {
    const auto& log = *_commonSettings;
    const std::string head = std::string(ServicePrefix) + "ValidateBidResponse: ";
    // Tests presence, not value: a reason of 0 rejects the response as well, even if bids came
    // with it.
    if (response.nbr) {
        LogNbrStatus(*response.nbr);
        return false;
    }
    auto fail = [&](const char* what) {
        log.Log(LogType::Error, head + what);
        return false;
    };
    if (!response.seatbid) return fail("no seatbid provided");
    if (response.seatbid->empty()) return fail("empty seatbid");
    // Only the first seat is looked at, here and in OnAdRequestDone, so usable bids in a second
    // seat don't rescue an empty first one.
    const auto& bids = response.seatbid->front().bid;
    if (!bids) return fail("no bid provided");
    if (bids->empty()) return fail("empty bids");
    // One incomplete bid rejects the whole response: a complete video bid next to a banner bid
    // without a click address still fails. A missing address and an empty one are treated alike.
    for (const Bid& bid : *bids) {
        if (!bid.ext) return fail("empty bid.ext");
        if (bid.ext->renderUrl.value_or("").empty()) return fail("empty bid.ext.renderUrl");
        if (bid.ext->clickUrl.value_or("").empty()) return fail("empty bid.ext.clickUrl");
    }
    log.Log(LogType::Log, head + "response is valid");
    return true;
}

// Needs a non-empty list, which ValidateBidResponse ensures, and returns a reference into it that
// lives no longer than the list.
const Bid& BrellixServiceManager::SelectBid(const std::vector<Bid>& bids) const {
    const auto& log = *_commonSettings;
    log.LogFormat(LogType::Log, std::string(ServicePrefix) + "SelectBid: found {0} bids", {bids.size()});
    // A lone bid is taken whatever its impid, so a single banner bid gives no warning.
    if (bids.size() == 1) return bids.front();
    // "video" is the id DtoFactory gives its video impression, and the two texts must stay equal.
    // From banner, video the second is used; from banner, banner the first, with a warning. A bid
    // without an impid doesn't match.
    for (const Bid& bid : bids)
        if (bid.impid == std::optional<std::string>("video")) {
            log.LogFormat(LogType::Log, std::string(ServicePrefix) + "SelectBid: use bid = {0} (preferred video)",
                          {bid.id.value_or("")});
            return bid;
        }
    log.LogFormat(LogType::Warning, std::string(ServicePrefix) + "SelectBid: use bid = {0} (unexpected)",
                  {bids.front().id.value_or("")});
    return bids.front();
}

void BrellixServiceManager::OnAdRequestDone(const std::shared_ptr<Context>& context,
                                            std::shared_ptr<const Dto::AdResponse> response, const std::any& payload) {
    const auto& log = *_commonSettings;
    // Stored before any check, so that Fail can hand the response on in each case below.
    context->Response = std::move(response);
    // A null response counts as an error, which is why LoadMetadata can later read Response
    // without a check.
    const auto status = context->Response ? context->Response->Status : Dto::ResponseStatus::Error;
    if (status == Dto::ResponseStatus::Error) return Fail(context, CloseReason::Error_ErrorResponse);
    if (status == Dto::ResponseStatus::Empty) return Fail(context, CloseReason::NotAvailable);
    // The pointer form of any_cast yields null instead of throwing when the type differs. The
    // match is exact: a shared_ptr to a non-const BidResponse would be refused here.
    const auto* bids = std::any_cast<BidPayload>(&payload);
    if (!bids || !*bids) {
        log.LogFormat(LogType::Error, std::string(ServicePrefix) + "OnAdRequestDone: invalid type passed: {0}",
                      {payload.has_value() ? payload.type().name() : "null"});
        return Fail(context, CloseReason::Error_InvalidResponse);
    }
    context->Bids = *bids;
    if (!ValidateBidResponse(*context->Bids)) return Fail(context, CloseReason::Error_InvalidResponse);
    // The chain of dereferences relies on ValidateBidResponse having returned true.
    context->Chosen = SelectBid(*context->Bids->seatbid->front().bid);
    // The branch follows the bid's creative format, not its impid, so a bid for the "video"
    // impression marked as Banner is handled as a banner.
    const auto format = context->Chosen.ext->creativeFormat;
    if (format == CreativeFormat::VideoAd) return OnVideoAdRequestDone(context);
    if (format == CreativeFormat::Banner) return OnBannerAdRequestDone(context);
    log.LogFormat(LogType::Error, std::string(ServicePrefix) + "OnAdRequestDone: invalid creative format = {0}",
                  {static_cast<int32_t>(format)});
    Fail(context, CloseReason::Error_InvalidCreativeFormat);
}

void BrellixServiceManager::OnBannerAdRequestDone(const std::shared_ptr<Context>& context) {
    const auto& log = *_commonSettings;
    const auto& ext = *context->Chosen.ext;
    const std::string imageUrl = ext.imageUrl.value_or("");
    if (imageUrl.empty()) {
        log.Log(LogType::Error, std::string(ServicePrefix) + "OnBannerAdRequestDone: no image url");
        return Fail(context, CloseReason::Error_InvalidResponse);
    }
    log.LogFormat(LogType::Log,
                  std::string(ServicePrefix) + "OnBannerAdRequestDone: renderUrl = '{0}', clickUrl = '{1}', imageUrl = '{2}'",
                  {ext.renderUrl.value_or(""), ext.clickUrl.value_or(""), imageUrl});
    // The picture's address travels with the callback because it's needed twice more: in the log
    // on failure and as StaticAdUrl of the finished ad.
    _cachedRequestManager->LoadStaticAdWithCache(
        Dto::FileRequest{imageUrl, context->Request.RequestTimer},
        [self = shared_from_this(), context, imageUrl](std::shared_ptr<const engine::Sprite> texture) {
            // OnBannerImageLoaded
            if (!texture) {
                self->_commonSettings->LogFormat(
                    LogType::Error, std::string(ServicePrefix) + "OnBannerImageLoaded: failed to load texture from '{0}'",
                    {imageUrl});
                return self->Fail(context, CloseReason::Error_InvalidResponse);
            }
            AdCommon::AdUnit unit;
            unit.StaticAd = AdCommon::StaticAdUnit{Utils::SpriteUtils::CreateSpriteFromTexture(texture)};
            self->LoadMetadata(context, std::move(unit), imageUrl);
        });
}

// Reads the VAST text in the bid's adm; a missing adm is parsed as empty text. The video isn't
// loaded in this step: the unit gets its address and a null second member.
void BrellixServiceManager::OnVideoAdRequestDone(const std::shared_ptr<Context>& context) {
    const auto& log = *_commonSettings;
    const auto& ext = *context->Chosen.ext;
    Vast::VastVideoData video;
    if (!_vastParser->TryParse(context->Chosen.adm.value_or(""), video)) {
        log.Log(LogType::Error, std::string(ServicePrefix) + "OnVideoAdRequestDone: unsupported VAST layout");
        return Fail(context, CloseReason::Error_InvalidResponse);
    }
    log.LogFormat(LogType::Log,
                  std::string(ServicePrefix) + "OnVideoAdRequestDone: renderUrl = '{0}', clickUrl = '{1}', videoUrl = '{2}'",
                  {ext.renderUrl.value_or(""), ext.clickUrl.value_or(""), video.Url});
    AdCommon::AdUnit unit;
    unit.VideoAd = AdCommon::VideoAdUnit{video.Url, nullptr};
    LoadMetadata(context, std::move(unit), "");
}

// Last step of both branches. The unit moves into the callback and from there into the finished
// ad, which is why the lambda is mutable.
void BrellixServiceManager::LoadMetadata(const std::shared_ptr<Context>& context, AdCommon::AdUnit unit,
                                         std::string staticAdUrl) {
    _metadataHandler->TryLoadMetadata(
        MetadataRequest{context->Chosen, context->Request.RequestTimer},
        [self = shared_from_this(), context, unit = std::move(unit), staticAdUrl = std::move(staticAdUrl)](
            std::optional<Dto::AdNetworkAppMetadata> metadata, CloseReason reason) mutable {
            // The metadata handler's own reason is passed on, unlike the fixed reasons of the
            // earlier steps.
            if (!metadata) return self->Fail(context, reason);
            // Also covers a repeated call, which would find the unit already moved out.
            if (context->Done) return;
            context->Done = true;
            unit.EndCard = AdCommon::StaticAdUnit{};
            unit.Metadata = metadata->StandardMetadata;
            const auto& ext = *context->Chosen.ext;
            auto complete = std::make_shared<Dto::CompleteAdResponse>();
            // These three come from the response, not from the request kept in the Context.
            complete->AdType = context->Response->AdType;
            complete->PlacementName = context->Response->PlacementName;
            complete->IsRewardedAd = context->Response->IsRewardedAd;
            complete->AdUnit = std::move(unit);
            complete->RedirectUrl = metadata->RedirectUrl;
            complete->CustomCreativeId = metadata->CustomCreativeId;
            complete->AppIconUrl = metadata->AppIconUrl;
            complete->StaticAdUrl = staticAdUrl;
            complete->EndCardUrl = "";
            complete->IsCached = false;
            // Both addresses were found non-empty by ValidateBidResponse, so the empty fallback
            // isn't reached.
            complete->ImpressionUrl = ext.renderUrl.value_or("");
            complete->ClickUrl = ext.clickUrl.value_or("");
            complete->AdCompanyId = context->Chosen.cid;
            complete->AdUnitId = context->Chosen.adid;
            complete->RequestUrl = context->Response->RequestInfo.Url;
            complete->PlacementId = "";
            // Recorded just before success is reported; a request that ends in Fail records no
            // full time here.
            if (context->Request.RequestTimer)
                context->Request.RequestTimer->Record(RequestNames::FullRequestTime, context->Whole);
            if (context->OnCompleteAdReady) context->OnCompleteAdReady(complete);
        });
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix
