/*
 * Drives AssetBundleLoader against the fixture's two CDN hosts, which the tests make serve, fail,
 * stall, trickle, redirect or never end. A test publishes bundles, serves a bundles-info document
 * that lists them, builds a loader with Make and runs frames, through Settle or Step, until a
 * promise ends. Results are read from the promise, the hosts' hit counts, the saved document and
 * the recorded event lines, where bp and bf are a bundle's progress and finish, tp and tf a tag's.
 * The document must be available before a bundle comes from a host, since it lists the bundle's
 * size.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>

#include "tests/content/StringTagLoaders.h"
#include "engine/bundles/BundleCache.h"
#include "engine/io/InputLimits.h"
#include "engine/net/HttpRequest.h"
#include "foundation/files/FileUtils.h"
#include "foundation/util/ExceptionText.h"
#include "tests/content/LoaderTestSupport.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace QF::Bundles;
using AssetBundles::AssetBundleLoader;
using Loader = AssetBundleLoader<std::string>;
using Wrapper = std::shared_ptr<IBundleWrapper>;

constexpr uint64_t MB = uint64_t{1} << 20;

// Owns the one loader under test, while the hosts, the provider and the saved files belong to the
// base fixture. A second Make within a test therefore acts like a restart: the document in memory
// is gone, the saved one is still there.
class AssetBundleLoaderTest : public loadertest::LoaderFixture {
protected:
    // The base class can't see _loader, so this override is its way to have the loader destroyed.
    void DropLoaders() override { _loader.reset(); }

    Loader& Make(AssetBundles::AssetBundleLoaderSettings settings,
                 std::optional<std::vector<std::string>> cdnOverride = std::nullopt) {
        // The old loader goes first; without this line make_unique would build the new one while
        // the old one still lived. A reference returned by an earlier Make dangles from here on.
        _loader.reset();
        // The quality is fixed at HD, which is why the tests count hits under bundles/HD/.
        _loader = std::make_unique<Loader>(settings, _provider, _cdnUtility, _cdnRequest, &QF::Utils::EngineContext::Instance(),
                                           _holder, nullptr, _disk, [] { return BundlesType::HD; },
                                           *QF::Context::VersionInfo::FromString(Version), nullptr, std::move(cdnOverride));
        return *_loader;
    }
    Loader& Make() { return Make(Settings()); }

    // Starts a download and runs frames until its promise ends. Settle returns nullopt on success
    // and the error text otherwise, so a failure is recorded here and the caller gets a null
    // wrapper. Callers that go on to use the wrapper assert on it first.
    Wrapper Download(const std::string& name, DownloadingBundleOpts opts = DownloadingBundleOpts::Default()) {
        Wrapper result;
        auto promise = _loader->DownloadBundle(name, opts);
        promise.Then([&](const Wrapper& w) { result = w; });
        EXPECT_EQ(Settle(promise), std::nullopt) << name;
        return result;
    }
    // The document is fetched and in memory.
    void Ready() {
        // A failed ASSERT leaves just this helper; the test that called it goes on.
        ASSERT_EQ(Settle(_loader->WaitBundlesInfo()), std::nullopt);
    }
    // Follows SetTimeScale and stands still at scale 0; stalls are measured on this clock.
    // UnscaledTime below keeps running and measures the pauses between passes.
    double GameTime() const { return engine::Engine::Current().Time().time; }
    double UnscaledTime() const { return engine::Engine::Current().Time().unscaledTime; }
    // Frames (of the fixture's frame time) just over the pause after the n-th failure in a row.
    static int PauseFrames(int failures) {
        // The n-th pause is e^(n-1) seconds. At 60 frames a second that makes 60 + 1 = 61 frames
        // after the first failure and 164 + 1 = 165 after the second. The ten-second cap of
        // RetryDelay isn't applied here, so the result fits up to three failures in a row.
        return static_cast<int>(std::ceil(std::exp(static_cast<double>(failures - 1)) / FrameTime)) + 1;
    }

    std::unique_ptr<Loader> _loader;
};

// ---- The bundles-info document ----

TEST_F(AssetBundleLoaderTest, TwoCallersShareOneFetchAndAFreshDocumentNeedsNone) {
    Publish("kitchen");
    const std::string xml = ServeInfo();
    auto& loader = Make();
    auto first = loader.WaitBundlesInfo();
    // This call joins the request already under way: it is resolved by the time the first one is,
    // and the host has seen a single hit.
    auto second = loader.WaitBundlesInfo();
    EXPECT_EQ(Settle(first), std::nullopt);
    EXPECT_TRUE(second.IsResolved());
    EXPECT_EQ(_host1.Hits(InfoPath), 1);
    EXPECT_EQ(QF::Utils::FileUtils::ReadAllText(SavedInfoPath()), xml);

    EXPECT_TRUE(loader.WaitBundlesInfo().IsResolved()) << "fresh: no request";
    EXPECT_EQ(_host1.Hits(InfoPath), 1);

    // Expiry ends the answers from memory, so the next wait is pending and costs a second hit.
    loader.MarkBundlesInfoExpired();
    auto again = loader.WaitBundlesInfo();
    EXPECT_TRUE(again.IsPending());
    EXPECT_EQ(Settle(again), std::nullopt);
    EXPECT_EQ(_host1.Hits(InfoPath), 2);
}

TEST_F(AssetBundleLoaderTest, AStaleSavedDocumentMayBeUsedWhenUpdatesCanBeIgnored) {
    ServeInfo();
    Make();
    Ready();
    auto& loader = Make();  // reads the saved document, stale from the start
    // The flag lets the wait accept the stale document; the one hit counted below is the first
    // loader's.
    loader.SetCanIgnoreBundlesInfoUpdate(true);
    EXPECT_TRUE(loader.WaitBundlesInfo().IsResolved());
    EXPECT_EQ(_host1.Hits(InfoPath), 1);
}

TEST_F(AssetBundleLoaderTest, FailingCdnsFallBackOnTheSavedDocumentWhichStaysStale) {
    Publish("kitchen");
    ServeInfo();
    Make();
    Ready();
    auto& loader = Make();
    _host1.SetMode(loadertest::CdnHost::Mode::Fail500);
    _host2.SetMode(loadertest::CdnHost::Mode::Fail500);
    EXPECT_EQ(Settle(loader.WaitBundlesInfo()), std::nullopt);
    EXPECT_EQ(loader.GetBundleSize("kitchen", false), _published["kitchen"].size);
    // The first loader's fetch was answered by host 1, so this hit on host 2 comes from the failed
    // round of the second loader.
    EXPECT_EQ(_host2.Hits(InfoPath), 1);

    // Still stale, but a server that just failed is not asked again before its pause is over.
    EXPECT_TRUE(loader.WaitBundlesInfo().IsResolved()) << "within the pause: the saved document, no request";
    EXPECT_EQ(_host2.Hits(InfoPath), 1);
    Step(PauseFrames(1));
    auto again = loader.WaitBundlesInfo();
    EXPECT_TRUE(again.IsPending()) << "still stale: fetched again";
    EXPECT_EQ(Settle(again), std::nullopt);
    EXPECT_EQ(_host2.Hits(InfoPath), 2);
}

TEST_F(AssetBundleLoaderTest, FailingCdnsWithoutASavedDocumentReject) {
    _host1.SetMode(loadertest::CdnHost::Mode::Fail500);
    _host2.SetMode(loadertest::CdnHost::Mode::Fail500);
    auto& loader = Make();
    // Must be in place before the wait, to catch the lines logged by the first failure.
    testlog::LogCapture log;
    auto wait = loader.WaitBundlesInfo();
    const auto error = Settle(wait);
    EXPECT_EQ(TypeOfRejection(wait), "BundlesInfoXmlException");
    // The error names the last failed response: its mode, address, status and error.
    const std::string url = _host2.Base() + "/" + InfoPath;
    // rfind from position 0 that returns 0 is a test for a prefix; what follows "StatusCode: " is
    // left open.
    EXPECT_EQ(error.value_or("").rfind("Downloading bundles xml error ('" + url + "'): Mode: 'EngineWebRequest', Url: '" +
                                           url + "', IsSuccess: False, IsTimeOut: False, StatusCode: ",
                                       0),
              0u)
        << error.value_or("");
    EXPECT_TRUE(log.Contains("[Exception!] QF::Bundles::Exceptions::BundlesInfoXmlException")) << log.Text();
    EXPECT_TRUE(log.Contains("The bundles-info fetch failed 1 time(s) in a row; the next one waits 1 s")) << log.Text();

    // Between failed fetches the pause grows (1 s, then e s, ...): a wait within
    // it fails at once as the last fetch did, without a request.
    const auto within = [&](const char* what) {
        SCOPED_TRACE(what);
        // No frame runs in this helper: the promise must already be rejected when it is returned,
        // and the unchanged hit count shows that no host was asked.
        const int hits = _host1.Hits(InfoPath);
        auto soon = loader.WaitBundlesInfo();
        EXPECT_TRUE(soon.IsRejected());
        EXPECT_EQ(TypeOfRejection(soon), "BundlesInfoXmlException");
        EXPECT_EQ(_host1.Hits(InfoPath), hits);
    };
    within("at once");
    // 61 - 2 = 59 frames are about 0.98 s, still inside the first pause of 1 s. The two frames
    // further down carry the time past it.
    Step(PauseFrames(1) - 2);
    within("just before the first pause is over");
    Step(2);
    auto second = loader.WaitBundlesInfo();
    EXPECT_TRUE(second.IsPending()) << "after the first pause: fetched again";
    EXPECT_NE(Settle(second), std::nullopt);
    EXPECT_EQ(_host1.Hits(InfoPath), 2);
    // 62 frames, a little over 1 s, would be enough after one failure but not after two. The next
    // step brings the sum to 166 frames, about 2.77 s, which is past the second pause of e = 2.72
    // s.
    Step(PauseFrames(1) + 1);
    within("after one second of the longer second pause");
    Step(PauseFrames(2) - PauseFrames(1));
    EXPECT_TRUE(loader.WaitBundlesInfo().IsPending()) << "after the second pause";
}

TEST(BundleRetryPauses, GrowByEUpToTenSeconds) {
    using AssetBundles::BundleLoaderUtils;
    // e^3 is about 20.1, so the cap of ten holds from the fourth failure on; 50 checks that a long
    // row of failures changes nothing.
    const std::pair<int, double> cases[] = {{1, 1.0}, {2, std::exp(1.0)}, {3, std::exp(2.0)}, {4, 10.0}, {50, 10.0}};
    for (const auto& [failures, seconds] : cases) EXPECT_DOUBLE_EQ(BundleLoaderUtils::RetryDelay(failures), seconds) << failures;
}

// Download progress counts as moved by any change above a millionth of the
// larger value, however small the values are.
TEST(BundleProgressComparison, AMillionthOfTheLargerValueIsTheTolerance) {
    using AssetBundles::BundleLoaderUtils;
    // The tolerance scales with the values: near 0.5 it is 5e-7, so a gap of 4e-7 is equal and one
    // of 6e-7 isn't. Between 1e-7 and 2e-7 it is just 2e-13, so even that tiny step counts as a
    // move. The loop tries both argument orders, since the result must not depend on them.
    const struct {
        float a;
        float b;
        bool equal;
    } cases[] = {
        {0.0f, 0.0f, true},         {0.0f, 5e-7f, false},        {1e-7f, 2e-7f, false},
        {0.5f, 0.5f + 4e-7f, true}, {0.5f, 0.5f + 6e-7f, false}, {1.0f, 1.0f - 5e-7f, true},
        {-1.0f, 0.0f, false},       {0.25f, 0.26f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BundleLoaderUtils::Approximately(c.a, c.b), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(BundleLoaderUtils::Approximately(c.b, c.a), c.equal) << c.b << " " << c.a;
    }
}

// A document answer that never ends stops at the document's bound, and a
// redirect loop after a handful of redirects: quickly, and on the saved
// document when there is one, else with an error that says what went wrong.
TEST_F(AssetBundleLoaderTest, ADocumentThatNeverEndsOrRedirectsInALoopFailsFast) {
    Publish("kitchen");
    ServeInfo();
    Make();
    Ready();
    const std::string bound =
        "The answer is longer than its bound of " + std::to_string(engine::InputLimits::MaxBundlesInfoBytes) + " bytes";
    const struct {
        const char* name;
        loadertest::CdnHost::Mode mode;
        bool saved;
        std::string reason;
        // An endless answer costs each host one request. In a loop each redirect is another hit on
        // the same path: the first request plus the MaxRedirects that are followed.
        int hitsPerHost;
    } cases[] = {
        {"endless, saved", loadertest::CdnHost::Mode::Endless, true, bound, 1},
        {"endless, none saved", loadertest::CdnHost::Mode::Endless, false, bound, 1},
        {"redirect loop, saved", loadertest::CdnHost::Mode::RedirectLoop, true, "redirect", engine::HttpRequest::MaxRedirects + 1},
        {"redirect loop, none saved", loadertest::CdnHost::Mode::RedirectLoop, false, "redirect",
         engine::HttpRequest::MaxRedirects + 1},
    };
    // Kept aside because the cases without a saved document delete the file, and a later case
    // needs it back.
    const std::string saved = QF::Utils::FileUtils::ReadAllText(SavedInfoPath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.saved) QF::Utils::FileUtils::WriteAllText(SavedInfoPath(), saved, false);
        else std::filesystem::remove(SavedInfoPath());
        _host1.SetMode(c.mode);
        _host2.SetMode(c.mode);
        // The hosts count across all cases, so the checks below compare differences.
        const int before1 = _host1.Hits(InfoPath), before2 = _host2.Hits(InfoPath);
        // Only the bound can end the transfer: the time-out is far off.
        auto& loader = Make(Settings().WithInfoRequestTimeout(120));
        testlog::LogCapture log;
        auto wait = loader.WaitBundlesInfo();
        const auto error = Settle(wait);
        if (c.saved) {
            EXPECT_EQ(error, std::nullopt);
            EXPECT_TRUE(log.Contains("The bundles-info download failed (")) << log.Text();
            EXPECT_TRUE(log.Contains(c.reason)) << log.Text();
            EXPECT_EQ(loader.GetBundleSize("kitchen", false), _published["kitchen"].size);
        } else {
            EXPECT_EQ(TypeOfRejection(wait), "BundlesInfoXmlException");
            EXPECT_NE(error.value_or("").find(c.reason), std::string::npos) << error.value_or("");
        }
        EXPECT_EQ(_host1.Hits(InfoPath) - before1, c.hitsPerHost);
        EXPECT_EQ(_host2.Hits(InfoPath) - before2, c.hitsPerHost);
    }
    _host1.SetMode(loadertest::CdnHost::Mode::Serve);
    _host2.SetMode(loadertest::CdnHost::Mode::Serve);
}

// A host that takes the request for the document and never answers holds
// nobody long: after the time-out of each host, the wait ends on the saved
// document, or fails without one; the line says what the server did. (The
// stalled hosts hold their answers far longer.)
TEST_F(AssetBundleLoaderTest, ADocumentRequestThatNeverEndsIsCutByItsTimeOut) {
    Publish("kitchen");
    ServeInfo();
    Make();
    Ready();
    const struct {
        const char* name;
        bool saved;
    } cases[] = {{"saved", true}, {"none saved", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file isn't put back afterwards, so the case that needs it has to run first.
        if (!c.saved) std::filesystem::remove(SavedInfoPath());
        _host1.SetMode(loadertest::CdnHost::Mode::Stall);
        _host2.SetMode(loadertest::CdnHost::Mode::Stall);
        auto& loader = Make(Settings().WithInfoRequestTimeout(0.5f));
        testlog::LogCapture log;
        // Taken from the wall clock, because the time-out is one of the real transfer and not of
        // game frames.
        const auto started = std::chrono::steady_clock::now();
        auto wait = loader.WaitBundlesInfo();
        const auto error = Settle(wait, 8);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Two hosts at 0.5 s each make 1 s; the factor 0.9 leaves a tenth of slack.
        EXPECT_GE(seconds, 2 * 0.5 * 0.9);  // both hosts, each up to its time-out
        EXPECT_LT(seconds, 8);
        if (c.saved) {
            EXPECT_EQ(error, std::nullopt);
            EXPECT_TRUE(log.Contains("The bundles-info download failed (Mode: 'EngineWebRequest', Url: '" + _host2.Base() + "/" +
                                     InfoPath + "', IsSuccess: False, IsTimeOut: True, StatusCode: 0, Error: 'Operation timed out after"))
                << log.Text();
            EXPECT_TRUE(log.Contains("with 0 bytes received'); the saved one stays in use")) << log.Text();
            EXPECT_EQ(loader.GetBundleSize("kitchen", false), _published["kitchen"].size);
        } else {
            EXPECT_EQ(TypeOfRejection(wait), "BundlesInfoXmlException");
            EXPECT_NE(error.value_or("").find("Error: 'Operation timed out after"), std::string::npos) << error.value_or("");
        }
        // Ready made the first hit and each case adds one, which gives 2 and then 3.
        EXPECT_EQ(_host1.Hits(InfoPath), c.saved ? 2 : 3);
        _host1.SetMode(loadertest::CdnHost::Mode::Serve);
        _host2.SetMode(loadertest::CdnHost::Mode::Serve);
    }
}

TEST_F(AssetBundleLoaderTest, ADocumentOfAnotherVersionIsDeletedAndRejected) {
    // The document arrives whole; its version, which isn't the one Make passes to the loader, gets
    // it refused. There is no saved document to fall back on, so the wait rejects, and no file may
    // be left behind.
    ServeInfo("1.2.3.5");
    auto& loader = Make();
    auto wait = loader.WaitBundlesInfo();
    EXPECT_NE(Settle(wait), std::nullopt);
    EXPECT_EQ(TypeOfRejection(wait), "BundlesInfoXmlException");
    EXPECT_FALSE(QF::Utils::FileUtils::Exists(SavedInfoPath()));
}

// A downloaded document replaces the saved one only once it has been read and
// checked: a web page, a cut document or another client's list is refused with
// a line that says why, and the saved document stays in use as it was.
TEST_F(AssetBundleLoaderTest, AnUnusableDownloadLeavesTheSavedDocumentInUse) {
    Publish("kitchen");
    const std::string saved = ServeInfo();
    Make();
    Ready();
    struct Case {
        const char* name;
        std::string answer;
        const char* reason;
    };
    // Each answer is delivered normally, so its content has to give it away: the web page by its
    // root element, the half document and the empty one by the XML reader, the third by its
    // version.
    const Case cases[] = {
        {"web page", "<!DOCTYPE html><html><body>Sign in</body></html>", "no \"root\" element"},
        {"cut document", saved.substr(0, saved.size() / 2), "not well-formed XML"},
        {"another client's list", InfoXml("1.2.3.5", ""), "its version '1.2.3.5' is not this client's"},
        {"empty", "", "not well-formed XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(InfoPath, c.answer);
        // A fresh loader starts with the saved document as stale, so each case really fetches.
        auto& loader = Make();
        testlog::LogCapture log;
        EXPECT_EQ(Settle(loader.WaitBundlesInfo()), std::nullopt);
        EXPECT_TRUE(log.Contains("is not a bundles-info document (")) << log.Text();
        EXPECT_TRUE(log.Contains(c.reason)) << log.Text();
        EXPECT_TRUE(log.Contains("the saved one stays in use")) << log.Text();
        EXPECT_EQ(QF::Utils::FileUtils::ReadAllText(SavedInfoPath()), saved);
        EXPECT_EQ(loader.GetBundleSize("kitchen", false), _published["kitchen"].size);
    }
}

TEST_F(AssetBundleLoaderTest, ADocumentThatCannotBeWrittenRejectsAndKeepsTheOneInMemory) {
    Publish("kitchen");
    ServeInfo();
    auto& loader = Make();
    Ready();
    // The folder makes the write fail although the download succeeds. Unlike a failed download,
    // this rejects the wait, even though the older document stays in memory and goes on answering
    // sizes.
    std::filesystem::remove(SavedInfoPath());
    std::filesystem::create_directories(SavedInfoPath());  // a folder where the file goes
    loader.MarkBundlesInfoExpired();
    auto wait = loader.WaitBundlesInfo();
    EXPECT_EQ(Settle(wait).value_or(""), "Save bundles xml error");
    EXPECT_EQ(TypeOfRejection(wait), "BundlesInfoSaveException");
    EXPECT_EQ(loader.GetBundleSize("kitchen", false), _published["kitchen"].size);
}

TEST_F(AssetBundleLoaderTest, WithoutRemoteBundlesNothingIsFetched) {
    // With remote bundles off the wait is resolved on return: no host is asked and no document is
    // written.
    auto& loader = Make(Settings(false));
    EXPECT_TRUE(loader.WaitBundlesInfo().IsResolved());
    EXPECT_EQ(_host1.TotalHits(), 0);
    EXPECT_FALSE(QF::Utils::FileUtils::Exists(SavedInfoPath()));
}

// ---- One bundle: hosts, passes, stalls ----

// An answer that never ends is cut at the bundle's listed size, on every host
// and pass, and the download fails saying so.
TEST_F(AssetBundleLoaderTest, ABundleAnswerThatNeverEndsStopsAtItsListedSize) {
    Publish("kitchen");
    ServeInfo();
    Make();
    Ready();
    _host1.SetMode(loadertest::CdnHost::Mode::Endless);
    _host2.SetMode(loadertest::CdnHost::Mode::Endless);
    auto download = _loader->DownloadBundle("kitchen");
    const auto error = Settle(download);
    EXPECT_EQ(TypeOfRejection(download), "BundleRequestException");
    EXPECT_NE(error.value_or("").find("error: 'The answer is longer than its bound of " +
                                      std::to_string(_published["kitchen"].size) + " bytes'"),
              std::string::npos)
        << error.value_or("");
    // Two hosts times three passes: an answer over its bound counts as an error of that host, so
    // the walk goes on to the next.
    EXPECT_EQ(_host1.Hits("bundles/HD/kitchen") + _host2.Hits("bundles/HD/kitchen"), 6);
    EXPECT_FALSE(_loader->IsBundleDownloaded("kitchen"));
}

TEST_F(AssetBundleLoaderTest, ErrorsOnEveryHostEndAfterThreePassesNamingTheLastHost) {
    Publish("kitchen");
    ServeInfo();
    Make();
    Ready();
    _host1.SetMode(loadertest::CdnHost::Mode::Fail500);
    _host2.SetMode(loadertest::CdnHost::Mode::Fail500);
    const double started = UnscaledTime();
    auto download = _loader->DownloadBundle("kitchen");
    const auto error = Settle(download);
    EXPECT_EQ(TypeOfRejection(download), "BundleRequestException");
    EXPECT_EQ(_host1.Hits("bundles/HD/kitchen"), 3);
    EXPECT_EQ(_host2.Hits("bundles/HD/kitchen"), 3);
    // The second pass waits a second, the third e seconds.
    EXPECT_GE(UnscaledTime() - started, 1 + std::exp(1.0) - 0.01);
    const std::string start = "All requests to 'bundles/HD/kitchen' (last base url: '" + _host2.Base() +
                              "') for bundle 'kitchen' failed (isDone: True, isNetworkError: False, isHttpError: True, "
                              "responseCode: 500, ";
    EXPECT_EQ(error.value_or("").substr(0, start.size()), start);
    // Six failed requests lead to one finish event, which carries the same text as the rejection.
    EXPECT_EQ(_events->Matching("bf kitchen"), std::vector<std::string>{"bf kitchen " + *error});
    EXPECT_FALSE(_loader->IsBundleCurrentDownloading("kitchen"));
}

TEST_F(AssetBundleLoaderTest, AStallOnTheFirstHostMovesToTheSecondAfterTheTimeOut) {
    Publish("kitchen");
    ServeInfo();
    Make();
    Ready();
    _host1.SetMode(loadertest::CdnHost::Mode::Stall);
    // Read from the same clock that the stall is measured on. The single hit on host 1 shows that
    // it isn't tried again, and the asset's text shows that the bytes from host 2 make a working
    // bundle.
    const double start = GameTime();
    const Wrapper wrapper = Download("kitchen");
    ASSERT_TRUE(wrapper);
    EXPECT_GT(GameTime() - start, StallSeconds);
    EXPECT_EQ(_host1.Hits("bundles/HD/kitchen"), 1);
    EXPECT_EQ(_host2.Hits("bundles/HD/kitchen"), 1);
    EXPECT_EQ(wrapper->LoadAsset<engine::TextAsset>("readme")->Text(), "hello");
}

TEST_F(AssetBundleLoaderTest, AStallOnTheLastHostRejectsWithoutAnotherPass) {
    Publish("kitchen");
    ServeInfo();
    Make();
    Ready();
    // Errors on every host would lead to further passes, but a stall on the last host ends the
    // download. So each host sees one request here and not three.
    _host1.SetMode(loadertest::CdnHost::Mode::Fail500);
    _host2.SetMode(loadertest::CdnHost::Mode::Stall);
    auto download = _loader->DownloadBundle("kitchen");
    const auto error = Settle(download);
    EXPECT_EQ(TypeOfRejection(download), "BundleRequestException");
    EXPECT_NE(error.value_or("").find("(last base url: '" + _host2.Base() + "')"), std::string::npos) << *error;
    EXPECT_EQ(_host1.Hits("bundles/HD/kitchen"), 1);
    EXPECT_EQ(_host2.Hits("bundles/HD/kitchen"), 1);
}

TEST_F(AssetBundleLoaderTest, AGamePauseIsNoStall) {
    Publish("kitchen");
    ServeInfo();
    Make();
    Ready();
    _host1.SetMode(loadertest::CdnHost::Mode::Stall);
    // At scale 0 the frames pass without adding game time, so the request to the silent host must
    // survive all of them and host 2 must stay unasked.
    GetEngine().SetTimeScale(0);
    auto download = _loader->DownloadBundle("kitchen");
    Step(3000);  // 50 s of frames, none of game time
    EXPECT_TRUE(download.IsPending());
    EXPECT_EQ(_host2.Hits("bundles/HD/kitchen"), 0);
    // Game time has to run again for the stall to be noticed; without this line the download would
    // stay pending.
    GetEngine().SetTimeScale(1);
    EXPECT_EQ(Settle(download), std::nullopt);
    EXPECT_EQ(_host2.Hits("bundles/HD/kitchen"), 1);
}

TEST_F(AssetBundleLoaderTest, ProgressChangesBelowOneHundredthFireNothing) {
    std::string big;
    uint32_t seed = 7;
    // Five pseudo-random bits pick each character, so even an ideal packer would need about
    // 300,000 * 5 / 8 = 187,500 bytes. That keeps the bundle large enough to arrive in many steps.
    // The fixed seed makes the content the same on each run.
    for (int i = 0; i < 300000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        big.push_back(static_cast<char>('a' + (seed >> 27)));
    }
    Publish("kitchen", big);
    ServeInfo();
    Make();
    Ready();
    _host1.SetMode(loadertest::CdnHost::Mode::Trickle);
    ASSERT_TRUE(Download("kitchen"));
    const auto& progress = _events->bundleProgress["kitchen"];
    // ASSERT, because front and back need entries. Five values at least also keep the loop over
    // neighbours from passing on next to nothing.
    ASSERT_GE(progress.size(), 5u);
    EXPECT_EQ(progress.front(), 0.0f);
    // The closing 1 is rate-limited like any other value.
    EXPECT_GT(progress.back(), 0.98f);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i] - progress[i - 1], 0.01f) << i;
}

TEST_F(AssetBundleLoaderTest, ACachedVersionLoadsWithoutARequest) {
    Publish("kitchen");
    ServeInfo();
    Make();
    ASSERT_TRUE(Download("kitchen"));
    // Takes the bundle out of memory but not out of the cache, so the next download needs no host
    // and the hit count stays at 1.
    _loader->UnloadBundle("kitchen");
    EXPECT_TRUE(_loader->IsBundleDownloaded("kitchen")) << "cached";
    _events->lines.clear();
    ASSERT_TRUE(Download("kitchen"));
    EXPECT_EQ(_host1.Hits("bundles/HD/kitchen"), 1);
    // A load from the cache reports the two ends, 0 and 100, and no steps between them.
    EXPECT_EQ(_events->Matching("bp kitchen"), (std::vector<std::string>{"bp kitchen 0", "bp kitchen 100"}));
}

TEST_F(AssetBundleLoaderTest, AnOverrideListIsWalkedInsteadOfTheBaseList) {
    loadertest::CdnHost third;
    Publish("kitchen");
    ServeInfo();
    // The override replaces the base list for the document as well as for bundles, so the third
    // host needs both. The first two hosts have them too, so their zero hits can't be put down to
    // missing content.
    third.Put("bundles/HD/kitchen", bundletest::ReadFile(_published["kitchen"].file));
    third.Put(InfoPath, bundletest::Bytes(InfoXml(Version)));
    Make(Settings(), std::vector<std::string>{third.Base()});
    ASSERT_TRUE(Download("kitchen"));
    EXPECT_EQ(third.Hits(InfoPath), 1);
    EXPECT_EQ(third.Hits("bundles/HD/kitchen"), 1);
    EXPECT_EQ(_host1.TotalHits() + _host2.TotalHits(), 0);
}

TEST_F(AssetBundleLoaderTest, ABuiltInBundleLoadsFromItsFileAndABrokenOneFails) {
    const auto built = Publish("builtin");
    // A name in clientFiles is loaded from the given path. No document is served in this test, so
    // a loader that asked for one would fail. The second path leads to no file.
    _provider->clientFiles["builtin"] = built.file.string();
    _provider->clientFiles["broken"] = (DataDir() / "missing.bundle").string();
    Make();
    ASSERT_TRUE(Download("builtin"));
    EXPECT_EQ(_host1.TotalHits(), 0) << "neither document nor bundle from the CDN";
    auto broken = _loader->DownloadBundle("broken");
    EXPECT_EQ(Settle(broken).value_or(""), "Bundle 'broken' unknown streaming assets error.");
}

// ---- Joining, holding, sizes ----

TEST_F(AssetBundleLoaderTest, OneNameMakesOneDownloadAndAForegroundRequestUpgradesABackgroundOne) {
    Publish("kitchen");
    ServeInfo();
    Make();
    // Ready isn't called, so both requests are made before the document is there, and the second
    // has to find the first while it still waits. With true the count leaves background downloads
    // out; its change from 0 to 1 is how the upgrade shows.
    auto background = _loader->DownloadBundle("kitchen", DownloadingBundleOpts::Default().Background(true));
    EXPECT_EQ(_loader->GetDownloadingBundleCount(true), 0);
    EXPECT_EQ(_loader->GetDownloadingBundleCount(false), 1);
    auto foreground = _loader->DownloadBundle("kitchen");
    EXPECT_EQ(_loader->GetDownloadingBundleCount(true), 1);
    Wrapper a, b;
    background.Then([&](const Wrapper& w) { a = w; });
    foreground.Then([&](const Wrapper& w) { b = w; });
    EXPECT_EQ(Settle(foreground), std::nullopt);
    ASSERT_TRUE(a);
    // Both promises deliver the very same wrapper, made from a single request.
    EXPECT_EQ(a, b);
    EXPECT_EQ(_host1.Hits("bundles/HD/kitchen"), 1);
    EXPECT_FALSE(_events->Matching("bp kitchen").empty()) << "foreground now";

    _events->lines.clear();
    EXPECT_EQ(Download("kitchen"), a) << "held: served at once";
    EXPECT_EQ(_events->lines, (std::vector<std::string>{"bp kitchen 100", "bf kitchen "}));
    _events->lines.clear();
    // For a background caller a held bundle is served without events; the foreground call above
    // got progress 100 and a finish.
    EXPECT_EQ(Download("kitchen", DownloadingBundleOpts::Default().Background(true)), a);
    EXPECT_TRUE(_events->lines.empty());
}

TEST_F(AssetBundleLoaderTest, ANameMissingFromTheDocumentFailsBeforeAnyRequest) {
    Publish("kitchen");
    ServeInfo();
    Make();
    int calls = 0;
    Wrapper wrapper;
    std::string message;
    // Starts at 99 so that the 0 checked below must have come from the callback.
    uint64_t mb = 99;
    _loader->DownloadBundle("x", [&](Wrapper w, const std::string& error, uint64_t neededMb) {
        ++calls;
        wrapper = w;
        message = error;
        mb = neededMb;
    });
    ASSERT_TRUE(RunUntilDone([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(wrapper);
    EXPECT_EQ(message, "Bundle size not found: 'x'.");
    EXPECT_EQ(mb, 0u);
    EXPECT_EQ(_host1.Hits("bundles/HD/x") + _host2.Hits("bundles/HD/x"), 0);
    EXPECT_EQ(_events->lines, std::vector<std::string>{"bf x Bundle size not found: 'x'."});
}

TEST_F(AssetBundleLoaderTest, ATagNeedingMoreThanTheFreeSpaceReportsTheMessageAndTheMegabytes) {
    // 314,572,800 bytes are 300 * 1,048,576, so 300 MB are needed against 200 MB free. The
    // callback reports the bare 300; the threshold of 21 MB appears in the message but isn't added
    // to the number.
    ServeInfo(Version, "<bundle name=\"huge\" size=\"314572800\" hash=\"0123456789abcdef0123456789abcdef\"/>");
    _provider->tags["big"] = {"huge"};
    _freeSpace = 200 * MB;
    Make();
    std::optional<std::pair<std::string, uint64_t>> reported;
    _loader->DownloadTagsWithCallback({"big"}, [&](const std::string& error, uint64_t mb) { reported.emplace(error, mb); });
    ASSERT_TRUE(RunUntilDone([&] { return reported.has_value(); }));
    EXPECT_EQ(reported->first,
              "Not enough disk space: IsEnough: False, Needed: 300 MB, Available: 200 MB, Threshold: 21 MB");
    EXPECT_EQ(reported->second, 300u);
    EXPECT_EQ(_events->lines, std::vector<std::string>{"start big"}) << "no finish before a tag download starts";
}

TEST_F(AssetBundleLoaderTest, AThrowingSuccessCallbackIsCalledOnceAndLogged) {
    Publish("kitchen");
    ServeInfo();
    _provider->tags["t"] = {"kitchen"};
    Make();
    int bundleCalls = 0;
    int tagCalls = 0;
    testlog::LogCapture log;
    _loader->DownloadBundle("kitchen", [&](Wrapper, const std::string&, uint64_t) {
        // Throwing after the count would expose a loader that takes the exception for a failed
        // download and calls back again with an error.
        ++bundleCalls;
        throw std::runtime_error("caller broke");
    });
    _loader->DownloadTagWithCallback("t", [&](const std::string&, uint64_t) {
        ++tagCalls;
        throw std::runtime_error("tag caller broke");
    });
    ASSERT_TRUE(RunUntilDone([&] { return bundleCalls > 0 && tagCalls > 0; }));
    // Gives such a second call a few frames to turn up.
    Step(5);
    EXPECT_EQ(bundleCalls, 1);
    EXPECT_EQ(tagCalls, 1);
    // The message of the tag callback contains "caller broke" as well, so one search counts both
    // exceptions.
    EXPECT_EQ(log.Count("caller broke"), 2) << log.Text();
}

// ---- Tags ----

TEST_F(AssetBundleLoaderTest, ADownloadedTagResolvesAtOnce) {
    Publish("a");
    ServeInfo();
    _provider->tags["t"] = {"a"};
    Make();
    ASSERT_TRUE(Download("a"));
    _events->lines.clear();
    // The tag's one bundle is held, so the promise is already resolved on return. A background
    // request does this silently, while the foreground one below fires progress 100 and the
    // finish.
    EXPECT_TRUE(_loader->DownloadTag("t", DownloadingTagOpts::Default().Background(true)).IsResolved());
    EXPECT_TRUE(_events->lines.empty());
    EXPECT_TRUE(_loader->DownloadTag("t").IsResolved());
    EXPECT_EQ(_events->lines, (std::vector<std::string>{"tp t 100", "tf t "}));
}

TEST_F(AssetBundleLoaderTest, AParallelTagFailsWithItsFailingBundleWhileTheOthersFinish) {
    Publish("a");
    Publish("b");
    // This bundle is listed but not published, so it gets past the size lookup and fails at the
    // hosts.
    ServeInfo(Version, "<bundle name=\"gone\" size=\"10\" hash=\"0123456789abcdef0123456789abcdef\"/>");
    _provider->tags["t"] = {"a", "gone", "b"};
    Make();
    auto tag = _loader->DownloadTag("t");
    EXPECT_TRUE(_loader->IsTagCurrentDownloading("t"));
    EXPECT_FALSE(_loader->IsTagDownloaded("t"));
    const auto error = Settle(tag);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("for bundle 'gone' failed"), std::string::npos) << *error;
    // The tag rejects with its failing bundle, but the downloads of a and b aren't cancelled and
    // may end later, so frames run until both are held.
    ASSERT_TRUE(RunUntilDone([&] { return _holder->Contains("a") && _holder->Contains("b"); }));
    EXPECT_EQ(_events->Matching("tf t"), std::vector<std::string>{"tf t " + *error});
    EXPECT_EQ(_events->Matching("start"), std::vector<std::string>{"start t"});
    EXPECT_FALSE(_loader->IsTagCurrentDownloading("t"));
}

TEST_F(AssetBundleLoaderTest, ATagProgressesAsTheMeanOfItsBundlesAndEndsHeld) {
    Publish("a");
    Publish("b");
    ServeInfo();
    _provider->tags["t"] = {"a", "b"};
    // With these settings the bundles load one after the other. The value 50 looked for below
    // depends on that: with a at 1 and b at 0 the mean is 0.5.
    Make(Settings(true, 2, false));
    EXPECT_EQ(_loader->GetTagSize("t", false), 0u) << "no document yet";
    EXPECT_EQ(Settle(_loader->DownloadTag("t")), std::nullopt);
    // The argument false asks for the tag's whole size, true for what is still to be downloaded,
    // which is 0 once both bundles are held.
    EXPECT_EQ(_loader->GetTagSize("t", false), _published["a"].size + _published["b"].size);
    EXPECT_EQ(_loader->GetTagSize("t", true), 0u);
    EXPECT_TRUE(_loader->IsTagDownloaded("t"));
    const auto progress = _events->Matching("tp t");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), "tp t 100");
    EXPECT_NE(std::find(progress.begin(), progress.end(), "tp t 50"), progress.end()) << "a done, b at 0";
    EXPECT_EQ(_events->lines.back(), "tf t ");
}

TEST_F(AssetBundleLoaderTest, ABackgroundTagFiresOnlyItsFinishEventsUntilAForegroundRequestJoins) {
    Publish("a");
    Publish("b");
    ServeInfo();
    _provider->tags["t"] = {"a", "b"};
    Make(Settings(true, 2, false));
    const auto background = DownloadingTagOpts::Default().Background(true);
    EXPECT_EQ(Settle(_loader->DownloadTag("t", background)), std::nullopt);
    EXPECT_EQ(_events->lines, (std::vector<std::string>{"bf a ", "bf b ", "tf t "}));

    // Unloading and clearing the cache are both needed to force a second real download: a held
    // bundle would be served from memory, a cached one without a request.
    _loader->UnloadBundles();
    engine::BundleCache::Default()->ClearCache();
    _events->lines.clear();
    auto first = _loader->DownloadTag("t", background);
    EXPECT_EQ(_loader->GetDownloadingTagCount(true), 0);
    auto second = _loader->DownloadTag("t");
    EXPECT_EQ(_loader->GetDownloadingTagCount(true), 1);
    EXPECT_EQ(_events->lines, std::vector<std::string>{"start t"}) << "the joining request announces the tag";
    EXPECT_EQ(Settle(second), std::nullopt);
    // The first promise was never settled by itself; it resolves with the second because both
    // belong to one tag download.
    EXPECT_TRUE(first.IsResolved());
    EXPECT_FALSE(_events->Matching("tp t").empty());
}

TEST_F(AssetBundleLoaderTest, ATagOfUnlistedBundlesFailsWithItsSizeError) {
    ServeInfo();
    // The document doesn't list this bundle, so no size can be added up for the tag, and the error
    // names the tag instead of the bundle.
    _provider->tags["t"] = {"nothing"};
    Make();
    EXPECT_EQ(Settle(_loader->DownloadTag("t")).value_or(""), "Tag size not found or incorrect: 't'.");
}

}  // namespace
