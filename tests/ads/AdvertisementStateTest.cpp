/*
 * Checks what the advertisement controller remembers: the daily window, the time without ads, the
 * revenues and the counts of ads and levels, and how its record survives saving, loading and older
 * formats. Most tests write a starting value into the record, drive the controller by a call, an
 * event or a loaded document, and read the record again. The later tests replace the scripted
 * provider with the simulated one, whose answers depend on a reachability source the test sets.
 * The last one needs no game state and checks which provider is created for each platform.
 */
#include <climits>
#include <vector>
#include <nlohmann/json.hpp>

#include "ads/provider/AdSystemAdvertisementProviderWrapper.h"
#include "ads/provider/FakeAdProvider.h"
#include "core/common/InternetWatcher.h"
#include "core/controller/TimeController.h"
#include "core/events/LevelEvents.h"
#include "core/state/StateData.h"
#include "foundation/json/JsonExceptions.h"
#include "tests/ads/AdsFixture.h"
#include "tests/support/TempDir.h"
#include "values/LevelFinishReason.h"

namespace adstest {
namespace {

using AdsRecordState = C::State::AdvertisementControllerState;
using Json = nlohmann::ordered_json;
using Dozered::Common::LevelFinishReason;

class AdvertisementStateTest : public AdsFixture {
protected:
    // Loads the document the game state would save, with the "ads" record replaced.
    void LoadWithAdsRecord(const Json& ads) {
        // The document comes from the running state, so the other records are valid and carry what
        // the test has set before, such as a purchase. Load and PostLoad both run, as the
        // corrections to the ads record may happen in either.
        Dozered::Core::State::StateData data;
        State().Save(false, data);
        Json document = Json::parse(data.CreateJson());
        document["states"]["ads"] = ads;
        const auto loaded = Dozered::Core::State::StateData::CreateFromJson(document.dump(), false, false);
        State().Load(false, *loaded);
        State().PostLoad(false);
    }
    // The values make each correction visible: the revenue is not zero, "a" has fewer starts (1)
    // than watched ads (3), and "b" has more (7 against 2).
    static Json AdsRecord(int version) {
        return Json{{"$type", std::string(AdsRecordState::FullName) + ", Hearthmere"},
                    {"cfg_ver", version},
                    {"LifeTimeRevenue", 4.5},
                    {"TotalAdWatchedCount", {{"a", 3}, {"b", 2}}},
                    {"TotalAdWatchStartCount", {{"a", 1}, {"b", 7}}}};
    }
    int resets = 0;
};

TEST_F(AdvertisementStateTest, TwentyFourHourWindow) {
    Ads().OnResetDayInfo.Subscribe(this, [this] { ++resets; });
    // MinDate stands for a window that has never been started.
    Record().NextRefreshTime = AdsRecordState::MinDate;
    // The uses are there to show that starting the window does not clear them, while a reset does.
    Record().DayInfo.PlacementUsesCount["p"] = 2;

    Ads().UpdateState();  // the first tick only starts the window
    EXPECT_EQ(Record().NextRefreshTime, T0 + 24h);
    EXPECT_EQ(Record().DayInfo.UsesOf("p"), 2);

    // The clock now equals NextRefreshTime, and a reset needs a time past it.
    SetNow(T0 + 24h);  // the window's last instant
    Ads().UpdateState();
    EXPECT_EQ(resets, 0);

    C::TimeController::SetAvailabilityForTests(false);  // no reset while the clock is unavailable
    // The window ended 6 hours ago, so the missing clock alone holds the reset back.
    SetNow(T0 + 30h);
    Ads().UpdateState();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(Record().DayInfo.UsesOf("p"), 2);

    // Lifting the override lets the overdue reset happen at the next update, without moving the
    // clock.
    C::TimeController::SetAvailabilityForTests(std::nullopt);
    const auto& before = Record().DayInfo;
    Ads().UpdateState();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Record().DayInfo.UsesOf("p"), 0);
    // The new window counts from the moment of the reset, 30h + 24h = 54h, and not from the old
    // end, which would give 48h.
    EXPECT_EQ(Record().NextRefreshTime, T0 + 54h);
    (void)before;

