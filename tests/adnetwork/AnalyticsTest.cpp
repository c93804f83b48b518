/*
 * Tests what the analytics code sends, when it retries, and what it remembers between runs. Build
 * plays one application start: it wires settings, configuration, stored state, handler, detector
 * and trigger to a RecordingSink. The handler passes events to the sink, which keeps each
 * completion uncalled until the test answers it with success or failure. Time moves only through
 * trigger->Update, so retry intervals are counted in simulated seconds. Building again in the same
 * test starts a later run over the same preferences file.
 */
#include <gtest/gtest.h>

#include "adnetwork/analytics/AnalyticsHandler.h"
#include "engine/io/Preferences.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"
#include "tests/support/TempDir.h"

namespace adnetwork_test {
namespace {

using namespace Quillfern::VelloranAdNetwork::Internal::Analytics;
using Quillfern::VelloranAdNetwork::AdNetworkSettings;
using Quillfern::VelloranAdNetwork::AdNetworkStatus;
using Quillfern::VelloranAdNetwork::Internal::Config::AppConfigProvider;
using Quillfern::VelloranAdNetwork::Internal::Dto::CompletedRequestInfo;
using Quillfern::VelloranAdNetwork::Internal::Dto::ErrorDto;
using Quillfern::VelloranAdNetwork::Internal::Dto::RequestFlags;
using Quillfern::VelloranAdNetwork::Internal::State::PersistantStateManager;
using Quillfern::VelloranAdNetwork::Internal::State::RuntimeStateManager;
using Quillfern::VelloranAdNetwork::Internal::User::UserDetector;

// Amazon is the one app listed, so building with another platform key, such as UWP, leaves the
// provider without a configuration.
constexpr const char* AnalyticsAppsDocument =
    R"({"Apps":{"Amazon":{"Name":"Sample App","Bundle":"b","ExchangeId":"e","DefaultInterstitialPlacementKey":"i",)"
    R"("DefaultRewardedPlacementKey":"r","AppStore":"Amazon"}}})";

// A sink that keeps what it is given and answers the completions the test chooses.
struct RecordingSink : IAnalyticsWrapper {
    struct Event {
        std::string name;
        EventProperties properties;
        // Kept instead of called, so an event counts as unconfirmed until the test answers it.
        EventCompletion completion;
    };
    std::map<std::string, std::string> userProperties;
    std::vector<Event> events;

    void SetUserProperty(const std::string& name, const std::string& value) override { userProperties[name] = value; }
    void LogEvent(const std::string& name, const EventProperties& properties, EventCompletion completion) override {
        events.push_back({name, properties, std::move(completion)});
    }
    // Keeps the order in which the properties were sent, so a test can check order as well as
    // presence. An index past the last event throws and fails the test.
    std::vector<std::string> Keys(size_t index) const {
        std::vector<std::string> keys;
        for (const auto& [key, value] : events.at(index).properties) keys.push_back(key);
        return keys;
    }
    // The reference points into events, so use it before another event is logged, which may move
    // the elements. A missing key throws, so it cannot be mistaken for an empty value.
    const nlohmann::json& Value(size_t index, const std::string& key) const {
        for (const auto& [name, value] : events.at(index).properties)
            if (name == key) return value;
        throw std::out_of_range(key);
    }
};

TEST(AnalyticsChunksTest, WhitespaceGoesThenThePiecesAreAtMostTheLimit) {
    EXPECT_TRUE(CompactAndSplitStringFieldToChunks("", 1024).empty());
    EXPECT_TRUE(CompactAndSplitStringFieldToChunks(" \r\n\t ", 1024).empty());
    EXPECT_EQ(CompactAndSplitStringFieldToChunks("{ \"a\" :\r\n 1 }", 1024), std::vector<std::string>{"{\"a\":1}"});
    // 2500 characters at a limit of 1024 give 1024 + 1024 + 452.
    const auto pieces = CompactAndSplitStringFieldToChunks(std::string(2500, 'x'), 1024);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].size(), 1024u);
    EXPECT_EQ(pieces[1].size(), 1024u);
    EXPECT_EQ(pieces[2].size(), 452u);
    // A text of exactly the limit must not leave an empty second piece.
    EXPECT_EQ(CompactAndSplitStringFieldToChunks(std::string(1024, 'y'), 1024).size(), 1u);
}

