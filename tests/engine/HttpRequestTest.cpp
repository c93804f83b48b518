/*
 * Drives HttpRequest against HTTP and HTTPS servers on the local machine and checks results, error
 * texts, limits and how often a completion is called. Handlers run on the server's threads, while
 * the test steps engine frames on the main thread; a request completes only during such a step, so
 * tests send, step until done, and then look at the result. Handlers and tests share the gate, two
 * atomics and the counters under a mutex. Tearing down must first release handlers that are still
 * waiting.
 */
#include <httplib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/io/FileSystem.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebForm.h"
#include "engine/net/X509Certificate.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalHttpsServer.h"

namespace {

using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResult;

// Holds a handler until the test lets it go, so that a request can time out.
class Gate {
public:
    // Returns at once when the gate is already open. The predicate covers an Open that came before
    // the Wait, as well as spurious wake-ups.
    void Wait() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _open; });
    }
    // Opening is final: nothing sets the flag back, so later requests for "/slow" are answered
    // without delay. All waiters are woken, as several handlers can stand at the gate together.
    void Open() {
        std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
};

class HttpRequestTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& s = _server.Server();
        // One exchange per connection, so that stopping the server never waits for idle ones.
        s.set_keep_alive_max_count(1);
        // Without an X-Name header the answer is "hello " with its trailing blank, which the
        // redirect test relies on.
        s.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("ETag", "\"v1\"");
            res.set_content("hello " + req.get_header_value("X-Name"), "text/plain");
        });
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            // HTTP allows no body with 204 and 304.
            if (res.status != 204 && res.status != 304) res.set_content("body", "text/plain");
        });
        // Answers with method, Content-Type, Content-Length, Expect and body, separated by bars. A
        // header that did not arrive leaves its place empty, so a test sees exactly what the
        // client added by itself.
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("Content-Length") + "|" + req.get_header_value("Expect") + "|" +
                                req.body,
                            "text/plain");
        };
        s.Post("/echo", echo);
        s.Put("/echo", echo);
        s.Get("/echo", echo);
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            _gate.Wait();
            res.set_content("late", "text/plain");
        });
        s.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            {
                std::lock_guard lock(_heldMutex);
                // Counts this request in before comparing, so the maximum includes it.
                _heldMost = std::max(_heldMost, ++_heldOpen);
            }
            // Sleeps without the lock. Holding it here would make the handlers run one by one, and
            // the maximum could not rise above 1.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            {
                std::lock_guard lock(_heldMutex);
                --_heldOpen;
            }
            res.set_content("held", "text/plain");
        });
        // 8 bytes a second of a long body, one every eighth of a second, until the test ends.
        s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(4096, "application/octet-stream", [this](size_t, size_t, httplib::DataSink& sink) {
                // Five naps of 25 ms make the 125 ms between two bytes. They are short so that the
                // end of the test is noticed within one nap, and returning false then cancels the
                // rest of the body.
                for (int i = 0; i < 5 && !_trickleDone; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
                return !_trickleDone && sink.write("t", 1);
            });
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(300000, 'b'), "application/octet-stream");
        });
        // A document that never ends: a chunked body of blanks, until the client
        // goes (or, should it never, a gigabyte is out).
        s.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/xml", [](size_t offset, httplib::DataSink& sink) {
                static const std::string blanks(64 * 1024, ' ');
                // The offset is the number of bytes sent so far. The first call sends a complete
                // root element, later calls 64 KiB of blanks each. No length is announced, so the
                // client cannot know in advance how much will come.
                if (offset >= (size_t{1} << 30)) return false;
                return offset == 0 ? sink.write("<root/>", 7) : sink.write(blanks.data(), blanks.size());
            });
        });
        s.Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
            // Counts before redirecting, so the first request is included with the ones that
            // follow redirects.
            ++_loopHits;
            res.set_redirect("/loop");
        });
        // Started last, once the routes are registered and before a test can ask for its address.
        _server.Start();
    }
    // Releases the trickling and the gated handlers before the engine goes down. A handler left
    // waiting at the gate would keep its server thread from ending.
    void TearDown() override {
        _trickleDone = true;
        _gate.Open();
        EngineFixture::TearDown();
    }

    std::string Url(const std::string& path) const { return _server.BaseUrl() + path; }

    // Steps frames until the request completed; the bound only keeps a broken test from hanging.
    bool StepUntilDone(const std::shared_ptr<HttpRequest>& request) {
        // Up to 20000 rounds with a pause of 1 ms leave at least 20 seconds for an exchange, more
        // than the longest time-out that a passing test waits out. False means the bound was used
        // up.
        for (int i = 0; i < 20000 && !request->IsDone(); ++i) {
            Step();
            if (!request->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request->IsDone();
    }

    // Sends the request and returns it once completed, checking on the way that the callback ran
    // exactly once, on the main thread, and with this very object. The callback refers to locals
    // of this function, which is why it steps to completion before returning.
    std::shared_ptr<HttpRequest> Run(std::shared_ptr<HttpRequest> request) {
        int calls = 0;
        request->Send([&](HttpRequest& done) {
            ++calls;
            EXPECT_EQ(&done, request.get());
            EXPECT_TRUE(engine::MainThreadDispatcher::Instance().IsMainThread());
        });
        EXPECT_FALSE(request->IsDone());  // completion waits for a frame
        EXPECT_TRUE(StepUntilDone(request));
        // Further frames give a wrongly repeated completion the chance to show before the calls
        // are counted.
        Step(3);
        EXPECT_EQ(calls, 1);
        return request;
    }

    Gate _gate;
    // Atomic because the main thread sets it while server threads read it; the hit counter is the
    // reverse case.
    std::atomic<bool> _trickleDone{false};
    std::atomic<int> _loopHits{0};
    // Requests of "/held" being answered now, and the most at once.
    std::mutex _heldMutex;
    int _heldOpen = 0;
    int _heldMost = 0;
    // Declared last and so destroyed first, while the gate, the mutex and the counters its
    // handlers use still exist.
    testkit::LocalHttpServer _server;
};

TEST_F(HttpRequestTest, GetDeliversBodyStatusAndHeadersOnTheMainThread) {
    auto request = HttpRequest::Create(HttpMethod::Get, Url("/hello"));
    request->SetHeader("X-Name", "chef");
    Run(request);
    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Text(), "hello chef");
    // The server sent "ETag"; looking it up in lower case shows that header names are matched
    // without regard to case.
    EXPECT_EQ(request->GetResponseHeader("etag"), "\"v1\"");
    EXPECT_FALSE(request->GetResponseHeader("X-Missing").has_value());
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->DownloadedBytes(), 10u);
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
}

