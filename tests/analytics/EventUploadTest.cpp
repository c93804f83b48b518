/*
 * Runs the upload stack against a local HTTP server and checks what it sends, when it sends it and
 * how each kind of answer settles the stored records. Tests log events, finish the preload,
 * advance the fixture's clock by hand and run frames; a frame may send a batch, and the answers
 * are then waited for. Starting another run over the same storage acts as a restart, which matters
 * because a record that reaches its retry limit in its own run is kept, while a later run deletes
 * it. The last test checks how status codes and error texts map to exception types.
 */
#include <atomic>
#include <condition_variable>
#include <nlohmann/json.hpp>

#include "analytics/client/AnalyticsExceptions.h"
#include "analytics/client/RemoteExceptionFactory.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace analytics_test {
namespace {

using Json = nlohmann::ordered_json;

// The analytics service: records every batch and answers with what the test asks.
class FakeService {
public:
    using Answer = std::function<void(const Json& batch, httplib::Response& response)>;

    // The route is registered before the server starts, so no request can arrive without a
    // handler. The handler runs on the server's threads and not on the test's, hence the lock
    // around the shared members.
    FakeService() {
        _server.Server().Post("/EventReceiver/batch", [this](const httplib::Request& request, httplib::Response& response) {
            Json batch = Json::parse(request.body);
            Answer answer;
            {
                std::lock_guard lock(_mutex);
                // Recorded before the answer is made, so a test can see a batch whose answer is
                // still being held back.
                _batches.push_back(batch);
                _contentTypes.push_back(request.get_header_value("Content-Type"));
                // Copied under the lock and called after its release. An answer may block for
                // seconds, and calling it under the lock would stall Batches() and SetAnswer() for
                // as long.
                answer = _answer;
            }
            if (answer) answer(batch, response);
            else AcceptAll(batch, response);
        });
        _server.Start();
    }

    // Confirms each event of the batch by its id. It is static so that a test's own answer can
    // call it after changing the status or waiting.
    static void AcceptAll(const Json& batch, httplib::Response& response) {
        Json results = Json::object();
        for (const auto& event : batch["Events"]) results[event["Id"].get<std::string>()] = {{"Success", true}};
        response.set_content(Json{{"Results", results}}.dump(), "application/json");
    }

    // Takes effect from the next request on. An empty function brings back the default, which
    // accepts the whole batch.
    void SetAnswer(Answer answer) {
        std::lock_guard lock(_mutex);
        _answer = std::move(answer);
    }
    // Returns a copy, so the caller can go through it while further requests come in.
    std::vector<Json> Batches() {
        std::lock_guard lock(_mutex);
        return _batches;
    }
    std::string ContentType(std::size_t i) {
        std::lock_guard lock(_mutex);
        return _contentTypes.at(i);
    }
    std::string Endpoint() const { return _server.BaseUrl(); }
    void Stop() { _server.Stop(); }

private:
    testkit::LocalHttpServer _server;
    std::mutex _mutex;
    std::vector<Json> _batches;
    std::vector<std::string> _contentTypes;
    Answer _answer;
};

// Holds answers back until it is opened (5 seconds at most). Shared with the
// server's handler threads, which may still wait when the test body has ended.
class Gate {
public:
    void Wait() {
        std::unique_lock lock(_mutex);
        // The predicate covers a gate opened before anyone waits and wake-ups without cause. After
        // the time limit the wait ends anyway, so a failed test cannot hang the server.
        _opened.wait_for(lock, 5s, [this] { return _open; });
    }
    void Open() {
        {
            // Set under the mutex; otherwise a waiter could test the flag, miss the notification
            // and sleep until its time limit.
            std::lock_guard lock(_mutex);
            _open = true;
        }
        _opened.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _opened;
    bool _open = false;
};

class EventUploadTest : public AnalyticsFixture {
protected:
    FakeService service;

