/*
 * Runs bundle downloads end to end: a real bundle is built, served by a local HTTP server, fetched
 * through the engine and stored in the cache on disk. Requests are started on the test thread and
 * finish while frames are stepped, so the tests poll for completion instead of blocking. The
 * server's hit count is the main evidence of whether an answer came from the network or from the
 * cache. The tests cover caching by version, kinds of failure, aborting, progress, repair of
 * damaged copies, clearing, and links that lead out of the data folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleWebRequest.h"
#include "engine/io/FileSystem.h"
#include "tests/engine/BundleTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using bundletest::BundleServer;
using engine::BundleCache;
using engine::BundleWebRequest;
using engine::Hash128;
using engine::WebRequestResult;

class BundleWebRequestTest : public bundletest::BundleFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Built in a "source" folder apart from the cache, so the original stays available for
        // comparison with what the cache stores.
        _built = bundletest::WriteBundle(bundletest::KitchenBundle(), DataDir() / "source" / "kitchen");
        _server.Put("kitchen", bundletest::ReadFile(_built.file));
    }

    // Steps the engine until the request ends or 20 seconds pass. A timeout is recorded as a
    // failure, but the request is still returned, so callers check Result themselves.
    std::shared_ptr<BundleWebRequest> Fetch(const std::string& url, const Hash128& hash) {
        auto request = BundleWebRequest::GetAssetBundle(url, hash);
        request->SendWebRequest();
        EXPECT_TRUE(RunUntilDone([&] { return request->IsDone(); }, 20)) << url;
        return request;
    }

    // Asked for anew at each use, because the cache belongs to the data folder of the current
    // engine and RecreateEngine may change that.
    std::shared_ptr<BundleCache> Cache() { return BundleCache::Default(); }

    // The data folder of the engines made from here on (empty: the fixture's own).
    void Configure(engine::EngineSettings& settings) const override {
        if (!_caseData.empty()) settings.dataDir = _caseData;
    }

    engine::BuiltBundle _built;
    BundleServer _server;
    std::filesystem::path _caseData;
};

TEST_F(BundleWebRequestTest, DownloadIsCachedUnderItsVersionAndServedFromTheCacheAfterwards) {
    auto first = Fetch(_server.Url("kitchen"), _built.hash);
    ASSERT_EQ(first->Result(), WebRequestResult::Success) << first->Error();
    EXPECT_EQ(first->ResponseCode(), 200);
    EXPECT_EQ(first->DownloadProgress(), 1.0f);
    EXPECT_TRUE(first->DownloadHandler().IsDone());
    auto bundle = first->DownloadHandler().GetBundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("readme")->Text(), "Hello, kitchen");
    EXPECT_TRUE(Cache()->IsVersionCached(_server.Url("kitchen"), _built.hash));
    // The cache key is the last URL segment plus the hash, so another address with the same file
    // name finds the same copy, while another hash does not.
    EXPECT_TRUE(Cache()->IsVersionCached("bundles/1.2.3.4/ANDROID/kitchen", _built.hash));
    EXPECT_FALSE(Cache()->IsVersionCached("kitchen", Hash128(1, 2)));
    bundle->Unload();

    // The cache survives a restart and answers without a request.
    RecreateEngine();
    auto second = Fetch(_server.Url("kitchen"), _built.hash);
    ASSERT_EQ(second->Result(), WebRequestResult::Success) << second->Error();
    // The count is still 1, and the response code is 0 because no HTTP exchange took place.
    EXPECT_EQ(_server.Hits("kitchen"), 1);
    EXPECT_EQ(second->ResponseCode(), 0);
    EXPECT_TRUE(second->DownloadHandler().GetBundle());
}

TEST_F(BundleWebRequestTest, WithoutAVersionNothingIsCached) {
    auto request = Fetch(_server.Url("kitchen"), Hash128());
    ASSERT_EQ(request->Result(), WebRequestResult::Success) << request->Error();
    // A default hash is not a valid version, so there is no key to store the bundle under. The
    // second fetch has to go to the server again, which makes 2 hits.
    EXPECT_TRUE(Cache()->GetCachedVersions("kitchen").empty());
    request.reset();
    Fetch(_server.Url("kitchen"), Hash128());
    EXPECT_EQ(_server.Hits("kitchen"), 2);
}

TEST_F(BundleWebRequestTest, FailuresReportTheirKindAndLeaveTheCacheAlone) {
    // The error is matched as a part of the message, so wording around it may change. The code is
    // the HTTP status received, or 0 when there was no response.
    struct Case {
        const char* name;
        BundleServer::Mode mode;
        std::string path;
        WebRequestResult result;
        int64_t code;
        const char* error;
    };
    _server.Put("garbage", bundletest::Bytes("<html>not a bundle</html>"));
    // The kitchen's bytes with a run changed in the middle: the same size, another content.
    auto damaged = bundletest::ReadFile(_built.file);
    // XOR with a nonzero value is certain to change each byte it touches. In a file of 3000 bytes
    // these are bytes 1000 to 1031. The file needs at least 47 bytes for the run to fit.
    for (size_t i = damaged.size() / 3; i < damaged.size() / 3 + 32; ++i) damaged[i] ^= 0x5a;
    _server.Put("damaged", damaged);
    // The probe server lives only inside the lambda. Its port is read before it goes away, which
    // leaves a number where a connection should be refused.
    const int closedPort = [] {
        testkit::LocalHttpServer probe;
        probe.Start();
        return probe.Port();
    }();
    // The code shows how far a request got: a damaged body still reports 200 because the status
    // line arrived, whereas a refused connection, an unsafe name or a scheme other than HTTP
    // reports 0.
    const Case cases[] = {
        {"missing", BundleServer::Mode::Serve, _server.Url("absent"), WebRequestResult::ProtocolError, 404, "HTTP/1.1 404"},
        {"server error", BundleServer::Mode::Fail500, _server.Url("kitchen"), WebRequestResult::ProtocolError, 500, "HTTP/1.1 500"},
        {"not a bundle", BundleServer::Mode::Serve, _server.Url("garbage"), WebRequestResult::DataProcessingError, 200,
         "the downloaded bundle is unusable"},
        {"damaged in transit", BundleServer::Mode::Serve, _server.Url("damaged"), WebRequestResult::DataProcessingError,
         200, "the downloaded bundle is unusable: its content hash"},
        {"cut short", BundleServer::Mode::Truncate, _server.Url("kitchen"), WebRequestResult::ConnectionError, 200, ""},
        {"refused", BundleServer::Mode::Serve, "http://127.0.0.1:" + std::to_string(closedPort) + "/b/kitchen",
         WebRequestResult::ConnectionError, 0, ""},
        {"unsafe name", BundleServer::Mode::Serve, _server.Url(".."), WebRequestResult::DataProcessingError, 0,
         "the bundle name '..' is not a plain file name"},
        {"not http", BundleServer::Mode::Serve, "file:///etc/kitchen", WebRequestResult::ConnectionError, 0, ""},
    };
    for (const auto& c : cases) {
        _server.SetMode(c.mode);
        // All cases ask for the kitchen's hash. None may leave a kitchen copy in the cache, or a
        // later kitchen case would be answered from there and not meet the server's mode.
        auto request = Fetch(c.path, _built.hash);
        EXPECT_EQ(request->Result(), c.result) << c.name << ": " << request->Error();
        EXPECT_EQ(request->ResponseCode(), c.code) << c.name;
        EXPECT_FALSE(request->DownloadHandler().GetBundle()) << c.name;
        EXPECT_FALSE(request->Error().empty()) << c.name;
        EXPECT_NE(request->Error().find(c.error), std::string::npos) << c.name << ": " << request->Error();
        // The two flags follow from the result. For a DataProcessingError both are false, so a
        // caller that tests only the flags does not see that failure.
        EXPECT_EQ(request->IsNetworkError(), c.result == WebRequestResult::ConnectionError) << c.name;
        EXPECT_EQ(request->IsHttpError(), c.result == WebRequestResult::ProtocolError) << c.name;
    }
    EXPECT_TRUE(Cache()->GetCachedVersions("kitchen").empty());
    EXPECT_TRUE(Cache()->GetCachedVersions("garbage").empty());
    EXPECT_TRUE(Cache()->GetCachedVersions("damaged").empty());
    // Nothing half-written is left behind.
    EXPECT_TRUE(engine::FileSystem::ListFiles(Cache()->Root() / ".downloads").empty());

    // The cache still works afterwards.
    _server.SetMode(BundleServer::Mode::Serve);
    // The same URL and hash that failed above now succeed, so a failure is not remembered against
    // a version.
    auto good = Fetch(_server.Url("kitchen"), _built.hash);
    EXPECT_EQ(good->Result(), WebRequestResult::Success) << good->Error();
    EXPECT_TRUE(Cache()->IsVersionCached("kitchen", _built.hash));
}

TEST_F(BundleWebRequestTest, AbortEndsAStalledRequestAtOnce) {
    _server.SetMode(BundleServer::Mode::Stall);
    auto request = BundleWebRequest::GetAssetBundle(_server.Url("kitchen"), _built.hash);
    request->SendWebRequest();
    // Waits until the server has counted the request, so that the abort meets a transfer under way
    // and not one that has yet to start.
    ASSERT_TRUE(RunUntilDone([&] { return _server.Hits("kitchen") == 1; }));
    Step(10);
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->DownloadProgress(), 0.0f);
    request->Abort();
    // Completion is polled for after Abort, since it may show only on a later frame. The message
    // tells an abort from the 503 with which a stall would end by itself.
    ASSERT_TRUE(RunUntilDone([&] { return request->IsDone(); }));
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_FALSE(Cache()->IsVersionCached("kitchen", _built.hash));
}

TEST_F(BundleWebRequestTest, ProgressRisesWhileTheBodyArrives) {
    std::vector<uint8_t> noise(256 * 1024);
    // Bytes from 0 to 250 in a fixed order: 0, 138, 25 and so on, repeating after 251 steps. The
    // content, and with it the hash, is the same in each run.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7919 % 251);
    const auto big = bundletest::WriteBundle(engine::BundleBuilder("big").AddSprite("noise", "png", noise), DataDir() / "big");
    _server.Put("big", bundletest::ReadFile(big.file));
    // Slow mode sends about eight parts 20 ms apart, which leaves frames in between that see a
    // partial download.
    _server.SetMode(BundleServer::Mode::Slow);
    auto request = BundleWebRequest::GetAssetBundle(_server.Url("big"), big.hash);
    request->SendWebRequest();
    std::vector<float> seen;
    ASSERT_TRUE(RunUntilDone([&] {
        // Progress is read before IsDone in the same poll, so the last sample comes from the poll
        // that found the request finished. It must be 1 by then.
        seen.push_back(request->DownloadProgress());
        return request->IsDone();
    }));
    EXPECT_EQ(request->Result(), WebRequestResult::Success) << request->Error();
    // Equal neighbours are allowed, as several frames may pass between two parts; only a step back
    // fails.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 1; }));
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(request->DownloadedBytes(), big.size);
}

// A cached copy is checked as a whole when it is opened: one that is not an
// archive, or keeps its size with changed bytes, is dropped and fetched again.
TEST_F(BundleWebRequestTest, ADamagedCachedCopyIsFetchedAgain) {
    // Fills the cache with the first of the three downloads counted below.
    ASSERT_EQ(Fetch(_server.Url("kitchen"), _built.hash)->Result(), WebRequestResult::Success);
    const auto path = Cache()->VersionPath("kitchen", _built.hash);
    ASSERT_TRUE(path);
    const auto good = bundletest::ReadFile(*path);
    auto sameSize = good;
    for (size_t i = sameSize.size() / 3; i < sameSize.size() / 3 + 32; ++i) sameSize[i] ^= 0x5a;
    // The first damage changes the size and is no archive at all. The second keeps the size, so
    // only a check of the content can find it.
    const std::vector<std::vector<uint8_t>> damages{bundletest::Bytes("damaged on disk"), sameSize};
    for (size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(engine::FileSystem::WriteAllBytes(*path, damages[i]));
        auto again = Fetch(_server.Url("kitchen"), _built.hash);
        ASSERT_EQ(again->Result(), WebRequestResult::Success) << again->Error();
        EXPECT_FALSE(again->DroppedCachedCopyError().empty());
        // The first fetch made 1 hit, so round 0 expects 2 and round 1 expects 3. The next line
        // checks that the good bytes are back on disk, which the following round and the final
        // fetch build on.
        EXPECT_EQ(_server.Hits("kitchen"), static_cast<int>(i) + 2);
        EXPECT_EQ(bundletest::ReadFile(*path), bundletest::ReadFile(_built.file));
    }
    // A whole copy is served as it is.
    auto whole = Fetch(_server.Url("kitchen"), _built.hash);
    EXPECT_TRUE(whole->DroppedCachedCopyError().empty());
    // Still 3: the intact copy was served without a request.
    EXPECT_EQ(_server.Hits("kitchen"), 3);
}

TEST_F(BundleWebRequestTest, ClearingVersions) {
    auto cache = Cache();
    const Hash128 v1(0, 1), v2(0, 2), v3(0, 3);
    for (const auto& v : {v1, v2, v3}) {
        // One-letter files are enough, since versions are listed by file name and not by content.
        ASSERT_TRUE(engine::FileSystem::WriteAllText(*cache->VersionPath("kitchen", v), "x"));
        ASSERT_TRUE(engine::FileSystem::WriteAllText(*cache->VersionPath("meta", v), "x"));
    }
    EXPECT_TRUE(cache->ClearOtherCachedVersions("kitchen", v2));
    // Only v2 of the kitchen remains. The three meta files act as a control that clearing one
    // bundle does not touch another.
    EXPECT_EQ(cache->GetCachedVersions("kitchen"), std::vector<Hash128>{v2});
    EXPECT_EQ(cache->GetCachedVersions("meta").size(), 3u);
    EXPECT_TRUE(cache->ClearAllCachedVersions("kitchen"));
    EXPECT_TRUE(cache->GetCachedVersions("kitchen").empty());
    // Clearing a bundle that has no copies counts as success.
    EXPECT_TRUE(cache->ClearAllCachedVersions("never_cached"));
    // Names that are not plain file names never reach the file system.
    for (const char* bad : {"..", "../meta", "a/b", "", ".downloads", "-rf"}) {
        EXPECT_FALSE(cache->ClearAllCachedVersions(bad)) << bad;
        EXPECT_FALSE(cache->VersionPath(bad, v1)) << bad;
    }
    // A URL names its last segment: these name nothing that can be cached.
    for (const char* bad : {"https://cdn/a/..", "https://cdn/", ".downloads", "https://cdn/-rf"})
        EXPECT_FALSE(cache->IsVersionCached(bad, v1)) << bad;
    // Had "../meta" been followed from a bundle's folder, these files would be gone.
    EXPECT_EQ(cache->GetCachedVersions("meta").size(), 3u);
    EXPECT_TRUE(cache->ClearCache());
    EXPECT_TRUE(cache->GetCachedVersions("meta").empty());
    // The cache stays usable after it has been emptied.
    EXPECT_TRUE(cache->Ready());
}

// A downloaded bundle is stored inside the data folder only. A folder of the
// cache replaced by a link to a folder outside is never written, walked or
// emptied through: the link itself goes (what it points to stays), one line
// says so, and the bundle is cached in a folder of the cache's own. A link
// planted at the version's file is replaced, not written through.
TEST_F(BundleWebRequestTest, ADownloadIsNeverStoredThroughALinkOutOfTheDataFolder) {
    namespace fs = std::filesystem;
    const std::string versionFile = _built.hash.ToString() + ".bundle";
    struct Case {
        const char* name;
        fs::path link;    // in the data folder
        fs::path target;  // in the folder outside
        bool reported;
    };
    // Each case makes a different level of the cache path a link. The last one is not reported,
    // since a link at the version's file is simply replaced by the new file.
    const Case cases[] = {
        {"the cache folder", "BundleCache", "", true},
        {"the bundle's folder", "BundleCache/kitchen", "kitchen", true},
        {"the downloads folder", "BundleCache/.downloads", ".downloads", true},
        {"the version's file", fs::path("BundleCache/kitchen") / versionFile, fs::path("kitchen") / versionFile, false},
    };
    for (const Case& c : cases) {
        testkit::TempDir data;
        testkit::TempDir outside;
        ASSERT_TRUE(engine::FileSystem::WriteAllText(outside / "notes.txt", "not the game's"));
        // The outside folder mirrors the layout of the cache, so that a write or a clean-up
        // through a link would hit an existing file and show up in the comparison.
        ASSERT_TRUE(engine::FileSystem::WriteAllText(outside / "kitchen" / versionFile, "not a bundle"));
        ASSERT_TRUE(engine::FileSystem::WriteAllText(outside / ".downloads" / "download-1.part", "not the game's"));
        const auto before = testkit::ReadTree(outside.Path());
        // The folders above the link are real ones, so the link is the only way out of the data
        // folder.
        fs::create_directories((data / c.link).parent_path());
        fs::create_symlink(outside / c.target, data / c.link);
        // Set before RecreateEngine, because Configure reads it while the new engine is made.
        _caseData = data.Path();
        RecreateEngine();
        std::vector<std::string> reported;
        engine::FileSystem::SetErrorReport([&](const std::string& line) { reported.push_back(line); });

        auto request = Fetch(_server.Url("kitchen"), _built.hash);
        EXPECT_EQ(request->Result(), WebRequestResult::Success) << c.name << ": " << request->Error();
        const fs::path stored = *Cache()->VersionPath("kitchen", _built.hash);
        // symlink_status does not follow links, so a link to a regular file would fail here.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(stored))) << c.name;
        // Both sides are made canonical, since the temporary folder may itself be reached through
        // a link.
        EXPECT_EQ(fs::canonical(stored), fs::canonical(data.Path()) / "BundleCache" / "kitchen" / versionFile) << c.name;

        const auto change = testkit::CompareTrees(before, testkit::ReadTree(outside.Path()));
        EXPECT_EQ(change.bytesWritten, 0u) << c.name;
        EXPECT_EQ(change.filesRemoved, 0u) << c.name;
        const std::string line = "BundleCache: '" + (data / c.link).string() +
                                 "' is a link out of the data folder; the link is removed, what it points to is left alone";
        // The whole line is compared and counted, so a repeated report fails as much as a missing
        // one.
        EXPECT_EQ(std::count(reported.begin(), reported.end(), line), c.reported ? 1 : 0) << c.name;
        // The callback refers to a vector local to this round, so it is removed before that vector
        // is destroyed.
        engine::FileSystem::SetErrorReport(nullptr);
        // The request and the engine on this data folder are let go before the temporary folders
        // are deleted at the end of the round. The next engine uses the fixture's own folder
        // again.
        request.reset();
        _caseData.clear();
        RecreateEngine();
    }
}

}  // namespace