TEST_F(HttpRequestTest, NoMoreThanSixConnectionsGoToOneHostAtATime) {
    std::vector<std::shared_ptr<HttpRequest>> requests;
    // All twenty are sent before the first frame is stepped, far more than may be connected at
    // once. Each is held for 30 ms, long enough for those running in parallel to overlap at the
    // server.
    for (int i = 0; i < 20; ++i) {
        requests.push_back(HttpRequest::Create(HttpMethod::Get, Url("/held")));
        requests.back()->Send();
    }
    for (const auto& request : requests) {
        ASSERT_TRUE(StepUntilDone(request));
        EXPECT_EQ(request->Result(), HttpResult::Success);
    }
    std::lock_guard lock(_heldMutex);
    EXPECT_LE(_heldMost, 6);
    EXPECT_GE(_heldMost, 2);  // still in parallel
}

TEST_F(HttpRequestTest, StatusCodesDecideBetweenSuccessAndProtocolError) {
    // The border lies between 399 and 400. The 3xx answers here carry no Location header, so there
    // is nothing to follow and the status itself is the result.
    const std::pair<int, HttpResult> cases[] = {
        {200, HttpResult::Success},       {204, HttpResult::Success},       {300, HttpResult::Success},
        {304, HttpResult::Success},       {399, HttpResult::Success},       {400, HttpResult::ProtocolError},
        {404, HttpResult::ProtocolError}, {409, HttpResult::ProtocolError}, {500, HttpResult::ProtocolError},
    };
    for (const auto& [status, result] : cases) {
        auto request = Run(HttpRequest::Create(HttpMethod::Get, Url("/status/" + std::to_string(status))));
        EXPECT_EQ(request->StatusCode(), status);
        EXPECT_EQ(request->Result(), result) << status;
        if (result == HttpResult::ProtocolError) {
            EXPECT_NE(request->Error().find(std::to_string(status)), std::string::npos);
        }
    }
}

