/*
 * Runs the interval downloader on an engine that is stepped by the tests, against a server with
 * one path for each kind of answer. The fixture stamps each log line with the game time, and the
 * tests read starts, ends and the gaps between them out of that log instead of asking the
 * downloader. A test registers a URL, steps until an attempt has started and finished, then checks
 * the time to the next attempt or the list of waiting results. The result callback decides whether
 * a result is taken or stays in that list. File validation is tested separately at the end.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "content/cdnresources/CdnResourcesIntervalDownloader.h"
#include "tests/engine/BundleTestSupport.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace {

using namespace QF::Utils::CdnResourcesDownloadSystem;
using QF::Utils::Logger::LogType;

// Serves "/ok" (a body with its length), "/chunked" (the same body without a
// "Content-Length"), "/missing" (404) and "/broken" (500), counting requests.
class ResourceServer {
public:
    ResourceServer() {
        _server.Server().Get("/ok", [this](const httplib::Request&, httplib::Response& response) {
            Hit("/ok");
            response.set_content(body, "application/json");
        });
        _server.Server().Get("/chunked", [this](const httplib::Request&, httplib::Response& response) {
            Hit("/chunked");
            // The provider runs after this handler has returned, so it captures its own copy of
            // the text.
            const std::string text = body;
            response.set_chunked_content_provider("application/json", [text](size_t offset, httplib::DataSink& sink) {
                // The whole body goes out as one chunk at offset 0, and done() then ends the
                // answer. A length is not announced at any point, which is what the Content-Length
                // test needs.
                if (offset == 0) sink.write(text.data(), text.size());
                sink.done();
                return true;
            });
        });
        _server.Server().Get("/missing", [this](const httplib::Request&, httplib::Response& response) {
            Hit("/missing");
            response.status = 404;
        });
        _server.Server().Get("/broken", [this](const httplib::Request&, httplib::Response& response) {
            Hit("/broken");
            response.status = 500;
        });
        _server.Start();
    }
    std::string Url(const std::string& path) const { return _server.BaseUrl() + path; }
    int Hits(const std::string& path) {
        std::lock_guard lock(_mutex);
        return _hits[path];
    }

    // 14 bytes long; tests compare both the received text and the size of a downloaded file with
    // it.
    std::string body = R"({"promos": []})";

private:
    void Hit(const std::string& path) {
        // Handlers run on threads of the server, not on the thread of the test.
        std::lock_guard lock(_mutex);
        ++_hits[path];
    }
    testkit::LocalHttpServer _server;
    std::mutex _mutex;
    std::map<std::string, int> _hits;
};

// The downloader on a stepped engine; each log line is kept with the game time it came at.
class IntervalDownloaderTest : public bundletest::BundleFixture {
protected:
    void TearDown() override {
        // The log callback asks the engine for its time, so the downloader goes before the base
        // class is torn down.
        _downloader.reset();
        BundleFixture::TearDown();
    }

    // Replaces the downloader of an earlier call. Without a callback the results stay in the
    // waiting list for the test to look at. The connection is asked through _internet at each
    // call, so a test can switch it while the downloader runs.
    CdnResourcesIntervalDownloader& Make(CdnResourcesIntervalDownloader::ResultAddedCallback callback = nullptr) {
        _downloader = std::make_unique<CdnResourcesIntervalDownloader>(
            [this](LogType type, std::string_view message) {
                // Game time and not wall time: intervals of minutes can be checked exactly,
                // however fast the frames are stepped.
                _log.push_back({GetEngine().Time().time, type, std::string(message)});
            },
            15, 50, std::move(callback), [this] { return _internet.load(); });
        return *_downloader;
    }
    // The game times of the lines that contain the text.
    std::vector<double> TimesOf(const std::string& part) const {
        std::vector<double> times;
        for (const auto& line : _log)
            if (line.message.find(part) != std::string::npos) times.push_back(line.time);
        return times;
    }
    bool Logged(LogType type, const std::string& part) const {
        for (const auto& line : _log)
            if (line.type == type && line.message.find(part) != std::string::npos) return true;
        return false;
    }
    // Started and Finished count attempts by the wording of the log. If these messages change in
    // the downloader, the waits built on them run into their frame limit.
    size_t Started() const { return TimesOf("Resource request started").size(); }
    size_t Finished() const { return TimesOf("Resource request finished").size(); }
    // Steps (with real pauses while a request runs) until `count` attempts have finished.
    bool RunUntilFinished(size_t count) { return RunUntilDone([&] { return Finished() >= count; }); }
    // Fast steps until `count` attempts have started.
    bool RunUntilStarted(size_t count, int maxFrames = 60 * 400) {
        return RunUntil([&] { return Started() >= count; }, maxFrames);
    }
    // Seconds from the end of attempt n (from 0) to the start of attempt n + 1.
    double Gap(size_t n) const { return TimesOf("Resource request started")[n + 1] - TimesOf("Resource request finished")[n]; }

    struct Line {
        double time;
        LogType type;
        std::string message;
    };
    ResourceServer _server;
    std::atomic<bool> _internet{true};
    std::vector<Line> _log;
    std::unique_ptr<CdnResourcesIntervalDownloader> _downloader;
};

TEST_F(IntervalDownloaderTest, FirstRequestAtTheFirstTickThenTheIntervalOfTheOutcome) {
    struct Case {
        std::string path;
        double interval;
        bool errorLogged;
    };
    // The default set waits 300 s after a success and 60 s after a failure. A 404 gets the same 60
    // s as a 500 but is not logged as an error.
    for (const Case& c : std::vector<Case>{{"/ok", 300, false}, {"/broken", 60, true}, {"/missing", 60, false}}) {
        SCOPED_TRACE(c.path);
        // Earlier cases must not count: index 0 below has to be the first attempt of this URL.
        _log.clear();
        auto& downloader = Make([&](const DownloadResult& result) {
            // Takes the result out of the waiting list at once; left there, it would block the
            // second request this test waits for.
            _downloader->RemoveProcessedResult(result);
            return true;
        });
        const double registeredAt = GetEngine().Time().time;
        downloader.AddRepeatingDownloadRequest(_server.Url(c.path), DownloadIntervalSet::Default());
        ASSERT_TRUE(RunUntilStarted(1));
        // The downloader looks at its timers every half second of game time, so a new request
        // starts at most one tick after it was registered. The small extra absorbs rounding.
        EXPECT_LE(TimesOf("Resource request started")[0] - registeredAt, 0.5 + 1e-6);
        ASSERT_TRUE(RunUntilFinished(1));
        ASSERT_TRUE(RunUntilStarted(2));
        // The timer must fall below 0: the first tick after the interval has run out.
        EXPECT_GT(Gap(0), c.interval);
        EXPECT_LE(Gap(0), c.interval + 0.5 + 1e-6);
        EXPECT_EQ(Logged(LogType::Error, "TryParseHeader: failed to download resource"), c.errorLogged);
        // Lets the second request end before the next case replaces the downloader.
        ASSERT_TRUE(RunUntilFinished(2));
    }
}

TEST_F(IntervalDownloaderTest, WithoutInternetATryEveryTenSeconds) {
    _internet = false;
    auto& downloader = Make();
    downloader.AddRepeatingDownloadRequest(_server.Url("/ok"), DownloadIntervalSet::Default());
    const double registeredAt = GetEngine().Time().time;
    // The first try fails within half a second and sets the ten-second wait. The connection is
    // back after 5 s, but this goes unnoticed until that wait is over.
    Step(60 * 5);
    _internet = true;
    ASSERT_TRUE(RunUntilStarted(1));
    const double startedAfter = TimesOf("Resource request started")[0] - registeredAt;
    EXPECT_GT(startedAfter, 10.0);
    // At most 0.5 s to the first tick, 10 s of waiting and 0.5 s to the tick that starts the
    // request: 11 s.
    EXPECT_LE(startedAfter, 11.0 + 1e-6);
    ASSERT_TRUE(RunUntilFinished(1));
}

TEST_F(IntervalDownloaderTest, AnswerWithoutContentLengthFails) {
    int calls = 0;
    auto& downloader = Make([&](const DownloadResult&) { return ++calls, true; });
    downloader.AddRepeatingDownloadRequest(_server.Url("/chunked"), DownloadIntervalSet::Default());
    ASSERT_TRUE(RunUntilStarted(1));
    ASSERT_TRUE(RunUntilFinished(1));
    // The body did arrive, but an answer that cannot be checked against a declared length is
    // dropped before the callback and the waiting list.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(downloader.WaitingForProcessingResults().empty());
    EXPECT_TRUE(Logged(LogType::Error, "ValidateResponse: invalid 'Content-Length', value is ''"));
    ASSERT_TRUE(RunUntilStarted(2));
    // One tick above 60 s at most, so the interval for failures applies and not the 300 s of a
    // success.
    EXPECT_LE(Gap(0), 60.5 + 1e-6);
    ASSERT_TRUE(RunUntilFinished(2));
}

// A refused result stays waiting, and its URL is not fetched again until the owner removes it.
TEST_F(IntervalDownloaderTest, AWaitingResultBlocksItsUrl) {
    auto& downloader = Make([](const DownloadResult&) { return false; });
    downloader.AddRepeatingDownloadRequest(_server.Url("/ok"), DownloadIntervalSet::Default());
    ASSERT_TRUE(RunUntilStarted(1));
    ASSERT_TRUE(RunUntilFinished(1));
    ASSERT_EQ(downloader.WaitingForProcessingResults().size(), 1u);
    // A copy, because RemoveProcessedResult below takes the element out of the list this would
    // otherwise refer to.
    const DownloadResult result = downloader.WaitingForProcessingResults()[0];
    // Without a target file the path is empty and the body is carried as text; with a file it is
    // the other way round, as the file test below shows.
    EXPECT_EQ(result, DownloadResult("", _server.Url("/ok"), _server.body));
    // 120 s of game time without a second request. After the removal it starts within one tick,
    // not after a new interval.
    EXPECT_FALSE(RunUntilStarted(2, 60 * 120));
    const double removedAt = GetEngine().Time().time;
    downloader.RemoveProcessedResult(result);
    ASSERT_TRUE(RunUntilStarted(2));
    EXPECT_LE(TimesOf("Resource request started")[1] - removedAt, 0.5 + 1e-6);
    ASSERT_TRUE(RunUntilFinished(2));
}

TEST_F(IntervalDownloaderTest, FileDownloadsAreCheckedAgainstTheDeclaredSize) {
    testkit::TempDir dir;
    const std::string file = (dir.Path() / "promo.json.tmp").string();
    auto& downloader = Make();
    downloader.AddRepeatingDownloadRequest(_server.Url("/ok"), DownloadIntervalSet::Default(), file);
    ASSERT_TRUE(RunUntilStarted(1));
    ASSERT_TRUE(RunUntilFinished(1));
    ASSERT_EQ(downloader.WaitingForProcessingResults().size(), 1u);
    EXPECT_EQ(downloader.WaitingForProcessingResults()[0], DownloadResult(file, _server.Url("/ok"), ""));
    EXPECT_TRUE(Logged(LogType::Log, "ValidateResponse: file potentially valid at '" + file + "'"));
    EXPECT_EQ(std::filesystem::file_size(file), _server.body.size());
}

// Registering again changes the interval and the start condition, not the timer.
TEST_F(IntervalDownloaderTest, RegisteringAgainKeepsTheTimer) {
    auto& downloader = Make([&](const DownloadResult& result) {
        _downloader->RemoveProcessedResult(result);
        return true;
    });
    downloader.AddRepeatingDownloadRequest(_server.Url("/ok"), DownloadIntervalSet::Default());
    ASSERT_TRUE(RunUntilStarted(1));
    ASSERT_TRUE(RunUntilFinished(1));
    DownloadIntervalSet quick;
    quick.SuccessInterval = Seconds(5);
    int asked = 0;
    // The condition refuses each time and counts how often it was asked, which shows when the
    // timer runs out although no request starts.
    downloader.AddRepeatingDownloadRequest(_server.Url("/ok"), quick, "", [&] { return ++asked, false; });
    // The running timer still counts down the 300 s of the first set; then the condition says no.
    EXPECT_FALSE(RunUntilStarted(2, 60 * 200));
    EXPECT_EQ(asked, 0);
    // 200 s and 102 s make 302 s: past the 300 s timer and its tick, but before the 5 s that
    // follow the first "no" are over.
    Step(60 * 102);
    EXPECT_EQ(asked, 1);
    // A "no" counts as a success: the new set's 5 s.
    Step(60 * 6);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Started(), 1u);
}

TEST(ResourceFileUtils, ValidateFileTellsMissingEmptyAndPresent) {
    testkit::TempDir dir;
    std::vector<std::string> lines;
    auto log = [&](LogType, std::string_view message) { lines.emplace_back(message); };
    const std::string missing = (dir.Path() / "missing.png").string();
    EXPECT_FALSE(Utils::ValidateFile(log, "P", missing));
    EXPECT_EQ(lines.back(), "P.ValidateBasicFileContent: no file found at '" + missing + "'");
    const std::string empty = (dir.Path() / "empty.png").string();
    { std::ofstream(empty, std::ios::binary); }
    // The block above closes the stream, so the file exists on disk with no bytes in it.
    EXPECT_FALSE(Utils::ValidateFile(log, "P", empty));
    EXPECT_EQ(lines.back(), "P.ValidateBasicFileContent: file is empty at '" + empty + "'");
    const std::string full = (dir.Path() / "full.png").string();
    { std::ofstream(full, std::ios::binary) << "x"; }
    // One byte is enough: only presence and size matter here, not whether the content is an image.
    EXPECT_TRUE(Utils::ValidateFile(log, "P", full));
}

}  // namespace
