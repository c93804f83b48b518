/*
 * Runs the web request manager against real local HTTP and HTTPS servers and checks what arrives
 * on the wire, what the handler gets and what is logged. Requests leave at once, but their
 * handlers run while frames are stepped, so the fixture keeps stepping until an answer is in. The
 * server's handlers run on other threads and share one release flag with the test, guarded by a
 * mutex. Log lines and exceptions reported by the manager are collected in the fixture for the
 * tests to inspect.
 */
#include <httplib.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/WebForm.h"
#include "engine/sdl/SdlPlatform.h"
#include "foundation/web/WebRequestManager.h"
#include "tests/foundation/ErrorTestHelpers.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalHttpsServer.h"

namespace {

using QF::Utils::FormatComposite;
using QF::Web::WebRequest;
using QF::Web::WebRequestManager;
using QF::Web::WebRequestSettings;
using QF::Web::WebResponse;
using namespace std::chrono_literals;

// Owns the manager, the server and all that their callbacks touch. The routes are registered
// before the server starts, and handlers held back by a route must be released before teardown.
class WebRequestManagerTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& s = _server.Server();
        // One request per connection, so no server thread stays tied to an idle connection between
        // exchanges.
        s.set_keep_alive_max_count(1);
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            // The tag is derived from the status, for example "e304" in quotes, so a test can tell
            // that the header belongs to its own answer.
            res.set_header("ETag", "\"e" + std::string(req.matches[1]) + "\"");
        });
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            std::string headers;
            // The order is fixed and an absent header prints as empty, because the tests compare
            // the whole line.
            for (const char* name : {"Content-Type", "Content-Length", "Authorization", "If-None-Match", "Expect"})
                headers += std::string(name) + "=" + req.get_header_value(name) + ";";
            // The header's value alone would not reveal that it was sent twice, so the count is
            // reported as well.
            const auto lengths = req.get_header_value_count("Content-Length");
            res.set_content(req.method + "|" + headers + "n=" + std::to_string(lengths) + "|" + req.body, "text/plain");
        };
        s.Get("/echo", echo);
        s.Post("/echo", echo);
        s.Put("/echo", echo);
        s.Get("/image.png", [](const httplib::Request&, httplib::Response& res) {
            const auto png = engine::sdl::EncodePng(3, 2, engine::Color::FromBytes(10, 20, 30, 255));
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(_mutex);
            // The predicate covers spurious wake-ups and a release that came before the wait
            // began; once released, this route answers without delay.
            _released.wait(lock, [this] { return _release; });
            res.set_content("late", "text/plain");
        });
        // Announces 100 bytes and sends half: then closes, or stands still until released.
        s.Get(R"(/cut/(close|stall))", [this](const httplib::Request& req, httplib::Response& res) {
            const bool stall = req.matches[1] == "stall";
            res.set_content_provider(100, "application/octet-stream",
                                     [this, stall](size_t offset, size_t, httplib::DataSink& sink) {
                                         // Writes 50 of the 100 announced bytes, and just on the
                                         // first call, whose offset is 0.
                                         if (offset == 0) sink.write(std::string(50, 'x').data(), 50);
                                         if (stall) {
                                             std::unique_lock lock(_mutex);
                                             _released.wait(lock, [this] { return _release; });
                                         }
                                         // Returning false makes the server library give up the
                                         // body and close the connection, so the missing half
                                         // never follows.
                                         return false;
                                     });
        });
        _server.Start();
    }
    void TearDown() override {
        // Comes first, because a handler still waiting here would keep its server thread busy
        // while the rest is taken down.
        Release();
        EngineFixture::TearDown();
    }
    void Release() {
        // The flag changes under the mutex, so a waiter cannot miss it between testing the
        // predicate and going to sleep.
        std::lock_guard lock(_mutex);
        _release = true;
        _released.notify_all();
    }

    std::string Url(const std::string& path) const { return _server.BaseUrl() + path; }

    // Sends, steps frames until the handler ran, and checks that it ran once, on the main thread.
    WebResponse Exchange(QF::Web::HttpMethod method, const std::string& url, QF::Web::RequestInit init = {}) {
        int calls = 0;
        WebResponse seen;
        // Captures locals by reference, which is why the exchange waits for the call before it
        // returns.
        auto handler = [&](const WebResponse& response) {
            ++calls;
            EXPECT_TRUE(engine::MainThreadDispatcher::Instance().IsMainThread());
            seen = response;
        };
        WebRequest request;
        switch (method) {
            case QF::Web::HttpMethod::Get: request = _manager.Get(url, handler, std::move(init)); break;
            case QF::Web::HttpMethod::Post: request = _manager.Post(url, handler, std::move(init)); break;
            case QF::Web::HttpMethod::Put: request = _manager.Put(url, handler, std::move(init)); break;
        }
        EXPECT_TRUE(request.IsValid());
        EXPECT_EQ(calls, 0);  // never before a frame
        // The pause gives the network time without spinning. The round limit, at least 20 seconds
        // of pauses, turns a lost callback into a failed check instead of a hang.
        for (int i = 0; i < 20000 && calls == 0; ++i) {
            Step();
            if (calls == 0) std::this_thread::sleep_for(1ms);
        }
        // A few more frames would bring out a second call for the same request.
        Step(3);
        EXPECT_EQ(calls, 1);
        return seen;
    }
    WebResponse Get(const std::string& path, QF::Web::RequestInit init = {}) {
        return Exchange(QF::Web::HttpMethod::Get, Url(path), std::move(init));
    }

    // Declared before the manager, whose callbacks append to both lists, so they exist before it
    // and are destroyed after it.
    std::vector<std::string> _formatted;
    std::vector<std::exception_ptr> _exceptions;
    WebRequestManager _manager{
        [this](QF::Utils::Logger::LogType, std::string_view format, const std::vector<QF::Utils::FormatArg>& args) {
            _formatted.push_back(FormatComposite(format, args));
        },
        [this](std::exception_ptr e) { _exceptions.push_back(e); }};
    // The mutex and condition stand before the server because members are destroyed in reverse
    // order: the server goes first, while what its handlers wait on still exists.
    std::mutex _mutex;
    std::condition_variable _released;
    bool _release = false;
    testkit::LocalHttpServer _server;
};