    // Each call starts a new run on the same storage and the same service.
    UploadStack& Run() { return StartRun(service.Endpoint()); }
    // Makes the 30-second flush due and runs one frame.
    void FlushFrame() {
        // One second past the interval, because at exactly 30 seconds the flush is not yet due.
        now += 31s;
        Frame();
        WaitForAnswers();
    }
    // Needs at least one recorded batch.
    Guid FirstId() { return *Guid::Parse(service.Batches().front()["Events"][0]["Id"].get<std::string>()); }
};

TEST_F(EventUploadTest, LargeBacklogLeavesInBatchesOfThirtyOnePerFrameAndTheRestWaitsForTheFlush) {
    auto& run = Run();
    for (int i = 0; i < 100; ++i) run.Log();
    FinishPreload();
    // Full batches do not wait for the flush: 3 frames send 3 * 30 = 90 events, and the 10 left
    // are too few for a batch.
    Frame(3);
    WaitForAnswers();
    auto batches = service.Batches();
    ASSERT_EQ(batches.size(), 3u);
    for (const auto& batch : batches) EXPECT_EQ(batch["Events"].size(), 30u);
    // The files of the 90 accepted events are gone.
    EXPECT_EQ(StoredEventFiles(), 10);

    // One second short of the flush, so even five frames send nothing.
    now += 29s;
    Frame(5);
    EXPECT_EQ(service.Batches().size(), 3u);
    FlushFrame();
    ASSERT_EQ(service.Batches().size(), 4u);
    EXPECT_EQ(service.Batches()[3]["Events"].size(), 10u);
    EXPECT_EQ(StoredEventFiles(), 0);
    EXPECT_EQ(run.queue.TotalSize(), 0);
}

TEST_F(EventUploadTest, BatchCarriesTheWireFormAndTheKeyNeverReachesTheLog) {
    auto& run = Run();
    run.Log("level_won");
    FinishPreload();
    // Exactly 30 seconds. FlushFrame adds 31 more, so the upload happens 61 seconds after the
    // event, at 08:01:01 against 08:00:00.
    now += 30s;
    Frame();
    EXPECT_TRUE(service.Batches().empty()) << "the flush is due only after 30 s";
    FlushFrame();
    ASSERT_EQ(service.Batches().size(), 1u);
    const Json batch = service.Batches()[0];
    EXPECT_EQ(service.ContentType(0), "application/json");
    EXPECT_EQ(batch["AppId"], "hearthmere");
    EXPECT_EQ(batch["ApiKey"], TestApiKey);
    const Json& event = batch["Events"][0];
    // The JSON type keeps the order in which members were parsed, so this compares their order on
    // the wire as well as their names.
    std::vector<std::string> members;
    for (auto it = event.begin(); it != event.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"Id", "EventName", "Version", "SessionId", "UserId", "IsUserIdDirty",
                                                 "UserIdRevision", "ClientEventTime", "ClientUploadTime",
                                                 "EventProperties", "UserProperties"}));
    EXPECT_EQ(event["EventName"], "level_won");
    EXPECT_EQ(event["Version"], 1);
    EXPECT_EQ(event["ClientEventTime"], "2027-01-15T08:00:00+00:00");
    EXPECT_EQ(event["ClientUploadTime"], "2027-01-15T08:01:01+00:00");
    EXPECT_TRUE(Logged("RemoteEventLogger.LogEventRoutine: started, url = " + service.Endpoint() + "/EventReceiver/batch"));
    // The request has been answered by now, so the search covers the log lines of the whole
    // upload.
    std::lock_guard lock(mutex);
    for (const auto& m : messages) EXPECT_EQ(m.text.find(TestApiKey), std::string::npos) << m.text;
}

