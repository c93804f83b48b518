/*
 * Declares the common ground of the ads' tests: a provider that answers as the test tells it, and
 * a fixture that runs the real advertisement controller on top of it. A test sets placements,
 * clock and player, asks the controller for an ad, and then looks at the controller's record, the
 * provider's list of shown ads or the collected events. The configurations belong to the fixture,
 * while the provider belongs to the controller. All of it exists from SetUp on, so nothing here
 * may be used in a constructor.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/controller/AdvertisementController.h"
#include "ads/provider/AppLovinAdvertisementProvider.h"
#include "ads/provider/IAdvertisementProvider.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/model/AdsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "core/events/AdEvents.h"
#include "ads/provider/AdvertisementWatched.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdleConfigsPort.h"

namespace adstest {

using namespace std::chrono_literals;
using Dozered::Ads::AdSkippedReason;
using Dozered::Common::Enum::AdType;
using Dozered::Common::Enum::ConditionType;
using Dozered::Core::Config::PlacementInfo;
using Dozered::Core::Controller::AdvertisementController;
using Dozered::Core::State::GameState;
using QF::Core::ConfigSerializer::TypeRef;
using DateTime = std::chrono::system_clock::time_point;
namespace C = Dozered::Core::Controller;

using ConfigsPort = testkit::TypedConfigsPort;

// A provider whose readiness and last load error the test sets; every show
// counts as watched at once.
class ScriptedProvider final : public Dozered::Ads::IAdvertisementProvider, public Dozered::Ads::ILoadErrorProvider {
public:
    // Both kinds start ready, so a test has to switch off just the one it wants missing.
    bool rewardedReady = true;
    bool interstitialReady = true;
    // One error answers for both kinds of ads; empty means that the last load went well.
    std::optional<Dozered::Ads::AdError> error;
    // Grows in step with shownSources: the entries at the same index belong to the same ad.
    std::vector<AdType> shown;
    std::vector<std::string> shownSources;

    void SetReady(bool ready) { rewardedReady = interstitialReady = ready; }
    bool IsInitialized() const override { return true; }
    bool IsRewardedVideoAvailable() const override { return rewardedReady; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    bool IsBannerVisible() const override { return false; }
    engine::Task<> Init() override;
    void Destroy() override {}
    void ClearState() override {}
    void LoadInterstitial() override {}
    void HideBanner() override {}
    // Banners and unknown types are refused even when both flags are set.
    bool CanShowAd(AdType type, const std::string&) const override {
        return type == AdType::RewardedVideo ? rewardedReady : type == AdType::Interstitial && interstitialReady;
    }
    void ShowAd(AdType type, Dozered::Ads::AdFinishCallback onFinish, const std::string& source,
                const Dozered::Core::Rewards::RewardItemList&) override;
    void SetAdSegment(const std::string&, const std::string&) override {}
    void OnAppPause(bool) override {}
    void TryLoadBanner() override {}
    // The pointer leads into the optional itself, so it holds until the test clears the error.
    const Dozered::Ads::AdError* InterstitialLoadError() const override { return error ? &*error : nullptr; }
    const Dozered::Ads::AdError* RewardedVideoLoadError() const override { return error ? &*error : nullptr; }
};

std::shared_ptr<Dozered::Core::Config::ConditionalValue> Condition(ConditionType type, int32_t value);
// Without intervals the placement has no waiting times, and 10 shows a day leave room for tests
// that are not about the limit.
PlacementInfo Placement(const std::string& name, AdType type, int32_t dailyLimit = 10,
                        std::vector<QF::Utils::TimeDelta> intervals = {});

inline QF::Utils::TimeDelta Minutes(float m) { return QF::Utils::TimeDelta::FromMin(m); }

// The game state over ads and features configurations made here, a game
// clock the test sets, and a scripted provider.
class AdsFixture : public testkit::EngineFixture {
public:
    // A fixed moment, 56 years of 365 days after the clock's epoch, keeps expected times
    // independent of the day the tests run.
    static inline const DateTime T0 = DateTime(std::chrono::hours(24 * 365 * 56));

    void SetUp() override;
    void TearDown() override;

    GameState& State() { return *GameState::Instance(); }
    AdvertisementController& Ads() { return State().Require<AdvertisementController>(); }
    template <class Record, class Controller>
    static std::shared_ptr<Record> RecordOf(Controller& controller) {
        // Asking for a type the controller does not save gives a null pointer, which the callers
        // here dereference unchecked, so the pair must match.
        return std::dynamic_pointer_cast<Record>(controller.Save());
    }
    C::State::AdvertisementControllerState& Record();
    // Replaces the placements and hands them to the controller.
    void SetPlacements(std::vector<PlacementInfo> placements);
    void SetNow(DateTime now);
    DateTime Now();
    void SetFinishedLevels(int32_t count);
    void MakePayer(float spent);
    void SetLives(int32_t lives);
    void WinToday();

    // Not owned: it points into the facade and is replaced with it at each SetUp.
    ConfigsPort* port = nullptr;
    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> facade;
    std::shared_ptr<Dozered::Core::Config::AdsConfig> ads;
    std::shared_ptr<Dozered::Core::Config::FeaturesConfig> features;
    // Owned by the controller. Once a test makes the controller choose another provider, this
    // pointer must no longer be used.
    ScriptedProvider* provider = nullptr;
    std::vector<Dozered::Events::AdvertisementWatched> watched;
    // Neither this counter nor the watched list is emptied by SetUp, so a test that sets up again
    // or loops over rows has to reset them itself.
    int noAdsAdded = 0;
};

}  // namespace adstest
