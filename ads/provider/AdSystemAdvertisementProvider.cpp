/*
 * Plays one in-house ad at a time on behalf of the game and turns the ad system's closed events
 * into one finish callback per show. ShowAd records the placement, kind and callback before it
 * asks the system to show anything. The handlers that Init attaches later end that show, so Init
 * must run before a close can be heard. A refused or failed show and a normal close both end in
 * ConsumeInterstitial, which empties the shared show state before it calls back.
 */
#include "ads/provider/AdSystemAdvertisementProvider.h"

#include <utility>
#include <variant>

#include "analytics/client/AnalyticsHelper.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/model/FeaturesConfig.h"
#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/events/AdEvents.h"
#include "ads/provider/AdvertisementWatched.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Ads {

using QF::Utils::Logger::Log;

bool IsAdSystemFeatureEnabled() {
    // Missing configs, a missing features section and a missing switch all read as off, so the
    // in-house system stays out of play until a config turns it on.
    auto* configs = Core::Configs::VevovivOrididOdariv::Current();
    const auto features = configs ? configs->GetLatest<Core::Config::FeaturesConfig>() : nullptr;
    return features && features->Features && features->Features->AdSystem;
}

std::shared_ptr<IAdSystem> ContextAdSystem() {
    auto* context = Context::HearthmereContext::TryInstance();
    return context ? context->Get<::Dozered::Ads::IAdSystem>() : nullptr;
}

AdSystemAdvertisementProvider::AdSystemAdvertisementProvider() : AdSystemAdvertisementProvider(ContextAdSystem()) {}

AdSystemAdvertisementProvider::AdSystemAdvertisementProvider(std::shared_ptr<IAdSystem> adSystem)
    : _adSystem(std::move(adSystem)) {}

AdSystemAdvertisementProvider::~AdSystemAdvertisementProvider() {
    // The handlers capture this, so they must come off before the object goes. An id of 0 means
    // not attached, which is also what Destroy leaves behind, so nothing is removed twice.
    if (_adSystem && _interstitialHandler) _adSystem->RemoveInterstitialAdClosedHandler(_interstitialHandler);
    if (_adSystem && _rewardedHandler) _adSystem->RemoveRewardedVideoClosedHandler(_rewardedHandler);
}

engine::Task<> AdSystemAdvertisementProvider::Init() {
    // A non-zero handler id marks the attachment as done: a second Init neither adds handlers nor
    // starts the system again. Destroy sets the ids back to 0, and a later Init attaches anew.
    if (_adSystem && !_interstitialHandler) {
        _interstitialHandler = _adSystem->AddInterstitialAdClosedHandler([this] { OnInterstitialClosed(); });
        _rewardedHandler = _adSystem->AddRewardedVideoClosedHandler([this](bool success) { OnRewardedClosed(success); });
        _adSystem->Init();
    }
    // Set even without an ad system. Whether an ad can be shown is asked separately, and each of
    // those checks tests _adSystem first.
    _isInitialized = true;
    co_return;
}

void AdSystemAdvertisementProvider::Destroy() {
    if (!_adSystem) return;
    // The handlers come off before the system is destroyed, so that a close raised during its
    // teardown does not reach this provider.
    if (_interstitialHandler) _adSystem->RemoveInterstitialAdClosedHandler(_interstitialHandler);
    if (_rewardedHandler) _adSystem->RemoveRewardedVideoClosedHandler(_rewardedHandler);
    _interstitialHandler = _rewardedHandler = 0;
    _adSystem->Destroy();
}

void AdSystemAdvertisementProvider::LoadInterstitial() {
    if (_adSystem) _adSystem->LoadInterstitial();
}

bool AdSystemAdvertisementProvider::CanShowAd(AdType adType, const std::string&) const {
    switch (adType) {
        case AdType::RewardedVideo:
            return _adSystem && _adSystem->IsRewardedVideoReady();
        case AdType::Interstitial:
            return _adSystem && _adSystem->IsInterstitialReady();
        case AdType::Banner:
            return Context::Configs::IsEditor();
        default:
            return false;
    }
}

void AdSystemAdvertisementProvider::HideBanner() {
    // The flag lets one event through per banner show: a second HideBanner in a row fires nothing
    // until ShowAd for a banner clears the flag.
    if (!Context::Configs::IsEditor() || _isHiddenBanner) return;
    _isHiddenBanner = true;
    QF::Events::EventManager::Fire(::Dozered::Events::ThirdPartyBannerVisibilityChanged{false});
}