TEST_F(WebRequestManagerTest, StatusCodesThatCountAsSuccess) {
    // Success is 200 to 299 plus 304, where the caller's cached copy is still good. The rows sit
    // on both sides of each border.
    const std::pair<int, bool> cases[] = {{200, true},  {204, true},  {299, true},  {304, true},
                                          {199, false}, {300, false}, {404, false}, {500, false}};
    for (const auto& [status, success] : cases) {
        const WebResponse response = Get("/status/" + std::to_string(status));
        EXPECT_EQ(response.IsSuccess(), success) << status;
        EXPECT_EQ(response.StatusCode(), status);
        EXPECT_EQ(response.IsOk(), status == 200);
        EXPECT_EQ(response.IsNotModified(), status == 304);
        EXPECT_EQ(response.IsNotFound(), status == 404);
        // HTTP treats 1xx codes as interim, so for 199 nothing is asked about the time-out flag or
        // the tag.
        if (status >= 200) {
            EXPECT_FALSE(response.IsTimeOut()) << status;
            EXPECT_EQ(response.ETag(), "\"e" + std::to_string(status) + "\"");
        }
    }
}

TEST_F(WebRequestManagerTest, HeadersBodiesAndTheTransportsOwnContentLength) {
    const WebResponse get = Get("/echo", [](WebRequestSettings s) {
        return s.AddBasicAuthorization("user", "pass").AddIfNoneMatch("\"v7\"").AddContentLength();
    });
    // A GET has no body, so the length asked for in the settings is not sent: n=0.
    EXPECT_EQ(get.DataAsText(),
              "GET|Content-Type=;Content-Length=;Authorization=Basic dXNlcjpwYXNz;If-None-Match=\"v7\";Expect=;n=0|");

    // The body has 7 characters but 8 bytes, as é takes two in UTF-8, and the length must count
    // bytes. The count n=1 shows that the settings' length and the transport's own do not both go
    // out.
    const WebResponse post = Exchange(QF::Web::HttpMethod::Post, Url("/echo"),
                                      [](WebRequestSettings s) { return s.SetJsonBody("{\"\xC3\xA9\":1}"); });
    EXPECT_TRUE(post.IsSuccess());
    EXPECT_EQ(post.DataAsText(),
              "POST|Content-Type=application/json;Content-Length=8;Authorization=;If-None-Match=;Expect=;n=1|"
              "{\"\xC3\xA9\":1}");

    // A POST without a body still states a length of 0, once, and names no content type.
    const WebResponse empty = Exchange(QF::Web::HttpMethod::Post, Url("/echo"), {});
    EXPECT_EQ(empty.DataAsText(),
              "POST|Content-Type=;Content-Length=0;Authorization=;If-None-Match=;Expect=;n=1|");

    engine::WebForm form;
    // Form encoding turns the space into a plus and the ampersand into %26, which gives the 9
    // bytes a+b=c%26d.
    form.AddField("a b", "c&d");
    const WebResponse put = Exchange(QF::Web::HttpMethod::Put, Url("/echo"), [&form](WebRequestSettings s) {
        return s.SetFormBody(form).AddBearerAuthorization("t0k");
    });
    EXPECT_EQ(put.DataAsText(),
              "PUT|Content-Type=application/x-www-form-urlencoded;Content-Length=9;Authorization=Bearer t0k;"
              "If-None-Match=;Expect=;n=1|a+b=c%26d");
}

TEST_F(WebRequestManagerTest, ADuplicateHeaderFailsAtOnce) {
    // Setting a body already records its length, so a second entry is refused, whichever of the
    // two comes first.
    EXPECT_THROW(WebRequestSettings().SetTextBody("x").AddContentLength(), std::invalid_argument);
    EXPECT_THROW(WebRequestSettings().AddHeader("Content-Length", "1").SetJsonBody("{}"), std::invalid_argument);
    // The settings callback runs inside the call, so its exception reaches the caller directly and
    // not the handler or the log.
    EXPECT_THROW(_manager.Get(Url("/echo"), {}, [](WebRequestSettings s) { return s.AddHeader("A", "1").AddHeader("A", "2"); }),
                 std::invalid_argument);
    EXPECT_NO_THROW(WebRequestSettings().AddHeader("A", "1").AddHeader("a", "2"));  // names are exact
}

TEST_F(WebRequestManagerTest, AHeaderThatCannotBeSetIsLoggedWithoutItsSecretAndSkipped) {
    const WebResponse response = Get("/echo", [](WebRequestSettings s) {
        // The transport refuses a value with a line break and a name with a space. Each is dropped
        // on its own and the request still goes out.
        return s.AddHeader("Authorization", "Bearer secret-token\r\nX-Injected: 1").AddHeader("Bad Name", "v");
    });
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_NE(response.DataAsText().find("Authorization=;"), std::string::npos);
    // The scheme stays readable for diagnosis while the token after it is replaced.
    EXPECT_EQ(_formatted, (std::vector<std::string>{"Failed to set header: 'Authorization' => 'Bearer <redacted>'",
                                                    "Failed to set header: 'Bad Name' => 'v'"}));
    EXPECT_EQ(_exceptions.size(), 2u);
    for (const auto& line : _formatted) EXPECT_EQ(line.find("secret-token"), std::string::npos);
    // A key header has no scheme to keep, so its whole value is replaced; ordinary headers are
    // logged as they are.
    EXPECT_EQ(QF::Web::EngineWebRequestManager::LoggableHeaderValue("X-Api-Key", "abc"), "<redacted>");
    EXPECT_EQ(QF::Web::EngineWebRequestManager::LoggableHeaderValue("Accept", "text/plain"), "text/plain");
}

TEST_F(WebRequestManagerTest, FailuresBelowHttpAreTimeOuts) {
    // 0.5 s is a real time-out, not none.
    const WebResponse slow = Get("/slow", [](WebRequestSettings s) { return s.SetTimeout(0.5s); });
    EXPECT_TRUE(slow.IsTimeOut());
    EXPECT_FALSE(slow.IsSuccess());
    // Zero means a request that got no answer, as opposed to -1 for a response without any
    // request.
    EXPECT_EQ(slow.StatusCode(), 0);
    EXPECT_FALSE(slow.Error().empty());
    // Lets the held server thread finish before the next part.
    Release();

    testkit::LocalHttpServer closed;
    closed.Start();
    const std::string url = closed.BaseUrl() + "/x";
    // Starting and stopping a server yields an address at which nothing listens any more, so the
    // connection is refused quickly.
    closed.Stop();
    const WebResponse refused = Exchange(QF::Web::HttpMethod::Get, url);
    EXPECT_TRUE(refused.IsTimeOut());
    EXPECT_FALSE(refused.IsSuccess());
    EXPECT_FALSE(refused.Error().empty());
    EXPECT_EQ(refused.ToString(), "Mode: 'EngineWebRequest', Url: '" + url +
                                      "', IsSuccess: False, IsTimeOut: True, StatusCode: 0, Error: '" +
                                      refused.Error() + "'");
}

// The program's default time-outs for the test's requests, put back afterwards.
class DefaultTimeouts {
public:
    // The initialisers read the old values before the body sets the new ones. Two guards in one
    // scope therefore unwind correctly: the inner restores the outer's values, the outer the
    // original ones.
    DefaultTimeouts(std::chrono::milliseconds stall, std::chrono::milliseconds total)
        : _stall(engine::HttpRequest::DefaultStallTimeout()), _total(engine::HttpRequest::DefaultTimeout()) {
        engine::HttpRequest::SetDefaultTimeouts(stall, total);
    }
    ~DefaultTimeouts() { engine::HttpRequest::SetDefaultTimeouts(_stall, _total); }

private:
    std::chrono::milliseconds _stall, _total;
};

// A server that took the request and says nothing, or stops in the middle of
// its answer: with the program's stall time-out the exchange ends, as a
// time-out, and an answer shorter than it announced is never a success.
TEST_F(WebRequestManagerTest, AStalledOrCutAnswerIsATimeOutAndNoSuccess) {
    // Long enough that a loaded machine (ThreadSanitizer beside builds) still
    // reads the cut answers' headers before the stall ends the exchange.
    const DefaultTimeouts timeouts(2s, 0ms);
    // The status is known once the headers are in, even if the body never completes. A cut answer
    // thus keeps its 200, and callers must ask for success instead of relying on the code.
    struct Case {
        const char* path;
        int64_t status;
    };
    for (const Case& c : {Case{"/slow", 0}, Case{"/cut/stall", 200}, Case{"/cut/close", 200}}) {
        SCOPED_TRACE(c.path);
        const WebResponse response = Get(c.path, nullptr);
        EXPECT_FALSE(response.IsSuccess());
        EXPECT_TRUE(response.IsTimeOut());
        EXPECT_EQ(response.StatusCode(), c.status);
        EXPECT_FALSE(response.Error().empty());
    }
    // A request's own time-outs stand above the defaults.
    const DefaultTimeouts none(0ms, 0ms);
    // With both defaults switched off and the route still held back, the request's own half second
    // is what ends the exchange.
    const WebResponse own = Get("/slow", [](WebRequestSettings s) { return s.SetTimeout(0.5s); });
    EXPECT_TRUE(own.IsTimeOut());
}

TEST_F(WebRequestManagerTest, AHandlerThatThrowsIsLoggedAndTheOthersGoOn) {
    // A normal exchange first, so that the later failure is known to come from the handler alone.
    const WebResponse first = Get("/status/200", [](WebRequestSettings s) { return s; });
    EXPECT_TRUE(first.IsSuccess());
    int calls = 0;
    _manager.Get(Url("/status/200"), [&](const WebResponse&) {
        // Counts before throwing, or the loop below would not see that the handler ran.
        ++calls;
        throw std::runtime_error("handler broke");
    });
    for (int i = 0; i < 20000 && calls == 0; ++i) {
        Step();
        std::this_thread::sleep_for(1ms);
    }
    // The exception must not escape from a frame, and the handler must not be tried again.
    Step(3);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(_exceptions.size(), 1u);
    EXPECT_EQ(testerr::What(_exceptions[0]), "handler broke");
}