TEST_F(HttpRequestTest, BodiesGoOutAsTheyAreWithTheCallersContentTypeOnly) {
    struct Case {
        HttpMethod method;
        std::optional<std::string> body;
        std::optional<std::string> contentType;
        bool httpContinue;
        std::string echoed;
    };
    const std::string large(2000, 'x');
    // The second case has neither body nor type: the length is sent as 0 and no Content-Type is
    // invented. The last sends 2000 bytes with the continue handshake off, and its Expect column
    // must stay empty.
    const std::vector<Case> cases{
        {HttpMethod::Post, std::string("{\"a\":1}"), std::string("application/json"), true,
         "POST|application/json|7||{\"a\":1}"},
        {HttpMethod::Post, {}, {}, true, "POST||0||"},
        {HttpMethod::Put, std::string("text"), std::string("text/plain"), true, "PUT|text/plain|4||text"},
        {HttpMethod::Post, large, {}, false, "POST||2000||" + large},
    };
    for (const auto& c : cases) {
        auto request = HttpRequest::Create(c.method, Url("/echo"));
        // An absent body is not the same as an empty one: SetBody is then not called at all.
        if (c.body) request->SetBody({c.body->begin(), c.body->end()});
        if (c.contentType) request->SetHeader("Content-Type", *c.contentType);
        request->SetUseHttpContinue(c.httpContinue);
        Run(request);
        EXPECT_EQ(request->Result(), HttpResult::Success);
        EXPECT_EQ(request->Text(), c.echoed);
    }
}

TEST_F(HttpRequestTest, HeadAndRedirects) {
    auto head = Run(HttpRequest::Create(HttpMethod::Head, Url("/hello")));
    EXPECT_EQ(head->StatusCode(), 200);
    EXPECT_TRUE(head->Data().empty());
    auto redirected = Run(HttpRequest::Create(HttpMethod::Get, Url("/redirect")));
    EXPECT_EQ(redirected->StatusCode(), 200);
    // The redirect was followed to "/hello", and 200 is the status of that final answer, not of
    // the redirect.
    EXPECT_EQ(redirected->Text(), "hello ");
}

// A redirect to itself is followed a handful of times, not dozens.
TEST_F(HttpRequestTest, ARedirectLoopEndsAfterAHandfulOfRedirects) {
    auto looped = Run(HttpRequest::Create(HttpMethod::Get, Url("/loop")));
    EXPECT_EQ(looped->Result(), HttpResult::ConnectionError);
    EXPECT_NE(looped->Error().find("redirect"), std::string::npos) << looped->Error();
    // The first request and each followed redirect reach the server once; the redirect after that
    // is refused without another hit.
    EXPECT_EQ(_loopHits.load(), HttpRequest::MaxRedirects + 1);
    EXPECT_LE(HttpRequest::MaxRedirects, 10);
}

// The caller's bound holds while the answer arrives: at the first byte over, the
// transfer ends as a failure and nothing of it is kept, in memory or on disk.
TEST_F(HttpRequestTest, AnAnswerOverItsBoundEndsAtTheFirstByteOver) {
    // "/big" has exactly 300000 bytes, so a bound of 299999 fails by one byte and 300000 just
    // fits. "/endless" never states its length, so only counting the arriving bytes can stop it at
    // 16 MiB. Each combination runs once in memory and once into a file.
    const struct {
        const char* path;
        uint64_t bound;
        bool toFile;
        bool fits;
    } cases[] = {
        {"/endless", 16u << 20, false, false}, {"/endless", 16u << 20, true, false}, {"/big", 299999, false, false},
        {"/big", 299999, true, false},         {"/big", 300000, false, true},        {"/big", 300000, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.bound) + (c.toFile ? " file" : " memory"));
        const auto file = DataDir() / "bounded" / "answer.bin";
        auto request = HttpRequest::Create(HttpMethod::Get, Url(c.path));
        request->SetMaxBodyBytes(c.bound);
        if (c.toFile) request->SetDownloadFile(file);
        Run(request);
        EXPECT_LE(request->DownloadedBytes(), c.bound);
        if (c.fits) {
            EXPECT_EQ(request->Result(), HttpResult::Success);
            // A missing file becomes -1, so it fails the comparison with 300000 like any other
            // wrong size.
            EXPECT_EQ(c.toFile ? engine::FileSystem::FileSize(file).value_or(-1) : static_cast<int64_t>(request->Data().size()), 300000);
        } else {
            EXPECT_EQ(request->Result(), HttpResult::DataProcessingError);
            EXPECT_EQ(request->Error(), "The answer is longer than its bound of " + std::to_string(c.bound) + " bytes");
            EXPECT_TRUE(request->Data().empty());
            // Looks at the whole directory and not just the target name, so a partial file under
            // another name would be found too.
            EXPECT_TRUE(engine::FileSystem::ListFiles(DataDir() / "bounded").empty()) << "no file is left";
        }
        // The next case has to start without the file this one may have left.
        std::filesystem::remove_all(DataDir() / "bounded");
    }
}

