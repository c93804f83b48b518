/*
 * Builds a complete game state over hand-made ads and features configurations, and gives the tests
 * short ways to put the player into a given situation. The setup goes from the configurations to
 * the event subscriptions, then the game state, the clock and at last the scripted ad provider,
 * since each later step needs the earlier ones. The helpers mostly write straight into the
 * controllers' saved records instead of playing through the game. Shown ads come back as events,
 * which the fixture collects next to whatever the controller does with them. The teardown takes
 * the shared pieces away again, so that the next test starts clean.
 */
#include "tests/ads/AdsFixture.h"

#include "analytics/client/GameAnalytics.h"
#include "core/controller/TimeController.h"
#include "core/controller/TimeControllerState.h"
#include "economy/controller/EnergyController.h"
#include "progress/controller/ProgressController.h"
#include "shop/controller/PurchasesController.h"

namespace adstest {

engine::Task<> ScriptedProvider::Init() { co_return; }

// The watched event goes out before the finish callback, so listeners have heard of the ad by the
// time the caller learns of its success. An empty callback is skipped.
void ScriptedProvider::ShowAd(AdType type, Dozered::Ads::AdFinishCallback onFinish, const std::string& source,
                              const Dozered::Core::Rewards::RewardItemList&) {
    shown.push_back(type);
    shownSources.push_back(source);
    QF::Events::EventManager::Fire(Dozered::Events::AdvertisementWatched{source, type, nullptr, false, nullptr});
    if (onFinish) onFinish(source, true);
}

std::shared_ptr<Dozered::Core::Config::ConditionalValue> Condition(ConditionType type, int32_t value) {
    auto condition = std::make_shared<Dozered::Core::Config::ConditionalValue>();
    condition->Condition = type;
    condition->Value = value;
    return condition;
}

// The placement starts enabled and open to payers, so a test switches off just what it is about.
// The country filter is not made here; SetPlacements derives it.
PlacementInfo Placement(const std::string& name, AdType type, int32_t dailyLimit,
                        std::vector<QF::Utils::TimeDelta> intervals) {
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

void AdsFixture::SetUp() {
    EngineFixture::SetUp();
    auto owned = std::make_unique<ConfigsPort>();
    // The raw pointer is taken before the move, because the facade owns the port afterwards.
    port = owned.get();
    facade = std::make_unique<Dozered::Core::Configs::VevovivOrididOdariv>(std::move(owned));
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());
    // The fixture keeps the shared pointer, so a test can change the settings in place after the
    // setup.
    ads = port->Set(std::make_shared<Dozered::Core::Config::AdsConfig>());
    ads->Behavior = std::make_shared<Dozered::Core::Config::AdsBehaviorInfo>();
    ads->Behavior->InterstitialInsteadOfRewardInfo = std::make_shared<Dozered::Core::Config::InterstitialInsteadOfReward>();
    ads->Behavior->InterstitialInsteadOfRewardInfo->SavePriceBetweenSession = true;
    features = port->Set(std::make_shared<Dozered::Core::Config::FeaturesConfig>());
    features->Features = std::make_shared<Dozered::Core::Config::FeaturesInfo>();
    features->Features->Advertisement = true;

    // An instance left from before has to go first, so that TryCreate builds the controllers over
    // the configurations set above.
    GameState::DestroyInstanceForTests();
    QF::Events::EventManager::Subscribe<Dozered::Events::AdvertisementWatched>(
        this, QF::Events::Action<Dozered::Events::AdvertisementWatched>(
                  [this](const Dozered::Events::AdvertisementWatched& e) { watched.push_back(e); }));
    QF::Events::EventManager::Subscribe<Dozered::Events::NoAdsTimeAdded>(
        this, QF::Events::Action<Dozered::Events::NoAdsTimeAdded>(
                  [this](const Dozered::Events::NoAdsTimeAdded&) { ++noAdsAdded; }));
    GameState::TryCreate();
    // The clock is a controller of the game state, so it can be set no earlier than here.
    SetNow(T0);
    auto scripted = std::make_unique<ScriptedProvider>();
    provider = scripted.get();
    Ads().SetProviderForTests(std::move(scripted));
}

// The handlers are cleared before the game state goes, so nothing fired during its destruction
// reaches this fixture. The current configurations are unset after that, so the controllers have
// them to the end.
void AdsFixture::TearDown() {
    C::TimeController::SetAvailabilityForTests(std::nullopt);
    Dozered::Analytics::GameAnalytics::Instance().Reset();
    QF::Events::EventManager::Instance().ClearEventHandlers();
    GameState::DestroyInstanceForTests();
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
    EngineFixture::TearDown();
}

// Tests write through this reference and expect the controller to see it, which relies on Save
// handing out the live record and not a copy.
C::State::AdvertisementControllerState& AdsFixture::Record() {
    return *RecordOf<C::State::AdvertisementControllerState>(Ads());
}

void AdsFixture::SetPlacements(std::vector<PlacementInfo> placements) {
    // The filter is a value derived from Country, so it is built anew for each placement before
    // the list is handed over.
    for (auto& placement : placements) placement.CountryFilter = Dozered::Core::Config::CountryInfo(placement.Country);
    ads->Placements = std::move(placements);
    Ads().TryRefreshConfig();
}

void AdsFixture::SetNow(DateTime now) {
    auto& time = *State().Get<C::TimeController>();
    RecordOf<C::State::TimeControllerState>(time)->LastTime = now;
    // An offset left by an earlier step would otherwise stay in force beside the new time.
    time.SetTimeCheatOffsetInSeconds(0);
}

DateTime AdsFixture::Now() { return State().Get<C::TimeController>()->InterpolatedTime(); }

void AdsFixture::SetFinishedLevels(int32_t count) {
    auto& record = *RecordOf<C::State::ProgressControllerState>(*State().Get<C::ProgressController>());
    // The difference below needs an episode to go into, and a new game may have none.
    if (record.Episodes.empty()) {
        C::State::EpisodeState episode;
        episode.CompletedLevelsCount = 0;
        record.Episodes.Set("TestRestaurant", episode);
    }
    auto& first = record.Episodes.begin()->second;
    // The first episode takes the whole difference. With 5 levels finished in total, 2 of them in
    // the first episode, a count of 8 adds 3 and makes that one 5; a smaller count lowers it.
    first.CompletedLevelsCount += count - record.FinishedLinearLevelsCount();
}

void AdsFixture::MakePayer(float spent) {
    // The purchase is always dated T0, whatever the clock says now, and each call adds another
    // one.
    RecordOf<C::State::PurchasesControllerState>(*State().Get<C::PurchasesController>())
        ->PlayerInfo.AddPurchase("pack", "com.test.pack", spent, T0);
}

void AdsFixture::SetLives(int32_t lives) {
    RecordOf<C::State::EnergyControllerState>(*State().Get<C::EnergyController>())->EnergyAmount = lives;
}

void AdsFixture::WinToday() { Record().DayInfo.AtLeastOneLevelWon = true; }

}  // namespace adstest