TEST_F(EventUploadTest, NothingIsSentWhileUnreachableOrDisabled) {
    auto& run = Run();
    // More than one full batch, and the clock moves past the flush as well, so only the network
    // state and then the switch can be what holds the upload back.
    for (int i = 0; i < 40; ++i) run.Log();
    reachability = engine::NetworkReachability::NotReachable;
    FinishPreload();
    now += 60s;
    Frame(3);
    // The two conditions change places: the network is back, but analytics is switched off.
    enabled = false;
    reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    Frame(3);
    PumpFor(200ms);  // nothing may arrive late either
    EXPECT_TRUE(service.Batches().empty());
    enabled = true;
    // One frame is enough once both allow it, which shows that the events were only waiting.
    Frame();
    WaitForAnswers();
    EXPECT_EQ(service.Batches().size(), 1u);
}

TEST_F(EventUploadTest, WithoutACollectorTheEventsStayQueuedAndTheLogSaysSoOnce) {
    auto& run = StartRun("");
    for (int i = 0; i < 40; ++i) run.Log();
    // Said offline too: the network has nothing to do with a missing collector.
    reachability = engine::NetworkReachability::NotReachable;
    FinishPreload();
    // Each round makes a flush due again, so a message written per attempt would appear more than
    // once.
    for (int flush = 0; flush < 3; ++flush) {
        now += 31s;
        Frame(2);
    }
    EXPECT_EQ(run.logger.RequestsInFlight(), 0);
    // Still unused and due now: no attempt was counted against them and no retry delay was set.
    EXPECT_EQ(run.queue.GetUnusedCount(now, {}), 40);
    int told = 0;
    {
        std::lock_guard lock(mutex);
        for (const auto& m : messages) {
            told += m.text.find("no analytics collector") != std::string::npos;
            // A missing collector must not be recorded as a failed connection.
            EXPECT_EQ(m.text.find("result = ConnectionError"), std::string::npos) << m.text;
        }
    }
    EXPECT_EQ(told, 1);
}

TEST_F(EventUploadTest, PreloadReadsOneStoredRecordPerFrameBeforeAnyUpload) {
    auto& first = Run();
    // No frame runs in the first run, so all 35 events stay on disk for the second.
    for (int i = 0; i < 35; ++i) first.Log();
    auto& second = Run();
    for (int frame = 0; frame < 35; ++frame) {
        // Checked before each frame, so the size equals the number of frames run so far. From the
        // 30th on a full batch would be ready, but nothing leaves before the preload is done.
        EXPECT_EQ(second.queue.TotalSize(), frame);
        Frame();
    }
    EXPECT_TRUE(service.Batches().empty());
    Frame();  // the listing is empty now: the same frame uploads
    WaitForAnswers();
    EXPECT_EQ(service.Batches().size(), 1u);
    // One batch of 30 was accepted, so 35 - 30 = 5 files remain.
    EXPECT_EQ(StoredEventFiles(), 5);
}

TEST_F(EventUploadTest, ServerUnavailableFailsTheWholeBatchAndIsReportedWhenGivenUp) {
    service.SetAnswer([](const Json& batch, httplib::Response& response) {
        response.status = 503;
        FakeService::AcceptAll(batch, response);  // a body that must not be read
    });
    auto& first = Run();
    for (int i = 0; i < 3; ++i) first.Log();
    // A later run: the records belong to another session, so the limit deletes them.
    auto& run = Run();
    FinishPreload();
    for (int attempt = 1; attempt <= 5; ++attempt) {
        // Longer than the longest delay that can occur here, 2 * e^4 or about 109 seconds after
        // the fourth failure, so each round really makes an attempt.
        now += 200s;
        Frame();
        WaitForAnswers();
        // Holds in every round, although the body reports success for each event: with a 503 the
        // body is not read.
        EXPECT_EQ(run.stateManager.PersistentState()->LastUploadError, "server 503");
    }
    EXPECT_EQ(service.Batches().size(), 5u);
    EXPECT_EQ(StoredEventFiles(), 0);
    // One exception for each record given up, not one for each failed attempt.
    EXPECT_EQ(ExceptionsOf<ServerErrorServerUnavailableException>(), 3);
    EXPECT_TRUE(ReportedWith("server / unknown error happens, discard it (error = HTTP/1.1 503"));
}

