/*
 * Checks how CdnRequest works through a list of hosts in order until one answers with success, and
 * what it returns and logs when none does. Two local HTTP servers play the primary and the
 * fallback host; tests set a status per path and afterwards look at which requests the hosts
 * recorded. The servers answer on threads of their own, while the engine moves only when the test
 * steps it, so Run alternates steps with short sleeps until the promise settles.
 */
#include <httplib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "content/cdn/CdnRequest.h"
#include "content/cdn/CdnUtility.h"
#include "tests/content/TestContext.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using QF::CDN::CdnRequest;
using QF::CDN::CdnSettings;
using QF::CDN::CdnUtility;
using QF::Web::WebResponse;

// PROD is mapped to both hosts and EMPTY to none, which makes it possible to build a request with
// nothing to try.
enum class RequestMode { PROD = 2, EMPTY = 3 };

// One CDN host: answers every path with the status set for it (200 with the
// host's address as body by default) and records each request's "If-None-Match".
class CdnHost {
public:
    CdnHost() {
        // The group captures the path without its leading slash, so Answer("a.xml", 500) applies
        // to a request for "/a.xml". The handler is registered before the server starts.
        _server.Server().Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on a server thread while the test reads and changes the same
            // containers through Answer and Seen, so all three take this lock.
            std::lock_guard lock(_mutex);
            // A request without the header adds an empty string. The list thus has one entry per
            // request, and its size serves as the request count.
            _seen.push_back(request.get_header_value("If-None-Match"));
            const std::string path = request.matches[1];
            auto it = _status.find(path);
            response.status = it == _status.end() ? 200 : it->second;
            // A 304 answer carries no body. Otherwise the body is the host's address, which tells
            // the test who answered.
            if (response.status != 304) response.set_content("from " + _server.BaseUrl(), "text/plain");
        });
        _server.Start();
    }
    void Answer(const std::string& path, int status) {
        std::lock_guard lock(_mutex);
        _status[path] = status;
    }
    // Returns a copy made under the lock, so the caller can compare it while the server goes on
    // recording.
    std::vector<std::string> Seen() {
        std::lock_guard lock(_mutex);
        return _seen;
    }
    std::string Base() const { return _server.BaseUrl(); }

private:
    testkit::LocalHttpServer _server;
    std::mutex _mutex;
    std::map<std::string, int> _status;
    std::vector<std::string> _seen;
};

class CdnRequestTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        QF::Context::ProjectContextResolver::Reset();
        // The order in the table is the order of the attempts: primary, then fallback. The first
        // function returns the mode it is handed, so the mode stays PROD whatever the text is.
        auto settings = std::make_shared<CdnSettings<RequestMode>>(
            CdnSettings<RequestMode>::CdnTable{{RequestMode::PROD, {_primary.Base(), _fallback.Base()}}, {RequestMode::EMPTY, {}}}, RequestMode::PROD,
            false, [](const std::string&, RequestMode fallback) { return fallback; }, [](RequestMode) { return std::string("PROD"); });
        _utility = std::make_shared<CdnUtility<RequestMode>>(settings);
        _manager = std::make_shared<QF::Web::WebRequestManager>(nullptr, nullptr);
        _request = std::make_unique<CdnRequest>(_utility, _manager);
    }

    // The response the request settles with; fails the test when it is rejected.
    WebResponse Run(engine::Promise<WebResponse> promise) {
        std::optional<WebResponse> response;
        promise.Then([&](const WebResponse& r) { response = r; }).Catch([](std::exception_ptr) { ADD_FAILURE() << "rejected"; });
        // Stops early once the promise is no longer pending, so a rejection doesn't use up the
        // limit. 20000 rounds of 500 microseconds allow at least 10 seconds.
        for (int i = 0; i < 20000 && !response && promise.IsPending(); ++i) {
            Step();
            // Gives the server threads real time to answer; steps alone could use up the rounds
            // before a response arrives.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        EXPECT_TRUE(response);
        // Falls back to the invalid response, so that after a failure the caller's checks report
        // errors instead of reading an empty optional.
        return response.value_or(WebResponse::Invalid);
    }

    // Declared before the request and its manager, so the hosts are destroyed after them. SetUp
    // also needs their addresses.
    CdnHost _primary;
    CdnHost _fallback;
    std::shared_ptr<CdnUtility<RequestMode>> _utility;
    std::shared_ptr<QF::Web::WebRequestManager> _manager;
    std::unique_ptr<CdnRequest> _request;
};

TEST_F(CdnRequestTest, ThePrimaryHostsAnswerEndsTheChain) {
    const auto response = Run(_request->Get("bundles/1.2.3.4/ANDROID/default.xml", false));
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(response.Url(), _primary.Base() + "/bundles/1.2.3.4/ANDROID/default.xml");
    EXPECT_TRUE(_fallback.Seen().empty());
}

TEST_F(CdnRequestTest, AFailureMovesToTheFallbackHost) {
    _primary.Answer("a.xml", 500);
    const auto response = Run(_request->Get("a.xml", false));
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(response.DataAsText(), "from " + _fallback.Base());
    EXPECT_EQ(response.Url(), _fallback.Base() + "/a.xml");
    // One entry means the failed host was asked once, with no retry before moving on.
    EXPECT_EQ(_primary.Seen().size(), 1u);
}

