/*
 * Drives the preload cache against a simulated ad server, from the first ad request to the moment
 * an item is handed to a show. Once an IP is announced, the cache requests one ad per category and
 * keeps its creatives as files. Consuming an item rebuilds the response from those files, removes
 * the item and starts the next preload. The tests control the IP through a hand-operated resolver
 * and the age of items through a clock variable, and they read analytics events from a recording
 * sink.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "adnetwork/cache/CacheManager.h"
#include "tests/adnetwork/SimulatedAdServerFixture.h"

namespace adnetwork_test {
namespace {

using Quillfern::VelloranAdNetwork::IIpResolver;
using Quillfern::VelloranAdNetwork::Internal::Analytics::AnalyticsHandler;
using Quillfern::VelloranAdNetwork::Internal::Analytics::EventCompletion;
using Quillfern::VelloranAdNetwork::Internal::Analytics::EventProperties;
using Quillfern::VelloranAdNetwork::Internal::Analytics::IAnalyticsWrapper;
using Quillfern::VelloranAdNetwork::Internal::Cache::CacheItemCategory;
using Quillfern::VelloranAdNetwork::Internal::Cache::CacheManager;
using Quillfern::VelloranAdNetwork::Internal::Dto::CompleteAdResponse;

// A public IP the test announces when it chooses.
class AnnouncedIpResolver final : public IIpResolver {
public:
    const std::optional<std::string>& IP() const override { return _ip; }
    int AddOnIpResolved(IpResolvedHandler handler) override {
        // Ids start at 1, because the counter is raised before it is used.
        _handlers[++_last] = std::move(handler);
        return _last;
    }
    void RemoveOnIpResolved(int id) override { _handlers.erase(id); }
    // The address is stored before the handlers run, so one that asks for IP() during its call
    // already sees it.
    void Announce(const std::string& ip) {
        _ip = ip;
        // A handler may remove its own subscription while it runs. Looping over a copy keeps that
        // erase from invalidating the iterator in use.
        const auto handlers = _handlers;
        for (const auto& [id, handler] : handlers) handler(ip);
    }
    size_t Subscribers() const { return _handlers.size(); }

private:
    std::optional<std::string> _ip;
    std::map<int, IpResolvedHandler> _handlers;
    int _last = 0;
};

// Records events in the order they arrive. The completion callback is dropped without being
// called, and user properties are ignored.
struct EventNames : IAnalyticsWrapper {
    std::vector<std::pair<std::string, EventProperties>> events;
    void SetUserProperty(const std::string&, const std::string&) override {}
    void LogEvent(const std::string& name, const EventProperties& properties, EventCompletion) override {
        events.emplace_back(name, properties);
    }
    int Count(const std::string& name) const {
        int found = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& event : events) found += event.first == name;
        return found;
    }
};

// The preload cache over the project's own ad server and creatives.
class CacheManagerTest : public SimulatedAdServerFixture {
protected:
    // The base set-up has to run first, since the log, the basics and the remote services are used
    // here. The analytics handler comes next because the cache takes it as an argument.
    void SetUp() override {
        SimulatedAdServerFixture::SetUp();
        analytics = std::make_shared<AnalyticsHandler>(log.Settings(), basics->networkSettings, sink,
                                                       basics->configProvider, basics->persistantStateManager,
                                                       basics->runtimeStateManager, "1.4.2");
        // The last argument is the cache's clock. It reads the fixture's variable, so a test ages
        // items by moving that variable, without waiting.
        cache = CacheManager::Create(log.Settings(), basics->networkSettings, basics->helper, remote->serviceManager,
                                     analytics, remote->cacheStateManager, basics->configProvider, ip,
                                     [this] { return now; });
    }
    void TearDown() override {
        // Gives up the fixture's cache before the base class takes down what the cache was built
        // on.
        cache.reset();
        SimulatedAdServerFixture::TearDown();
    }

    // A failed assertion in here leaves only this helper, and the calling test goes on. The whole
    // log is attached to the failure message.
    void WaitForBoth() {
        ASSERT_TRUE(RunUntilWithin([&] {
            return cache->HasCachedItem(CacheItemCategory::Interstitial) &&
                   cache->HasCachedItem(CacheItemCategory::Rewarded);
        }, 5)) << Dump();
    }
    std::string Dump() const {
        std::string text;
        for (const auto& line : log.lines) text += line.text + "\n";
        return text;
    }
    // Checks the return value and the callback together: one call on success and none on refusal.
    // The count is compared straight after the call, so the callback must run before
    // TryConsumeCachedItem returns. The result is null when nothing was served.
    std::shared_ptr<const CompleteAdResponse> Consume(CacheItemCategory category, bool expected) {
        std::shared_ptr<const CompleteAdResponse> served;
        int calls = 0;
        EXPECT_EQ(cache->TryConsumeCachedItem(category, "level_end",
                                              [&](std::shared_ptr<const CompleteAdResponse> ad) {
                                                  ++calls;
                                                  served = std::move(ad);
                                              }),
                  expected);
        EXPECT_EQ(calls, expected ? 1 : 0);
        return served;
    }

    std::shared_ptr<EventNames> sink = std::make_shared<EventNames>();
    std::shared_ptr<AnalyticsHandler> analytics;
    std::shared_ptr<AnnouncedIpResolver> ip = std::make_shared<AnnouncedIpResolver>();
    std::shared_ptr<CacheManager> cache;
    // Taken once per test and then moved only by hand, so time spent waiting for the server does
    // not age an item.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
};

TEST_F(CacheManagerTest, PreloadsWaitForTheIpThenHoldOneItemPerCategory) {
    Step(3);
    EXPECT_TRUE(log.Has("Quillfern.CacheManager.TryPerformPreload: ip is not resolved yet, waiting for it"));
    EXPECT_EQ(server.AdRequests(), 0);
    ip->Announce("203.0.113.7");
    // The cache gives up its subscription once the address is known, so a later announcement would
    // not reach it.
    EXPECT_EQ(ip->Subscribers(), 0u);
    WaitForBoth();
    EXPECT_EQ(server.AdRequests(), 2);
    EXPECT_EQ(sink->Count("ad_cached"), 2);

    // With both categories filled, another preload call sends nothing: the server's count stays at
    // 2.
    cache->TryPerformPreload();
    Step(3);
    EXPECT_EQ(server.AdRequests(), 2);
    EXPECT_TRUE(log.Has("Quillfern.CacheManager.TryPerformPreload: rewarded preload is already in progress"));

    // The rebuilt response is the show's, from the files; consuming refills.
    const auto served = Consume(CacheItemCategory::Rewarded, true);
    ASSERT_TRUE(served);
    EXPECT_TRUE(served->IsCached);
    EXPECT_TRUE(served->IsRewardedAd);
    // The name comes from the consuming call, not from the preload, which ran before any placement
    // was known.
    EXPECT_EQ(served->PlacementName, "level_end");
    EXPECT_FALSE(served->PlacementId.empty());
    ASSERT_TRUE(served->AdUnit.VideoAd);
    // The video address of a cached ad is a path to a local file, which is why it can be looked up
    // on disk.
    EXPECT_TRUE(std::filesystem::exists(served->AdUnit.VideoAd->VideoUrl));
    EXPECT_TRUE(served->AdUnit.Metadata.AppIcon);
    EXPECT_FALSE(cache->HasCachedItem(CacheItemCategory::Rewarded));
    // The refill begins within the consuming call itself; no step has run since.
    EXPECT_TRUE(cache->IsPreloadInProgress(CacheItemCategory::Rewarded));
    WaitForBoth();
    // Two first preloads and one refill make 3 requests; the untouched category sends none.
    EXPECT_EQ(server.AdRequests(), 3);
    Consume(CacheItemCategory::Unknown, false);
}

TEST_F(CacheManagerTest, AnItemAnHourOldIsServedALaterOneOrOneWithoutItsIconIsDroppedAndRefilled) {
    ip->Announce("203.0.113.7");
    Step(1);
    WaitForBoth();
    // Exactly one hour is still fresh, so the limit itself is included.
    now += std::chrono::hours(1);
    const auto served = Consume(CacheItemCategory::Interstitial, true);
    ASSERT_TRUE(served);
    EXPECT_TRUE(served->AdUnit.StaticAd && served->AdUnit.StaticAd->Sprite);
    // The refill must finish before the clock moves again, so that the new item is stamped with
    // the present value of the variable.
    WaitForBoth();

    // The refilled item is now 3601 seconds old, one second past the limit.
    now += std::chrono::hours(1) + std::chrono::seconds(1);
    // A refused item is removed and its category refilled, so the caller gets nothing now but a
    // later call can succeed.
    Consume(CacheItemCategory::Interstitial, false);
    EXPECT_TRUE(log.Has("is expired, removing it"));
    EXPECT_TRUE(cache->IsPreloadInProgress(CacheItemCategory::Interstitial));
    WaitForBoth();

    // The icon's file evicted from the folder: the item is unusable.
    for (const auto& entry : std::filesystem::directory_iterator(remote->cacheStateManager->CacheDirectory()))
        if (entry.path().extension() == ".png") std::filesystem::remove(entry.path());
    // Counted after both categories are full, so the one further request below can only be the
    // refill of the consumed category.
    const int before = server.AdRequests();
    Consume(CacheItemCategory::Interstitial, false);
    EXPECT_TRUE(log.Has(Quillfern::AdCommon::LogType::Warning, "contains invalid data, removing it"));
    WaitForBoth();
    EXPECT_EQ(server.AdRequests(), before + 1);
}

TEST_F(CacheManagerTest, AFailedPreloadIsReportedInTheBackgroundAndFreesItsCategory) {
    // Stopped before the address is announced, so both preloads start against a server that does
    // not answer.
    server.Stop();
    ip->Announce("203.0.113.7");
    Step(1);
    // Both flags have to clear after a failure; one left set would block later preloads of that
    // category.
    ASSERT_TRUE(RunUntilWithin([&] {
        return !cache->IsPreloadInProgress(CacheItemCategory::Interstitial) &&
               !cache->IsPreloadInProgress(CacheItemCategory::Rewarded);
    }));
    EXPECT_FALSE(cache->HasCachedItem(CacheItemCategory::Interstitial));
    // One failure event for each of the two categories.
    EXPECT_EQ(sink->Count("ad_failed"), 2);
    EXPECT_TRUE(log.Has(Quillfern::AdCommon::LogType::Warning, "Quillfern.CacheManager.OnRewardedAdError: closeReason ="));
    // Nothing was being shown here, so an event with a "background" property must carry true.
    for (const auto& [name, properties] : sink->events)
        for (const auto& [key, value] : properties)
            if (key == "background") {
                EXPECT_EQ(value, true);
            }
    Consume(CacheItemCategory::Interstitial, false);
    EXPECT_TRUE(log.Has("Quillfern.CacheManager.TryConsumeCachedItem: no cache item found"));
}

}  // namespace
}  // namespace adnetwork_test