TEST_F(EventUploadTest, ValidationFailureKeepsTheRecordOneMoreRunThenDeletesIt) {
    // Status 200 with a refusal for each event, so the request succeeds and the records fail one
    // by one.
    service.SetAnswer([](const Json& batch, httplib::Response& response) {
        Json results = Json::object();
        for (const auto& event : batch["Events"])
            results[event["Id"].get<std::string>()] = {{"Success", false}, {"ValidationErrors", {{{"PropertyName", "x"}}}}};
        response.set_content(Json{{"Results", results}}.dump(), "application/json");
    });
    auto& first = Run();
    first.Log();
    FinishPreload();
    FlushFrame();
    Guid id = FirstId();
    EXPECT_EQ(first.stateManager.LoadEvent(id)->RetryCount, 1);
    FlushFrame();
    // The second refusal reaches the limit. As the record belongs to this run it is put on the
    // skip list and its stored count goes back to 0, which gives the next run a fresh set of
    // attempts.
    EXPECT_TRUE(first.scheduler.CurrentSessionSkipEventIds().contains(id));
    EXPECT_EQ(first.stateManager.LoadEvent(id)->RetryCount, 0);
    FlushFrame();
    EXPECT_EQ(service.Batches().size(), 2u) << "skipped for the rest of the run";
    EXPECT_EQ(first.stateManager.PersistentState()->LastUploadError, "invalid");

    auto& second = Run();
    FinishPreload();
    FlushFrame();
    // The first refusal in the new run counts as 1, below the limit. The next one reaches it, and
    // since the record is from another session its file is deleted.
    EXPECT_EQ(StoredEventFiles(), 1);
    FlushFrame();
    EXPECT_EQ(service.Batches().size(), 4u);
    EXPECT_EQ(StoredEventFiles(), 0);
    EXPECT_EQ(ExceptionsOf<EventValidationFailedException>(), 1);
    (void)second;
}

TEST_F(EventUploadTest, ResponseMembersMatchWithoutCaseAndOnlyTheRunsSessionAdoptsAUserId) {
    Guid assigned = Guid::NewGuid();
    // Written by the test and read on the server's threads.
    std::atomic<bool> ownSession{false};
    // Member names in unusual case, a key that is no Guid and a user id for one session: the real
    // one or a random one, depending on the flag.
    service.SetAnswer([&](const Json& batch, httplib::Response& response) {
        Json results = Json::object();
        std::string session = batch["Events"][0]["SessionId"];
        for (const auto& event : batch["Events"]) results[event["Id"].get<std::string>()] = {{"success", true}};
        // Logged and passed over; the valid entries beside it still count.
        results["not-a-guid"] = {{"success", true}};
        Json userIds = {{ownSession ? session : Guid::NewGuid().ToString(), assigned.ToString()}};
        response.set_content(Json{{"userIDs", userIds}, {"RESULTS", results}}.dump(), "application/json");
    });
    auto& run = Run();
    // Any value other than 0 will do: it shows whether the counter was reset, which happens only
    // when a user id is adopted.
    run.stateManager.PersistentState()->UserEventCounter = 7;
    run.Log();
    FinishPreload();
    FlushFrame();
    EXPECT_EQ(StoredEventFiles(), 0);
    EXPECT_TRUE(Logged("RemoteEventLogger.HandleLogResponse: failed to parse GUID from 'not-a-guid'"));
    EXPECT_NE(run.stateManager.PersistentState()->UserId, assigned);
    EXPECT_EQ(run.stateManager.PersistentState()->UserEventCounter, 7);

    // From here the answer names the run's own session. Adopting the id resets the counter, clears
    // the dirty flag and reports the change once.
    ownSession = true;
    run.stateManager.PersistentState()->IsUserIdDirty = true;
    run.Log();
    FlushFrame();
    EXPECT_EQ(run.stateManager.PersistentState()->UserId, assigned);
    EXPECT_EQ(run.stateManager.PersistentState()->UserEventCounter, 0);
    EXPECT_FALSE(run.stateManager.PersistentState()->IsUserIdDirty);
    EXPECT_EQ(run.changedIds, std::vector<Guid>{assigned});

    run.Log();
    FlushFrame();
    // The third batch is the first one sent after the new id was adopted, so it carries the
    // cleared flag and the raised revision.
    const Json event = service.Batches()[2]["Events"][0];
    EXPECT_EQ(event["IsUserIdDirty"], false);
    EXPECT_EQ(event["UserIdRevision"], 1);
}

