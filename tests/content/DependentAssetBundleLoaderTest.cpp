/*
 * Checks a bundle loader that reads a build manifest to find a bundle's dependencies and loads
 * them before the bundle itself. The fixture publishes a few bundles and their manifest to two
 * test hosts; a test calls Make() to get a loader, starts downloads and runs them to their end
 * with Settle or RunUntilDone. It then looks at host hits, recorded events, the log, sizes or the
 * wrappers' custom handles. A test that changes what is published has to serve the bundle list
 * again, and mark the old one expired if a loader has already read it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>

#include "tests/content/StringTagLoaders.h"
#include "engine/io/InputLimits.h"
#include "foundation/files/FileUtils.h"
#include "tests/content/LoaderTestSupport.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace QF::Bundles;
using AssetBundles::DependentAssetBundleLoader;
using Loader = DependentAssetBundleLoader<std::string>;
using Wrapper = std::shared_ptr<IBundleWrapper>;
using Wrappers = std::vector<Wrapper>;

// A track whose build manifest "default" says: kitchen uses common and icons
// (icons uses common too); a and b both use shared; plain uses nothing.
class DependentAssetBundleLoaderTest : public loadertest::LoaderFixture {
protected:
    // The base set-up must come first, since it creates the provider and the output folder used
    // here. ServeInfo comes after the last Publish because the list is built from what has been
    // published up to that moment.
    void SetUp() override {
        LoaderFixture::SetUp();
        for (const char* name : {"kitchen", "common", "icons", "a", "b", "shared", "plain"}) Publish(name);
        PublishManifest("default", {{"kitchen", {"icons", "common"}},
                                    {"icons", {"common"}},
                                    {"common", {}},
                                    {"a", {"shared"}},
                                    {"b", {"shared"}},
                                    {"shared", {}},
                                    {"plain", {}}});
        ServeInfo();
        _provider->tags["pair"] = {"a", "b"};
        _provider->tags["empty"] = {};
    }
    // The base TearDown calls this before it releases the holder, the request objects and the
    // event handlers, so the loader goes before the things it was built with.
    void DropLoaders() override { _loader.reset(); }

    // A second call replaces the loader, so references from an earlier call are dead after it. The
    // last argument names the manifest bundle, "default" for any bundle type.
    Loader& Make() {
        _loader = std::make_unique<Loader>(Settings(), _provider, _cdnUtility, _cdnRequest, &QF::Utils::EngineContext::Instance(),
                                           _holder, nullptr, _disk, [] { return BundlesType::HD; },
                                           *QF::Context::VersionInfo::FromString(Version), nullptr,
                                           [](BundlesType) { return std::string("default"); });
        return *_loader;
    }
    // Needs a loader from Make(). The handler writes to a local variable, so this relies on Settle
    // finishing the promise before the function returns. After a failure the result stays null and
    // the expectation names the bundle.
    Wrapper Download(const std::string& name) {
        Wrapper result;
        auto promise = _loader->DownloadBundle(name);
        promise.Then([&](const Wrapper& w) { result = w; });
        EXPECT_EQ(Settle(promise), std::nullopt) << name;
        return result;
    }
    static std::vector<std::string> Names(const Wrappers& wrappers) {
        std::vector<std::string> names;
        for (const auto& w : wrappers) names.push_back(w->BundleName());
        return names;
    }
    // Counts at the first host only; a fetch from the second one wouldn't show.
    int ManifestHits() { return _host1.Hits("bundles/HD/default"); }

    std::unique_ptr<Loader> _loader;
};

TEST_F(DependentAssetBundleLoaderTest, TheManifestComesFirstInTheBackgroundThenTheDependenciesThenTheBundle) {
    Make();
    const Wrapper kitchen = Download("kitchen");
    ASSERT_TRUE(kitchen);
    // Four finishes: the manifest, two dependencies and kitchen. common is needed by kitchen and
    // by icons, yet it finishes once.
    auto finished = _events->Matching("bf");
    ASSERT_EQ(finished.size(), 4u);
    // A finish line is "bf", the name and the error text, so a success ends in a space.
    EXPECT_EQ(finished.front(), "bf default ");
    EXPECT_EQ(finished.back(), "bf kitchen ");
    std::sort(finished.begin() + 1, finished.end() - 1);  // the dependencies load side by side
    EXPECT_EQ(finished[1] + finished[2], "bf common bf icons ");
    EXPECT_TRUE(_events->Matching("bp default").empty()) << "the manifest is a background download";
    EXPECT_EQ(ManifestHits(), 1);

    // The pointer form of any_cast gives null for another type instead of throwing, so the
    // assertion can stop the test before the handle is read.
    const auto* dependencies = std::any_cast<Wrappers>(&kitchen->CustomHandle());
    ASSERT_NE(dependencies, nullptr);
    EXPECT_EQ(Names(*dependencies), (std::vector<std::string>{"icons", "common"})) << "manifest order";
    EXPECT_TRUE(_loader->IsBundleDownloaded("kitchen"));

    ASSERT_TRUE(Download("a"));
    EXPECT_EQ(ManifestHits(), 1) << "kept";
}

TEST_F(DependentAssetBundleLoaderTest, TwoRequestsDuringTheManifestDownloadShareIt) {
    Make();
    // Both requests are made before either is settled, so the second arrives while the manifest is
    // still on its way. shared, which both need, is fetched once as well.
    auto first = _loader->DownloadBundle("a");
    auto second = _loader->DownloadBundle("b");
    EXPECT_EQ(Settle(first), std::nullopt);
    EXPECT_EQ(Settle(second), std::nullopt);
    EXPECT_EQ(ManifestHits(), 1);
    EXPECT_EQ(_host1.Hits("bundles/HD/shared"), 1);
}

TEST_F(DependentAssetBundleLoaderTest, AFailedManifestRejectsBothWaitersAndTheNextRequestTriesAgain) {
    // Taking the node out keeps its key and build data for putting it back below. The manifest's
    // bytes stay on the hosts; only the list no longer names it, so the size lookup is what fails.
    const auto manifest = _published.extract("default");
    ServeInfo();  // without the manifest
    Make();
    testlog::LogCapture log;
    auto first = _loader->DownloadBundle("a");
    // plain has no dependencies, but only the manifest can say so, and therefore it waits and
    // fails like a.
    auto second = _loader->DownloadBundle("plain");
    EXPECT_EQ(Settle(first).value_or(""), "Bundle size not found: 'default'.");
    EXPECT_EQ(Settle(second).value_or(""), "Bundle size not found: 'default'.");
    EXPECT_TRUE(log.Contains("[Exception] [1] QF::Bundles::Exceptions::BundleSizeNotFoundException")) << log.Text();
    EXPECT_EQ(_host1.Hits("bundles/HD/a") + _host1.Hits("bundles/HD/plain") + _host1.Hits("bundles/HD/shared"), 0)
        << "nothing requested for them";

    _published.emplace(manifest.key(), manifest.mapped());
    ServeInfo();
    // The loader has already read a list, so the new one counts only after the old one is marked
    // expired. The single manifest hit below belongs to this second try: the first failed before
    // asking the host.
    _loader->MarkBundlesInfoExpired();
    EXPECT_TRUE(Download("a"));
    EXPECT_EQ(ManifestHits(), 1);
}

TEST_F(DependentAssetBundleLoaderTest, AManifestBundleWithoutItsManifestIsRetriedLikeAFailure) {
    Publish("default");  // a plain bundle under the manifest's name
    ServeInfo();
    Make();
    EXPECT_EQ(Settle(_loader->DownloadBundle("a")).value_or(""),
              "Asset 'AssetBundleManifest' not found in asset bundle 'default'.");
    // Drops the plain bundle loaded under the manifest's name, so that the next request has to
    // load that name anew.
    _loader->UnloadBundles();
    PublishManifest("default", {{"a", {}}});
    ServeInfo();
    _loader->MarkBundlesInfoExpired();
    EXPECT_TRUE(Download("a"));
}

// Without any bundle list (the saved one over its bound, the server down), a
// player who has been here before plays on what the application holds: its own
// manifest stands in, so built-in bundles load with their dependencies while the
// others fail. A fresh install gets no stand-in.
TEST_F(DependentAssetBundleLoaderTest, WithoutAnyListOnlyAReturningPlayerLoadsOnTheBuiltInManifest) {
    // Names in clientFiles are reported as built in. builtInCopies only supplies a path when a
    // built-in copy is asked for, so "default" still counts as a CDN bundle, and plain has no
    // local file at all.
    for (const char* name : {"kitchen", "icons", "common"}) _provider->clientFiles[name] = _published[name].file.string();
    _provider->builtInCopies["default"] = _published["default"].file.string();
    _host1.SetMode(loadertest::CdnHost::Mode::Fail500);
    _host2.SetMode(loadertest::CdnHost::Mode::Fail500);
    const struct {
        const char* name;
        bool returning;
    } cases[] = {{"fresh install", false}, {"saved list over its bound", true}};
    // The order of the cases matters: the second one writes the saved list, and that file is what
    // marks a returning player. Run first, it would leave the file behind for the fresh install.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One byte more than the bound: the file exists but is too large to be taken as a list.
        if (c.returning)
            QF::Utils::FileUtils::WriteAllText(SavedInfoPath(), std::string(engine::InputLimits::MaxBundlesInfoBytes + 1, ' '),
                                               false);
        auto& loader = Make();
        testlog::LogCapture log;
        auto kitchen = loader.DownloadBundle("kitchen");
        const auto error = Settle(kitchen);
        if (!c.returning) {
            EXPECT_NE(error, std::nullopt);
            EXPECT_FALSE(log.Contains("stands in")) << log.Text();
            continue;
        }
        EXPECT_EQ(error, std::nullopt);
        EXPECT_TRUE(log.Contains("The manifest 'default' can't be had; the built-in one stands in")) << log.Text();
        EXPECT_TRUE(_loader->IsBundleDownloaded("icons") && _loader->IsBundleDownloaded("common"));
        EXPECT_NE(Settle(loader.DownloadBundle("plain")), std::nullopt) << "a bundle of the CDN still needs its list";
    }
}

TEST_F(DependentAssetBundleLoaderTest, SizesAndQueriesCountKnownDependenciesWithoutDeDuplication) {
    Make();
    const uint64_t a = _published["a"].size;
    const uint64_t b = _published["b"].size;
    const uint64_t shared = _published["shared"].size;
    // Sizes come from the bundle list, so it has to be there before the first size is asked.
    ASSERT_EQ(Settle(_loader->WaitBundlesInfo()), std::nullopt);
    EXPECT_EQ(_loader->GetTagSize("pair", false), a + b) << "no manifest read yet";
    EXPECT_FALSE(_loader->IsBundleDownloaded("a"));

    EXPECT_EQ(Settle(_loader->DownloadTag("pair")), std::nullopt);
    // Each bundle brings its own dependencies into the sum: (a + shared) + (b + shared). With
    // sizes 10, 20 and 5 that is 40, not the 35 that would really be downloaded.
    EXPECT_EQ(_loader->GetTagSize("pair", false), a + b + 2 * shared);
    EXPECT_EQ(_loader->GetTagSize("pair", false), a + b + 2 * shared) << "the same twice";
    EXPECT_EQ(_loader->GetTagSize("pair", true), 0u);
    EXPECT_EQ(_loader->GetBundlesSize({"a", "b"}, false), a + b + 2 * shared);
    EXPECT_EQ(_loader->GetBundleSize("a", false), a + shared);
    EXPECT_TRUE(_loader->IsTagDownloaded("pair"));
    EXPECT_FALSE(_loader->IsTagCurrentDownloading("pair"));

    _loader->UnloadBundle("shared");
    EXPECT_TRUE(_loader->IsBundleDownloaded("a")) << "unloaded but cached";
}

TEST_F(DependentAssetBundleLoaderTest, ATagWithoutBundlesNeedsNoManifest) {
    Make();
    // The promise is resolved before the engine takes a step. Running on afterwards gives a stray
    // manifest request the time to show up as a hit.
    EXPECT_TRUE(_loader->DownloadTag("empty").IsResolved());
    Step(5);
    EXPECT_EQ(ManifestHits(), 0);
}

TEST_F(DependentAssetBundleLoaderTest, CallbackFormsReportAFailedDependencyInsteadOfHanging) {
    // The list keeps the size and hash of the real bundle; only the bytes on the hosts change, so
    // shared fails while a and b are intact.
    Serve("bundles/HD/shared", "not a bundle");
    Make();
    testlog::LogCapture log;
    // An optional stays empty until its callback runs, which tells "not called yet" from "called
    // with an empty error".
    std::optional<std::tuple<Wrapper, std::string, uint64_t>> bundle;
    std::optional<std::pair<std::string, uint64_t>> tag;
    std::optional<std::pair<std::string, uint64_t>> tags;
    _loader->DownloadBundle("a", [&](Wrapper w, const std::string& error, uint64_t mb) { bundle.emplace(w, error, mb); });
    _loader->DownloadTagWithCallback("pair", [&](const std::string& error, uint64_t mb) { tag.emplace(error, mb); });
    _loader->DownloadTagsWithCallback({"pair", "empty"}, [&](const std::string& error, uint64_t mb) { tags.emplace(error, mb); });
    ASSERT_TRUE(RunUntilDone([&] { return bundle && tag && tags; }));
    EXPECT_EQ(std::get<0>(*bundle), nullptr);
    EXPECT_NE(std::get<1>(*bundle).find("for bundle 'shared' failed"), std::string::npos) << std::get<1>(*bundle);
    EXPECT_EQ(std::get<2>(*bundle), 0u);
    EXPECT_EQ(tag->first, std::get<1>(*bundle));
    EXPECT_EQ(tags->first, std::get<1>(*bundle));
    // One line for each of the three callback requests, though all of them fail on the same
    // dependency.
    EXPECT_EQ(log.Count("[Exception] [1] QF::Bundles::Exceptions::BundleRequestException"), 3) << log.Text();
    // a itself is never asked for, because its dependency failed first.
    EXPECT_EQ(_host1.Hits("bundles/HD/a"), 0);
}

TEST_F(DependentAssetBundleLoaderTest, TheCallbackFormDeliversTheWrapperWithItsDependencies) {
    Make();
    Wrapper delivered;
    _loader->DownloadBundle("kitchen", [&](Wrapper w, const std::string& error, uint64_t) {
        EXPECT_EQ(error, "");
        delivered = w;
    });
    // Null means "not delivered yet"; a failed download would also leave it null and stop the test
    // here.
    ASSERT_TRUE(RunUntilDone([&] { return delivered != nullptr; }));
    const auto* dependencies = std::any_cast<Wrappers>(&delivered->CustomHandle());
    ASSERT_NE(dependencies, nullptr);
    EXPECT_EQ(Names(*dependencies), (std::vector<std::string>{"icons", "common"}));
}

}  // namespace