class AnalyticsTest : public ::testing::Test {
protected:
    // May be called repeatedly in one test. Sink, handler, state and trigger are new each time,
    // while the log, the runtime state and the preferences file carry over.
    void Build(const std::string& platform, std::optional<std::string> apps = std::string(AnalyticsAppsDocument)) {
        settings = std::make_shared<AdNetworkSettings>(platform);
        provider = std::make_shared<AppConfigProvider>(log.Settings(), settings, [apps] { return apps; });
        // The path is the same in each call, so what one run stored is what the next one reads.
        prefs = std::make_unique<::engine::Preferences>(dir.Path() / "prefs.json");
        // The callback looks up prefs when asked instead of holding the pointer, because a later
        // Build replaces the object.
        state = std::make_shared<PersistantStateManager>(log.Settings(), [this] { return prefs.get(); });
        // The session has to advance before the handler sends anything, as the index goes out as a
        // user property; the first run is expected to report 0.
        if (provider->IsConfigAvailable()) state->AdvanceSessionIndex();
        runtime->State.Status = AdNetworkStatus::Enabled;
        sink = std::make_shared<RecordingSink>();
        handler = std::make_shared<AnalyticsHandler>(log.Settings(), settings, sink, provider, state, runtime, "1.4.2");
        // There is no resolver behind this detector; the id is set by hand, so the trigger finds
        // one without any lookup.
        detector = std::make_shared<UserDetector>(settings, nullptr);
        detector->SetAdvertisingId("ad-1");
        trigger = UserIdAnalyticsTrigger::Create(log.Settings(), {}, detector, handler, provider);
    }

    // Declared ahead of prefs, so the directory object outlives the preferences that use a file in
    // it.
    testkit::TempDir dir;
    RecordedLog log;
    std::shared_ptr<AdNetworkSettings> settings;
    std::shared_ptr<AppConfigProvider> provider;
    std::unique_ptr<::engine::Preferences> prefs;
    std::shared_ptr<PersistantStateManager> state;
    std::shared_ptr<RuntimeStateManager> runtime = std::make_shared<RuntimeStateManager>();
    std::shared_ptr<RecordingSink> sink;
    std::shared_ptr<AnalyticsHandler> handler;
    std::shared_ptr<UserDetector> detector;
    std::shared_ptr<UserIdAnalyticsTrigger> trigger;
};

TEST_F(AnalyticsTest, AFailedAdCarriesItsRequestInPiecesAndTheUserPropertiesDescribeTheRun) {
    Build("Amazon");
    // The 2500-character request needs request_0 to request_2, the last holding 452 characters,
    // while the short response fits in response_0 once its spaces are gone.
    CompletedRequestInfo info{"https://ads.example/ads-api-native", std::string(2500, 'q'), "{ \"error\" : 1 }", nullptr};
    handler->SendAdFailedEvent("Interstitial", "NotAvailable", info, RequestFlags{true, false},
                               std::make_shared<const ErrorDto>(ErrorDto{"", "bad\n answer"}));
    ASSERT_EQ(sink->events.size(), 1u);
    EXPECT_EQ(sink->events[0].name, "ad_failed");
    EXPECT_EQ(sink->Keys(0), (std::vector<std::string>{"ad_type", "reason", "background", "from_cache", "url",
                                                       "ad_network_source", "error_details", "request_0", "request_1",
                                                       "request_2", "response_0"}));
    EXPECT_EQ(sink->Value(0, "request_2").get<std::string>().size(), 452u);
    EXPECT_EQ(sink->Value(0, "response_0"), "{\"error\":1}");
    // The empty first text of the error adds no entry, and the second loses its line break and
    // space, so a single element remains.
    EXPECT_EQ(sink->Value(0, "error_details"), nlohmann::json::array({"badanswer"}));
    EXPECT_EQ(sink->Value(0, "background"), true);
    EXPECT_EQ(sink->Value(0, "ad_network_source"), "epom");
    EXPECT_EQ(sink->userProperties["project_name"], "Sample App");
    EXPECT_EQ(sink->userProperties["adnetwork_version"], "2.5.0");
    EXPECT_EQ(sink->userProperties["game_version"], "1.4.2");
    EXPECT_EQ(sink->userProperties["session_index"], "0");
    EXPECT_EQ(sink->userProperties["velloran_status"], "Enabled");

    handler->SendAdWatchedEvent("RewardedVideo", "c", "cr", "cc", true, false, "p", {{"full_request_time", 1.5f}});
    // Caller-supplied timings are appended after the fixed properties.
    EXPECT_EQ(sink->Keys(1).back(), "full_request_time");
    EXPECT_EQ(sink->Value(1, "click"), true);
}

TEST_F(AnalyticsTest, WithoutAnAppConfigurationNothingIsSentAndTheTriggerNeverTries) {
    Build("UWP");
    handler->SendAdWatchedEvent("Interstitial", "", "", "", false, false, "", {});
    handler->SendRegisterIAPEvent(1.99);
    handler->TrySendInitializationEvent("ad-1");
    // 100 seconds is far beyond the first 3-second interval, so the silence comes from the missing
    // configuration and not from a timer still running.
    for (int i = 0; i < 100; ++i) trigger->Update(1.0f);
    EXPECT_TRUE(sink->events.empty());
    EXPECT_TRUE(sink->userProperties.empty());
    EXPECT_TRUE(log.Has(Quillfern::AdCommon::LogType::Warning,
                        "Quillfern.AnalyticsHandler.SendAdWatchedEvent: event is skipped, not ready to use yet"));
    EXPECT_TRUE(log.Has("SendRegisterIAPEvent: event is skipped"));
    EXPECT_TRUE(log.Has("no config provided for platform 'UWP'"));
    EXPECT_FALSE(log.Has("initialization attempt started"));
}

TEST_F(AnalyticsTest, TheTriggerRetriesAtDoublingIntervalsUntilConfirmedAndInstallIsSentOncePerId) {
    Build("Amazon");
    // One-second frames: each attempt takes its own frame, so the gaps are the interval plus one.
    std::vector<int> attempts;
    for (int frame = 1; frame <= 50; ++frame) {
        // An attempt is recognised by the growing number of events, and no completion is answered
        // in this loop, so each attempt stays unconfirmed and the trigger keeps trying.
        const size_t before = sink->events.size();
        trigger->Update(1.0f);
        if (sink->events.size() > before) attempts.push_back(frame);
    }
    // Traced with the extra frame: 3 + 1 = 4, 4 + 6 + 1 = 11, 11 + 12 + 1 = 24 and 24 + 24 + 1 =
    // 49.
    EXPECT_EQ(attempts, (std::vector<int>{4, 11, 24, 49}));  // after intervals of 3, 6, 12 and 24 s
    // The interval has doubled again after the fourth attempt, from 24 to 48, so the loop ends
    // well before a fifth could start.
    EXPECT_EQ(trigger->CheckIntervalSeconds(), 48.0f);
    for (const auto& event : sink->events) EXPECT_EQ(event.name, "initialization");

    // A failed confirmation changes nothing; a success goes on to "install", whose success is stored.
    sink->events[0].completion(false);
    EXPECT_FALSE(handler->IsInitializedSuccessfully());
    ASSERT_EQ(sink->events.back().name, "install");
    sink->events.back().completion(false);
    // An unconfirmed install must not be stored, or a later run would skip it although it never
    // got through.
    EXPECT_FALSE(state->CurrentState().Analytics.IsFirstStartEventSent);
    sink->events[1].completion(true);
    EXPECT_TRUE(handler->IsInitializedSuccessfully());
    sink->events.back().completion(true);
    EXPECT_TRUE(state->CurrentState().Analytics.IsFirstStartEventSent);
    // The id is stored with the flag, because the runs below decide by id whether an install is
    // new.
    EXPECT_EQ(state->CurrentState().Analytics.FirstStartUserId, "ad-1");
    const size_t sent = sink->events.size();
    // 200 seconds covers the 48-second interval several times, so an unchanged count shows that
    // the trigger has stopped after the success.
    for (int i = 0; i < 200; ++i) trigger->Update(1.0f);
    EXPECT_EQ(sink->events.size(), sent);

    // A later run with the same id: "initialization" again, "install" not.
    Build("Amazon");
    // Called directly instead of through the trigger, so no interval has to pass. The sink is new,
    // which is why its events count from 0 again.
    handler->TrySendInitializationEvent("ad-1");
    ASSERT_EQ(sink->events.size(), 1u);
    sink->events[0].completion(true);
    EXPECT_EQ(sink->events.size(), 1u);
    EXPECT_TRUE(log.Has("first start event was already sent for User ID = 'ad-1'"));
    // A new id is a new install.
    Build("Amazon");
    // The detector still holds ad-1 here; the id passed in is the one compared with the stored
    // one.
    handler->TrySendInitializationEvent("ad-2");
    sink->events[0].completion(true);
    ASSERT_EQ(sink->events.size(), 2u);
    EXPECT_EQ(sink->events[1].name, "install");
}

TEST_F(AnalyticsTest, TheFilterLetsQaThroughAndOthersByTheirCountry) {
    // CountryCode returns a reference, so the text lives in the struct. The test changes it
    // between calls to play a country that becomes known later.
    struct Geo : Quillfern::VelloranAdNetwork::IGeoResolver {
        std::string code;
        const std::string& CountryCode() const override { return code; }
    };
    auto geo = std::make_shared<Geo>();
    // The long argument list just reaches the last parameter, send; the arguments between it and
    // the platform key are left unset.
    auto filter = [&](const std::string& platform, bool send) {
        return AmplitudeFilter(log.Settings(),
                               std::make_shared<AdNetworkSettings>(platform, nullptr, nullptr, std::nullopt, nullptr,
                                                                   nullptr, nullptr, nullptr, std::nullopt, std::nullopt,
                                                                   nullptr, std::nullopt, nullptr, nullptr,
                                                                   std::nullopt, send),
                               geo)
            .CanSendEvent();
    };
    // The result has three states, and an empty optional equals neither true nor false, so these
    // comparisons also tell a refusal from an undecided answer. QA passes even with sending
    // switched off.
    EXPECT_EQ(filter("QA", false), true);
    EXPECT_EQ(filter("Amazon", false), false);
    // Sending is allowed but no country is known yet, so the filter gives no decision instead of a
    // refusal.
    EXPECT_EQ(filter("Amazon", true), std::nullopt);
    geo->code = "USA";
    EXPECT_EQ(filter("Amazon", true), true);
    // The two-letter lower-case form is not accepted as the same country: USA passes and us is
    // refused.
    geo->code = "us";
    EXPECT_EQ(filter("Amazon", true), false);
}

}  // namespace
}  // namespace adnetwork_test
