/*
 * Presents a mediated ad source and the in-house ad system to the game as a single provider.
 * ShowAd asks both what they can show, asks the in-house system whether it is its turn, and hands
 * the callback to exactly one of them, which then owns the answer. Readiness, start and teardown
 * combine the two, while banner calls go to the mediated source. The feature switch is read at
 * each decision, so a config change takes effect without a new Init.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "ads/provider/AdSystemAdvertisementProvider.h"
#include "ads/provider/AppLovinAdvertisementProvider.h"
#include "ads/provider/IAdvertisementProvider.h"

namespace Dozered::Ads {

// Joins a mediated provider T to the in-house one and decides for every show
// which of them shows it: the in-house system when the mediated source has
// none, or when the in-house system says that the next ad of the kind is its turn.
template <class T>
class AdSystemAdvertisementProviderWrapper final : public IAdvertisementProvider, public IAdvertisementProviderWrapper {
public:
    // The switch is passed as a function and not as its present value, so it is read again at each
    // use.
    AdSystemAdvertisementProviderWrapper()
        : AdSystemAdvertisementProviderWrapper(std::make_unique<T>(), ContextAdSystem(), &IsAdSystemFeatureEnabled) {}
    // The same ad system goes to the in-house provider and to _adSystem, so the turn is asked of
    // the system that would show the ad; it is copied, not moved, because it is used twice. A null
    // one is allowed: it never has a turn.
    AdSystemAdvertisementProviderWrapper(std::unique_ptr<T> thirdParty, std::shared_ptr<IAdSystem> adSystem,
                                         std::function<bool()> isAdSystemEnabled)
        : _adSystem(adSystem),
          _thirdPartyProvider(std::move(thirdParty)),
          _adSystemProvider(std::make_unique<AdSystemAdvertisementProvider>(adSystem)),
          _isAdSystemEnabled(std::move(isAdSystemEnabled)) {
        // With the in-house provider in the mediated slot too, its shows are marked as not tracked
        // in history, and only those of the in-house slot keep the mark. The check is made at
        // compile time because another T need not have this field.
        if constexpr (std::is_same_v<T, AdSystemAdvertisementProvider>) _thirdPartyProvider->TrackInHistory = false;
    }

    // The wrapper keeps ownership of both providers; the pointers and references handed out here
    // end with it.
    IAdvertisementProvider* AdSystemProvider() const override { return _adSystemProvider.get(); }
    IAdvertisementProvider* ThirdPartyProvider() const override { return _thirdPartyProvider.get(); }
    AdSystemAdvertisementProvider& InHouse() const { return *_adSystemProvider; }
    T& ThirdParty() const { return *_thirdPartyProvider; }

    bool IsInitialized() const override {
        // One started source is enough, so during Init this turns true as soon as the mediated one
        // is up.
        return _thirdPartyProvider->IsInitialized() || _adSystemProvider->IsInitialized();
    }
    bool IsRewardedVideoAvailable() const override {
        // Readiness alone: neither the switch nor the turn is consulted here, unlike in CanShowAd.
        return _thirdPartyProvider->IsRewardedVideoAvailable() || _adSystemProvider->IsRewardedVideoAvailable();
    }
    bool IsInterstitialReady() const override {
        return _thirdPartyProvider->IsInterstitialReady() || _adSystemProvider->IsInterstitialReady();
    }
    bool IsBannerVisible() const override { return _thirdPartyProvider->IsBannerVisible(); }
    // The in-house system starts only once the mediated source is up; a
    // failure of the mediated start ends the task before it.
    engine::Task<> Init() override {
        auto third = _thirdPartyProvider->Init();
        co_await third;
        // Started whatever the switch says, so that the feature can be turned on later without
        // another Init.
        auto own = _adSystemProvider->Init();
        co_await own;
    }
    void Destroy() override {
        _thirdPartyProvider->Destroy();
        _adSystemProvider->Destroy();
    }
    void ClearState() override {
        _thirdPartyProvider->ClearState();
        _adSystemProvider->ClearState();
    }
    void LoadInterstitial() override {
        _thirdPartyProvider->LoadInterstitial();
        // Only the in-house load depends on the switch; the mediated source loads in any case, as
        // it serves the shows while the feature is off.
        if (Enabled()) _adSystemProvider->LoadInterstitial();
    }
    void HideBanner() override { _thirdPartyProvider->HideBanner(); }
    void TryLoadBanner() override { _thirdPartyProvider->TryLoadBanner(); }
    void SetAdSegment(const std::string& name, const std::string& value) override {
        _thirdPartyProvider->SetAdSegment(name, value);
        _adSystemProvider->SetAdSegment(name, value);
    }
    void OnAppPause(bool inPause) override {
        _thirdPartyProvider->OnAppPause(inPause);
        _adSystemProvider->OnAppPause(inPause);
    }

    // An in-house rewarded video makes a rewarded placement available only on the in-house turn.
    bool CanShowAd(AdType adType, const std::string& placementName) const override {
        // Kinds other than rewarded video skip the turn. With nothing mediated, the switch on and
        // an in-house ad ready, an interstitial is available at once, but a rewarded video only
        // when the in-house system says it is next.
        if (adType == AdType::RewardedVideo && !(Enabled() && ShouldShowNextAd(adType)))
            return _thirdPartyProvider->CanShowAd(adType, placementName);
        return _thirdPartyProvider->CanShowAd(adType, placementName) ||
               (Enabled() && _adSystemProvider->CanShowAd(adType, placementName));
    }

    void ShowAd(AdType adType, AdFinishCallback onFinish, const std::string& source,
                const Core::Rewards::RewardItemList& rewardItems) override {
        auto& inHouse = *_adSystemProvider;
        // Both fields stay on the provider between shows, so they are cleared first; otherwise the
        // error of an earlier show could go along with this one.
        inHouse.IsThirdPartyAdsAvailable = false;
        inHouse.LatestError.reset();
        const bool thirdParty = _thirdPartyProvider->CanShowAd(adType, source);
        const bool own = inHouse.CanShowAd(adType, source);
        if (Enabled()) {
            const bool turn = ShouldShowNextAd(adType);
            // With both sources ready, the turn decides. With only the in-house ad ready, it is
            // shown even out of turn. With the in-house ad not ready, the show goes to the
            // mediated source even on the in-house turn.
            if (own && (turn || !thirdParty)) {
                inHouse.IsThirdPartyAdsAvailable = thirdParty;
                if (!thirdParty) inHouse.LatestError = GetLatestLoadOrGenericNoAdsError(adType);
                // The callback is moved away here, so there is no second try with the mediated
                // source: if the in-house show fails, the caller hears false.
                inHouse.ShowAd(adType, std::move(onFinish), source, rewardItems);
                return;
            }
        }
        // Also reached when neither source has an ad, which leaves the refusal to the mediated
        // provider. The reward list is not passed on to it.
        _thirdPartyProvider->ShowAd(adType, std::move(onFinish), source, {});
    }

private:
    // An empty function counts as switched off.
    bool Enabled() const { return _isAdSystemEnabled && _isAdSystemEnabled(); }
    bool ShouldShowNextAd(AdType adType) const {
        if (!_adSystem) return false;
        if (adType == AdType::RewardedVideo) return _adSystem->ShouldShowNextRewardedVideo();
        if (adType == AdType::Interstitial) return _adSystem->ShouldShowNextInterstitial();
        // Banners and other kinds have no in-house turn, so ShowAd takes them in-house only when
        // the mediated source cannot show them.
        return false;
    }
    AdError GetLatestLoadOrGenericNoAdsError(AdType adType) const {
        // T need not report load errors, hence the runtime cast. A source without that interface,
        // one without a stored error and a kind other than these two all give the generic error.
        // The result is a copy, so it outlives a later reset in the source.
        if (const auto* errors = dynamic_cast<const ILoadErrorProvider*>(_thirdPartyProvider.get())) {
            const AdError* error = adType == AdType::RewardedVideo ? errors->RewardedVideoLoadError()
                                   : adType == AdType::Interstitial ? errors->InterstitialLoadError()
                                                                    : nullptr;
            if (error) return *error;
        }
        return AdError("", "no ads available");
    }

    std::shared_ptr<IAdSystem> _adSystem;
    std::unique_ptr<T> _thirdPartyProvider;
    std::unique_ptr<AdSystemAdvertisementProvider> _adSystemProvider;
    std::function<bool()> _isAdSystemEnabled;
};

}  // namespace Dozered::Ads