TEST_F(EventUploadTest, RecordMissingFromResultsStaysInUseUntilTheNextRun) {
    std::atomic<bool> withResults{false};
    service.SetAnswer([&](const Json& batch, httplib::Response& response) {
        Json results = Json::object();
        if (withResults) results[batch["Events"][0]["Id"].get<std::string>()] = {{"Success", true}};
        response.set_content(Json{{"Results", results}}.dump(), "application/json");
    });
    auto& first = Run();
    first.Log();
    first.Log();
    FinishPreload();
    FlushFrame();
    // Past the retry delay of a first failure, so a record treated as failed would be sent again
    // here. None is.
    FlushFrame();
    EXPECT_EQ(service.Batches().size(), 1u);
    // Not answered means still in use: the records are neither delivered nor failed, and their
    // files stay.
    EXPECT_EQ(first.queue.GetUnusedCount(now, {}), 0);
    EXPECT_EQ(StoredEventFiles(), 2);

    // Back to accepting everything. A new run reads both records from disk with no memory of their
    // earlier use, so they can be sent again.
    service.SetAnswer({});
    Run();
    FinishPreload();
    FlushFrame();
    EXPECT_EQ(StoredEventFiles(), 0);
}

TEST_F(EventUploadTest, MissingOrBrokenResponsesSettleAsThePartsSay) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        int filesLeft;
        std::optional<std::string> lastError;
        bool held;  // still in use (not answered)
    };
    // A valid body without results settles nothing, so the record stays in use and no error is
    // stored. A body that cannot be read, or that nests 40 levels deep, counts as a server failure
    // despite its status of 200.
    const Case cases[] = {
        {"no results", 200, R"({"UserIds":{}})", 1, std::nullopt, true},
        {"not JSON", 200, "<html>", 1, "server 200", false},
        {"deeply nested", 200, std::string(40, '[') + std::string(40, ']'), 1, "server 200", false},
        {"bad request", 400, "{}", 1, "server 400", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty storage; otherwise the record and the last error of the case
        // before would still be there.
        std::filesystem::remove_all(DataDir() / "Analytics");
        service.SetAnswer([&](const Json&, httplib::Response& response) {
            response.status = c.status;
            response.set_content(c.body, "application/json");
        });
        auto& run = Run();
        run.Log();
        FinishPreload();
        FlushFrame();
        EXPECT_EQ(StoredEventFiles(), c.filesLeft);
        EXPECT_EQ(run.stateManager.PersistentState()->LastUploadError, c.lastError);
        // An hour later no retry delay is left, so a count of 0 can only mean that the record is
        // still in use.
        EXPECT_EQ(run.queue.GetUnusedCount(now + 1h, {}), c.held ? 0 : 1);
    }
}