TEST_F(CdnRequestTest, NotModifiedCountsAsSuccess) {
    _primary.Answer("main.zip", 304);
    const auto response = Run(_request->Get("main.zip", true));
    EXPECT_TRUE(response.IsNotModified());
    // A 304 ends the chain as a 200 does; asking the fallback would download content the caller
    // already has.
    EXPECT_TRUE(_fallback.Seen().empty());
}

// For an optional file, 404 then 404 and 404 then 403 stay silent, while 404 then 500 is logged.
// For a required file both pairs shown are logged, 404 then 404 as well as 500 then 403.
TEST_F(CdnRequestTest, AnExhaustedChainLogsOnceUnlessAnOptionalFileIsMissing) {
    const struct {
        bool optional;
        int primary;
        int fallback;
        bool logged;
    } cases[] = {
        {false, 404, 404, true}, {true, 404, 404, false}, {true, 404, 403, false},
        {true, 404, 500, true},  {false, 500, 403, true},
    };
    for (const auto& c : cases) {
        // Gives each case a path of its own, such as "file404404" and "file404404o", so the
        // statuses set for one case can't affect another.
        const std::string path = "file" + std::to_string(c.primary) + std::to_string(c.fallback) + (c.optional ? "o" : "");
        _primary.Answer(path, c.primary);
        _fallback.Answer(path, c.fallback);
        testlog::LogCapture log;
        const auto response = Run(_request->Get(path, c.optional));
        EXPECT_FALSE(response.IsSuccess()) << path;
        // The caller gets the last host's answer: for 404 then 500 the status is 500 and the URL
        // is the fallback's.
        EXPECT_EQ(response.StatusCode(), c.fallback) << path;
        EXPECT_EQ(response.Url(), _fallback.Base() + "/" + path);
        const std::string line = "[Error] [6] OnSendFailed: All requests to '" + path + "' failed (statusCode: " +
                                 std::to_string(c.fallback) + ")";
        EXPECT_EQ(log.Count(line), c.logged ? 1 : 0) << path << ": " << log.Text();
        // Counting the method name as well catches a second line with a different text, which the
        // exact match above would miss.
        EXPECT_EQ(log.Count("OnSendFailed"), c.logged ? 1 : 0) << path;
    }
}

TEST_F(CdnRequestTest, OnlyTheFirstAttemptCarriesTheCallersSettings) {
    _primary.Answer("main.zip", 500);
    const auto response = Run(_request->Get("main.zip", true, [](QF::Web::WebRequestSettings settings) {
        return settings.AddIfNoneMatch("\"v7\"");
    }));
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(_primary.Seen(), std::vector<std::string>{"\"v7\""});
    // The empty string shows that the fallback got no "If-None-Match", so the caller's change to
    // the settings was not carried over to the second attempt.
    EXPECT_EQ(_fallback.Seen(), std::vector<std::string>{""});
}

TEST_F(CdnRequestTest, ACallersListReplacesTheBaseList) {
    CdnHost third;
    // With 404 everywhere no host ends the chain, so the whole list is walked and its last entry
    // gives the response.
    for (CdnHost* host : {&_primary, &_fallback, &third}) host->Answer("x", 404);
    const auto response = Run(_request->Get("x", true, {}, std::vector<std::string>{third.Base(), _primary.Base(), _fallback.Base()}));
    EXPECT_EQ(response.StatusCode(), 404);
    EXPECT_EQ(response.Url(), _fallback.Base() + "/x");
    EXPECT_EQ(third.Seen().size(), 1u);
    EXPECT_EQ(_primary.Seen().size(), 1u);
    EXPECT_EQ(_fallback.Seen().size(), 1u);

    const auto single = Run(_request->Get("x", true, {}, std::vector<std::string>{third.Base()}));
    EXPECT_EQ(single.Url(), third.Base() + "/x");
    EXPECT_EQ(third.Seen().size(), 2u);
    // Still 1 from the first request: with a list of one host, the chain ends there and doesn't go
    // on to the base list.
    EXPECT_EQ(_primary.Seen().size(), 1u);
}

TEST_F(CdnRequestTest, AnEmptyListIsRejectedAtOnce) {
    testlog::LogCapture log;
    std::string error;
    const auto rejected = [&](engine::Promise<WebResponse> promise) {
        // Checked without a single step: the promise is already rejected when Get returns it.
        EXPECT_TRUE(promise.IsRejected());
        promise.Catch([&](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::invalid_argument& argument) {
                error = argument.what();
            }
        });
    };
    rejected(_request->Get("x", false, {}, std::vector<std::string>{}));
    EXPECT_EQ(error, "Invalid baseCdnIndex");
    // The second way to an empty list: the caller passes none, and the table has no hosts for the
    // chosen mode.
    CdnRequest emptyBase(std::make_shared<CdnUtility<RequestMode>>(std::make_shared<CdnSettings<RequestMode>>(
                             CdnSettings<RequestMode>::CdnTable{}, RequestMode::EMPTY, false,
                             [](const std::string&, RequestMode m) { return m; }, [](RequestMode) { return std::string(); })),
                         _manager);
    // Cleared so that the text left by the first rejection can't satisfy the second comparison.
    error.clear();
    rejected(emptyBase.Get("x", false));
    EXPECT_EQ(error, "Invalid baseCdnIndex");
    EXPECT_TRUE(_primary.Seen().empty());
    // The rejection is the sole report: no host was asked, so the line for a failed chain isn't
    // written either.
    EXPECT_EQ(log.Text(), "");
}

}  // namespace
