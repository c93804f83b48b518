/*
 * Checks how events and client state are kept on disk and how the queue treats them: checked
 * writes, the trim at the size limit, loading by a later run, the JSON forms and the retry delays.
 * Tests put files in place by hand or log through a run, start a run over the same directory and
 * let the preload bring the stored records into the queue. No server answers here; delivery
 * failures are passed straight to the scheduler. The clock is the fixture's own value, while file
 * ages come from the file system.
 */
#include <algorithm>
#include <cerrno>
#include <fstream>

#include "engine/io/FileSystem.h"

#include "analytics/client/AnalyticsExceptions.h"
#include "analytics/client/AnalyticsFiles.h"
#include "analytics/client/AnalyticsLimits.h"
#include "analytics/client/CustomAnalyticsPersistentState.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace analytics_test {
namespace {

namespace fs = std::filesystem;

class EventStorageTest : public AnalyticsFixture {
protected:
    // Files with the given creation order: the first is the oldest.
    std::vector<Guid> WriteStoredEvents(int count) {
        // Called before a run is started, so the directory may not exist yet.
        fs::create_directories(CacheDir());
        std::vector<Guid> ids;
        // A day before the file system's own now (the times it gives the files the run writes).
        const fs::path probe = CacheDir() / "probe";
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement and its time can be read on the next line.
        std::ofstream(probe) << "";
        // With 1999 files one second apart the last is 1998 seconds, about 33 minutes, after this
        // base. All of them are thus more than 23 hours older than anything the run writes itself.
        const auto base = fs::last_write_time(probe) - std::chrono::hours(24);
        // Removed so that the directory holds nothing but the events.
        fs::remove(probe);
        for (int i = 0; i < count; ++i) {
            AnalyticsEventState event;
            event.Id = Guid::NewGuid();
            event.EventName = "level_start";
            event.SessionId = Guid::NewGuid();
            event.EventTime = event.LastRequestTime = now;
            fs::path file = CacheDir() / event.Id.ToString();
            // Closed at the end of the statement, before the time is set; a later flush would
            // overwrite that time with the present one.
            std::ofstream(file) << event.ToJson();
            // Whole seconds keep the order clear even on file systems that store times coarsely.
            fs::last_write_time(file, base + std::chrono::seconds(i));
            ids.push_back(event.Id);
        }
        return ids;
    }
};

// Each step of writing an event or state file is checked: one that fails
// (a close that reports a lost write among them) throws and leaves the stored
// file as it was, and no temporary stays behind.
TEST_F(EventStorageTest, AFailedWriteStepLeavesTheStoredFileAsItWas) {
    fs::create_directories(CacheDir());
    const fs::path file = CacheDir() / "state.json";
    QF::Analytics::AnalyticsFiles::WriteText(file, "old");
    // These are the names the file layer reports to the hook, listed in the order a write goes
    // through them.
    for (const char* failing : {"open", "write", "flush", "close", "rename"}) {
        SCOPED_TRACE(failing);
        // The hook answers EIO for the chosen step and 0, meaning no fault, for the others, so the
        // write gets as far as that step and then fails.
        engine::FileSystem::SetFaultHookForTests([failing](std::string_view step, const fs::path&) { return step == failing ? EIO : 0; });
        EXPECT_THROW(QF::Analytics::AnalyticsFiles::WriteText(file, "new"), std::runtime_error);
        // The hook is set for the whole process. It is cleared before the checks so that they read
        // the file undisturbed, and so that it does not reach later tests.
        engine::FileSystem::SetFaultHookForTests(nullptr);
        EXPECT_EQ(QF::Analytics::AnalyticsFiles::ReadText(file, 100), "old");
        // The stored file is the only entry left. A temporary that stayed behind would make this
        // 2.
        EXPECT_EQ(std::distance(fs::directory_iterator(CacheDir()), fs::directory_iterator()), 1);
    }
    // The five failures leave nothing behind that blocks a normal write to the same path.
    QF::Analytics::AnalyticsFiles::WriteText(file, "new");
    EXPECT_EQ(QF::Analytics::AnalyticsFiles::ReadText(file, 100), "new");
}

// The trim runs within the write that reaches the limit, on its thread, with a
// line for each file it deletes, oldest first write first.
TEST_F(EventStorageTest, HardLimitTrimsTheOldestFilesOnlyOnceTheLimitIsReached) {
    // One below the limit, so the first event logged brings the count to exactly 2000.
    auto ids = WriteStoredEvents(1999);
    // Not named by a Guid, so it neither counts towards the limit nor is a candidate for the trim.
    std::ofstream(CacheDir() / "notes.txt") << "not an event";
    auto& run = StartRun("http://127.0.0.1:1");

    // This write finds 1999 files and adds one without a trim.
    run.Log();
    EXPECT_EQ(StoredEventFiles(), 2000);
    EXPECT_EQ(ExceptionsOf<QueueOverflowException>(), 0);

    // This write finds 2000 files, so 51 go first and then the new one is added: 2000 - 51 + 1 =
    // 1950.
    run.Log();
    EXPECT_EQ(StoredEventFiles(), 2000 - 51 + 1);
    EXPECT_EQ(ExceptionsOf<QueueOverflowException>(), 1);
    EXPECT_TRUE(Logged("QueueSizeHardLimit reached (2000 events stored), should remove 51 outdated events"));
    EXPECT_TRUE(Logged("AnalyticsStateManager.RemoveOldestFileEntries: found 51 outdated events"));
    EXPECT_TRUE(Logged("AnalyticsStateManager.RemoveOldestFileEntries: 51 outdated events removed"));
    std::vector<std::string> removedInOrder;
    {
        std::lock_guard lock(mutex);
        for (const auto& m : messages) {
            if (m.text.find("RemoveOldestFileEntries") == std::string::npos) continue;
            // Each line of the trim must carry the thread of the test, which shows that the
            // deletion happened inside the Log call and was not passed to another thread.
            EXPECT_EQ(m.thread, std::this_thread::get_id()) << m.text;
            const std::string prefix = "AnalyticsStateManager.RemoveOldestFileEntries: remove outdated event '";
            if (m.text.starts_with(prefix)) {
                EXPECT_EQ(m.type, QF::Utils::Logger::LogType::Log);
                removedInOrder.push_back(m.text);
            }
        }
    }
    ASSERT_EQ(removedInOrder.size(), 51u);
    // The indexes 0 to 50 are the 51 oldest, and the messages must name them in that order. Index
    // 51 is the first to survive.
    for (int i = 0; i < 51; ++i) {
        EXPECT_EQ(removedInOrder[i], "AnalyticsStateManager.RemoveOldestFileEntries: remove outdated event '" +
                                         ids[i].ToString() + "'");
        EXPECT_FALSE(fs::exists(CacheDir() / ids[i].ToString())) << i;
    }
    EXPECT_TRUE(fs::exists(CacheDir() / ids[51].ToString()));
    EXPECT_TRUE(fs::exists(CacheDir() / "notes.txt"));

    // The next 50 are written without another trim.
    for (int i = 0; i < 50; ++i) run.Log();
    // 1950 + 50 is 2000 again. The limit is reached but not yet found by a write, so no second
    // overflow is reported.
    EXPECT_EQ(ExceptionsOf<QueueOverflowException>(), 1);
    EXPECT_EQ(StoredEventFiles(), 2000);
}

// A record that failed and was written again keeps its place by its first
// write: rewritten last, it is still among the oldest and goes first.
TEST_F(EventStorageTest, TheTrimOrdersByFirstWriteNotByTheLastRewrite) {
    auto ids = WriteStoredEvents(1998);
    auto& run = StartRun("http://127.0.0.1:1");
    run.Log();  // the 1999th, written in this run
    // The run's own record is recognised as the one file with a Guid name that is not among the
    // ids written by hand.
    Guid newest;
    for (const auto& entry : fs::directory_iterator(CacheDir()))
        if (auto id = Guid::Parse(entry.path().filename().string()); id && std::find(ids.begin(), ids.end(), *id) == ids.end())
            newest = *id;
    ASSERT_FALSE(newest.IsEmpty());
    // The stored records have to be in the queue before the scheduler is told of a failed delivery
    // of one of them.
    FinishPreload();
    ASSERT_EQ(run.queue.TotalSize(), 1999);
    // The oldest stored record fails its delivery and is written again, after the newest.
    run.scheduler.OnEventSent(ids[0], EventStatus{EventStatusState::ConnectionFailed, 0, "Request timeout"});
    // Read back from disk, so the raised retry count proves that the file was rewritten.
    ASSERT_TRUE(run.stateManager.LoadEvent(ids[0]));
    EXPECT_EQ(run.stateManager.LoadEvent(ids[0])->RetryCount, 1);

    run.Log();  // 2000: no trim yet
    EXPECT_EQ(StoredEventFiles(), 2000);
    run.Log();  // the trim takes the 51 first written
    // By file time this record is now newer than the other stored ones. If the trim went by that
    // time, it would stay and index 51 would be deleted in its place.
    EXPECT_FALSE(fs::exists(CacheDir() / ids[0].ToString()));
    for (int i = 1; i < 51; ++i) EXPECT_FALSE(fs::exists(CacheDir() / ids[i].ToString())) << i;
    EXPECT_TRUE(fs::exists(CacheDir() / ids[51].ToString()));
    EXPECT_TRUE(fs::exists(CacheDir() / newest.ToString()));
    EXPECT_EQ(StoredEventFiles(), 2000 - 51 + 1);
}

TEST_F(EventStorageTest, FilesNotNamedByAGuidAreNeverListedLoadedOrDeleted) {
    auto ids = WriteStoredEvents(2);
    std::ofstream(CacheDir() / "readme") << "{}";
    // The whole file name has to parse as a Guid; one with a suffix does not count, even though it
    // begins with a stored id.
    std::ofstream(CacheDir() / (ids[0].ToString() + ".tmp")) << "{}";
    auto& run = StartRun("http://127.0.0.1:1");
    auto listed = run.stateManager.GetPersistedEvents();
    EXPECT_EQ(listed.size(), 2u);
    FinishPreload();
    EXPECT_EQ(run.queue.TotalSize(), 2);
    EXPECT_TRUE(fs::exists(CacheDir() / "readme"));
}

// Compares the exact text, so the order of the members counts as well. Times keep seven fraction
// digits when they have a fraction and none for whole seconds, and a user id that was not set is
// written as null.
TEST_F(EventStorageTest, EventFileRoundTripsInTheStoredForm) {
    AnalyticsEventState event;
    event.Id = *Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    event.EventName = "level_won";
    event.SessionId = *Guid::Parse("7c9e6679-7425-40de-944b-e07fc1f90ae7");
    event.EventTime = *AnalyticsJson::ParseTime("2027-01-15T08:00:00.1234567+00:00");
    event.LastRequestTime = *AnalyticsJson::ParseTime("2027-01-15T08:00:05+00:00");
    event.UserProperties = {{"store", "amazon"}};
    event.EventProperties = {{"level", "3"}};
    event.RetryCount = 2;
    EXPECT_EQ(event.ToJson(),
              R"({"Id":"0f8fad5b-d9cb-469f-a165-70867728950e","EventName":"level_won",)"
              R"("SessionId":"7c9e6679-7425-40de-944b-e07fc1f90ae7","UserId":null,)"
              R"("EventTime":"2027-01-15T08:00:00.1234567+00:00","UserProperties":{"store":"amazon"},)"
              R"("EventProperties":{"level":"3"},"RetryCount":2,"LastRequestTime":"2027-01-15T08:00:05+00:00",)"
              R"("IsLastConnectionError":false})");
    auto loaded = AnalyticsEventState::FromJson(event.ToJson());
    // Compared by text: whatever the reader dropped or changed would show when the event is
    // written again.
    EXPECT_EQ(loaded.ToJson(), event.ToJson());
}

TEST_F(EventStorageTest, UnreadableEventFilesStayOnDiskAndOutOfTheQueue) {
    fs::create_directories(CacheDir());
    Guid broken = Guid::NewGuid(), huge = Guid::NewGuid();
    // JSON that breaks off after a key, so parsing fails.
    std::ofstream(CacheDir() / broken.ToString()) << "{\"Id\":";
    // One byte above the limit, so the size alone is enough to refuse it.
    std::ofstream(CacheDir() / huge.ToString()) << std::string(AnalyticsLimits::MaxEventFileBytes + 1, ' ');
    auto& run = StartRun("http://127.0.0.1:1");
    // A file that cannot be read gives an empty result and a log line instead of an exception, so
    // one bad file does not stop the preload from finishing.
    EXPECT_FALSE(run.stateManager.LoadEvent(broken));
    EXPECT_FALSE(run.stateManager.LoadEvent(huge));
    EXPECT_TRUE(Logged("AnalyticsStateManager.LoadEvent: failed to load event " + broken.ToString()));
    FinishPreload();
    EXPECT_EQ(run.queue.TotalSize(), 0);
    EXPECT_EQ(StoredEventFiles(), 2);
}

TEST_F(EventStorageTest, StateFileIsCreatedByTheFirstSaveAndFixedUpOnLoad) {
    auto& first = StartRun("http://127.0.0.1:1");
    fs::path stateFile = DataDir() / "Analytics" / "state.json";
    EXPECT_FALSE(fs::exists(stateFile));
    // The user id already exists in memory, although nothing has been saved yet.
    ASSERT_TRUE(first.stateManager.PersistentState()->UserId);
    first.stateManager.SavePersistentState();
    auto text = AnalyticsFiles::ReadText(stateFile, AnalyticsLimits::MaxStateFileBytes);
    EXPECT_EQ(text.find(TestApiKey), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with these members.
    EXPECT_EQ(text.rfind(R"({"FirstSeen":"2027-01-15T08:00:00Z","UserId":")", 0), 0u) << text;

    // A state without a user id: the load has to supply one, keep the session index of 4 and start
    // the run at user id revision 1.
    std::ofstream(stateFile) << R"({"firstseen":"2027-01-15T08:00:00Z","UserId":null,"IsUserIdDirty":true,"LastSessionIndex":4})";
    auto& second = StartRun("http://127.0.0.1:1");
    auto* state = second.stateManager.PersistentState();
    EXPECT_TRUE(state->UserId);
    EXPECT_EQ(state->LastSessionIndex, 4);
    EXPECT_EQ(second.stateManager.RuntimeState()->UserIdRevision, 1);

    // Oversized or broken state: the fresh state stays.
    std::ofstream(stateFile) << std::string(AnalyticsLimits::MaxStateFileBytes + 1, ' ');
    auto& third = StartRun("http://127.0.0.1:1");
    EXPECT_EQ(third.stateManager.PersistentState()->LastSessionIndex, 0);
    EXPECT_EQ(third.stateManager.RuntimeState()->UserIdRevision, 0);
}

TEST_F(EventStorageTest, RetryDelaysGrowByPowersOfE) {
    auto& run = StartRun("http://127.0.0.1:1");
    struct Case {
        int retries;
        bool connection;
        double seconds;
    };
    // The delay after n failures is 2 * e^n seconds, and 10 * e^n after a connection failure: for
    // n = 2 that is 2 * 7.389 = 14.78 and 10 * 7.389 = 73.9. With no failure it is 0 and not the
    // factor itself. The table is rounded, hence the tolerance.
    const Case cases[] = {{0, false, 0},  {1, false, 5.44}, {2, false, 14.78}, {3, false, 40.17}, {4, false, 109.2},
                          {0, true, 0},   {1, true, 27.2},  {2, true, 73.9},   {3, true, 200.9},  {4, true, 546}};
    for (const Case& c : cases) {
        double seconds = std::chrono::duration<double>(run.queue.GetNextRequestDelay(c.retries, c.connection)).count();
        EXPECT_NEAR(seconds, c.seconds, 0.06) << c.retries << " " << c.connection;
    }
}

// Stored numbers outside the integer range make the file unreadable (the
// conversion would be undefined); dates beyond the clock's range stay at its
// ends, the earliest written as the "never" date; delays never overflow.
TEST_F(EventStorageTest, HostileNumbersAndDatesInStoredFilesNeverOverflow) {
    // Left open after the last comma; each use adds one more member and the closing brace.
    const std::string event = R"({"Id":"0f8fad5b-d9cb-469f-a165-70867728950e","EventName":"level_won",)"
                              R"("SessionId":"7c9e6679-7425-40de-944b-e07fc1f90ae7","EventTime":"2027-01-15T08:00:00Z",)";
    // 2147483648 is one above the largest int and 18446744073709551615 the largest unsigned 64-bit
    // value. 1.5 is within the range but not a whole number, and is refused too.
    for (const char* retries : {"1e300", "-1e300", "2147483648", "18446744073709551615", "1.5"})
        EXPECT_THROW(AnalyticsEventState::FromJson(event + R"("RetryCount":)" + retries + "}"), std::exception) << retries;
    for (const char* member : {"LastSessionIndex", "UserEventCounter"})
        EXPECT_THROW(CustomAnalyticsPersistentState::FromJson(std::string("{\"") + member + "\":1e300}"), std::exception)
            << member;

    struct Case {
        const char* text;
        UtcTime read;
        const char* written;
    };
    // The offsets push two of the dates further out: 9999-12-31 at -14:00 is already the year
    // 10000 in UTC. Its written form is left unchecked, as the null pointer says. The date in 2100
    // is within the range and comes back unchanged.
    const Case cases[] = {
        {"0001-01-01T00:00:00Z", UtcTime::min(), "0001-01-01T00:00:00Z"},
        {"1000-06-01T00:00:00+14:00", UtcTime::min(), "0001-01-01T00:00:00Z"},
        {"9999-12-31T23:59:59.9999999-14:00", UtcTime::max(), nullptr},
        {"2100-01-01T00:00:00Z", *AnalyticsJson::ParseTime("2100-01-01T00:00:00+00:00"), "2100-01-01T00:00:00Z"},
    };
    for (const Case& c : cases) {
        const auto time = AnalyticsJson::ParseTime(c.text);
        ASSERT_TRUE(time) << c.text;
        EXPECT_EQ(*time, c.read) << c.text;
        if (c.written) {
            EXPECT_EQ(AnalyticsJson::FormatUtc(*time), c.written) << c.text;
        }
    }

    auto& run = StartRun("http://127.0.0.1:1");
    // e to the power of 1,000,000 is beyond what a double can hold, so the result has to be capped
    // before it is converted to a duration.
    EXPECT_EQ(run.queue.GetNextRequestDelay(1'000'000, true), std::chrono::system_clock::duration::max());
    AnalyticsEventState stored = AnalyticsEventState::FromJson(event + R"("LastRequestTime":"9999-01-01T00:00:00Z"})");
    // The last request is read as the latest time the clock can hold. The readiness check must
    // cope with a time at that end without wrapping round, which could make the event look due.
    EXPECT_FALSE(run.queue.IsEventReadyForTime(stored, now));
}

TEST_F(EventStorageTest, DequeueTakesAtMostTheBatchAndMarksItUsed) {
    auto& run = StartRun("http://127.0.0.1:1");
    for (int i = 0; i < 40; ++i) run.Log();
    auto batch = run.queue.TryDequeue(now, 30, {});
    EXPECT_EQ(batch.size(), 30u);
    EXPECT_EQ(run.queue.GetUnusedCount(now, {}), 10);
    // The 30 records of the first batch are still in use, so only the 10 others can be taken. The
    // id in the skip set is one of those 30 and changes nothing.
    EXPECT_EQ(run.queue.TryDequeue(now, 30, {batch[0].Id}).size(), 10u);
    EXPECT_EQ(run.queue.GetUnusedCount(now, {}), 0);
}

TEST_F(EventStorageTest, EarlierFailuresDoNotDelayTheFirstAttemptOfANewRun) {
    auto& first = StartRun("http://127.0.0.1:1");
    first.Log();
    Guid id = first.queue.TryDequeue(now, 30, {}).front().Id;
    for (int i = 0; i < 3; ++i) {
        first.scheduler.OnEventSent(id, EventStatus{EventStatusState::ServerFailed, 500, ""});
        // The delay does apply within the run in which the failure happened.
        EXPECT_FALSE(first.queue.IsEventReadyForTime(*first.queue.Lookup(id), now));
        // An hour is well past the longest delay here, about 40 seconds after three failures.
        // Taking the record again puts it back in use, as it would be before the next answer
        // arrives.
        first.queue.TryDequeue(now + 1h, 30, {});
    }
    auto& second = StartRun("http://127.0.0.1:1");
    FinishPreload();
    auto* event = second.queue.Lookup(id);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->RetryCount, 3);
    // The count of 3 was loaded from the file, yet the record is due at once: the stored failures
    // count towards the limit but do not hold back the first attempt.
    EXPECT_TRUE(second.queue.IsEventReadyForTime(*event, now));
}

TEST_F(EventStorageTest, TrimmedRecordIsStillHeldAndItsFileReturnsWhenHandedBack) {
    auto& run = StartRun("http://127.0.0.1:1");
    run.Log();
    // Taken from the queue and still unanswered, so the record lives on in memory when its file is
    // removed.
    Guid id = run.queue.TryDequeue(now, 30, {}).front().Id;
    fs::remove(CacheDir() / id.ToString());  // as the hard-limit trim would
    run.scheduler.OnEventSent(id, EventStatus{EventStatusState::ConnectionFailed, 0, "Request timeout"});
    EXPECT_TRUE(fs::exists(CacheDir() / id.ToString()));
    // The file is written anew from the record in memory, with the failure already counted.
    auto stored = run.stateManager.LoadEvent(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->RetryCount, 1);
    EXPECT_TRUE(stored->IsLastConnectionError);
}

}  // namespace
}  // namespace analytics_test
