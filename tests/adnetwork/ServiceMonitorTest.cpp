/*
 * Checks how the service monitor decides whether the ad server is up, and how creative downloads
 * report their results. The tests drive time through the fixture's now value rather than by
 * waiting, and follow the background checks through log lines and the HEAD requests the server has
 * recorded. A query answers with the last finished verdict and may start a new check beside it, so
 * a test queries, settles, and queries again to see the new verdict. Build starts the first check,
 * so server answers that matter to it must be set beforehand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/adnetwork/NativeAdTestSupport.h"

namespace adnetwork_test {
namespace {

using Quillfern::VelloranAdNetwork::Internal::Dto::ErrorDto;
using Quillfern::VelloranAdNetwork::Internal::Dto::TaggedFileRequest;

class ServiceMonitorTest : public NativeAdFixture {
protected:
    // Waits until the checks started so far have finished.
    void Settle(int checks) {
        // The number is a total since the test began, not a count of further checks: Settle(2)
        // after Settle(1) waits for one more. The check started by Build is the first.
        ASSERT_TRUE(RunUntilWithin([&] { return log.Count("CheckServiceRoutine: request finished") >= checks; }));
    }
    // Comparing rfind at position 0 is a prefix test, and its bool adds 0 or 1. The other requests
    // the server has seen stay out of the count.
    int Heads() {
        int heads = 0;
        for (const auto& method : server.Methods()) heads += method.rfind("HEAD ", 0) == 0;
        return heads;
    }
};

TEST_F(ServiceMonitorTest, A404OnTheOriginIsUpAndIsRecheckedAfterFiveMinutes) {
    Build();  // starts the first check
    EXPECT_FALSE(remote->serviceMonitor->IsServiceAvailable(false));  // still running
    Settle(1);
    EXPECT_EQ(Heads(), 1);
    EXPECT_TRUE(remote->serviceMonitor->IsServiceAvailable(false));
    // The log tells the request's own result from the verdict: a 404 is not a success, yet it
    // proves that a server answered, so the service counts as available.
    EXPECT_TRUE(log.Has("CheckServiceRoutine: request finished, url = '" + server.BaseUrl() +
                        "', success = False, _isServiceAvailable = True"));

    // The limit after a good verdict is 300 seconds, so 299 lies inside it and 301 past it. The
    // query at 301 still answers from the first check while the second one runs.
    now = 299;
    remote->serviceMonitor->IsServiceAvailable(false);
    now = 301;
    EXPECT_TRUE(remote->serviceMonitor->IsServiceAvailable(false));
    Settle(2);
    EXPECT_EQ(Heads(), 2);
}

TEST_F(ServiceMonitorTest, AServerInTroubleIsDownAndIsRecheckedAfterNinetySeconds) {
    // Set before Build, because the first check goes out from there and must meet the 500.
    server.Set("/", {500, "busy"});
    Build();
    Settle(1);
    EXPECT_FALSE(remote->serviceMonitor->IsServiceAvailable(false));
    now = 89;
    remote->serviceMonitor->IsServiceAvailable(false);
    EXPECT_EQ(Heads(), 1);

    // It recovers: the query after 90 s starts a check and answers the old verdict.
    server.Set("/", {200, ""});
    now = 91;
    EXPECT_FALSE(remote->serviceMonitor->IsServiceAvailable(false));
    Settle(2);
    EXPECT_TRUE(remote->serviceMonitor->IsServiceAvailable(false));

    // Forced queries check every time.
    remote->serviceMonitor->IsServiceAvailable(true);
    // The clock still stands at 91, so no interval has passed between these two queries. They add
    // two checks to the two finished before, which makes four.
    remote->serviceMonitor->IsServiceAvailable(true);
    Settle(4);
    EXPECT_EQ(Heads(), 4);
}

TEST_F(ServiceMonitorTest, AServerThatIsGoneIsDown) {
    Build();
    server.Release();
    // A second monitor with its own verdict, told to count 404 as up. It writes to the same log as
    // the one Build made, so the Settle(2) below covers Build's check and this one. A refused
    // connection brings no status code at all and so cannot match the set.
    auto utility = std::make_shared<Quillfern::VelloranAdNetwork::Internal::Remote::ServiceMonitorUtility>(
        log.Settings(), basics->networkSettings, std::set<int64_t>{404}, [this] { return now; });
    utility->IsServiceAvailable("http://127.0.0.1:1", true);
    Settle(2);
    EXPECT_TRUE(log.Has("url = 'http://127.0.0.1:1', success = False, _isServiceAvailable = False"));
    EXPECT_FALSE(utility->IsServiceAvailable("http://127.0.0.1:1", false));
}

TEST_F(ServiceMonitorTest, WithoutAPlatformKeyNothingIsEverChecked) {
    Setup setup;
    setup.platform = "";
    Build(setup);
    now = 1000;
    // Neither a forced query nor a clock far past both intervals starts a check here. The steps
    // that follow give a request the frames it would need to reach the server before the HEAD
    // requests are counted.
    EXPECT_FALSE(remote->serviceMonitor->IsServiceAvailable(true));
    Step(5);
    EXPECT_EQ(Heads(), 0);
    EXPECT_FALSE(log.Has("TriggerNewServiceCheck: called"));
}

TEST_F(ServiceMonitorTest, CreativeDownloadsReportEveryFailure) {
    server.Set("/icon.png", {200, Png(64, 48), "image/png"});
    server.Set("/page.html", {200, "<html>sold out</html>", "text/html"});
    server.Set("/clip.mp4", {200, "video bytes", "video/mp4"});
    Build();
    auto timer = NewTimer();
    std::map<std::string, std::shared_ptr<const engine::Sprite>> images;
    int imageCalls = 0;
    // The answers arrive after the loop has moved on, so path is captured by value. The missing
    // files are simply not registered with the server, which then answers 404.
    for (const char* path : {"/icon.png", "/page.html", "/missing.png"})
        remote->staticRequestManager->LoadImage(TaggedFileRequest{server.BaseUrl() + path, path, timer},
                                                [&, path](std::shared_ptr<const engine::Sprite> texture) {
                                                    images[path] = texture;
                                                    ++imageCalls;
                                                });
    // The error is copied out of its pointer inside the callback, so the checks below do not
    // depend on how long the manager keeps it.
    std::vector<std::pair<bool, ErrorDto>> files;
    const auto folder = DataDir() / "downloads";
    std::filesystem::create_directories(folder);
    // path + 1 skips the leading slash. With it the right-hand side would be an absolute path, and
    // the / operator would throw the download folder away.
    for (const char* path : {"/clip.mp4", "/missing.mp4"})
        remote->staticRequestManager->LoadFile(server.BaseUrl() + path, folder / (std::string(path + 1)), timer,
                                               [&](bool ok, std::shared_ptr<const ErrorDto> error) {
                                                   files.emplace_back(ok, *error);
                                               });
    ASSERT_TRUE(RunUntilWithin([&] { return imageCalls == 3 && files.size() == 2; }));
    ASSERT_TRUE(images["/icon.png"]);
    EXPECT_EQ(images["/icon.png"]->Width(), 64);
    // The page arrives with status 200 but is no image, so a successful transfer can still end in
    // a null sprite.
    EXPECT_FALSE(images["/page.html"]);
    EXPECT_FALSE(images["/missing.png"]);
    EXPECT_TRUE(log.Has(LogType::Error, "OnLoadImageFinished: url = '" + server.BaseUrl() + "/missing.png', protocol error (404)"));
    // The time is recorded under the request's own name, failed or not.
    EXPECT_GT(timer->Get("/missing.png"), 0.0f);
    EXPECT_GT(timer->Get("/page.html"), 0.0f);

    // The two downloads may finish in either order. As false sorts before true, the failure lands
    // at index 0 and the success at index 1.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_FALSE(files[0].first);
    EXPECT_EQ(files[0].second.ErrorName, "ProtocolError");
    EXPECT_EQ(files[0].second.ErrorDetails, "404");
    EXPECT_TRUE(files[1].first);
    EXPECT_EQ(files[1].second.ErrorName, "");
    std::ifstream in(folder / "clip.mp4");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "video bytes");
    // File downloads take no name for their timing, unlike the image requests, and are recorded
    // under this fixed key.
    EXPECT_GT(timer->Get("video_request_time"), 0.0f);
    EXPECT_EQ(server.UserAgentOf("/clip.mp4"), "Hearthmere/1.4.2 com.qf.adnetwork/2.5.0");
    EXPECT_EQ(server.UserAgentOf("/"), "");  // the health check sends none of its own
}

}  // namespace
}  // namespace adnetwork_test
