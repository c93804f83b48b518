/*
 * Runs BackgroundBundlesLoader against a fake game, fake event sources and one request-counting
 * loader per bundle track. A typical test publishes bundles, sets in how many minutes an id is
 * needed, starts a run, drives it with Finish and then calls GetResult, which rethrows the failure
 * of a run that went wrong. The outcome is read from the request and unload counters, the progress
 * holder and what the providers hold in memory or on disk. The fakes expose their state as plain
 * fields, so a test can change it before or during a run.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/background/BackgroundBundlesLoader.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/OperationCanceledException.h"
#include "foundation/util/ExceptionText.h"
#include "tests/content/CountingLoader.h"
#include "tests/content/TrackTestSupport.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace Dozered::Bundles;
using Dozered::Manager::BackgroundBundlesLoader;
using Dozered::Manager::IBundlesSource;
using Dozered::Manager::LoadingOperation;
using QF::Scripts::Bundles::CdnBundledResourcesProvider;
using QF::Utils::TimeDelta;

// An event source whose ids are needed a number of minutes from now, over a
// real provider on its track.
class FakeSource final : public IBundlesSource {
public:
    // The format turns an id into a bundle name: with "sales_{0}", the id "s0" is loaded from the
    // bundle "sales_s0", the name the tests publish.
    FakeSource(std::shared_ptr<TrackBundlesLoader> loader, std::string format)
        : provider(QF::Scripts::Bundles::CdnBundledResourcesProviderExternalSettings{std::move(loader), std::move(format),
                                                                                   nullptr, nullptr}) {}

    // Ids are handed out in this order, so it also decides which batch an id lands in.
    std::vector<std::pair<std::string, float>> neededInMinutes;
    CdnBundledResourcesProvider provider;

    std::vector<std::string> GetNeededToLoadEventViewIds(TimeDelta futurePeriod, bool checkAvailabilityInCache) override {
        std::vector<std::string> ids;
        for (const auto& [id, minutes] : neededInMinutes) {
            // The bound is inclusive: an id needed exactly at the end of the period still counts.
            // Ids already in memory are left out, so a second pass over the same list returns only
            // what is still to be loaded.
            if (TimeDelta::FromMin(minutes) > futurePeriod || provider.HasAssetSetupResources(id)) continue;
            if (checkAvailabilityInCache && !provider.HasValidResourcesInCache(id)) continue;
            ids.push_back(id);
        }
        return ids;
    }
    // The reference points into this source and is valid only as long as the source lives, so a
    // run has to keep the source alive while it uses the provider.
    CdnBundledResourcesProvider& ResourcesProvider() override { return provider; }
};

// Game state the loader reads through getters. The fields stay public so that a test can change
// them after the loader was built.
class FakeGame final : public Dozered::Manager::IBackgroundLoadingGame {
public:
    // A null source stands for an event that isn't there. The fixture never sets the tournament
    // source, so the loader has to cope with null.
    std::shared_ptr<IBundlesSource> sales;
    std::shared_ptr<IBundlesSource> cascade;
    std::shared_ptr<IBundlesSource> tournament;
    int32_t levels = 10;
    std::vector<std::string> restaurants;
    std::string current;
    std::map<std::string, std::string> music;
    // Shared with the loader rather than copied by the getter, so a setting changed after SetUp is
    // seen at the next read.
    std::shared_ptr<Dozered::Core::Config::BackgroundLoadingInfo> info =
        std::make_shared<Dozered::Core::Config::BackgroundLoadingInfo>();
    bool remoteBundles = true;

    std::shared_ptr<IBundlesSource> SalesSource() override { return sales; }
    std::shared_ptr<IBundlesSource> CascadeEventSource() override { return cascade; }
    std::shared_ptr<IBundlesSource> TournamentSource() override { return tournament; }
    int32_t TotalCompletedLevelsCount() override { return levels; }
    std::vector<std::string> RestaurantsList() override { return restaurants; }
    std::string CurrentEpisode() override { return current; }
    std::optional<std::string> GetRestaurantMusicBundleName(const std::string& restaurant) override {
        const auto found = music.find(restaurant);
        return found == music.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::shared_ptr<Dozered::Core::Config::BackgroundLoadingInfo> BackgroundLoadingInfo() override { return info; }
    bool EnableRemoteBundles() override { return remoteBundles; }
};

// Builds the loader over counting wrappers, so tests can tell what was requested from what was
// merely already there.
class BackgroundBundlesLoaderTest : public tracktest::TrackWorld {
protected:
    void SetUp() override {
        TrackWorld::SetUp();
        for (const BundleTrack track : AllBundleTracks)
            _loaders[track] = std::make_shared<tracktest::CountingLoader>(SharedLoader(track));
        _game = std::make_shared<FakeGame>();
        // These limits decide the outcomes below. Batches hold three loads. An id needed in 5 or 8
        // minutes falls within the 10 minute memory period, one in 30 minutes is downloaded but
        // not kept in memory, and one in 120 minutes is past 60 but still inside 240.
        _game->info->MaxSimultaneousDownloads = 3;
        _game->info->PossiblyBlockingEventsDownloadPeriod = TimeDelta::FromMin(60);
        _game->info->MaxLoadFromCachePeriod = TimeDelta::FromMin(10);
        _game->info->MaxRemoteEventsDownloadPeriod = TimeDelta::FromMin(240);
        _game->info->RestaurantsCount = 2;
        _sales = std::make_shared<FakeSource>(_loaders[BundleTrack::Sales], "sales_{0}");
        _cascade = std::make_shared<FakeSource>(_loaders[BundleTrack::CascadeEvent], "cascade_event_{0}");
        _game->sales = _sales;
        _game->cascade = _cascade;
        _map.clear();
        for (const auto& [track, loader] : _loaders) _map[track] = loader;
        // The loader gets a pointer to _map, not a copy, so _map has to outlive it.
        _loader = std::make_unique<BackgroundBundlesLoader>(_game, [this] { return &_map; });
    }
    void DropUsers() override {
        // The loader goes first because its callback refers to _map. The sources follow, since
        // their providers share the track loaders, and the loaders' own map is emptied last.
        _loader.reset();
        _sales.reset();
        _cascade.reset();
        _game.reset();
        _map.clear();
        _loaders.clear();
    }
    // Dereferences without a check, so it may be used only between SetUp and DropUsers.
    tracktest::CountingLoader& Counting(BundleTrack track) { return *_loaders[track]; }

    std::map<BundleTrack, std::shared_ptr<tracktest::CountingLoader>> _loaders;
    TrackBundlesLoaders _map;
    std::shared_ptr<FakeGame> _game;
    std::shared_ptr<FakeSource> _sales;
    std::shared_ptr<FakeSource> _cascade;
    std::unique_ptr<BackgroundBundlesLoader> _loader;
};

TEST(BackgroundBundlesSplit, BatchesOfTheSizeInOrderAndNeverBelowOne) {
    const std::vector<std::string> ids{"a", "b", "c", "d", "e", "f", "g"};
    struct Case {
        int32_t size;
        std::vector<size_t> batches;
    };
    // Sizes below one act as one: 0 and -2 both split the seven ids into seven single batches.
    for (const Case& c : std::vector<Case>{{3, {3, 3, 1}}, {7, {7}}, {10, {7}}, {1, {1, 1, 1, 1, 1, 1, 1}},
                                          {0, {1, 1, 1, 1, 1, 1, 1}}, {-2, {1, 1, 1, 1, 1, 1, 1}}}) {
        const auto batches = BackgroundBundlesLoader::Split(ids, c.size);
        std::vector<size_t> sizes;
        for (const auto& batch : batches) sizes.push_back(batch.size());
        EXPECT_EQ(sizes, c.batches) << c.size;
        if (!batches.empty()) {
            EXPECT_EQ(batches.front().front(), "a");
        }
    }
    // No ids give no batches at all, rather than one empty batch.
    EXPECT_TRUE(BackgroundBundlesLoader::Split({}, 3).empty());
}

// Seven missing ids in batches of three: each batch starts once the one before has finished.
TEST_F(BackgroundBundlesLoaderTest, SevenIdsLoadInBatchesOfThreeThreeAndOne) {
    for (int i = 0; i < 7; ++i) {
        const std::string id = "s" + std::to_string(i);
        Publish(BundleTrack::Sales, "sales_" + id);
        _sales->neededInMinutes.emplace_back(id, 30.0f);
    }
    std::vector<int32_t> completedAtRequest;
    // Notes, at the moment of a request, how many loads had finished by then, which makes the
    // batch borders visible.
    Counting(BundleTrack::Sales).onBundleRequest = [&](const std::string&) {
        completedAtRequest.push_back(_loader->ProgressHolder()->CompletedTasksCount());
    };
    auto run = _loader->DownloadFutureBundles({});
    // Read before Finish, so the total has to be known as soon as the call returns.
    EXPECT_EQ(_loader->ProgressHolder()->TotalTasksCount(), 7);
    ASSERT_TRUE(Finish(run));
    run.GetResult();
    // The first three requests see nothing finished, the next three see 3 and the last sees 6.
    // Refilling a slot as soon as one load ended would show a 1 or a 2 here.
    EXPECT_EQ(completedAtRequest, (std::vector<int32_t>{0, 0, 0, 3, 3, 3, 6}));
    EXPECT_TRUE(_loader->IsProgressCompleted());
    EXPECT_FLOAT_EQ(_loader->Progress(), 1.0f);
}

TEST_F(BackgroundBundlesLoaderTest, NothingMissingCountsAsCompletedAtOnce) {
    auto run = _loader->DownloadFutureBundles({});
    // With a total of zero there is no share to compute, so completion must not depend on a task
    // finishing.
    EXPECT_EQ(_loader->ProgressHolder()->TotalTasksCount(), 0);
    EXPECT_TRUE(_loader->IsProgressCompleted());
    ASSERT_TRUE(Finish(run));
    run.GetResult();
}

// Downloaded ids needed soon stay in memory; those needed later only stay on disk.
TEST_F(BackgroundBundlesLoaderTest, OnlyArtNeededSoonStaysInMemory) {
    Publish(BundleTrack::Sales, "sales_soon");
    Publish(BundleTrack::Sales, "sales_later");
    _sales->neededInMinutes = {{"soon", 5.0f}, {"later", 120.0f}};
    // The current restaurant is also the last one, so no next restaurant adds downloads to this
    // run.
    _game->current = "a";
    _game->restaurants = {"a"};
    auto run = _loader->DownloadAdditionalBundles({});
    ASSERT_TRUE(Finish(run));
    run.GetResult();
    EXPECT_TRUE(_sales->provider.HasAssetSetupResources("soon"));
    EXPECT_FALSE(_sales->provider.HasAssetSetupResources("later"));
    EXPECT_TRUE(_sales->provider.HasValidResourcesInCache("later"));
    EXPECT_EQ(Counting(BundleTrack::Sales).unloads["sales_later"], 1);
    // Indexing the counter map creates a missing entry as 0, so a bundle that was never unloaded
    // reads as zero.
    EXPECT_EQ(Counting(BundleTrack::Sales).unloads["sales_soon"], 0);

    // What is on disk and needed soon is loaded into memory.
    _sales->neededInMinutes = {{"soon", 5.0f}, {"later", 8.0f}};
    // At 8 minutes "later" now falls inside the 10 minute period and is on disk. "soon" is
    // filtered out by the source because it is in memory already.
    auto preload = _loader->PreloadCachedEventBundlesToMemory();
    ASSERT_TRUE(Finish(preload));
    preload.GetResult();
    EXPECT_TRUE(_sales->provider.HasAssetSetupResources("later"));
}

// A broken bundles-info document stops the source and every source after it.
TEST_F(BackgroundBundlesLoaderTest, BundlesInfoErrorAbortsFurtherLoading) {
    testlog::LogCapture log;
    // Nothing is published on the Sales track, so its loads fail, while the cascade bundle exists
    // and would load if asked for. Four ids with a batch size of three leave "w" for a second
    // batch.
    _sales->neededInMinutes = {{"x", 5.0f}, {"y", 5.0f}, {"z", 5.0f}, {"w", 5.0f}};
    Publish(BundleTrack::CascadeEvent, "cascade_event_c");
    _cascade->neededInMinutes = {{"c", 5.0f}};
    auto run = _loader->DownloadFutureBundles({});
    // Finish reports only that the run has ended; the failure itself surfaces in GetResult.
    ASSERT_TRUE(Finish(run));
    try {
        run.GetResult();
        ADD_FAILURE() << "no failure";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(),
                     "BundlesInfoXmlException occurred during background bundles loading. Aborting further loading");
    }
    EXPECT_TRUE(log.Contains("Aborting further loading"));
    // The first batch ran; the second never started, nor did the cascade event.
    EXPECT_EQ(Counting(BundleTrack::Sales).bundleRequests.size(), 3u);
    // Sales is handled before the cascade event, so an empty counter here shows that the error
    // stopped the later source too.
    EXPECT_TRUE(Counting(BundleTrack::CascadeEvent).bundleRequests.empty());
}

// A cancelled run ends at once; the loads it started finish by themselves, the next batch never starts.
TEST_F(BackgroundBundlesLoaderTest, CancellationEndsTheWaitButNotTheStartedLoads) {
    for (const char* id : {"a", "b", "c", "d"}) {
        Publish(BundleTrack::Sales, std::string("sales_") + id);
        _sales->neededInMinutes.emplace_back(id, 5.0f);
    }
    // Slow servers keep the first batch in flight when the cancellation arrives.
    _host1.SetMode(bundletest::BundleServer::Mode::Slow);
    _host2.SetMode(bundletest::BundleServer::Mode::Slow);
    engine::CancellationTokenSource source;
    auto run = _loader->DownloadFutureBundles(source.Token());
    source.Cancel();
    ASSERT_TRUE(Finish(run));
    // IsCancellation takes an exception pointer, so the lambda catches what GetResult throws and
    // hands it on; a null pointer means that nothing was thrown.
    EXPECT_TRUE(engine::IsCancellation([&] {
        try {
            run.GetResult();
        } catch (...) {
            return std::current_exception();
        }
        return std::exception_ptr();
    }()));
    // The run is already over, so Finish can't wait for the three started loads. Progress goes on
    // counting them, and the test polls it.
    EXPECT_TRUE(RunUntilDone([&] { return _loader->ProgressHolder()->CompletedTasksCount() == 3; }));
    for (const char* id : {"a", "b", "c"}) EXPECT_TRUE(_sales->provider.HasAssetSetupResources(id)) << id;
    EXPECT_FALSE(Counting(BundleTrack::Sales).bundleRequests.contains("sales_d"));
}

// The game state is rebuilt while a run waits for its first batch: the run goes
// on with the source it started with, whose provider is still there to unload.
TEST_F(BackgroundBundlesLoaderTest, ASourceDroppedByTheGameStaysUntilTheRunEnds) {
    // At 30 minutes the ids lie past the memory period, so they must be unloaded after download,
    // which needs a living provider. Four ids make two batches, so the run still has to use the
    // source after the first wait.
    for (const char* id : {"a", "b", "c", "d"}) {
        Publish(BundleTrack::Sales, std::string("sales_") + id);
        _sales->neededInMinutes.emplace_back(id, 30.0f);
    }
    auto run = _loader->DownloadFutureBundles({});
    // The weak pointer watches the source without holding it. Once the game and the fixture let
    // go, only the run can keep it alive.
    std::weak_ptr<FakeSource> dropped = _sales;
    _game->sales = nullptr;
    _sales.reset();
    ASSERT_FALSE(dropped.expired());
    ASSERT_TRUE(Finish(run));
    run.GetResult();
    // The run object still exists here, so the source is released by the end of the run and not by
    // its destruction.
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(_loader->ProgressHolder()->CompletedTasksCount(), 4);
    for (const char* id : {"a", "b", "c", "d"})
        EXPECT_EQ(Counting(BundleTrack::Sales).unloads[std::string("sales_") + id], 1) << id;
}

TEST_F(BackgroundBundlesLoaderTest, WithoutRemoteBundlesEveryNeededIdCountsAsCached) {
    Publish(BundleTrack::Sales, "sales_on_disk");
    _sales->neededInMinutes = {{"on_disk", 5.0f}, {"elsewhere", 5.0f}};
    // "on_disk" is published but not downloaded in this test, so the cache check rejects both ids.
    EXPECT_TRUE(_loader->GetSuitableForOperationIds(*_sales, TimeDelta::FromMin(10), LoadingOperation::LoadFromCache).empty());
    // Set after the loader was built, so the flag has to be read at the time of the call.
    _game->remoteBundles = false;
    EXPECT_EQ(_loader->GetSuitableForOperationIds(*_sales, TimeDelta::FromMin(10), LoadingOperation::LoadFromCache),
              (std::vector<std::string>{"on_disk", "elsewhere"}));
    EXPECT_EQ(_loader->GetSuitableForOperationIds(*_sales, TimeDelta::FromMin(10), LoadingOperation::Download),
              (std::vector<std::string>{"on_disk", "elsewhere"}));
}

TEST_F(BackgroundBundlesLoaderTest, PreloadWaitsForTheStartLevel) {
    // The fake game starts with 10 completed levels, one short of the limit. Reaching 11 exactly
    // is enough.
    _game->info->StartLevel = 11;
    EXPECT_FALSE(_loader->CanStartBundlesPreload());
    _game->levels = 11;
    EXPECT_TRUE(_loader->CanStartBundlesPreload());
}

TEST_F(BackgroundBundlesLoaderTest, IgnoringBundlesInfoUpdateReachesEveryTrack) {
    _loader->IgnoreBundlesInfoUpdate(true);
    // Loader gives the wrapped loader, not the counting one, so the setting has to pass through
    // the wrapper. Testing both values rules out a flag that simply stays at its default.
    for (const BundleTrack track : AllBundleTracks) EXPECT_TRUE(Loader(track).CanIgnoreBundlesInfoUpdate());
    _loader->IgnoreBundlesInfoUpdate(false);
    for (const BundleTrack track : AllBundleTracks) EXPECT_FALSE(Loader(track).CanIgnoreBundlesInfoUpdate());
}

// ---- The next restaurants ----

class NextRestaurantsTest : public BackgroundBundlesLoaderTest {
protected:
    // The base SetUp must run first, as it creates the game and the loaders used below.
    void SetUp() override {
        BackgroundBundlesLoaderTest::SetUp();
        _game->restaurants = {"Alpha", "Beta", "Gamma", "Delta"};
        for (const char* name : {"alpha", "beta", "gamma", "delta"}) {
            // The list spells names with a capital while bundles and tags are lower case, so
            // "Gamma" has to become the tag "kitchen_gamma". Music bundle names come from the
            // game's map instead.
            Publish(BundleTrack::Default, std::string("kitchens_") + name + "_prefabs", std::string("kitchen_") + name);
            Publish(BundleTrack::Default, std::string("music_") + name);
        }
        _game->music = {{"Alpha", "music_alpha"}, {"Beta", "music_beta"}, {"Gamma", "music_gamma"}, {"Delta", "music_delta"}};
        _game->current = "Alpha";
    }
    // Returns void because ASSERT_TRUE requires it. A fatal failure leaves only this helper, and
    // the calling test carries on.
    void Run() {
        auto run = _loader->DownloadRestaurants({});
        ASSERT_TRUE(Finish(run));
        run.GetResult();
    }
    // Kitchens are requested by tag and music by bundle name, so the two counters keep them apart.
    std::map<std::string, int>& Tags() { return Counting(BundleTrack::Default).tagRequests; }
    std::map<std::string, int>& Bundles() { return Counting(BundleTrack::Default).bundleRequests; }
};

TEST_F(NextRestaurantsTest, NothingAfterTheLastRestaurant) {
    // The search for next restaurants ends with the list and does not wrap round to Alpha.
    _game->current = "Delta";
    Run();
    EXPECT_TRUE(Tags().empty());
    EXPECT_TRUE(Bundles().empty());
}

// The next two after Alpha are Beta and Gamma; Beta's kitchen is on the device already.
TEST_F(NextRestaurantsTest, DownloadedKitchenTagsAreSkipped) {
    // Downloads through the wrapped loader, past the counters, so this preparation does not show
    // up in Tags.
    EXPECT_EQ(Settle(Loader(BundleTrack::Default).DownloadTag(BundleTag("kitchen_beta"))), std::nullopt);
    Run();
    EXPECT_EQ(Tags(), (std::map<std::string, int>{{"kitchen_gamma", 1}}));
    // Beta's music is not requested either, although only its kitchen was downloaded: a downloaded
    // kitchen skips the whole restaurant.
    EXPECT_EQ(Bundles(), (std::map<std::string, int>{{"music_gamma", 1}}));
    EXPECT_TRUE(Loader(BundleTrack::Default).IsTagDownloaded(BundleTag("kitchen_gamma")));
    // Delta is third after Alpha, beyond the RestaurantsCount of 2.
    EXPECT_FALSE(Loader(BundleTrack::Default).IsTagDownloaded(BundleTag("kitchen_delta")));
}

TEST_F(NextRestaurantsTest, AMissingMusicIsLoggedAndTheNextRestaurantGoesOn) {
    testlog::LogCapture log;
    _game->music.erase("Beta");
    Run();
    EXPECT_TRUE(log.Contains("[Error] [100] Something went wrong. Music bundle name for restaurant Beta is null"));
    // Only the music request for Beta drops out; its kitchen is still downloaded, and Gamma gets
    // both.
    EXPECT_EQ(Tags(), (std::map<std::string, int>{{"kitchen_beta", 1}, {"kitchen_gamma", 1}}));
    EXPECT_EQ(Bundles(), (std::map<std::string, int>{{"music_gamma", 1}}));
}

TEST_F(NextRestaurantsTest, AnUnknownCurrentRestaurantIsLogged) {
    testlog::LogCapture log;
    _game->current = "Elsewhere";
    // Run also calls GetResult, so an unknown restaurant has to end the run normally, with a log
    // entry and no exception.
    Run();
    EXPECT_TRUE(log.Contains("[Error] [100] Current restaurant not found in the list. Can't detect what restaurants will be next"));
    EXPECT_TRUE(Tags().empty());
}

}  // namespace
