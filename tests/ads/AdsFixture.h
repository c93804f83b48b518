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
#include "analytics/client/GameAnalytics.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/GeoInformationController.h"
#include "config/model/AdsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "core/controller/SessionController.h"
#include "core/controller/TimeController.h"
#include "core/controller/TimeControllerState.h"
#include "core/events/AdEvents.h"
#include "ads/provider/AdvertisementWatched.h"
#include "core/state/GameState.h"
#include "economy/controller/EnergyController.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/ProgressController.h"
#include "shop/controller/PurchasesController.h"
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
    bool rewardedReady = true;
    bool interstitialReady = true;
    std::optional<Dozered::Ads::AdError> error;
    std::vector<AdType> shown;
    std::vector<std::string> shownSources;

    void SetReady(bool ready) { rewardedReady = interstitialReady = ready; }
    bool IsInitialized() const override { return true; }
    bool IsRewardedVideoAvailable() const override { return rewardedReady; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    bool IsBannerVisible() const override { return false; }
    engine::Task<> Init() override { co_return; }
    void Destroy() override {}
    void ClearState() override {}
    void LoadInterstitial() override {}
    void HideBanner() override {}
    bool CanShowAd(AdType type, const std::string&) const override {
        return type == AdType::RewardedVideo ? rewardedReady : type == AdType::Interstitial && interstitialReady;
    }
    void ShowAd(AdType type, Dozered::Ads::AdFinishCallback onFinish, const std::string& source,
                const Dozered::Core::Rewards::RewardItemList&) override {
        shown.push_back(type);
        shownSources.push_back(source);
        QF::Events::EventManager::Fire(Dozered::Events::AdvertisementWatched{source, type, nullptr, false, nullptr});
        if (onFinish) onFinish(source, true);
    }
    void SetAdSegment(const std::string&, const std::string&) override {}
    void OnAppPause(bool) override {}
    void TryLoadBanner() override {}
    const Dozered::Ads::AdError* InterstitialLoadError() const override { return error ? &*error : nullptr; }
    const Dozered::Ads::AdError* RewardedVideoLoadError() const override { return error ? &*error : nullptr; }
};

inline std::shared_ptr<Dozered::Core::Config::ConditionalValue> Condition(ConditionType type, int32_t value) {
    auto condition = std::make_shared<Dozered::Core::Config::ConditionalValue>();
    condition->Condition = type;
    condition->Value = value;
    return condition;
}

inline PlacementInfo Placement(const std::string& name, AdType type, int32_t dailyLimit = 10,
                               std::vector<QF::Utils::TimeDelta> intervals = {}) {
    PlacementInfo info;
    info.Name = name;
    info.Type = type;
    info.Enabled = true;
    info.DailyLimit = dailyLimit;
    info.ShowForPayer = true;
    for (const auto& interval : intervals) {
        Dozered::Core::Config::AdIntervalInfo entry;
        entry.Time = interval;
        info.Intervals.push_back(entry);
    }
    return info;
}

inline QF::Utils::TimeDelta Minutes(float m) { return QF::Utils::TimeDelta::FromMin(m); }