TEST_F(HttpRequestTest, ConnectionLevelFailuresAreConnectionErrors) {
    auto slow = HttpRequest::Create(HttpMethod::Get, Url("/slow"));
    // The gate is still closed, so no answer can come within the 200 ms and the status stays 0.
    slow->SetTimeout(std::chrono::milliseconds(200));
    Run(slow);
    EXPECT_EQ(slow->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(slow->StatusCode(), 0);
    EXPECT_FALSE(slow->Error().empty());
    _gate.Open();

    // Starting and stopping a server gives an address at which nothing listens any more, so the
    // connection is refused.
    testkit::LocalHttpServer closed;
    closed.Start();
    const std::string refusedUrl = closed.BaseUrl() + "/x";
    closed.Stop();
    auto refused = Run(HttpRequest::Create(HttpMethod::Get, refusedUrl));
    EXPECT_EQ(refused->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(refused->StatusCode(), 0);

    // Other schemes and malformed addresses do not throw. They complete through the callback like
    // a failed connection, and the file address must not deliver the contents of a local file.
    for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/hostname", "not a url"}) {
        auto other = Run(HttpRequest::Create(HttpMethod::Get, url));
        EXPECT_EQ(other->Result(), HttpResult::ConnectionError) << url;
        EXPECT_TRUE(other->Data().empty()) << url;
    }
}

// A server that trickles a few bytes a second stands still as much as a silent
// one: below the minimum speed over the stall time-out, the exchange ends.
TEST_F(HttpRequestTest, ATrickleBelowTheMinimumSpeedEndsAsAStall) {
    // The minimum speed is a static default shared by later requests, so the destructor puts 1
    // back however the test is left.
    struct Restore {
        ~Restore() { HttpRequest::SetDefaultMinimumSpeed(1); }
    } restore;
    // The whole exchange's time-out ends it when the stall guard does not; where
    // the guard should, the time-out is far off, so that however slowly the
    // machine runs the guard, only the guard can end it.
    const struct {
        int64_t minimumSpeed;
        bool stalls;
        std::chrono::milliseconds timeout;
        std::chrono::seconds stall;
    } cases[] = {{1, false, std::chrono::milliseconds(4500), std::chrono::seconds(3)},
                 {64, true, std::chrono::milliseconds(60000), std::chrono::seconds(1)}};
    for (const auto& c : cases) {
        HttpRequest::SetDefaultMinimumSpeed(c.minimumSpeed);
        auto request = HttpRequest::Create(HttpMethod::Get, Url("/trickle"));
        request->SetStallTimeout(c.stall);
        request->SetTimeout(c.timeout);
        Run(request);
        EXPECT_EQ(request->Result(), HttpResult::ConnectionError) << c.minimumSpeed;
        // rfind from position 0 gives 0 only when the text starts with the expected words. The
        // time-out message goes on with figures that vary from run to run.
        EXPECT_EQ(request->Error().rfind(c.stalls ? "Operation too slow. Less than 64 bytes/sec transferred the last 1 seconds"
                                                  : "Operation timed out after ",
                                         0),
                  0u)
            << request->Error();
    }
    // Still the value of the last case, since the restoring object acts only when the scope ends.
    EXPECT_EQ(HttpRequest::DefaultMinimumSpeed(), 64);
}

TEST_F(HttpRequestTest, DownloadsIntoAFileOnlyWhenTheyComplete) {
    const auto file = DataDir() / "cache" / "big.bin";
    auto request = HttpRequest::Create(HttpMethod::Get, Url("/big"));
    request->SetDownloadFile(file);
    Run(request);
    EXPECT_EQ(request->Result(), HttpResult::Success);
    // With a download file set, the body goes to disk and is not kept in memory as well.
    EXPECT_TRUE(request->Data().empty());
    EXPECT_EQ(engine::FileSystem::FileSize(file), 300000);

    const auto missing = DataDir() / "cache" / "missing.bin";
    auto notFound = HttpRequest::Create(HttpMethod::Get, Url("/status/404"));
    notFound->SetDownloadFile(missing);
    Run(notFound);
    EXPECT_EQ(notFound->Result(), HttpResult::ProtocolError);
    // The 404 answer does carry a body, but an error page must not end up where the caller expects
    // the download.
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(engine::FileSystem::ListFiles(DataDir() / "cache"), std::vector<std::filesystem::path>{file})
        << "no partial file is left";

    auto blocked = HttpRequest::Create(HttpMethod::Get, Url("/big"));
    // The parent of this path is a regular file, so the target cannot be created. The server is
    // reachable, and the failure is reported as one of processing the data, not of the connection.
    blocked->SetDownloadFile(file / "inside-a-file");
    Run(blocked);
    EXPECT_EQ(blocked->Result(), HttpResult::DataProcessingError);
}

TEST_F(HttpRequestTest, HeadersThatWouldBreakTheRequestAreRefused) {
    auto request = HttpRequest::Create(HttpMethod::Get, Url("/hello"));
    // An empty name, a blank in a name, and a line break in a value that would begin a second
    // header line. Content-Length and Host are refused in either case of letters, as they belong
    // to the request itself.
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"", "x"}, {"Bad Name", "x"}, {"X-Ok", "a\r\nInjected: 1"}, {"content-length", "3"}, {"Host", "h"}})
        EXPECT_THROW(request->SetHeader(name, value), std::invalid_argument) << name;
    request->SetHeader("X-Name", "a");
    // Replaces the earlier value, since names that differ only in case are the same header: one
    // entry remains, holding "b".
    request->SetHeader("x-name", "b");
    ASSERT_EQ(request->RequestHeaders().size(), 1u);
    EXPECT_EQ(request->RequestHeaders()[0].second, "b");
    request->SetHeader("X-Empty", "");
    Run(request);
    EXPECT_EQ(request->Text(), "hello b");
    // A request can be sent once; a second Send throws instead of starting the exchange again.
    EXPECT_THROW(request->Send(), std::logic_error);
}

