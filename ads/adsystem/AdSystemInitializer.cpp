#include <utility>

#include "ads/adsystem/AdSystem.h"
#include "ads/adsystem/IAdSystem.h"
#include "platform/device/UrlOpenerPlatform.h"

namespace Dozered::Ads {

namespace {

// Never its turn and never ready: every ad is left to the mediation.
class OfflineAdSystem final : public IAdSystem {
public:
    OfflineAdSystem(std::function<void(const std::string&)> onIp,
                    std::shared_ptr<Quillfern::VelloranAdNetwork::AdNetworkBasics> adNetwork,
                    std::shared_ptr<Quillfern::AdSystem::AdSystemParts> parts)
        : _onIpResolved(std::move(onIp)), _adNetwork(std::move(adNetwork)), _parts(std::move(parts)) {}
    ~OfflineAdSystem() override {
        if (_parts) _parts->Release();
    }

    int32_t TotalAdWatchedCount() const override {
        return _parts ? History().TotalAdWatchedCount() : _interstitials + _rewarded;
    }
    int32_t TotalAdInterstitialWatchedCount() const override {
        if (!_parts) return _interstitials;
        const auto& history = History().InterstitialHistory;
        return Quillfern::AdSystem::History::SaturatingAdd(history.InternalWatchCount(), history.ThirdPartyWatchCount());
    }
    int32_t TotalAdRewardedWatchedCount() const override {
        if (!_parts) return _rewarded;
        const auto& history = History().RewardedHistory;
        return Quillfern::AdSystem::History::SaturatingAdd(history.InternalWatchCount(), history.ThirdPartyWatchCount());
    }
    bool IsAdNetworkReadyToUse() const override { return false; }
    bool IsAdNetworkServiceAvailable() const override { return false; }
    int AddInterstitialAdClosedHandler(std::function<void()>) override { return ++_handlerIds; }
    void RemoveInterstitialAdClosedHandler(int) override {}
    int AddRewardedVideoClosedHandler(std::function<void(bool)>) override { return ++_handlerIds; }
    void RemoveRewardedVideoClosedHandler(int) override {}
    void LoadGlobalState(const std::string& json) override {
        _history = json;
        if (_parts) _parts->globalStateManager->LoadGlobalState(json);
    }
    void Init() override {}
    void Destroy() override {}
    void LoadInterstitial() override {}
    bool IsInterstitialReady() const override { return false; }
    bool IsRewardedVideoReady() const override { return false; }
    bool ShouldShowNextInterstitial() const override { return false; }
    bool ShouldShowNextRewardedVideo() const override { return false; }
    bool TryShowInterstitial(const std::string&, bool, bool, const AdError*) override { return false; }
    void ForceShowInterstitial(const std::string&) override {}
    void ForceShowAdNetworkInterstitialAd() override {}
    bool TryShowRewardedVideo(const std::string&, bool, bool, EventProperties, const AdError*) override { return false; }
    void ForceShowRewardedVideo(const std::string&) override {}
    void ForceShowAdNetworkRewardedAd() override {}
    void TrackThirdPartyInterstitialWatched(const std::string& placement) override {
        ++_interstitials;
        TrackThirdParty(placement, &Quillfern::AdSystem::History::AdSystemGlobalState::InterstitialHistory);
    }
    void TrackThirdPartyRewardedWatched(const std::string& placement) override {
        ++_rewarded;
        TrackThirdParty(placement, &Quillfern::AdSystem::History::AdSystemGlobalState::RewardedHistory);
    }
    void MigrateUserProperties(int32_t interstitials, int32_t rewarded, int32_t total) override {
        _interstitials += interstitials;
        _rewarded += rewarded;
        if (_parts) _parts->globalStateManager->MigrateUserProperties(interstitials, rewarded, total);
    }
    void SendThirdPartyInterstitialWatchEvents(const std::string&, const ImpressionData&, const AdError*) override {}
    void SendThirdPartyRewardedWatchEvents(const std::string&, const ImpressionData&, const AdError*) override {}
    void RegisterIAP(double) override {}
    void RegisterDLC(const std::string&) override {}

private:
    const Quillfern::AdSystem::History::AdSystemGlobalState& History() const {
        return _parts->globalStateManager->State();
    }
    // The rollover by the game's date, then the mediated watch, saved.
    void TrackThirdParty(const std::string& placement,
                         Quillfern::AdSystem::History::AdHistory Quillfern::AdSystem::History::AdSystemGlobalState::*kind) {
        if (!_parts) return;
        auto& manager = *_parts->globalStateManager;
        manager.TryFlushAdHistory(_parts->systemSettings->GetGameTimeCallback()());
        (manager.State().*kind).Track({"", true, false, placement});
        manager.SaveGlobalState();
    }

    std::function<void(const std::string&)> _onIpResolved;
    std::shared_ptr<Quillfern::VelloranAdNetwork::AdNetworkBasics> _adNetwork;
    std::shared_ptr<Quillfern::AdSystem::AdSystemParts> _parts;
    std::string _history;
    int32_t _interstitials = 0;
    int32_t _rewarded = 0;
    int _handlerIds = 0;
};

}  // namespace

std::shared_ptr<IAdSystem> AdSystemInitializer::InitAdSystem(
    std::function<void(const std::string&)> onIpResolved,
    std::shared_ptr<Quillfern::VelloranAdNetwork::AdNetworkBasics> adNetwork,
    std::shared_ptr<Quillfern::AdSystem::AdSystemParts> parts) {
    if (!parts)
        return std::make_shared<OfflineAdSystem>(std::move(onIpResolved), std::move(adNetwork), std::move(parts));
    // The in-house ad system over its started parts. Until the in-house ad
    // network's shows and the shared ad window are built, it has neither: its
    // own creatives are never ready, so every ad stays with the mediation,
    // while the history, the turns and the mediated watches' events are its.
    auto system = std::make_shared<AdSystem>(std::move(parts), nullptr, nullptr, [](const std::string& url) {
        platform::device::UrlOpenerPlatform::Instance().OpenUrl(url);
    });
    system->KeepAdNetworkParts(std::move(adNetwork));
    return system;
}

}  // namespace Dozered::Ads