TEST_F(EventUploadTest, ConnectionFailuresWaitTheLongerDelayAndNameTheirKind) {
    // The address is noted and the server then stopped, so that connections to it are refused.
    std::string closed = service.Endpoint();
    service.Stop();
    StartRun(closed).Log();
    auto& run = StartRun(closed);  // the record is from an earlier run
    // The first failure leaves the record in place, the second reaches the limit.
    settings->ConnectionErrorRetryCount = 2;
    FinishPreload();
    FlushFrame();
    EXPECT_EQ(run.stateManager.PersistentState()->LastUploadError, "connection");
    auto ids = run.stateManager.GetPersistedEvents();
    ASSERT_EQ(ids.size(), 1u);
    auto stored = run.stateManager.LoadEvent(ids[0]);
    EXPECT_TRUE(stored->IsLastConnectionError);
    EXPECT_EQ(stored->RetryCount, 1);
    EXPECT_TRUE(Logged("RemoteEventLogger.HandleRequestResult: result = ConnectionError"));

    // The connection delay after one failure is 27.2 s.
    EXPECT_EQ(run.queue.GetUnusedCount(now + 27s, {}), 0);
    EXPECT_EQ(run.queue.GetUnusedCount(now + 28s, {}), 1);
    // 31 seconds are more than the delay of 27.2, so this is the second attempt. The record is
    // from an earlier run and is therefore deleted and reported.
    FlushFrame();
    EXPECT_EQ(StoredEventFiles(), 0);
    EXPECT_EQ(ExceptionsOf<ConnectionErrorCannotConnectException>(), 1);
}

TEST_F(EventUploadTest, SlowAnswerEndsAtTheTimeOutAsAConnectionFailure) {
    // Builds an answer that owns a share of its gate, so the gate lives as long as a handler
    // thread may wait on it.
    const auto slowAnswer = [](std::shared_ptr<Gate> gate) {
        return [gate](const Json& batch, httplib::Response& response) {
            gate->Wait();
            FakeService::AcceptAll(batch, response);
        };
    };
    // The upload sets no time-out of its own: the HTTP client's default ends it.
    const auto stall = engine::HttpRequest::DefaultStallTimeout();
    const auto total = engine::HttpRequest::DefaultTimeout();
    // 300 milliseconds in all, far below the 5 seconds of the gate, so the client gives up first.
    // The defaults apply to the whole process.
    engine::HttpRequest::SetDefaultTimeouts(stall, 300ms);
    // Puts the former defaults back in its destructor, so they return even when an assertion
    // leaves the test early.
    struct Restore {
        std::chrono::milliseconds stall, total;
        ~Restore() { engine::HttpRequest::SetDefaultTimeouts(stall, total); }
    } restore{stall, total};
    auto firstGate = std::make_shared<Gate>();
    service.SetAnswer(slowAnswer(firstGate));
    auto& run = Run();
    settings->ConnectionErrorRetryCount = 1;
    run.Log();
    FinishPreload();
    FlushFrame();
    // Opened only after the client has given up; it lets the waiting handler finish.
    firstGate->Open();
    EXPECT_EQ(run.stateManager.PersistentState()->LastUploadError, "connection");
    // The limit is reached in the record's own run: kept for the next run.
    EXPECT_EQ(StoredEventFiles(), 1);
    EXPECT_EQ(run.scheduler.CurrentSessionSkipEventIds().size(), 1u);

    // A new gate is needed, because the first stays open once it has been opened.
    auto secondGate = std::make_shared<Gate>();
    service.SetAnswer(slowAnswer(secondGate));
    Run();
    settings->ConnectionErrorRetryCount = 1;
    FinishPreload();
    FlushFrame();
    secondGate->Open();
    // The same limit of one failure, but now in a later run, so the record is deleted at once.
    EXPECT_EQ(StoredEventFiles(), 0);
    EXPECT_EQ(ExceptionsOf<ConnectionErrorTimeoutException>(), 1);
}