void AdSystemAdvertisementProvider::ShowAd(AdType adType, AdFinishCallback onFinish, const std::string& source,
                                           const Core::Rewards::RewardItemList& rewardItems) {
    // A banner takes no show slot and its callback is not called, so it can be asked for while
    // another ad is showing.
    if (adType == AdType::Banner) {
        _isHiddenBanner = false;
        return;
    }
    // One show at a time: a second one is refused at once and the first keeps
    // its callback. Taking the second's place would leave the first caller
    // waiting for an answer that never comes.
    if (_currentShowingPlacement) {
        Log::TraceError(DarividIvuDov::Ads, "AdSystemAdvertisementProvider.ShowAd: a show is in progress for placement '" +
                                                *_currentShowingPlacement + "'; '" + source + "' is refused");
        if (onFinish) onFinish(source, false);
        return;
    }
    // Recorded before the system is asked, so that a close raised inside that call already finds
    // its placement and callback.
    _currentShowingPlacement = source;
    _currentPlacementType = adType;
    _onAdFinish = std::move(onFinish);
    // Points into LatestError, so it holds only while that field is left alone; null when no error
    // was set for this show.
    const AdError* error = LatestError ? &*LatestError : nullptr;
    if (adType == AdType::Interstitial) {
        // An ad that is not ready is answered before ShowAd returns: the callback gets the source
        // and false, and the slot is free again.
        if (!_adSystem || !_adSystem->IsInterstitialReady()) return ConsumeInterstitial(false);
        if (_adSystem->TryShowInterstitial(source, TrackInHistory, IsThirdPartyAdsAvailable, error)) return;
        Log::TraceError(DarividIvuDov::Ads, "AdSystemAdvertisementProvider.ShowAd: failed to show interstitial for placement '" +
                                                source + "' without fallbacks");
        return ConsumeInterstitial(false);
    }
    if (adType == AdType::RewardedVideo) {
        if (!_adSystem || !_adSystem->IsRewardedVideoReady()) return ConsumeRewardAd(false);
        // Handed over as a function that owns a copy of the reward list, because the system may
        // call it after ShowAd has returned and the caller's list is gone. An empty list gives an
        // empty map.
        auto properties = [rewardItems] {
            std::map<std::string, std::any> props;
            if (rewardItems.empty()) return props;
            QF::Analytics::AnalyticsProperties analytics;
            ::Dozered::Analytics::AnalyticsHelper::LogRewardToProps(&analytics, &rewardItems);
            // The visit unpacks each analytics value, so the map holds the plain value and not the
            // variant around it; a reader must cast to that inner type.
            for (const auto& [key, value] : analytics)
                std::visit([&props, &key = key](const auto& v) { props[key] = v; }, value);
            return props;
        };
        if (_adSystem->TryShowRewardedVideo(source, TrackInHistory, IsThirdPartyAdsAvailable, properties, error)) return;
        Log::TraceError(DarividIvuDov::Ads,
                        "AdSystemAdvertisementProvider.ShowAd: failed to show rewarded video for placement '" + source +
                            "' without fallbacks");
        return ConsumeRewardAd(false);
    }
    // Nothing is shown for other kinds, and they hold no show: kept as the
    // current one, they would refuse every later show.
    _currentShowingPlacement.reset();
}

void AdSystemAdvertisementProvider::ConsumeInterstitial(bool success) {
    // Callback and placement are taken out and the slot is cleared before the call, because the
    // callback may start the next show. If "a" finishes and its callback shows "b", ShowAd finds
    // no current placement and accepts "b", and nothing after the call overwrites the state of
    // "b".
    auto onFinish = std::move(_onAdFinish);
    const std::string placement = _currentShowingPlacement.value_or(std::string());
    _onAdFinish = nullptr;
    _currentShowingPlacement.reset();
    if (onFinish) onFinish(placement, success);
}

void AdSystemAdvertisementProvider::ConsumeRewardAd(bool success) { ConsumeInterstitial(success); }

void AdSystemAdvertisementProvider::FireWatched() {
    ::Dozered::Events::AdvertisementWatched watched;
    // Needs a show in progress, since the placement is read unchecked. That is why the closed
    // handlers test it first and fire this before ConsumeInterstitial clears it.
    watched.Source = *_currentShowingPlacement;
    watched.PlacementType = _currentPlacementType;
    watched.ImpressionData = std::make_shared<const std::map<std::string, std::any>>();
    watched.IsInternal = true;
    watched.Error = nullptr;
    QF::Events::EventManager::Fire(std::move(watched));
}

void AdSystemAdvertisementProvider::OnInterstitialClosed() {
    // A close with no show of this provider is ignored, for instance when another provider on the
    // same ad system started it. An interstitial that closes counts as watched.
    if (!_currentShowingPlacement) return;
    FireWatched();
    ConsumeInterstitial(true);
}

void AdSystemAdvertisementProvider::OnRewardedClosed(bool success) {
    if (!_currentShowingPlacement) return;
    // A rewarded video closed without success fires no watched event, but its callback still hears
    // false.
    if (success) FireWatched();
    ConsumeRewardAd(success);
}

}  // namespace Dozered::Ads
