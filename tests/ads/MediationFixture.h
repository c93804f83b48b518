/*
 * Puts the game's ads state on top of the mediation wrapper, with a scripted in-house system on
 * one side and the AppLovin provider over a simulated SDK on the other. SDK reports arise on a
 * worker thread and are handled on the main thread when a frame steps. So a test calls Start
 * first, and after a show or a close it calls Settle before checking the outcome.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/adsystem/IAdSystem.h"
#include "ads/provider/AdSystemAdvertisementProviderWrapper.h"
#include "ads/provider/AppLovinAdvertisementProvider.h"
#include "analytics/client/AppsflyerWrapper.h"
#include "platform/ads/MediationSdk.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {

using Dozered::Ads::AdSystemAdvertisementProviderWrapper;
using Dozered::Ads::AppLovinAdvertisementProvider;
using Dozered::Ads::AdError;
using platform::ads::AdFormat;
using platform::ads::SimulatedMediationSdk;

// An in-house ad system whose readiness and turn the test sets; its shows are
// remembered and close when the test says.
class ScriptedAdSystem final : public Dozered::Ads::IAdSystem {
public:
    // Nothing is ready and it is not the in-house turn until a test sets these; the init and load
    // calls below leave them alone.
    bool interstitialReady = false, rewardedReady = false;
    bool interstitialTurn = false, rewardedTurn = false;
    // Returned by both TryShow calls; a refused show is recorded all the same.
    bool acceptShows = true;
    struct Shown {
        std::string placement;
        bool thirdPartyAvailable;
        // A copy of the description, so it stays readable after the caller's AdError is gone;
        // empty when no error was passed.
        std::optional<std::string> error;
    };
    std::vector<Shown> shows;
    // One slot for each kind: a new handler replaces the last, and removal clears it whatever the
    // id. It is empty until one is added, and calling an empty std::function throws.
    std::function<void()> closeInterstitial;
    std::function<void(bool)> closeRewarded;

    int32_t TotalAdWatchedCount() const override { return 0; }
    int32_t TotalAdInterstitialWatchedCount() const override { return 0; }
    int32_t TotalAdRewardedWatchedCount() const override { return 0; }
    bool IsAdNetworkReadyToUse() const override { return true; }
    bool IsAdNetworkServiceAvailable() const override { return true; }
    int AddInterstitialAdClosedHandler(std::function<void()> handler) override {
        closeInterstitial = std::move(handler);
        return 1;
    }
    void RemoveInterstitialAdClosedHandler(int) override { closeInterstitial = nullptr; }
    int AddRewardedVideoClosedHandler(std::function<void(bool)> handler) override {
        closeRewarded = std::move(handler);
        return 2;
    }
    void RemoveRewardedVideoClosedHandler(int) override { closeRewarded = nullptr; }
    void LoadGlobalState(const std::string&) override {}
    void Init() override {}
    void Destroy() override {}
    void LoadInterstitial() override {}
    bool IsInterstitialReady() const override { return interstitialReady; }
    bool IsRewardedVideoReady() const override { return rewardedReady; }
    bool ShouldShowNextInterstitial() const override { return interstitialTurn; }
    bool ShouldShowNextRewardedVideo() const override { return rewardedTurn; }
    bool TryShowInterstitial(const std::string& placement, bool, bool available, const AdError* error) override {
        return Record(placement, available, error);
    }
    void ForceShowInterstitial(const std::string&) override {}
    void ForceShowAdNetworkInterstitialAd() override {}
    bool TryShowRewardedVideo(const std::string& placement, bool, bool available, EventProperties,
                              const AdError* error) override {
        return Record(placement, available, error);
    }
    void ForceShowRewardedVideo(const std::string&) override {}
    void ForceShowAdNetworkRewardedAd() override {}
    void TrackThirdPartyInterstitialWatched(const std::string&) override {}
    void TrackThirdPartyRewardedWatched(const std::string&) override {}
    void MigrateUserProperties(int32_t, int32_t, int32_t) override {}
    void SendThirdPartyInterstitialWatchEvents(const std::string&, const ImpressionData&, const AdError*) override {}
    void SendThirdPartyRewardedWatchEvents(const std::string&, const ImpressionData&, const AdError*) override {}
    void RegisterIAP(double) override {}
    void RegisterDLC(const std::string&) override {}
    Dozered::Ads::DebugContainer CollectDebugInfo() override { return {}; }
    void OverrideLanguage(engine::SystemLanguage) override {}

private:
    bool Record(const std::string& placement, bool available, const AdError* error) {
        shows.push_back({placement, available, error ? std::optional(error->Description) : std::nullopt});
        return acceptShows;
    }
};

using MediationWrapper = AdSystemAdvertisementProviderWrapper<AppLovinAdvertisementProvider>;

// The game state over the mediation wrapper, whose mediated source drives the
// SDK stand-in with its real worker thread.
class MediationFixture : public AdsFixture {
public:
    void SetUp() override {
        AdsFixture::SetUp();
        Dozered::Analytics::AppsflyerWrapper::ResetForTests();
        sdk = std::make_shared<SimulatedMediationSdk>();
        sdk->SetLoadDelay(std::chrono::milliseconds(0));
        adSystem = std::make_shared<ScriptedAdSystem>();
        // The lambda reads adSystemEnabled whenever it is called, so a test can switch the
        // in-house side after SetUp.
        auto wrapper = std::make_unique<MediationWrapper>(std::make_unique<AppLovinAdvertisementProvider>(sdk),
                                                          adSystem, [this] { return adSystemEnabled; });
        // Taken before the move below, which hands the wrapper over without changing its address.
        mediation = wrapper.get();
        Ads().SetProviderForTests(std::move(wrapper));
        SetPlacements({Placement("reward", AdType::RewardedVideo), Placement("inter", AdType::Interstitial)});
        WinToday();
    }
    void TearDown() override {
        // The provider goes before the SDK thread is stopped.
        GameState::DestroyInstanceForTests();
        sdk.reset();
        Dozered::Analytics::AppsflyerWrapper::ResetForTests();
        AdsFixture::TearDown();
    }
    AppLovinAdvertisementProvider& Max() { return mediation->ThirdParty(); }
    // Starts the providers and waits for both first loads.
    void Start() {
        init = mediation->Init();
        // A failed ASSERT leaves only Start; the calling test runs on.
        ASSERT_TRUE(RunUntilWithin([this] { return init.IsCompleted(); }));
        Settle();
    }
    // Lets the worker's reports so far reach the main thread and be handled.
    void Settle(int frames = 2) {
        // WaitIdle comes first so that the worker's reports are there before Step handles them. A
        // second round is needed when that handling gives the worker new work, such as the load
        // after a close, whose report then waits for the next Step.
        for (int i = 0; i < frames; ++i) {
            sdk->WaitIdle();
            Step();
        }
    }
    bool HistoryHas(const std::string& entry) {
        // The bracket and the dot pin the match to a whole entry, or to its text up to a dot:
        // OnRewardedAdHidden does not match an entry that reads "OnRewardedAdHidden of a cleared
        // show, dropped".
        return Max().History().GetHistory().find("[" + entry + ".") != std::string::npos;
    }

    std::shared_ptr<SimulatedMediationSdk> sdk;
    std::shared_ptr<ScriptedAdSystem> adSystem;
    MediationWrapper* mediation = nullptr;
    bool adSystemEnabled = true;
    // Kept as a member so that the task outlives Start.
    engine::Task<> init;
};

}  // namespace adstest
