/*
 * Declares the manager behind interstitial and rewarded requests, which differ only in the type
 * handed to Process. The private steps run as a chain of callbacks, each taking the request's
 * Context, while the manager itself holds just its collaborators. It therefore keeps no state of a
 * running request and can have several under way. Instances must be owned by a shared_ptr, since
 * the callbacks extend the manager's life through shared_from_this.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "adnetwork/cache/CacheStateManager.h"
#include "adnetwork/remote/ServiceContracts.h"
#include "adnetwork/remote/epom/EpomResponse.h"
#include "adnetwork/user/UserDetector.h"
#include "ads/window/AdCommonSettings.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom {

// Turns one native ad of the ad server into a displayable ad: checks that the
// answer names exactly one icon and one impression beacon and a picture or a
// video, loads the icon and the pictures through the cache, and answers with
// one complete ad or one failure with its close reason.
class EpomServiceManager final : public IServiceManager, public std::enable_shared_from_this<EpomServiceManager> {
public:
    // Stores the pointers without checking them. The steps dereference them directly, so all four
    // must be non-null.
    EpomServiceManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                       std::shared_ptr<User::UserDetector> userDetector,
                       std::shared_ptr<IRequestManager> serviceRequestManager,
                       std::shared_ptr<Cache::CachedRequestManager> cachedRequestManager)
        : _commonSettings(std::move(commonSettings)),
          _userDetector(std::move(userDetector)),
          _serviceRequestManager(std::move(serviceRequestManager)),
          _cachedRequestManager(std::move(cachedRequestManager)) {}

    void ProcessInterstitialAdRequest(Dto::AdRequest request, AdFinishCallback onAdError,
                                      CompleteAdResponseCallback onCompleteAdReady) override;
    void ProcessRewardedAdRequest(Dto::AdRequest request, AdFinishCallback onAdError,
                                  CompleteAdResponseCallback onCompleteAdReady) override;

private:
    // Defined in the source file; a declaration is enough here because the signatures only pass it
    // through shared_ptr.
    struct Context;

    void Process(Analytics::AdRequestType type, Dto::AdRequest request, AdFinishCallback onAdError,
                 CompleteAdResponseCallback onCompleteAdReady);
    // The payload must hold a shared_ptr to a const EpomResponse; anything else ends the request
    // as an invalid response.
    void OnAdRequestDone(const std::shared_ptr<Context>& context, std::shared_ptr<const Dto::AdResponse> response,
                         const std::any& payload);
    void OnCommonAdRequestDone(const std::shared_ptr<Context>& context);
    void LoadIconTexture(const std::shared_ptr<Context>& context);
    void OnAppIconLoaded(const std::shared_ptr<Context>& context);
    void TryLoadEndCard(const std::shared_ptr<Context>& context);
    void OnVideoAdReady(const std::shared_ptr<Context>& context);
    void OnStaticAdReady(const std::shared_ptr<Context>& context);
    // Takes the unit by value because it is completed with the metadata and then moved into the
    // result.
    void HandleAdReady(const std::shared_ptr<Context>& context, AdCommon::AdUnit unit);
    // Together with HandleAdReady the only way a request ends; a new step must lead to one of
    // them, or the caller gets no answer.
    void Fail(const std::shared_ptr<Context>& context, AdCommon::CloseReason reason);

    // These lookups log why they find nothing and return an empty optional. Whether that ends the
    // request is up to the calling step.
    std::optional<std::string> TryGetIconUrl(const Dto::Epom::EpomResponse& response) const;
    std::optional<std::string> TryGetImpressionBeacon(const Dto::Epom::EpomResponse& response) const;
    std::optional<std::string> TryGetEndCardUrl(const Dto::Epom::EpomResponse& response) const;
    std::optional<std::string> TryGetVideoUrl(const Dto::Epom::EpomResponse& response) const;
    std::optional<std::string> TryGetImageUrl(const Dto::Epom::EpomResponse& response) const;

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<User::UserDetector> _userDetector;
    std::shared_ptr<IRequestManager> _serviceRequestManager;
    std::shared_ptr<Cache::CachedRequestManager> _cachedRequestManager;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom
