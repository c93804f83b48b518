/*
 * Checks what the analytics client and its facade record when events, sessions and version changes
 * are logged. Each test starts a client or a facade, logs through it and reads the result back
 * from the queue, the stored event files, the persistent state or the captured log lines. A second
 * start within one test plays the part of an app restart, because the new object loads what the
 * former one stored. Whatever a start returns is valid only until the next start, which destroys
 * it.
 */
#include "analytics/client/AnalyticsFacade.h"
#include "analytics/client/CustomAnalytics.h"
#include "analytics/client/StringSerializer.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace analytics_test {
namespace {

using Custom::CustomAnalytics;

// Holds a bare client or a facade, not both: each start function clears the two pointers before it
// fills its own. The helpers below reach the queue through whichever is set, so a start has to
// come before them.
class CustomAnalyticsTest : public AnalyticsFixture {
protected:
    // The client and the facade go before the base fixture tears down, while the settings they
    // were built from are still in place.
    void TearDown() override {
        facade.reset();
        client.reset();
        AnalyticsFixture::TearDown();
    }

    // Starts a bare client for the given app version. The old objects are destroyed before the
    // settings are replaced, since they were constructed from the settings object that the
    // assignment swaps out. The temporary directory is not touched here, so stored state carries
    // over from one start to the next.
    CustomAnalytics& StartClient(const std::string& version = "1.2.3") {
        facade.reset();
        client.reset();
        settings = MakeAnalyticsSettings("http://127.0.0.1:9");
        settings->AppVersion = version;
        client = std::make_unique<CustomAnalytics>(*settings, nullptr, nullptr);
        return *client;
    }
    // The same restart for the whole facade, which logs events of its own when it starts. Tests
    // that use it therefore pick their records by name instead of by position.
    QF::Analytics::AnalyticsFacade& StartFacade() {
        client.reset();
        facade.reset();
        settings = MakeAnalyticsSettings("http://127.0.0.1:9");
        facade = std::make_unique<QF::Analytics::AnalyticsFacade>(*settings);
        return *facade;
    }
    // The facade wins when it is set; with neither pointer set this would dereference null.
    CustomAnalytics& Client() { return facade ? facade->CustomAnalytics() : *client; }

    // The records of this run, in the order they were logged.
    std::vector<AnalyticsEventState> Records() {
        // Dequeuing marks the records as in use, so each one is handed back straight away. Without
        // that a second call in the same test, such as one lookup for "same" and then one for the
        // revenue event, would find nothing. The batch size of 10000 is far above what a test here
        // logs.
        auto records = Client().Queue().TryDequeue(now, 10000, {});
        for (const auto& record : records) Client().Queue().ReturnToQueue(record.Id);
        return records;
    }
    std::vector<AnalyticsEventState> RecordsNamed(const std::string& name) {
        std::vector<AnalyticsEventState> named;
        for (auto& record : Records())
            if (record.EventName == name) named.push_back(record);
        return named;
    }
    // Counts messages that contain the text, not occurrences: each comparison adds 0 or 1. The
    // lock is needed because other threads may be logging at the same time.
    int MessagesWith(const std::string& part) {
        std::lock_guard lock(mutex);
        int count = 0;
        for (const auto& m : messages) count += m.text.find(part) != std::string::npos;
        return count;
    }
    std::size_t MessageCount() {
        std::lock_guard lock(mutex);
        return messages.size();
    }

    std::unique_ptr<CustomAnalytics> client;
    std::unique_ptr<QF::Analytics::AnalyticsFacade> facade;
};

TEST_F(CustomAnalyticsTest, ADisabledClientLeavesNoFileNoCounterAndNoLogLine) {
    auto& analytics = StartClient();
    // Switched off after the client was built, so the test shows that the switch is read when an
    // event is logged and not only at construction.
    enabled = false;
    // Taken after the start, so lines written by the start itself do not count.
    std::size_t before = MessageCount();
    analytics.LogEvent("level_start", AnalyticsProperties{{"level", int64_t{1}}}, Guid(), Guid::NewGuid());
    EXPECT_EQ(StoredEventFiles(), 0);
    EXPECT_EQ(analytics.StateManager().PersistentState()->UserEventCounter, 0);
    EXPECT_EQ(MessageCount(), before);
}

TEST_F(CustomAnalyticsTest, AnEmptyNameWritesTheErrorLineOnly) {
    auto& analytics = StartClient();
    analytics.LogEvent("", std::nullopt, Guid(), Guid());
    EXPECT_EQ(MessagesWith("CustomAnalytics.LogEvent: trying to log event with empty name"), 1);
    EXPECT_EQ(StoredEventFiles(), 0);
    // The name is checked before the counter moves, so a rejected event leaves no gap in the
    // numbering.
    EXPECT_EQ(analytics.StateManager().PersistentState()->UserEventCounter, 0);
}

TEST_F(CustomAnalyticsTest, EveryEventAdvancesTheStoredCounterAndCarriesItAsUserProperty) {
    auto& analytics = StartClient();
    analytics.LogEvent("a", std::nullopt, Guid(), Guid());
    analytics.LogEvent("b", std::nullopt, Guid(), Guid());
    auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    // The counter is raised before the record takes its user properties, so the first event
    // carries 1 and not 0.
    EXPECT_EQ(records[0].UserProperties.at("user_event_counter"), "1");
    EXPECT_EQ(records[1].UserProperties.at("user_event_counter"), "2");
    // Records() has dequeued and returned both records by now, and their files are still there:
    // taking a record from the queue does not delete its file.
    EXPECT_EQ(StoredEventFiles(), 2);
    // The counter survives a restart with the stored state.
    auto& next = StartClient();
    EXPECT_EQ(next.StateManager().PersistentState()->UserEventCounter, 2);
}

TEST_F(CustomAnalyticsTest, PropertiesBecomeInvariantTextAndTheCorrelationIdReplacesTheCallersEntry) {
    auto& analytics = StartClient();
    Guid correlation = Guid::NewGuid();
    // One entry for each kind of value. The time is 1,700,000,000 seconds after the epoch: 19,675
    // whole days lead to 14 November 2023, and the 80,000 seconds left over are 22:13:20, written
    // with the month first.
    analytics.LogEvent("e",
                       AnalyticsProperties{{"custom_correlation_id", std::string("mine")},
                                           {"flag", true},
                                           {"ratio", 0.7f},
                                           {"big", 1.25},
                                           {"count", int64_t{-3}},
                                           {"none", std::monostate{}},
                                           {"when", UtcTime{std::chrono::seconds{1'700'000'000}}}},
                       Guid(), correlation);
    auto record = Records().at(0);
    // The id passed as the last argument overwrites the entry of the same name that the caller
    // supplied.
    EXPECT_EQ(record.EventProperties.at("custom_correlation_id"), correlation.ToString());
    EXPECT_EQ(record.EventProperties.at("flag"), "True");
    // A float has to be written with float precision. Widened to double first, 0.7f would come out
    // as 0.69999998807907.
    EXPECT_EQ(record.EventProperties.at("ratio"), "0.7");
    EXPECT_EQ(record.EventProperties.at("big"), "1.25");
    EXPECT_EQ(record.EventProperties.at("count"), "-3");
    EXPECT_EQ(record.EventProperties.at("none"), "");
    EXPECT_EQ(record.EventProperties.at("when"), "11/14/2023 22:13:20");
}

TEST_F(CustomAnalyticsTest, FacadeEventsGetFreshCorrelationIdsWhileRevenueKeepsItsOwnEntry) {
    auto& analytics = StartFacade();
    // Two identical calls, so a difference between the two records can only come from the ids that
    // the facade draws for each event.
    analytics.LogEvent("same", AnalyticsProperties{{"custom_correlation_id", std::string("mine")}});
    analytics.LogEvent("same", AnalyticsProperties{{"custom_correlation_id", std::string("mine")}});
    analytics.LogRevenue("gems_1", 1, "receipt", "sig", "iap",
                         AnalyticsProperties{{"custom_correlation_id", std::string("mine")}}, true, 0.99f);
    auto same = RecordsNamed("same");
    ASSERT_EQ(same.size(), 2u);
    EXPECT_NE(same[0].EventProperties.at("custom_correlation_id"), "mine");
    EXPECT_NE(same[0].EventProperties.at("custom_correlation_id"), same[1].EventProperties.at("custom_correlation_id"));
    // The event name follows from the verified flag passed as true above.
    auto revenue = RecordsNamed("Revenue (Verified)");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].EventProperties.at("custom_correlation_id"), "mine");
    EXPECT_EQ(revenue[0].EventProperties.at("price"), "0.99");
    EXPECT_EQ(revenue[0].EventProperties.at("isVerified"), "True");
}

TEST_F(CustomAnalyticsTest, AStartOfTheLibraryReportsTheStoredUserId) {
    auto& analytics = StartFacade();
    // No event is logged by the test itself; the single record comes from starting the facade.
    auto changed = RecordsNamed("user_id_changed");
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].EventProperties.at("new_user_id"), analytics.CustomAnalytics().UserId()->ToString());
}

TEST_F(CustomAnalyticsTest, UserPropertiesOfPurchasesAndNoneValuesAreText) {
    auto& analytics = StartFacade();
    // Zero purchases with zero revenue still set all three properties, and paying is derived as
    // False.
    analytics.UpdatePurchases(0, 0);
    analytics.SetUserProperty("nothing", AnalyticsValue{});
    analytics.LogEvent("e", std::nullopt);
    auto record = RecordsNamed("e").at(0);
    EXPECT_EQ(record.UserProperties.at("paying"), "False");
    EXPECT_EQ(record.UserProperties.at("purchases"), "0");
    EXPECT_EQ(record.UserProperties.at("life_time_iap_revenue"), "0");
    EXPECT_EQ(record.UserProperties.at("nothing"), "");
}

TEST_F(CustomAnalyticsTest, StaticPropertiesAreComputedOncePerRunAndAValueTheHostSetWins) {
    auto& analytics = StartClient();
    // Set before the first event, which is when the client fills in its own static properties; a
    // value already present is left alone.
    analytics.SetUserProperty("device_platform", std::string("Android_Amazon"));
    analytics.LogEvent("a", std::nullopt, Guid(), Guid());
    // Placed between the two events on purpose: the stored start version changes, while the
    // property computed at the first event does not.
    analytics.SetStartVersion("0.9.0");
    analytics.LogEvent("b", std::nullopt, Guid(), Guid());
    auto records = Records();
    EXPECT_EQ(records[0].UserProperties.at("device_platform"), "Android_Amazon");
    EXPECT_EQ(records[0].UserProperties.at("library_version"), "2.9.1");
    EXPECT_EQ(records[0].UserProperties.at("store"), "amazon");
    EXPECT_EQ(records[0].UserProperties.at("version"), "1.2.3");
    // Computed at the first event; a later stored start version does not change it in this run.
    EXPECT_EQ(records[0].UserProperties.at("start_version"), "1.2.3");
    EXPECT_EQ(records[1].UserProperties.at("start_version"), "1.2.3");
}

TEST_F(CustomAnalyticsTest, TheLastUploadErrorStaysInTheRunOnceWritten) {
    auto& analytics = StartClient();
    analytics.StateManager().PersistentState()->LastUploadError = "connection";
    analytics.LogEvent("a", std::nullopt, Guid(), Guid());
    // The state changes between the events, yet the second record still carries "connection": the
    // user property is kept for the run once it has been written.
    analytics.StateManager().PersistentState()->LastUploadError = "";
    analytics.LogEvent("b", std::nullopt, Guid(), Guid());
    auto records = Records();
    EXPECT_EQ(records[0].UserProperties.at("ca_last_upload_error"), "connection");
    EXPECT_EQ(records[1].UserProperties.at("ca_last_upload_error"), "connection");
    // The size is read before the event joins the queue, so the second event sees only the first.
    EXPECT_EQ(records[1].UserProperties.at("ca_queue_size"), "1");
}

// Three starts share one stored state. The first 1.0.0 only stores its version, the second finds
// it unchanged, and 1.1.0 differs from the stored one and logs a single event with both versions.
TEST_F(CustomAnalyticsTest, AFreshStartLogsNoEventAndAnUpdateLogsUpdateVersion) {
    auto& first = StartClient("1.0.0");
    first.TryLogUpdateVersion();
    EXPECT_TRUE(Logged("CustomAnalytics.TryLogUpdateVersion: fresh start on '1.0.0' detected"));
    EXPECT_TRUE(RecordsNamed("update_version").empty());
    EXPECT_EQ(first.StateManager().PersistentState()->StartVersion, "1.0.0");

    auto& same = StartClient("1.0.0");
    same.TryLogUpdateVersion();
    EXPECT_TRUE(Logged("CustomAnalytics.TryLogUpdateVersion: version is up to date with '1.0.0'"));

    auto& updated = StartClient("1.1.0");
    updated.TryLogUpdateVersion();
    auto events = RecordsNamed("update_version");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].EventProperties.at("previous_version"), "1.0.0");
    EXPECT_EQ(events[0].EventProperties.at("current_version"), "1.1.0");
    EXPECT_EQ(events[0].EventProperties.count("custom_correlation_id"), 0u);
    // The start version stays at the first version ever seen; only the last tracked version moves
    // on.
    EXPECT_EQ(updated.StateManager().PersistentState()->StartVersion, "1.0.0");
    EXPECT_EQ(updated.StateManager().PersistentState()->LastTrackedVersion, "1.1.0");
}