    Ads().OnAppFocus(true);  // focus gain checks too, within the new window nothing happens
    EXPECT_EQ(resets, 1);
}

TEST_F(AdvertisementStateTest, AddNoAdsTime) {
    struct Row {
        const char* name;
        // The offset of the current end from now; a negative one means that the period is already
        // over.
        std::chrono::hours endFromNow;
        std::chrono::hours expectedFromNow;
        int events;
    };
    // Each row adds 72 hours. An end 48 hours ago counts as nothing and gives 72, an end 48 hours
    // ahead gives 48 + 72 = 120, and an end 400 days ahead is left alone without an event.
    const std::vector<Row> rows{
        {"an end in the past restarts from now", -48h, 72h, 1},
        {"a running period is extended", 48h, 120h, 1},
        {"an endless period stays", 400 * 24h, 400 * 24h, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The counter runs on through the rows, so it starts anew for each.
        noAdsAdded = 0;
        Record().NoAdsEndTime = Now() + row.endFromNow;
        Ads().AddNoAdsTime(QF::Utils::TimeDelta::FromHours(72));
        EXPECT_EQ(Record().NoAdsEndTime, Now() + row.expectedFromNow);
        EXPECT_EQ(noAdsAdded, row.events);
    }
    Record().NoAdsEndTime = AdsRecordState::MinDate;
    EXPECT_FALSE(Ads().IsNoAdsActive());
    // With no period running, ten years are added from now, and an end that far off is itself
    // taken as endless.
    Ads().AddNoAdsTime(QF::Utils::TimeDelta::FromHours(24 * 3650));
    EXPECT_TRUE(Ads().IsEndlessNoAdsActive());
}

TEST_F(AdvertisementStateTest, MigratedRecordsOnLoad) {
    struct Row {
        const char* name;
        int version;
        bool payer;
        bool endless;
        double revenue;
    };
    // A payer's record up to format 1 is given endless time without ads; from format 2 on being a
    // payer no longer does that. The lifetime revenue survives in format 3 alone, so 4.5 becomes 0
    // in the other rows.
    const std::vector<Row> rows{
        {"format 0, payer", 0, true, true, 0},
        {"format 1, payer", 1, true, true, 0},
        {"format 1, non-payer", 1, false, false, 0},
        {"format 2 resets the lifetime revenue only", 2, true, false, 0},
        {"format 3 is kept", 3, true, false, 4.5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh game state for each row, or the purchase of the payer rows would still be there
        // for the non-payer.
        TearDown();
        SetUp();
        // The purchase has to come before the load, because the loaded document is saved from this
        // state.
        if (row.payer) MakePayer(2.0f);
        LoadWithAdsRecord(AdsRecord(row.version));
        EXPECT_EQ(Ads().IsEndlessNoAdsActive(), row.endless);
        // The check is settled by the load in every row, whether or not it granted anything.
        EXPECT_FALSE(Record().NeedCheckForNoAds);
        EXPECT_DOUBLE_EQ(Record().LifeTimeRevenue, row.revenue);
        // Start counts below the watched counts are repaired, higher ones kept.
        EXPECT_EQ(Record().TotalAdWatchStartCount.at("a"), 3);
        EXPECT_EQ(Record().TotalAdWatchStartCount.at("b"), 7);
        // Whatever format was read, the record leaves the load as format 3 and is not migrated
        // again.
        EXPECT_EQ(Record().CfgVer(), 3);
    }
}

// The last revenues survive a restart only when the swap rule asks to keep them;
// a load that drops them asks for a save, also when they were already nothing.
TEST_F(AdvertisementStateTest, LastRevenuesAreDroppedOnLoadUnlessKept) {
    struct Row {
        bool keep;
        double rewarded;
        double interstitial;
    };
    // Holds how many saves each load asked for, in the order of the rows.
    std::vector<int> saves;
    for (const Row row : {Row{true, 0.02, 0.01}, Row{false, 0.02, 0.01}, Row{false, 0.0, 0.0}}) {
        SCOPED_TRACE(testing::Message() << row.keep << " " << row.rewarded);
        ads->Behavior->InterstitialInsteadOfRewardInfo->SavePriceBetweenSession = row.keep;
        Json record = AdsRecord(3);
        record["LastRewardedRevenue"] = row.rewarded;
        record["LastInterstitialRevenue"] = row.interstitial;
        // The request count keeps growing over the rows, so each one is measured as a difference.
        const int before = State().SaveRequestCount();
        LoadWithAdsRecord(record);
        saves.push_back(State().SaveRequestCount() - before);
        EXPECT_DOUBLE_EQ(Record().LastRewardedRevenue, row.keep ? row.rewarded : 0.0);
        EXPECT_DOUBLE_EQ(Record().LastInterstitialRevenue, row.keep ? row.interstitial : 0.0);
    }
    // The other records of the document ask the same each time.
    EXPECT_EQ(saves, (std::vector<int>{saves[0], saves[0] + 1, saves[0] + 1}));
}

TEST_F(AdvertisementStateTest, RecordRoundTripAndBoundedReading) {
    AdsRecordState original;
    original.NextRefreshTime = T0 + 3h;
    original.TotalAdWatchedCount = {{"a", 4}};
    original.LastWatchTime = {{"a", T0}};
    original.DayInfo.AdWatchCount = {{"a", 2}};
    original.DayInfo.AtLeastOneLevelWon = true;
    original.PlayerEcpm = 5.25;
    original.NoAdsEndTime = T0 + 72h;
    // The history is JSON text kept inside a string, so its quotes must survive being escaped and
    // read back.
    original.AdSystemState = R"({"h":[1]})";
    original.LevelsPassedSinceLastRewardVideo = 9;
    Json json;
    to_json(json, original);
    AdsRecordState copy;
    from_json(json, copy);
    Json again;
    to_json(again, copy);
    // The two documents are compared, not the records: a field lost in reading shows up as a
    // difference in the second writing. A field that is never written would go unnoticed here.
    EXPECT_EQ(again, json);

    struct Bad {
        const char* name;
        std::function<void(Json&)> spoil;
    };
    // Each entry spoils one field of the valid document, so the exception can come from that field
    // alone. The count past 32 bits is 2^40 = 1099511627776, far above 2147483647, and must be
    // refused instead of cut down.
    const std::vector<Bad> bad{
        {"too many placements", [](Json& j) {
             for (int i = 0; i < 1100; ++i) j["TotalAdWatchedCount"]["p" + std::to_string(i)] = 1;
         }},
        {"a placement name too long", [](Json& j) { j["DayInfo"]["AdWatchCount"][std::string(300, 'x')] = 1; }},
        {"a count that is no number", [](Json& j) { j["TotalAdWatchStartCount"]["a"] = "many"; }},
        {"a count past 32 bits", [](Json& j) { j["DayInfo"]["PlacementUsesCount"]["a"] = 1LL << 40; }},
        {"a date that is no date", [](Json& j) { j["LastWatchTime"]["a"] = 12; }},
        {"an ad system history too long", [](Json& j) { j["AdSystemState"] = std::string(2 * 1024 * 1024, 'x'); }},
        {"a day record that is no object", [](Json& j) { j["DayInfo"] = 3; }},
    };
    for (const auto& row : bad) {
        SCOPED_TRACE(row.name);
        // Working on a copy keeps the faults of earlier rows out of this one.
        Json spoiled = json;
        row.spoil(spoiled);
        AdsRecordState target;
        EXPECT_THROW(from_json(spoiled, target), QF::Utils::Serializers::JsonSerializationException);
    }
}

TEST_F(AdvertisementStateTest, FinishedLevelsCountAndTheDaysWin) {
    struct Row {
        LevelFinishReason reason;
        bool won;
    };
    Record().LevelsPassedSinceLastRewardVideo = 0;
    // The rows share one record, so the win comes last: once set, the day's flag could still stand
    // for the rows that expect it to be false.
    for (const auto& row : std::vector<Row>{{LevelFinishReason::LevelLost, false},
                                            {LevelFinishReason::PlayerLeft, false},
                                            {LevelFinishReason::LevelWon, true}}) {
        QF::Events::EventManager::Fire(Dozered::Events::LevelFinished{{}, row.reason});
        EXPECT_EQ(Record().DayInfo.AtLeastOneLevelWon, row.won);
    }
    // Lost and abandoned levels count as well as won ones, hence 3.
    EXPECT_EQ(Ads().LevelsSinceLastRewardVideo(), 3);
    // One more level would overflow the signed counter, so it has to stay at its largest value.
    Record().LevelsPassedSinceLastRewardVideo = INT32_MAX;
    QF::Events::EventManager::Fire(Dozered::Events::LevelFinished{{}, LevelFinishReason::LevelLost});
    EXPECT_EQ(Ads().LevelsSinceLastRewardVideo(), INT32_MAX);
}

class FakeAdProviderTest : public AdsFixture {
protected:
    void TearDown() override {
        // The reachability source is set statically, outside the game state, so destroying the
        // state would leave it in place for later tests.
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
        AdsFixture::TearDown();
    }
    void SetInternet(bool on) {
        // The flag is captured by value, since the source is asked long after this call has
        // returned.
        Dozered::Common::InternetWatcher::SetReachabilitySource([on] {
            return on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                      : engine::NetworkReachability::NotReachable;
        });
    }
};

TEST_F(FakeAdProviderTest, AnswersAndShowsWithoutAnAdSource) {
    Dozered::Ads::FakeAdProvider fake;
    struct Row {
        bool internet;
        AdType type;
        bool canShow;
    };
    // Rewarded videos and interstitials depend on the internet. A banner can be shown without it,
    // and an unknown type is refused even with it.
    for (const auto& row : std::vector<Row>{{true, AdType::RewardedVideo, true},
                                            {false, AdType::RewardedVideo, false},
                                            {false, AdType::Interstitial, false},
                                            {false, AdType::Banner, true},
                                            {true, AdType::Unknown, false}}) {
        SetInternet(row.internet);
        EXPECT_EQ(fake.CanShowAd(row.type, "p"), row.canShow);
    }
    SetInternet(false);
    EXPECT_FALSE(fake.IsRewardedVideoAvailable());
    fake.ShowAd(AdType::Interstitial, {}, "p", {});  // shown and reported all the same, without a callback
    // Stops the test here if the event is missing, as the lines below read the first entry.
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0].Source, "p");
    EXPECT_EQ(watched[0].PlacementType, AdType::Interstitial);
    EXPECT_FALSE(watched[0].IsInternal);
    EXPECT_EQ(watched[0].Error, nullptr);
    // The simulated provider reports impression data that is present but empty, unlike the
    // scripted one, which passes null.
    ASSERT_NE(watched[0].ImpressionData, nullptr);
    EXPECT_TRUE(watched[0].ImpressionData->empty());
}

TEST_F(FakeAdProviderTest, ControllerDrivesTheSimulatedProvider) {
    SetInternet(true);
    // This replaces the provider that SetUp installed, so the ad below really comes from the
    // simulated one.
    Ads().Cheat_SelectAdProvider(true);
    SetPlacements({Placement("r", AdType::RewardedVideo)});
    bool ok = false;
    // The callback runs before TryShowAd returns, which is why the flag can be read right after
    // it.
    ASSERT_TRUE(Ads().TryShowAd("r", [&](const std::string&, bool success) { ok = success; }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(Ads().GetPlacementDailyWatchCount("r"), 1);
}

// A reset drops the provider and stops hearing the watched ads; a provider
// chosen from the cheat menu afterwards still has its ads counted.
TEST_F(FakeAdProviderTest, AProviderChosenAfterAResetHasItsAdsCounted) {
    SetInternet(true);
    Ads().Reset();
    Ads().Cheat_SelectAdProvider(true);
    SetPlacements({Placement("r", AdType::RewardedVideo)});
    ASSERT_TRUE(Ads().TryShowAd("r", [](const std::string&, bool) {}));
    // Exactly 1 shows that the ad was heard again after the reset, and also that it was not
    // counted twice.
    EXPECT_EQ(Ads().GetPlacementDailyWatchCount("r"), 1);
}

// The provider each platform gets: the mediation wrapper on phones, the
// in-house provider alone on the desktop, the simulated source when asked for.
TEST(AdProviderChoiceTest, EachPlatformGetsItsProvider) {
    using Dozered::Ads::AdSystemAdvertisementProvider;
    using Dozered::Ads::AdSystemAdvertisementProviderWrapper;
    using Dozered::Ads::AppLovinAdvertisementProvider;
    using Dozered::Ads::FakeAdProvider;
    // Tells the expected class: a wrapper around the mediation provider, the in-house provider
    // without a wrapper, or the same wrapper around the simulated source.
    enum class Kind { Mediation, InHouseAlone, Fake };
    struct Case {
        engine::RuntimePlatform platform;
        bool useFake;
        Kind kind;
    } cases[] = {{engine::RuntimePlatform::Android, false, Kind::Mediation},
                 {engine::RuntimePlatform::IPhonePlayer, false, Kind::Mediation},
                 {engine::RuntimePlatform::Desktop, false, Kind::InHouseAlone},
                 {engine::RuntimePlatform::Desktop, true, Kind::Fake}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        // Each case starts its own engine, because the platform is part of the engine's settings.
        // The order of declaration matters: the provider is destroyed first, then the engine, and
        // the directory it uses last.
        testkit::TempDir dir;
        engine::EngineSettings settings;
        settings.dataDir = dir.Path();
        settings.identity.platform = c.platform;
        engine::Engine engine(settings);
        const auto provider = AdvertisementController::CreateAdProvider(c.useFake);
        ASSERT_NE(provider, nullptr);
        // All three casts are checked in every case, so a provider must match its own kind and
        // neither of the others.
        EXPECT_EQ(dynamic_cast<AdSystemAdvertisementProviderWrapper<AppLovinAdvertisementProvider>*>(provider.get()) != nullptr,
                  c.kind == Kind::Mediation);
        EXPECT_EQ(dynamic_cast<AdSystemAdvertisementProvider*>(provider.get()) != nullptr, c.kind == Kind::InHouseAlone);
        EXPECT_EQ(dynamic_cast<AdSystemAdvertisementProviderWrapper<FakeAdProvider>*>(provider.get()) != nullptr,
                  c.kind == Kind::Fake);
    }
}

}  // namespace
}  // namespace adstest
