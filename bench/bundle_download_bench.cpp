/*
 * Measures downloading 50 bundles from an HTTP server in the same process, once through the game's
 * bundle loader and once as bare requests. World builds the bundles, serves them from memory and
 * steps the engine on the benchmark's thread until the callbacks have counted the work down. Both
 * benchmarks report the same byte count per round, so the difference in speed is what the loader
 * adds.
 */
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/bundles/assetbundles/AssetBundleLoader.h"
#include "content/cdn/CdnUtility.h"
#include "engine/bundles/BundleBuilder.h"
#include "engine/bundles/BundleCache.h"
#include "engine/core/Engine.h"
#include "engine/io/FileSystem.h"
#include "engine/net/HttpRequest.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace {

using namespace QF::Bundles;

constexpr int BundleCount = 50;
// Length of the text in a bundle. The built file may differ in size, so byte counts are taken from
// the file.
constexpr size_t TextBytes = 64 * 1024;

enum class Mode { PROD = 0 };

// The game's side: 50 bundles under "bundles/HD/", the document at "bundles/default.xml".
class Provider : public IBundleInfoProvider<std::string> {
public:
    std::string GetBundlesInfoUrl(BundlesType) override { return "bundles/default.xml"; }
    bool HasBundle(const std::string&) override { return true; }
    BundlesSource GetBundleSource(const std::string&) override { return BundlesSource::CDN; }
    // These paths must match the keys World puts into its file table, or the server answers 404.
    std::string GetBundleUrl(BundlesType, BundlesSource, const std::string& name) override { return "bundles/HD/" + name; }
    std::vector<std::string> GetBundlesForTag(const std::string&) override { return {}; }
    void GetBundlesForTag(const std::string&, std::vector<std::string>&) override {}
    std::string GetTagForBundle(const std::string&) override { return ""; }
};

// An engine, a local CDN with 50 bundles of about 64 KB each and their document.
class World {
public:
    World() {
        // Real frame times: the stall time-out counts game time as a player's device would.
        engine::EngineSettings settings;
        settings.dataDir = _data.Path();
        _engine = std::make_unique<engine::Engine>(settings);

        std::string xml = "<root version=\"1.2.3.4\">";
        // Not restarted between bundles, so their texts differ.
        uint32_t seed = 1;
        for (int i = 0; i < BundleCount; ++i) {
            const std::string name = "bundle" + std::to_string(i);
            std::string text;
            for (size_t c = 0; c < TextBytes; ++c) {
                // A linear congruential generator, so each run gets the same text. The top five
                // bits pick one of 32 codes from 'a' up: seed 1 becomes 1015568748, which shifted
                // right by 27 is 7, so the first character is 'h'.
                seed = seed * 1664525u + 1013904223u;
                text.push_back(static_cast<char>('a' + (seed >> 27)));
            }
            std::string error;
            const auto built = engine::BundleBuilder(name).AddText("readme", text).Write(_out.Path() / name, error);
            const auto bytes = engine::FileSystem::ReadAllBytes(built->file).value();
            _files["bundles/HD/" + name] = std::string(bytes.begin(), bytes.end());
            _names.push_back(name);
            // Bundle files only; the document's own bytes are not counted.
            bytesPerRound += bytes.size();
            xml += "<bundle name=\"" + name + "\" size=\"" + std::to_string(built->size) + "\" hash=\"" +
                   built->hash.ToString() + "\"/>";
        }
        _files["bundles/default.xml"] = xml + "</root>";
        // The group leaves out the leading slash: a request for /bundles/HD/bundle7 looks up
        // "bundles/HD/bundle7".
        _server.Server().Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            const auto it = _files.find(request.matches[1]);
            if (it == _files.end()) {
                response.status = 404;
                return;
            }
            response.set_content(it->second, "application/octet-stream");
        });
        // One request per connection: idle kept-alive connections would tie up the server's threads.
        _server.Server().set_keep_alive_max_count(1);
        _server.Start();
    }

    template <typename Predicate>
    void RunUntil(Predicate done) {
        // Yielding between steps gives the server's threads a chance to run. There is no time
        // limit, so the condition has to come true in the end, on failures too.
        while (!done()) {
            _engine->Step();
            std::this_thread::yield();
        }
    }

    std::string Base() const { return _server.BaseUrl(); }
    const std::vector<std::string>& Names() const { return _names; }
    size_t bytesPerRound = 0;