TEST_F(WebRequestManagerTest, PinnedPublicKeys) {
    testkit::LocalHttpsServer tls;
    tls.Server().set_keep_alive_max_count(1);
    tls.Server().Get("/secure", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    tls.Start();
    const std::string url = tls.BaseUrl() + "/secure";
    const std::string key = tls.PublicKeyHex();
    std::string otherKey = key;
    // Changes just the last hex digit, so the pin keeps its length and form but names another key.
    otherKey.back() = otherKey.back() == 'A' ? 'B' : 'A';
    std::string lowerKey = key;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (auto& c : lowerKey) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    struct Case {
        const char* title;
        std::string pin;
        bool allowAny;
        bool success;
    };
    // The first row succeeds although the certificate is self-signed: a matching pin decides in
    // place of the standard validation.
    const std::vector<Case> cases{
        {"matching pin", key, false, true},
        {"other key", otherKey, false, false},
        {"pins compare case-sensitively", lowerKey, false, false},
        // Pinning off: the standard validation rejects the self-signed certificate.
        {"pin and any key", key, true, false},
        {"no pin", "", false, false},
    };
    for (const auto& c : cases) {
        const WebResponse response = Exchange(QF::Web::HttpMethod::Get, url, [&c](WebRequestSettings s) {
            // Changes the settings in place, so the returned value can be ignored.
            s.SetCustomSslPublicKey(c.pin);
            return c.allowAny ? s.AllowAnySslPublicKey() : s;
        });
        EXPECT_EQ(response.IsSuccess(), c.success) << c.title;
        // A rejected connection must not hand over any of the body.
        EXPECT_EQ(response.DataAsText(), c.success ? "ok" : "") << c.title;
    }
}

TEST_F(WebRequestManagerTest, DownloadedImagesDecodeIntoATextureOfTheirSize) {
    const auto image = Get("/image.png").DataAsTexture2D();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 3);
    EXPECT_EQ(image->Height(), 2);
    EXPECT_FALSE(image->HasMipmaps());
    // The far corner, read as alpha FF, then 0A, 14 and 1E for the 10, 20 and 30 the server
    // encoded.
    EXPECT_EQ(image->GetPixel(2, 1), 0xFF0A141Eu);  // ARGB
    // Bytes that are no image leave the new texture as it was made: 1 x 1.
    const auto text = Get("/echo").DataAsTexture2D();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Width(), 1);
    EXPECT_EQ(text->Height(), 1);
    // Without a request there is no texture at all, unlike bytes that fail to decode.
    EXPECT_EQ(WebResponse::Invalid.DataAsTexture2D(), nullptr);
}

TEST(WebResponse, WithoutRequestEverythingIsEmpty) {
    // A shared placeholder that can be queried like a real response: no getter throws, and it
    // counts neither as success nor as time-out.
    const WebResponse& none = WebResponse::Invalid;
    EXPECT_FALSE(none.IsSuccess());
    EXPECT_FALSE(none.IsTimeOut());
    EXPECT_EQ(none.StatusCode(), -1);
    EXPECT_TRUE(none.Data().empty());
    EXPECT_EQ(none.DataAsText(), "");
    EXPECT_FALSE(none.ETag().has_value());
    EXPECT_EQ(none.Mode(), "");
    EXPECT_EQ(none.ToString(), "Mode: '', Url: '', IsSuccess: False, IsTimeOut: False, StatusCode: -1, Error: ''");
    EXPECT_EQ(WebRequest().ToString(), "IsValid: False, Mode: '', Url: ''");
}

TEST(WebRequestSettings, TimeOutsKeepTheirMilliseconds) {
    // Cutting to whole seconds would make 1.9 s into 1 s and half a second into zero.
    EXPECT_EQ(WebRequestSettings().SetTimeout(1.9s).Timeout(), 1900ms);
    EXPECT_EQ(WebRequestSettings().SetTimeout(0.5s).Timeout(), 500ms);
    // An unset time-out is absent, not zero, so the program's defaults can apply.
    EXPECT_FALSE(WebRequestSettings().Timeout().has_value());
}

}  // namespace

