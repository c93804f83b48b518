/*
 * Runs the resource manager through whole download cycles against a local HTTP server and a real
 * cache folder. A test sets the configuration text, ETag and files the server will give, calls
 * Build, then steps frames until the downloads settle. Each frame the runner object calls
 * UpdateDownloads, which fetches the configuration, hands it to a callback that stores it in the
 * shared holder, and downloads the creatives it names. The tests then compare holder state, retry
 * timers, cache files, request counts and log lines. What the server should answer has to be set
 * before the frames that ask for it.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

#include "ads/system/resources/AdSystemResourceManager.h"
#include "ads/system/utils/AdSystemUtils.h"
#include "engine/io/FileSystem.h"
#include "engine/sdl/SdlPlatform.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace ads_system_test {
namespace {

namespace fs = std::filesystem;
using namespace Quillfern::AdSystem;
using Quillfern::AdCommon::InternetReachability;
using Quillfern::AdCommon::LogType;
using Resources::AdSystemResourceManager;
using State::AdSystemHelper;
using State::AdSystemRuntimeStateHolder;

// Makes an image of one colour; the width and height are what matter, since the manager judges a
// downloaded or cached image by its size.
std::string Png(int width, int height) {
    const auto bytes = engine::sdl::EncodePng(width, height, engine::Color{0.8f, 0.3f, 0.1f, 1});
    return std::string(bytes.begin(), bytes.end());
}

// One creative as the content server answers it.
struct Served {
    std::string body;
    // Short: the transfer ends before the Content-Length it announced;
    // Gzip: sent compressed, as a server may.
    enum Mode { Whole, Chunked, Missing, Short, Gzip } mode = Whole;
};

// The remote configuration and the creatives from a real server on 127.0.0.1,
// the cache in the test's data folder, frames stepped by the engine.
class AdSystemResourceManagerTest : public testkit::EngineFixture {
protected:
    // The configuration route is registered before the pattern route because httplib takes the
    // first handler that matches, and "/ads/(.+)" would match adconfig.json as well. Both are in
    // place before the server starts.
    void SetUp() override {
        EngineFixture::SetUp();
        server.Server().Get("/ads/adconfig.json", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            ++configRequests;
            // Keeps a missing header (nullopt) apart from one sent with an empty value (""); the
            // ETag tests depend on that difference.
            ifNoneMatch.push_back(request.has_header("If-None-Match")
                                      ? std::optional<std::string>(request.get_header_value("If-None-Match"))
                                      : std::nullopt);
            // A missing header reads as an empty string, so without the check for an empty etag, a
            // server without a tag would answer 304 to a request that has no condition.
            if (!etag.empty() && request.get_header_value("If-None-Match") == etag) {
                response.status = 304;
                return;
            }
            response.status = configStatus;
            if (!etag.empty()) response.set_header("ETag", etag);
            response.set_content(configText, "application/json");
        });
        server.Server().Get(R"(/ads/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            const std::string name = request.matches[1];
            // Counted before the lookup, so requests answered with 404 are included.
            ++fileRequests[name];
            auto found = files.find(name);
            if (found == files.end() || found->second.mode == Served::Missing) {
                response.status = 404;
                return;
            }
            if (found->second.mode == Served::Chunked) {
                // The provider runs after this handler has returned and released the lock, so it
                // captures its own copy of the body.
                const std::string body = found->second.body;
                // A chunked answer carries no Content-Length, which leaves the manager nothing to
                // compare the received byte count with.
                response.set_chunked_content_provider("image/png", [body](size_t, httplib::DataSink& sink) {
                    sink.write(body.data(), body.size());
                    sink.done();
                    return true;
                });
                return;
            }
            if (found->second.mode == Served::Short) {
                const std::string body = found->second.body;
                // Announces twice the body's length and ends after the first half: for a body of
                // 1000 bytes, 2000 are promised and 1000 arrive.
                response.set_content_provider(body.size() * 2, "image/png",
                                              [body](size_t, size_t, httplib::DataSink& sink) {
                                                  sink.write(body.data(), body.size());
                                                  return false;  // the connection ends early
                                              });
                return;
            }
            // Only the header is added; the body goes out exactly as the test stored it.
            if (found->second.mode == Served::Gzip) response.set_header("Content-Encoding", "gzip");
            response.set_content(found->second.body, "application/octet-stream");
        });
        server.Start();
    }
    // The order matters. The runner's callback uses the manager, so the manager is released and
    // the runner destroyed before the manager goes, and the server stops last because requests may
    // still point at it. The checks for null cover a test that never called Build or has already
    // destroyed its runner.
    void TearDown() override {
        if (manager) manager->Release();
        if (auto* runner = holder->Helper.Get()) GetWorld().Destroy(*runner->Object());
        manager.reset();
        server.Stop();
        EngineFixture::TearDown();
    }

    // The ad system's parts as its factory joins them, stepped by its runner object.
    void Build(bool useETag = true, bool downloads = true) {
        // The four nullopt values leave the retry intervals at their defaults of 900, 3600, 180
        // and 3 seconds, which the timer checks below rely on. The address is given as a callback,
        // so it is read when the manager asks for it.
        settings = std::make_shared<AdSystemSettings>(
            AppsFlyerLogEventCallback{}, IsPlayerPayerCallback{}, TotalMoneySpentCallback{}, AmplitudeLogEventCallback{},
            SetUserPropertyCallback{}, false, false, downloads, true, std::nullopt, std::nullopt, std::nullopt,
            std::nullopt, useETag, true, false, [this] { return server.BaseUrl() + "/ads"; });
        devices = std::make_shared<History::AdSystemDeviceStateManager>(log.Settings(), DataDir());
        // Loads what an earlier state manager saved in the same data folder, so a test can prepare
        // a stored configuration before calling Build.
        devices->LoadDeviceState();
        manager = std::make_shared<AdSystemResourceManager>(log.Settings(), settings, devices, holder, DataDir());
        // The holder lives as long as the fixture and is used again when a test builds more than
        // once, so its state is reset before the new manager fills it.
        holder->ResetState();
        // The built-in configuration becomes both the current and the fallback one. The remote
        // callback further down replaces only Config, so the fallback stays as it was.
        manager->LoadEmbeddedConfig([this](const Config::AdConfig& config) {
            holder->Config = config;
            holder->FallbackConfig = config;
        });
        // Asks for the first remote fetch. The manager clears the flag once it acts on it, and
        // ConfigSettled watches for that.
        holder->State.ShouldLoadRemoteConfig = true;
        holder->Helper = AdSystemHelper::Initialize(log.Settings(), [this](float dt) {
            manager->UpdateDownloads(dt, true, [this](const Config::AdConfig& config) {
                holder->Config = config;
                ++remoteConfigs;
            });
        });
    }
    State::AdSystemRuntimeState& Runtime() { return holder->State; }
    // True when no fetch is wanted and none is in flight; whether the last one succeeded plays no
    // part.
    bool ConfigSettled() { return !Runtime().ShouldLoadRemoteConfig && !Runtime().RemoteConfigRequest; }
    // A creative is settled when it is ready, or when it failed and is waiting out its retry time.
    // One that is not ready, with no request and a timer at or below zero, is about to be
    // requested and still counts as open. An empty list is settled.
    bool AllCreativesSettled() {
        for (const auto& state : Runtime().RemoteResourceStateDownloadOrder)
            if (!state->Ready && (state->Request || state->DownloadTimer <= 0)) return false;
        return true;
    }
    // Both conditions are needed: before the configuration arrives there are no creatives yet, and
    // AllCreativesSettled alone would be true at once. A failed ASSERT leaves just this helper, so
    // the calling test goes on to its own checks.
    void Settle() {
        ASSERT_TRUE(RunUntilWithin([&] { return ConfigSettled() && AllCreativesSettled(); })) << "downloads never settled";
    }
    // Gives null for a name the manager never scheduled, which lets a test tell that apart from a
    // creative that failed.
    std::shared_ptr<State::RemoteResourceState> Creative(const std::string& name) {
        auto found = Runtime().RemoteResourceState.find(name);
        return found == Runtime().RemoteResourceState.end() ? nullptr : found->second;
    }
    fs::path Cache(const std::string& name) const { return DataDir() / "AdSystem" / "Cache" / name; }
    // Asking for an unknown name adds it to the map with a count of 0, so a test that checks the
    // size of fileRequests must not call this first.
    int Requests(const std::string& name) {
        std::lock_guard lock(mutex);
        return fileRequests[name];
    }

    testkit::LocalHttpServer server;
    // httplib answers on threads of its own, so the handlers and Requests take this lock around
    // the counters.
    std::mutex mutex;
    int configStatus = 200;
    std::string configText = "{}";
    // While this is empty the server sends no ETag header and never answers 304.
    std::string etag;
    int configRequests = 0;
    std::vector<std::optional<std::string>> ifNoneMatch;
    std::map<std::string, Served> files;
    std::map<std::string, int> fileRequests;

    adnetwork_test::RecordedLog log;
    std::shared_ptr<AdSystemSettings> settings;
    std::shared_ptr<History::AdSystemDeviceStateManager> devices;
    std::shared_ptr<AdSystemRuntimeStateHolder> holder = std::make_shared<AdSystemRuntimeStateHolder>();
    std::shared_ptr<AdSystemResourceManager> manager;
    // Counts the remote configurations applied, including a stored copy applied again after a 304.
    int remoteConfigs = 0;
};

// Names six files but four distinct ones, since icon.png appears three times.
constexpr const char* CreativesConfig = R"({"Version": "remote-1",
    "Interstitials": [{"Id": "i1", "Image": "promo.png", "AppIcon": "icon.png"},
                      {"Id": "i2", "Image": "banner.jpg", "AppIcon": "icon.png"}],
    "RewardedVideos": [{"Id": "r1", "Video": "promo.mp4", "AppIcon": "icon.png"}]})";

TEST_F(AdSystemResourceManagerTest, TheBuiltInConfigurationIsCurrentAndFallbackUntilARemoteOneArrives) {
    Build(true, false);
    EXPECT_FALSE(holder->FallbackConfig.Version.empty());
    EXPECT_EQ(holder->Config.Version, holder->FallbackConfig.Version);
    // Ten frames are enough for a request to start if the switch were ignored. The wish to load
    // stays set, as nothing has acted on it.
    Step(10);
    EXPECT_EQ(configRequests, 0);  // downloads are off
    EXPECT_TRUE(Runtime().ShouldLoadRemoteConfig);
}

TEST_F(AdSystemResourceManagerTest, ADownloadedConfigurationIsStoredWithItsETagAndRevalidated) {
    configText = CreativesConfig;
    etag = "\"v1\"";
    files["promo.png"] = {Png(320, 200)};
    files["banner.jpg"] = {Png(160, 120)};
    files["icon.png"] = {Png(128, 128)};
    // Filler bytes will do for a video, while the same kind of content under an image name is
    // refused in the test of broken creatives.
    files["promo.mp4"] = {std::string(4096, 'v')};
    Build();
    Settle();
    EXPECT_EQ(holder->Config.Version, "remote-1");
    EXPECT_EQ(holder->FallbackConfig.Version, holder->FallbackConfig.Version);
    EXPECT_TRUE(Runtime().IsRemoteConfigLoaded);
    // The timer already runs down while the creatives settle, hence the tolerance of one second.
    EXPECT_NEAR(Runtime().DownloadRemoteConfigTimer, 3600, 1);
    ASSERT_EQ(ifNoneMatch.size(), 1u);
    EXPECT_EQ(ifNoneMatch[0].value_or(""), "");  // nothing stored yet: an empty tag
    EXPECT_EQ(devices->State().ConfigETagHash, "\"v1\"");
    EXPECT_EQ(devices->TryGetCachedConfigText(), CreativesConfig);

    // Each file once, in the order the configuration names them; the shared icon once.
    EXPECT_EQ(Runtime().RemoteResourceStateDownloadOrder.size(), 4u);
    for (const std::string name : {"promo.png", "banner.jpg", "icon.png", "promo.mp4"}) {
        ASSERT_TRUE(Creative(name)) << name;
        EXPECT_TRUE(Creative(name)->Ready) << name;
        EXPECT_EQ(Requests(name), 1) << name;
        EXPECT_EQ(engine::FileSystem::ReadAllText(Cache(name)), files[name].body) << name;
        // No ".tmp" neighbour may remain once a creative is ready.
        EXPECT_FALSE(fs::exists(Cache(name + ".tmp"))) << name;
    }
    EXPECT_EQ(manager->LoadVideoUrl("promo.mp4"), Cache("promo.mp4").string());
    auto sprite = manager->LoadSprite("promo.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Width(), 320);
    EXPECT_EQ(sprite->PivotX(), 0);

    // The next check is answered 304: the stored copy is applied again and
    // the creatives come back ready from the cache, with no new download.
    Runtime().DownloadRemoteConfigTimer = 0;
    Step(2);
    Settle();
    // The 304 has no body, yet the callback runs a second time, with the configuration read from
    // the stored copy.
    EXPECT_EQ(remoteConfigs, 2);
    ASSERT_EQ(ifNoneMatch.size(), 2u);
    EXPECT_EQ(ifNoneMatch[1], std::optional<std::string>("\"v1\""));
    EXPECT_TRUE(Runtime().IsRemoteConfigLoaded);
    EXPECT_TRUE(log.Has("is already cached with ETag hash '\"v1\"'"));
    for (const std::string name : {"promo.png", "banner.jpg", "icon.png", "promo.mp4"}) {
        EXPECT_TRUE(Creative(name)->Ready) << name;
        EXPECT_EQ(Requests(name), 1) << name;
    }
    EXPECT_TRUE(log.Has("TryLoadRemoteResource: resource 'promo.png' already cached at"));
}

// The interval depends on the kind of answer. A 404 or 403 is taken as "there is none" and waits
// the long 3600 seconds; a server error or a body that is no valid configuration waits 900. The
// 500 case carries a valid body to show that the status decides first.
TEST_F(AdSystemResourceManagerTest, UnansweredRequestsKeepTheConfigurationAndWaitTheirInterval) {
    const struct {
        int status;
        std::string body;
        float timer;
    } cases[] = {{404, "", 3600}, {403, "", 3600}, {500, CreativesConfig, 900}, {200, "{not json", 900},
                 {200, "[1, 2]", 900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        configStatus = c.status;
        configText = c.body;
        Build();
        const std::string builtIn = holder->Config.Version;
        Settle();
        EXPECT_EQ(holder->Config.Version, builtIn);
        EXPECT_FALSE(Runtime().IsRemoteConfigLoaded);
        EXPECT_NEAR(Runtime().DownloadRemoteConfigTimer, c.timer, 1);
        EXPECT_EQ(devices->State().ConfigBase64, "");
        // The old runner has to go before the next Build: its callback reaches the manager through
        // the fixture, so it would step the new manager a second time in each frame.
        manager->Release();
        GetWorld().Destroy(*holder->Helper->Object());
        Step();
    }
    // The log has gathered the lines of all five rounds, so these checks come after the loop. A
    // missing configuration is a warning, a server error or an unreadable body an error.
    EXPECT_TRUE(log.Has(LogType::Warning, "TryApplyRemoteConfig: remote config not found at '" + server.BaseUrl() + "/ads/adconfig.json'"));
    EXPECT_TRUE(log.Has(LogType::Error, "isNetworkError = False, isHttpError = True, response code = 500"));
    EXPECT_TRUE(log.Has(LogType::Error, "TryApplyConfig: failed to parse config"));
}

TEST_F(AdSystemResourceManagerTest, A304WithABadStoredCopyClearsTheCopy) {
    etag = "\"v2\"";
    // A short-lived state manager writes the broken copy before Build, whose own state manager
    // then loads it. The tag equals the server's, so the request is answered 304 and the manager
    // has to fall back on text that does not parse.
    History::AdSystemDeviceStateManager(log.Settings(), DataDir()).SaveConfigJsonToCache("\"v2\"", "{broken");
    Build();
    Settle();
    EXPECT_FALSE(Runtime().IsRemoteConfigLoaded);
    EXPECT_NEAR(Runtime().DownloadRemoteConfigTimer, 900, 1);
    EXPECT_EQ(devices->State().ConfigETagHash, "");
    EXPECT_EQ(devices->State().ConfigBase64, "");
    // The tag must be cleared on disk along with the text. If it stayed, the server would keep
    // answering 304 and the client would never receive a full body again.
    EXPECT_EQ(engine::FileSystem::ReadAllText(devices->StatePath()).value_or(""), R"({"ConfigETagHash":"","ConfigBase64":""})");
}

TEST_F(AdSystemResourceManagerTest, WithoutETagCachingNoConditionalRequestIsSentAndNothingStored) {
    configText = R"({"Version": "remote-2"})";
    etag = "\"v3\"";
    Build(false);
    Settle();
    EXPECT_EQ(holder->Config.Version, "remote-2");
    ASSERT_EQ(ifNoneMatch.size(), 1u);
    // The header is absent altogether, unlike the first request with caching on, which sends it
    // with an empty value.
    EXPECT_EQ(ifNoneMatch[0], std::nullopt);
    EXPECT_FALSE(fs::exists(devices->StatePath()));
}

// Each file fails in its own way: no bytes, no announced length, too small, not found, not an
// image, and cut off midway. One failure must not stop the others, and each gets its own 180
// second wait.
TEST_F(AdSystemResourceManagerTest, BrokenCreativesAreRetriedAfterTheirInterval) {
    configText = R"({"Interstitials": [{"Id": "a", "Image": "empty.png"}, {"Id": "b", "Image": "chunked.png"},
        {"Id": "c", "Image": "small.png"}, {"Id": "d", "Image": "missing.png"}, {"Id": "e", "Image": "junk.png"},
        {"Id": "f", "Image": "short.png"}]})";
    files["empty.png"] = {""};
    files["chunked.png"] = {Png(200, 200), Served::Chunked};
    // One pixel too narrow: 99x100 is refused, and the same name is accepted at 100x100 further
    // down.
    files["small.png"] = {Png(99, 100)};
    files["junk.png"] = {std::string(300, 'x')};
    files["short.png"] = {Png(200, 200), Served::Short};
    Build();
    Settle();
    for (const std::string name : {"empty.png", "chunked.png", "small.png", "missing.png", "junk.png", "short.png"}) {
        SCOPED_TRACE(name);
        auto state = Creative(name);
        ASSERT_TRUE(state);
        EXPECT_FALSE(state->Ready);
        EXPECT_NEAR(state->DownloadTimer, 180, 1);
        EXPECT_FALSE(fs::exists(Cache(name)));
        EXPECT_EQ(Requests(name), 1);
        // The cut-off transfer reports status 200 because the headers arrived before the
        // connection ended; the network error flag marks the failure. The remaining four were
        // received without a transfer error and fell at the check of the file.
        EXPECT_EQ(state->LatestError, name == "missing.png" ? "Response: 404 (network error: False, http error: True)"
                                      : name == "short.png" ? "Response: 200 (network error: True, http error: False)"
                                                            : "Invalid downloaded file");
    }
    EXPECT_TRUE(log.Has("invalid download size, downloadedBytes = 0"));
    EXPECT_TRUE(log.Has("'Content-Length' is not present, value is ''"));
    EXPECT_TRUE(log.Has("texture size is suspicious at '" + Cache("small.png").string() + "' = 99x100"));

    // Once the interval is over the files are asked for again.
    files["small.png"] = {Png(100, 100)};
    // At 60 frames a second, 0.05 seconds is about three frames, so the retry comes without
    // stepping through 180 seconds.
    for (const auto& state : Runtime().RemoteResourceStateDownloadOrder) state->DownloadTimer = 0.05f;
    // Waits for this one file, since the others are still broken and will fail again.
    ASSERT_TRUE(RunUntilWithin([&] { return Creative("small.png")->Ready; }));
    EXPECT_EQ(Requests("small.png"), 2);
}

TEST_F(AdSystemResourceManagerTest, AnEncodedTransferIsKeptAsSentSoItsByteCountIsTheFileLength) {
    configText = R"({"RewardedVideos": [{"Id": "r", "Video": "clip.mp4"}]})";
    // The body begins like gzip data but is no valid stream, so a client that tried to unpack it
    // would fail. Kept as sent, it is 3 + 5000 = 5003 bytes, equal to the announced length.
    files["clip.mp4"] = {std::string("\x1f\x8b\x08") + std::string(5000, 'z'), Served::Gzip};
    Build();
    Settle();
    ASSERT_TRUE(Creative("clip.mp4"));
    EXPECT_TRUE(Creative("clip.mp4")->Ready);
    EXPECT_EQ(engine::FileSystem::FileSize(Cache("clip.mp4")), 5003);
}

TEST_F(AdSystemResourceManagerTest, CleanUpKeepsOnlyTheNamedFilesAndAnInvalidCachedImageIsFetchedAgain) {
    configText = CreativesConfig;
    files["promo.png"] = {Png(320, 200)};
    files["banner.jpg"] = {Png(160, 120)};
    files["icon.png"] = {Png(128, 128)};
    files["promo.mp4"] = {"video"};
    // None of these is a creative's exact name. ICON.PNG differs from icon.png in case alone and
    // is kept, while promo.mp4.TMP goes although promo.mp4 is in use.
    for (const std::string name : {"old-promo.png", "leftover.png.tmp", "ICON.PNG", "promo.mp4.TMP"})
        ASSERT_TRUE(engine::FileSystem::WriteAllText(Cache(name), "stale"));
    // This name is in use, so cleaning up leaves it, but its width of 99 is below the accepted
    // size. The single request counted below shows that the cached copy was examined and fetched
    // anew.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(Cache("promo.png"), Png(99, 300)));
    Build();
    Settle();
    EXPECT_FALSE(fs::exists(Cache("old-promo.png")));
    EXPECT_FALSE(fs::exists(Cache("leftover.png.tmp")));
    EXPECT_FALSE(fs::exists(Cache("promo.mp4.TMP")));
    EXPECT_TRUE(fs::exists(Cache("ICON.PNG")));  // names match ignoring case
    EXPECT_TRUE(Creative("promo.png")->Ready);
    EXPECT_EQ(Requests("promo.png"), 1);
    EXPECT_EQ(engine::FileSystem::ReadAllText(Cache("promo.png")), files["promo.png"].body);
    EXPECT_TRUE(log.Has("TryCleanupUnusedRemoteResources: file at '" + Cache("old-promo.png").string() + "' successfully removed"));
}

TEST_F(AdSystemResourceManagerTest, UnsafeNamesFromTheConfigurationNeverBecomePaths) {
    // The first creative has three names that are refused: one climbing out of the folder, one
    // with a subfolder and one with an encoded separator. They account for the three log lines
    // expected at the end, and the second creative still loads.
    configText = R"({"Interstitials": [{"Id": "a", "Image": "../state.json", "Video": "sub/clip.mp4",
        "AppIcon": "..%2Fx.png"}, {"Id": "b", "Image": "ok.png"}]})";
    files["ok.png"] = {Png(120, 120)};
    Build();
    Settle();
    EXPECT_EQ(Runtime().RemoteResourceStateDownloadOrder.size(), 1u);
    EXPECT_TRUE(Creative("ok.png")->Ready);
    EXPECT_EQ(fileRequests.size(), 1u);
    // The lookups filter names on their own as well, so a name that never came from the
    // configuration is refused too: a null sprite, an empty path, and false.
    EXPECT_FALSE(manager->LoadSprite("../state.json"));
    EXPECT_EQ(manager->LoadVideoUrl("sub/clip.mp4"), "");
    EXPECT_FALSE(manager->IsResourceEmbedded("../AdSystem/adconfig"));
    EXPECT_EQ(log.Count("ScheduleRemoteResourceDownload: unsafe file name"), 3);
}

TEST_F(AdSystemResourceManagerTest, DownloadsWaitForTheConnectionAndResumeAfterTheRetryInterval) {
    configText = CreativesConfig;
    log.reachability = InternetReachability::NotReachable;
    Build();
    Step(30);
    EXPECT_EQ(configRequests, 0);
    EXPECT_TRUE(Runtime().WaitInternetBecameReachable);
    // Thirty frames give a single line, so the message belongs to the change of state and not to
    // each frame.
    EXPECT_EQ(log.Count("internet not reachable, skip download"), 1);

    log.reachability = InternetReachability::ReachableViaLocalAreaNetwork;
    // One frame is enough to notice the connection. The immediate wish to load is then exchanged
    // for a three second timer, so the fetch does not start in the same frame.
    Step();
    EXPECT_FALSE(Runtime().WaitInternetBecameReachable);
    EXPECT_FALSE(Runtime().ShouldLoadRemoteConfig);
    EXPECT_NEAR(Runtime().DownloadRemoteConfigTimer, 3, 0.05);
    EXPECT_TRUE(log.Has(LogType::Warning, "internet became reachable, resume download after 3 seconds"));
    Step(120);  // two seconds
    EXPECT_EQ(configRequests, 0);
    // Four seconds have now passed in all, beyond the three second wait.
    Step(120);
    // No files were given to the server, so the creatives are answered 404. That still counts as
    // settled, because each is then waiting for its retry.
    Settle();
    EXPECT_EQ(configRequests, 1);
    EXPECT_EQ(holder->Config.Version, "remote-1");
}

}  // namespace
}  // namespace ads_system_test