TEST_F(EventUploadTest, ARunEndedMidUploadLosesNoEvent) {
    auto gate = std::make_shared<Gate>();
    // Shared with the handler, which may still be running when the test body has ended.
    auto arrived = std::make_shared<std::atomic<int>>(0);
    service.SetAnswer([gate, arrived](const Json& batch, httplib::Response& response) {
        // The first run never hears back: it ends while this answer is pending.
        if ((*arrived)++ == 0) gate->Wait();
        FakeService::AcceptAll(batch, response);
    });
    auto& first = Run();
    for (int i = 0; i < 12; ++i) first.Log();
    FinishPreload();
    now += 31s;
    Frame();
    // Waits until the request has reached the server. Ending the run earlier could stop it before
    // anything was sent, and the case would not be tested.
    ASSERT_TRUE(PumpUntil([&] { return *arrived == 1; }));
    stack.reset();  // the run ends with its batch in flight
    gate->Open();
    // The late success has no one left to receive it, so nothing deletes the files. An event may
    // thus reach the service twice, but it is not lost.
    EXPECT_EQ(StoredEventFiles(), 12);

    auto& second = Run();
    FinishPreload();
    EXPECT_EQ(second.queue.TotalSize(), 12);
    FlushFrame();
    EXPECT_EQ(StoredEventFiles(), 0);
    // All 12 leave together in one batch, the same events the first run had already sent.
    EXPECT_EQ(service.Batches().back()["Events"].size(), 12u);
}

TEST(RemoteExceptionFactoryTest, StatusComesFirstThenTheErrorTextInOrder) {
    struct Case {
        int64_t status;
        const char* error;
        const std::type_info& kind;
    };
    // Codes from 400 to 504 decide alone, as 499 with the text "timeout" shows. 505 and 200 fall
    // through to the text, where "cannot connect" is tried before "timeout", so a text with both
    // gives the former. With neither a known code nor a known text the kind is the general server
    // error.
    const Case server[] = {
        {400, "", typeid(ClientErrorBadRequestException)},
        {401, "", typeid(ClientErrorOtherException)},
        {499, "timeout", typeid(ClientErrorOtherException)},
        {500, "", typeid(InternalServerErrorException)},
        {501, "", typeid(ServerErrorOtherException)},
        {502, "", typeid(ServerErrorBadGatewayException)},
        {503, "", typeid(ServerErrorServerUnavailableException)},
        {504, "", typeid(ServerErrorGatewayTimeoutException)},
        {505, "ssl handshake", typeid(ConnectionErrorSslException)},
        {200, "Cannot connect to destination host (Request TIMEOUT)", typeid(ConnectionErrorCannotConnectException)},
        {-1, "", typeid(ServerErrorOtherException)},
    };
    // Throws the stored exception again to learn its type. It is caught by reference to the base,
    // and typeid then yields the type that was actually thrown.
    auto kindOf = [](std::exception_ptr e) -> const std::type_info& {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& caught) {
            return typeid(caught);
        }
    };
    for (const Case& c : server)
        EXPECT_EQ(kindOf(RemoteExceptionFactory::CreateServerExceptionFromError(c.status, c.error, "m")), c.kind)
            << c.status << " " << c.error;
    // Letter case does not matter, and a text that fits no known kind gives the general connection
    // error.
    const std::pair<const char*, const std::type_info&> connection[] = {
        {"cannot RESOLVE destination host", typeid(ConnectionErrorCannotResolveHostException)},
        {"Cannot connect to destination host", typeid(ConnectionErrorCannotConnectException)},
        {"Unable to complete SSL connection", typeid(ConnectionErrorSslException)},
        {"Request Timeout", typeid(ConnectionErrorTimeoutException)},
        {"received no data", typeid(ConnectionErrorNoDataException)},
        {"Something else", typeid(ConnectionErrorOtherException)},
    };
    for (const auto& [error, kind] : connection)
        EXPECT_EQ(kindOf(RemoteExceptionFactory::CreateConnectionExceptionFromError(error, "m")), kind) << error;
}

}  // namespace
}  // namespace analytics_test