TEST_F(HttpRequestTest, ManyExchangesEachCompleteOnce) {
    std::vector<std::shared_ptr<HttpRequest>> requests;
    std::vector<int> calls(24, 0);
    for (int i = 0; i < 24; ++i) {
        auto request = HttpRequest::Create(HttpMethod::Get, Url(i % 2 ? "/hello" : "/big"));
        // The index is captured by value, because the loop variable has moved on by the time a
        // completion runs. The vector has its full size from the start, so the reference to it
        // stays good.
        request->Send([&calls, i](HttpRequest&) { ++calls[i]; });
        requests.push_back(request);
    }
    for (auto& request : requests) ASSERT_TRUE(StepUntilDone(request));
    Step(2);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(calls[i], 1) << i;
        EXPECT_EQ(requests[i]->Result(), HttpResult::Success);
    }
}

TEST_F(HttpRequestTest, ExchangesStillRunningWhenTheEngineQuitsAreAbandoned) {
    int calls = 0;
    auto request = HttpRequest::Create(HttpMethod::Get, Url("/slow"));
    request->Send([&](HttpRequest&) { ++calls; });
    // A completion that holds its own request (a download's state keeping it)
    // is dropped with the abandoned exchange, so the request does not leak.
    auto holder = HttpRequest::Create(HttpMethod::Get, Url("/slow"));
    const std::weak_ptr<HttpRequest> held = holder;
    // The callback owns the request that owns the callback, a cycle that ends only when the
    // callback is dropped. After the reset below, the weak pointer is the test's only view of it.
    holder->Send([holder](HttpRequest&) {});
    holder.reset();
    Step();
    // Both exchanges are still held at the gate. It opens only afterwards, so their answers come
    // when the engine that sent them has gone.
    RecreateEngine();
    _gate.Open();
    auto next = Run(HttpRequest::Create(HttpMethod::Get, Url("/hello")));  // the transport goes on serving
    EXPECT_EQ(next->Result(), HttpResult::Success);
    Step(5);
    EXPECT_EQ(calls, 0);
    // An abandoned exchange is not completed with an error: its callback stays uncalled and the
    // request stays undone.
    EXPECT_FALSE(request->IsDone());
    // The network thread lets the abandoned transfer go on its next turn.
    for (int i = 0; i < 5000 && !held.expired(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(held.expired());
}

TEST_F(HttpRequestTest, CertificatesAreCheckedByTheStandardRulesOrByTheValidator) {
    testkit::LocalHttpsServer tls;
    tls.Server().set_keep_alive_max_count(1);
    tls.Server().Get("/secure", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    tls.Start();

    // No validator is set, so the standard rules decide.
    auto standard = Run(HttpRequest::Create(HttpMethod::Get, tls.BaseUrl() + "/secure"));
    EXPECT_EQ(standard->Result(), HttpResult::ConnectionError);  // self-signed: not trusted

    std::string seenKey;
    auto pinned = HttpRequest::Create(HttpMethod::Get, tls.BaseUrl() + "/secure");
    // The validator gets the certificate as DER bytes, and its answer replaces the standard check:
    // returning true lets the self-signed certificate pass. It also records the public key for the
    // comparison below.
    pinned->SetCertificateValidator([&seenKey](const std::vector<uint8_t>& der) {
        auto certificate = engine::X509Certificate::FromDer(der);
        if (!certificate) return false;
        static constexpr char Hex[] = "0123456789ABCDEF";
        for (uint8_t b : certificate->PublicKey()) {
            // High half of the byte first, so 0x3A becomes "3A".
            seenKey.push_back(Hex[b >> 4]);
            seenKey.push_back(Hex[b & 15]);
        }
        return true;
    });
    Run(pinned);
    EXPECT_EQ(pinned->Result(), HttpResult::Success);
    EXPECT_EQ(pinned->Text(), "ok");
    EXPECT_EQ(seenKey, tls.PublicKeyHex());

    // A rejecting validator right after an accepting one: no connection or session is reused.
    for (int i = 0; i < 2; ++i) {
        auto rejected = HttpRequest::Create(HttpMethod::Get, tls.BaseUrl() + "/secure");
        rejected->SetCertificateValidator([](const std::vector<uint8_t>&) { return false; });
        Run(rejected);
        EXPECT_EQ(rejected->Result(), HttpResult::ConnectionError);
        EXPECT_TRUE(rejected->Data().empty());
        EXPECT_NE(rejected->Error().find("rejected"), std::string::npos) << rejected->Error();
    }
}

TEST(X509Certificate, BytesThatAreNoCertificateGiveNothing) {
    // Input that cannot be read as a certificate gives an empty optional, not an exception.
    EXPECT_FALSE(engine::X509Certificate::FromDer({}).has_value());
    EXPECT_FALSE(engine::X509Certificate::FromDer({0x30, 0x03, 0x02, 0x01, 0x01}).has_value());
}

TEST(WebForm, FieldsArePercentEncoded) {
    engine::WebForm form;
    form.AddField("name", "Chef Ann");
    form.AddField("q", "a&b=c/\xC3\xA9");
    const auto data = form.Data();
    // Fields are joined by & in the order they were added. A blank becomes +, the separators & and
    // = and the slash are escaped, and the two UTF-8 bytes of the accented letter are each encoded
    // on their own.
    EXPECT_EQ(std::string(data.begin(), data.end()), "name=Chef+Ann&q=a%26b%3Dc%2F%C3%A9");
}

TEST(NetworkReachability, GivesOneOfItsValues) {
    // The answer depends on the machine that runs the test, so either value is accepted.
    const auto reachability = engine::GetNetworkReachability();
    EXPECT_TRUE(reachability == engine::NetworkReachability::NotReachable ||
                reachability == engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace

namespace {

TEST_F(HttpRequestTest, AbortEndsASilentExchangeAtOnceAndCompletesItOnce) {
    // The first round aborts before a frame has been stepped, the second after five frames, while
    // the server holds its answer back. Both must end alike.
    for (const bool rightAway : {true, false}) {
        auto request = HttpRequest::Create(HttpMethod::Get, Url("/slow"));
        int calls = 0;
        request->Send([&](HttpRequest&) { ++calls; });
        if (!rightAway) Step(5);
        request->Abort();
        // Abort does not complete the request on the spot for the caller to rely on; the test
        // still steps frames until it is done.
        ASSERT_TRUE(StepUntilDone(request));
        Step(3);
        request->Abort();  // once done, nothing happens
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
        EXPECT_EQ(request->Error(), "Request aborted");
    }
    auto unsent = HttpRequest::Create(HttpMethod::Get, Url("/hello"));
    // Aborting a request that was not sent leaves no mark: it does not become done, and it can
    // still be sent and succeed.
    unsent->Abort();
    EXPECT_FALSE(unsent->IsDone());
    EXPECT_EQ(Run(unsent)->Result(), HttpResult::Success);
}

}  // namespace