private:
    testkit::TempDir _data;
    testkit::TempDir _out;
    std::unique_ptr<engine::Engine> _engine;
    std::map<std::string, std::string> _files;  // read-only once the server runs
    std::vector<std::string> _names;
    // Declared last and so destroyed first, while the file table its handler reads still exists.
    testkit::LocalHttpServer _server;
};

// Downloads and loads the 50 bundles through a track's loader (cache emptied
// and bundles unloaded between rounds, so every round downloads them all).
void BM_LoaderDownloadsAndLoads50Bundles(benchmark::State& state) {
    World world;
    auto settings = std::make_shared<QF::CDN::CdnSettings<Mode>>(
        QF::CDN::CdnSettings<Mode>::CdnTable{{Mode::PROD, {world.Base()}}}, Mode::PROD, false,
        [](const std::string&, Mode fallback) { return fallback; }, [](Mode) { return std::string("PROD"); });
    auto utility = std::make_shared<QF::CDN::CdnUtility<Mode>>(settings);
    auto request = std::make_shared<QF::CDN::CdnRequest>(utility, std::make_shared<QF::Web::WebRequestManager>(nullptr, nullptr));
    auto holder = std::make_shared<AssetBundles::BundlesHolder>(QF::Utils::EngineContext::Instance(), false);
    auto disk = std::make_shared<DiskSpaceResolver>([] { return UINT64_MAX; }, 0);
    AssetBundles::AssetBundleLoader<std::string> loader(
        AssetBundles::AssetBundleLoaderSettings(true, "default.xml", 25, 3600, true, 2), std::make_shared<Provider>(), utility,
        request, &QF::Utils::EngineContext::Instance(), holder, nullptr, disk, [] { return BundlesType::HD; },
        QF::Context::VersionInfo(1, 2, 3, 4));
    auto info = loader.WaitBundlesInfo();
    // The bundle document is waited for before the timed loop, so the rounds measure the bundles
    // alone.
    world.RunUntil([&] { return !info.IsPending(); });

    for (auto _ : state) {
        // The callbacks hold references to these two, which stay valid because the round does not
        // end before the count is zero.
        int pending = BundleCount;
        bool failed = false;
        for (const auto& name : world.Names()) {
            auto download = loader.DownloadBundle(name);
            download.Then([&](const auto&) { --pending; });
            download.Catch([&](std::exception_ptr) {
                // A failure counts down too, otherwise the wait below would not end.
                --pending;
                failed = true;
            });
        }
        world.RunUntil([&] { return pending == 0; });
        if (failed) {
            state.SkipWithError("a bundle failed to download");
            break;
        }
        // Unloading and emptying the cache are kept out of the measured time.
        state.PauseTiming();
        loader.UnloadBundles();
        engine::BundleCache::Default()->ClearCache();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * world.bytesPerRound));
}
// Wall-clock time, since part of a round is spent waiting for the server's threads.
BENCHMARK(BM_LoaderDownloadsAndLoads50Bundles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes fetched as 50 plain HTTP requests, nothing cached or loaded.
void BM_PlainHttpFetchOfTheSameBytes(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        int pending = BundleCount;
        // Keeps the requests alive until their answers are in.
        std::vector<std::shared_ptr<engine::HttpRequest>> requests;
        for (const auto& name : world.Names()) {
            requests.push_back(engine::HttpRequest::Create(engine::HttpMethod::Get, world.Base() + "/bundles/HD/" + name));
            requests.back()->Send([&](engine::HttpRequest&) { --pending; });
        }
        world.RunUntil([&] { return pending == 0; });
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * world.bytesPerRound));
}
BENCHMARK(BM_PlainHttpFetchOfTheSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