// The game state over ads and features configurations made here, a game
// clock the test sets, and a scripted provider.
class AdsFixture : public testkit::EngineFixture {
public:
    static inline const DateTime T0 = DateTime(std::chrono::hours(24 * 365 * 56));

    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<ConfigsPort>();
        port = owned.get();
        facade = std::make_unique<Dozered::Core::Configs::VevovivOrididOdariv>(std::move(owned));
        Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());
        ads = port->Set(std::make_shared<Dozered::Core::Config::AdsConfig>());
        ads->Behavior = std::make_shared<Dozered::Core::Config::AdsBehaviorInfo>();
        ads->Behavior->InterstitialInsteadOfRewardInfo = std::make_shared<Dozered::Core::Config::InterstitialInsteadOfReward>();
        ads->Behavior->InterstitialInsteadOfRewardInfo->SavePriceBetweenSession = true;
        features = port->Set(std::make_shared<Dozered::Core::Config::FeaturesConfig>());
        features->Features = std::make_shared<Dozered::Core::Config::FeaturesInfo>();
        features->Features->Advertisement = true;

        GameState::DestroyInstanceForTests();
        QF::Events::EventManager::Subscribe<Dozered::Events::AdvertisementWatched>(
            this, QF::Events::Action<Dozered::Events::AdvertisementWatched>(
                      [this](const Dozered::Events::AdvertisementWatched& e) { watched.push_back(e); }));
        QF::Events::EventManager::Subscribe<Dozered::Events::NoAdsTimeAdded>(
            this, QF::Events::Action<Dozered::Events::NoAdsTimeAdded>(
                      [this](const Dozered::Events::NoAdsTimeAdded&) { ++noAdsAdded; }));
        GameState::TryCreate();
        SetNow(T0);
        auto scripted = std::make_unique<ScriptedProvider>();
        provider = scripted.get();
        Ads().SetProviderForTests(std::move(scripted));
    }
    void TearDown() override {
        C::TimeController::SetAvailabilityForTests(std::nullopt);
        Dozered::Analytics::GameAnalytics::Instance().Reset();
        QF::Events::EventManager::Instance().ClearEventHandlers();
        GameState::DestroyInstanceForTests();
        Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }

    GameState& State() { return *GameState::Instance(); }
    AdvertisementController& Ads() { return State().Require<AdvertisementController>(); }
    template <class Record, class Controller>
    static std::shared_ptr<Record> RecordOf(Controller& controller) {
        return std::dynamic_pointer_cast<Record>(controller.Save());
    }
    C::State::AdvertisementControllerState& Record() {
        return *RecordOf<C::State::AdvertisementControllerState>(Ads());
    }
    // Replaces the placements and hands them to the controller.
    void SetPlacements(std::vector<PlacementInfo> placements) {
        for (auto& placement : placements) placement.CountryFilter = Dozered::Core::Config::CountryInfo(placement.Country);
        ads->Placements = std::move(placements);
        Ads().TryRefreshConfig();
    }
    void SetNow(DateTime now) {
        auto& time = *State().Get<C::TimeController>();
        RecordOf<C::State::TimeControllerState>(time)->LastTime = now;
        time.SetTimeCheatOffsetInSeconds(0);
    }
    DateTime Now() { return State().Get<C::TimeController>()->InterpolatedTime(); }
    void SetFinishedLevels(int32_t count) {
        auto& record = *RecordOf<C::State::ProgressControllerState>(*State().Get<C::ProgressController>());
        if (record.Episodes.empty()) {
            C::State::EpisodeState episode;
            episode.CompletedLevelsCount = 0;
            record.Episodes.Set("TestRestaurant", episode);
        }
        auto& first = record.Episodes.begin()->second;
        first.CompletedLevelsCount += count - record.FinishedLinearLevelsCount();
    }
    void MakePayer(float spent) {
        RecordOf<C::State::PurchasesControllerState>(*State().Get<C::PurchasesController>())
            ->PlayerInfo.AddPurchase("pack", "com.test.pack", spent, T0);
    }
    void SetLives(int32_t lives) {
        RecordOf<C::State::EnergyControllerState>(*State().Get<C::EnergyController>())->EnergyAmount = lives;
    }
    void WinToday() { Record().DayInfo.AtLeastOneLevelWon = true; }

    ConfigsPort* port = nullptr;
    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> facade;
    std::shared_ptr<Dozered::Core::Config::AdsConfig> ads;
    std::shared_ptr<Dozered::Core::Config::FeaturesConfig> features;
    ScriptedProvider* provider = nullptr;
    std::vector<Dozered::Events::AdvertisementWatched> watched;
    int noAdsAdded = 0;
};

}  // namespace adstest