TEST_F(CustomAnalyticsTest, EndingWithoutAStoredSessionOnlyWarns) {
    auto& analytics = StartClient();
    analytics.EndPreviousSession(now, Guid::NewGuid());
    EXPECT_EQ(MessagesWith("CustomAnalytics.EndPreviousSession: no previous session found"), 1);
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(analytics.StateManager().PersistentState()->LastSessionIndex, 0);
}

TEST_F(CustomAnalyticsTest, SessionsStartEndAndASecondStartGetsANewSessionId) {
    auto& analytics = StartClient();
    // The session id the run was given at construction. The first session takes it over, and only
    // a second start draws another.
    Guid runSession = analytics.StateManager().RuntimeState()->SessionId;
    analytics.StartNewSession(now, Guid::NewGuid());
    analytics.StartNewSession(now, Guid::NewGuid());
    EXPECT_EQ(MessagesWith("is already started, create new session"), 1);
    auto starts = RecordsNamed("start_session");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].SessionId, runSession);
    EXPECT_NE(starts[1].SessionId, runSession);
    EXPECT_EQ(starts[1].EventProperties.at("session_id"), starts[1].SessionId.ToString());
    // Still 0 after two starts, because the index advances when a session is ended and not when
    // one begins.
    EXPECT_EQ(starts[1].EventProperties.at("session_index"), "0");

    // The next run ends the stored session under its own id and advances the index.
    auto& next = StartClient();
    // The new client has a session id of its own, so the event must take the id from the stored
    // state. Afterwards the index has gone from 0 to 1 and the stored id is emptied.
    next.EndPreviousSession(now, Guid::NewGuid());
    auto ends = RecordsNamed("end_session");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].SessionId, starts[1].SessionId);
    EXPECT_EQ(next.StateManager().PersistentState()->LastSessionIndex, 1);
    EXPECT_TRUE(next.StateManager().PersistentState()->LastSessionId.IsEmpty());
}

}  // namespace
}  // namespace analytics_test
