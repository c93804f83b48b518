#pragma once

#include <memory>
#include <optional>
#include <string>

#include "adnetwork/cache/CacheStateManager.h"
#include "adnetwork/remote/ServiceContracts.h"
#include "adnetwork/remote/brellix/DtoFactory.h"
#include "adnetwork/remote/brellix/MetadataHandler.h"
#include "adnetwork/remote/vast/VastParser.h"
#include "ads/window/AdCommonSettings.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix {

// Turns one won bid of the ad exchange into a displayable ad: checks the bid
// response (no no-bid reason; every bid with its render and click addresses),
// prefers the video bid, loads the banner picture through the cache or reads
// the video's VAST, and adds the advertised app's metadata from the ad CDN.
// Each request ends in exactly one of its two callbacks; nothing is retried.
class BrellixServiceManager final : public IServiceManager,
                                    public std::enable_shared_from_this<BrellixServiceManager> {
public:
    BrellixServiceManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                          std::shared_ptr<DtoFactory> dtoFactory, std::shared_ptr<IRequestManager> requestManager,
                          std::shared_ptr<Cache::CachedRequestManager> cachedRequestManager,
                          std::shared_ptr<MetadataHandler> metadataHandler, std::shared_ptr<Vast::VastParser> vastParser);

    void ProcessInterstitialAdRequest(Dto::AdRequest request, AdFinishCallback onAdError,
                                      CompleteAdResponseCallback onCompleteAdReady) override;
    void ProcessRewardedAdRequest(Dto::AdRequest request, AdFinishCallback onAdError,
                                  CompleteAdResponseCallback onCompleteAdReady) override;

    // The first failing check logged as an error; true when the response can be used.
    bool ValidateBidResponse(const Dto::OpenRTB::Response::BidResponse& response) const;
    // With several bids the first video bid, else the first (with a warning).
    const Dto::OpenRTB::Response::Bid& SelectBid(const std::vector<Dto::OpenRTB::Response::Bid>& bids) const;
    void LogNbrStatus(int32_t nbr) const;

private:
    struct Context;
    void Process(bool rewarded, Dto::AdRequest request, AdFinishCallback onAdError,
                 CompleteAdResponseCallback onCompleteAdReady);
    void OnAdRequestDone(const std::shared_ptr<Context>& context, std::shared_ptr<const Dto::AdResponse> response,
                         const std::any& payload);
    void OnBannerAdRequestDone(const std::shared_ptr<Context>& context);
    void OnVideoAdRequestDone(const std::shared_ptr<Context>& context);
    void LoadMetadata(const std::shared_ptr<Context>& context, AdCommon::AdUnit unit, std::string staticAdUrl);
    void Fail(const std::shared_ptr<Context>& context, AdCommon::CloseReason reason);

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<DtoFactory> _dtoFactory;
    std::shared_ptr<IRequestManager> _requestManager;
    std::shared_ptr<Cache::CachedRequestManager> _cachedRequestManager;
    std::shared_ptr<MetadataHandler> _metadataHandler;
    std::shared_ptr<Vast::VastParser> _vastParser;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix
