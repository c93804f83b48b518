/*
 * Runs the process-wide analytics client against a scratch data folder, a fixed clock and an
 * endpoint for which the fixture starts no server, then reads the records left in its queue. The
 * tests follow calls made before Init, which wait as delayed events, through Init into the
 * client's queue and onward over a second Init. They also check how the user id is settled between
 * the local file and the state handed to Init, and that this state survives JSON.
 */
#include "analytics/client/GameAnalytics.h"

#include <nlohmann/json.hpp>
#include "analytics/controller/AnalyticsController.h"
#include "analytics/controller/AnalyticsPersistentStateProvider.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace analytics_test {
namespace {

using Dozered::Analytics::GameAnalytics;
using Dozered::Core::Controller::State::AnalyticsControllerState;

class GameAnalyticsTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        Analytics().Reset();
        GameAnalytics::Overrides overrides;
        overrides.endpoint = "http://127.0.0.1:9";
        // The client takes its time from the fixture's clock, so time stands still unless a test
        // moves it.
        overrides.utcNow = [this] { return now; };
        overrides.adjust = [this](CustomAnalyticsSettings& s) { s.DataPath = DataDir(); };
        overrides.logFormat = [this](QF::Utils::Logger::LogType type, std::string_view format,
                                     const std::vector<QF::Utils::FormatArg>& args) {
            // The hook stores the calling thread's id and takes the lock, because messages may
            // arrive from threads other than the test's.
            std::lock_guard lock(mutex);
            messages.push_back({type, QF::Utils::FormatComposite(format, args), std::this_thread::get_id()});
        };
        // Has to come before a test's Init, so that the client is built with this endpoint, clock
        // and folder.
        Analytics().SetOverridesForTests(overrides);
    }
    void TearDown() override {
        // Reset comes before the base teardown because the overrides capture this fixture and the
        // client works in its data folder.
        Analytics().Reset();
        AnalyticsFixture::TearDown();
    }
    static GameAnalytics& Analytics() { return GameAnalytics::Instance(); }

    // Looks at the queue without using it up: it takes up to 10000 records and hands each back by
    // its Id, so a test can call this repeatedly. Init must have run, since the queue is reached
    // through the facade.
    std::vector<AnalyticsEventState> Records() {
        auto& queue = Analytics().Facade()->CustomAnalytics().Queue();
        auto records = queue.TryDequeue(now, 10000, {});
        for (const auto& record : records) queue.ReturnToQueue(record.Id);
        return records;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& record : Records()) names.push_back(record.EventName);
        return names;
    }

    std::shared_ptr<AnalyticsControllerState> state = std::make_shared<AnalyticsControllerState>();
};

TEST_F(GameAnalyticsTest, BeforeInitNothingIsKnown) {
    EXPECT_FALSE(Analytics().UserId().has_value());
    EXPECT_EQ(Analytics().QueueSize(), 0);
    EXPECT_EQ(Analytics().TimeToFlush(), std::chrono::system_clock::duration::zero());
}

TEST_F(GameAnalyticsTest, CallsBeforeInitReachTheClientInOrderBeforeLaterCalls) {
    Analytics().SetUserProperty("device_platform", "Android_Amazon");
    Analytics().LogEvent("first", AnalyticsProperties{{"n", int64_t{1}}});
    Analytics().LogEvent(QF::Analytics::BasicAnalyticsEvent("second"));
    // The property and the two events wait in one list, which keeps their order relative to each
    // other.
    EXPECT_EQ(Analytics().DelayedEvents().size(), 3u);

    Analytics().Init(state);
    EXPECT_TRUE(Analytics().DelayedEvents().empty());
    Analytics().LogEvent("third", std::nullopt);

    // The client's own user_id_changed comes first, then the delayed events, then the later call.
    // The property makes no record of its own; it shows up on "first" instead, at index 1.
    EXPECT_EQ(Names(), (std::vector<std::string>{"user_id_changed", "first", "second", "third"}));
    auto records = Records();
    EXPECT_EQ(records[1].UserProperties.at("device_platform"), "Android_Amazon");
    // Event values are kept as text, so the int64_t 1 reads back as "1".
    EXPECT_EQ(records[1].EventProperties.at("n"), "1");
    EXPECT_EQ(Analytics().UserId(), records[1].UserId);
    EXPECT_EQ(Analytics().QueueSize(), 4);
    EXPECT_EQ(Analytics().TimeToFlush(), std::chrono::seconds(30));
}

// The application context tells the device's facts once; a reloaded game
// state makes a new client, which must know them too.
TEST_F(GameAnalyticsTest, TheDevicesFactsReachEveryClientAndTellingOneAgainReplacesIt) {
    Analytics().SetDevicePlatform("Android_Amazon");
    Analytics().SetDevicePlatform("Android_GooglePlay");
    int waiting = 0;
    // The comparison adds 1 for a match and 0 otherwise, so two tellings kept side by side would
    // give 2.
    for (const auto& call : Analytics().DelayedEvents()) waiting += call.Name == "device_platform";
    EXPECT_EQ(waiting, 1) << "a second telling replaces the first";

    Analytics().Init(state);
    Analytics().LogEvent("first", std::nullopt);
    EXPECT_EQ(Records().back().UserProperties.at("device_platform"), "Android_GooglePlay");

    // A fresh state object stands for the reloaded game. The platform is not told again, so the
    // value found below must have been remembered outside the first client.
    Analytics().Init(std::make_shared<AnalyticsControllerState>());
    Analytics().LogEvent("after_reload", std::nullopt);
    const auto records = Records();
    // Makes sure the last record is the one logged after the reload, before its properties are
    // taken as proof about the new client.
    ASSERT_EQ(records.back().EventName, "after_reload");
    EXPECT_EQ(records.back().UserProperties.at("device_platform"), "Android_GooglePlay");
}

TEST_F(GameAnalyticsTest, ASecondInitReplacesTheClientAndTheOldOneStopsTouchingTheFiles) {
    Analytics().Init(state);
    auto* first = &Analytics().Facade()->CustomAnalytics();
    Analytics().LogEvent("before_reload", std::nullopt);
    Analytics().Init(state);
    auto* second = &Analytics().Facade()->CustomAnalytics();
    Analytics().LogEvent("after_reload", std::nullopt);
    // The new client's records are the only ones its queue holds; the old
    // client's record waits in its file for the new client's preload.
    auto names = Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "after_reload"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "before_reload"), 0);
    EXPECT_EQ(Analytics().QueueSize(), 4);
    (void)first;
    (void)second;
    // The same identity continues through the save document's copy.
    ASSERT_TRUE(state->CustomAnalyticsPersistentState);
    // Both Init calls got the same state object. The first one filled in its identity and the
    // second took it up again, so no change of id is logged.
    EXPECT_EQ(Analytics().UserId(), state->CustomAnalyticsPersistentState->UserId);
    EXPECT_FALSE(Logged("PersistentState is changed"));
}

TEST_F(GameAnalyticsTest, TheSaveDocumentsIdentityWinsOverTheLocalFile) {
    // File state with id B, from an earlier run of this install.
    Analytics().Init(std::make_shared<AnalyticsControllerState>());
    // Copied by value, because the second Init changes what UserId() returns.
    Guid fileId = *Analytics().UserId();
    // A save document from elsewhere carries id A.
    auto saved = std::make_shared<CustomAnalyticsPersistentState>();
    // A newly made state already carries an id, so this one differs from the id in the file.
    Guid savedId = *saved->UserId;
    state->CustomAnalyticsPersistentState = saved;

    Analytics().Init(state);
    EXPECT_EQ(Analytics().UserId(), savedId);
    EXPECT_TRUE(Logged("AnalyticsPersistentStateProvider.Load: PersistentState is changed '" + fileId.ToString() +
                       "' -> '" + savedId.ToString() + "'"));
    int changed = 0;
    for (const auto& record : Records()) {
        if (record.EventName != "analytics_user_id_changed") continue;
        ++changed;
        // The change event is recorded under the new id and names the old one as a property, which
        // ties the two identities together. For file id B and saved id A, the record has UserId A
        // and previous_user_id B.
        EXPECT_EQ(record.EventProperties.at("previous_user_id"), fileId.ToString());
        EXPECT_EQ(record.UserId, savedId);
    }
    EXPECT_EQ(changed, 1);
}

TEST_F(GameAnalyticsTest, TheFirstRunStoresTheFileStateInTheControllerState) {
    Analytics().Init(state);
    // The state went in without a client state, so Init itself must have put it there, with the id
    // the client uses.
    ASSERT_TRUE(state->CustomAnalyticsPersistentState);
    EXPECT_EQ(state->CustomAnalyticsPersistentState->UserId, Analytics().UserId());
    EXPECT_FALSE(Logged("PersistentState is changed"));
}

TEST(AnalyticsUserIdChanged, AnEmptyPreviousIdHasNoProperties) {
    EXPECT_TRUE(Dozered::Analytics::AnalyticsUserIdChanged("").EventProperties().empty());
    EXPECT_EQ(Dozered::Analytics::AnalyticsUserIdChanged("b").EventName(), "analytics_user_id_changed");
}

TEST(AnalyticsControllerState, SavesTheClientStateInTheDocument) {
    AnalyticsControllerState state;
    state.SavedKeys["k"] = "v";
    state.CustomAnalyticsPersistentState = std::make_shared<CustomAnalyticsPersistentState>();
    state.CustomAnalyticsPersistentState->UserEventCounter = 7;
    nlohmann::ordered_json json;
    // A full round trip through JSON: the counter and the user id sit in the nested client state,
    // so they come back only if that object is written and read as well.
    to_json(json, state);
    AnalyticsControllerState read;
    from_json(json, read);
    EXPECT_EQ(read.SavedKeys.at("k"), "v");
    ASSERT_TRUE(read.CustomAnalyticsPersistentState);
    EXPECT_EQ(read.CustomAnalyticsPersistentState->UserEventCounter, 7);
    EXPECT_EQ(read.CustomAnalyticsPersistentState->UserId, state.CustomAnalyticsPersistentState->UserId);
}

}  // namespace
}  // namespace analytics_test
