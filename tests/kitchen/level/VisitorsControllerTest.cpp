/*
 * Checks how VisitorsController names visitor templates, loads them into its cache and reacts to
 * failed loads, without touching real bundles. SetKinds rewrites the visitor list in the kitchen
 * configuration, and a loader lambda passed to CacheVisitors answers each request with a fresh
 * world object or a stored exception. What the controller asked for lands in the shared vector
 * asked, and logged complaints are read through LogCapture. Tests call Start before they touch the
 * controller.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/loading/LoadingExceptions.h"
#include "engine/core/World.h"
#include "config/model/KitchenConfig.h"
#include "progress/controller/VisitorsController.h"
#include "tests/foundation/LogCapture.h"
#include "tests/kitchen/level/LevelFixture.h"

namespace {

using namespace leveltest;
using Dozered::Core::Controller::VisitorsController;

class VisitorsControllerTest : public LevelFixture {
protected:
    // Replaces the whole list, so a test can call it repeatedly with different counts. Kind
    // numbers start at 0, and a count of 0 leaves the list empty.
    void SetKinds(int count) {
        kitchen->KitchenBalance->VisitorsInfo.clear();
        for (int i = 0; i < count; ++i) {
            Dozered::Kitchen::Visitor::VisitorInfo info;
            info.Name = "Kind" + std::to_string(i);
            kitchen->KitchenBalance->VisitorsInfo.push_back(info);
        }
    }
    // Loads every template except the listed ones, which fail; records what was asked.
    VisitorsController::TemplateLoader Loader(std::set<std::string> failing) {
        // The set is captured by value because the returned loader outlives the argument. The
        // fixture is captured by pointer, so the loader must not be kept beyond the test.
        return [this, failing](const std::string& bundle, const std::string& asset) {
            asked.push_back(bundle + "/" + asset);
            // The failure travels inside the result instead of being thrown, so the controller can
            // go on with the remaining names and judge the total afterwards.
            if (failing.contains(asset)) return VisitorsController::LoadResult{nullptr, std::make_exception_ptr(std::runtime_error("gone")), nullptr};
            return VisitorsController::LoadResult{&GetWorld().CreateObject(asset), nullptr, nullptr};
        };
    }
    VisitorsController& Visitors() { return *State().Get<VisitorsController>(); }
    std::vector<std::string> asked;
};

TEST_F(VisitorsControllerTest, TemplatesAreNamedAfterTheKindsAndTheirBundlesInLowerCase) {
    Start();
    SetKinds(2);
    EXPECT_EQ(Visitors().GetVisitorNames(Restaurant), (std::vector<std::string>{"Visitor_Kind0", "Visitor_Kind1"}));
    Visitors().CacheVisitors(Restaurant, false, Loader({}));
    EXPECT_EQ(asked, (std::vector<std::string>{"visitor_kind0/Visitor_Kind0", "visitor_kind1/Visitor_Kind1"}));
    EXPECT_EQ(Visitors().GetVisitors(Restaurant).size(), 2u);
    // Cached names are not loaded again; downloads only add nothing.
    asked.clear();
    Visitors().CacheVisitors(Restaurant, false, Loader({}));
    EXPECT_TRUE(asked.empty());
    // With the cache emptied, the empty GetVisitors result below proves that the download-only run
    // stored nothing; otherwise the two earlier templates would still be there.
    Visitors().ClearVisitorCache();
    std::vector<std::string> downloads;
    Visitors().CacheVisitors(Restaurant, true, Loader({}), [&](const std::string& bundle) { downloads.push_back(bundle); });
    EXPECT_EQ(downloads.size(), 2u);
    EXPECT_TRUE(Visitors().GetVisitors(Restaurant).empty());
}

TEST_F(VisitorsControllerTest, AMissingConfigurationAndAMissingBalanceAreToldApart) {
    Start();
    // Bare is registered with a default-constructed configuration, so its lookup succeeds and only
    // the balance inside is null. Nowhere is never registered, which gives the other message.
    port->Set(std::make_shared<Dozered::Core::Config::KitchenConfig>(), "Bare");
    const struct {
        const char* restaurant;
        const char* error;
    } cases[] = {{"Nowhere", "KitchenBalanceConfig is null"}, {"Bare", "KitchenBalance is null"}};
    for (const auto& c : cases) {
        // A new capture for each case keeps the previous case's message out of the count.
        testlog::LogCapture log;
        EXPECT_TRUE(Visitors().GetVisitorNames(c.restaurant).empty()) << c.restaurant;
        EXPECT_EQ(log.Count(c.error), 1) << c.restaurant;
    }
}

TEST_F(VisitorsControllerTest, TooFewLoadedTemplatesFailTheCachingFiveOrMoreAreEnough) {
    Start();
    struct Case {
        int kinds;
        std::set<std::string> failing;
        bool fails;
    };
    // With one failure among 3 kinds, 2 templates load and caching throws. All 3 of 3 pass
    // although that is below five, 6 of 8 pass despite two failures, and 0 of 0 is no error.
    const Case cases[] = {
        {3, {"Visitor_Kind1"}, true},
        {3, {}, false},
        {8, {"Visitor_Kind2", "Visitor_Kind5"}, false},
        {0, {}, false},
    };
    for (const auto& c : cases) {
        // The cases reuse the same kind names, so templates left from the previous case would hide
        // the failures planned for this one.
        Visitors().ClearVisitorCache();
        SetKinds(c.kinds);
        testlog::LogCapture log;
        if (c.fails) {
            try {
                Visitors().CacheVisitors(Restaurant, false, Loader(c.failing));
                // Reached only when nothing was thrown. An exception of another type passes the
                // catch below and fails the test too.
                ADD_FAILURE() << c.kinds;
            } catch (const Dozered::Utils::Loading::LoadException& e) {
                EXPECT_NE(std::string(e.what()).find("VisitorController: Could not load enough visitors"), std::string::npos);
            }
            continue;
        }
        EXPECT_NO_THROW(Visitors().CacheVisitors(Restaurant, false, Loader(c.failing)));
        EXPECT_EQ(Visitors().GetVisitors(Restaurant).size(), static_cast<size_t>(c.kinds) - c.failing.size());
        EXPECT_EQ(log.Count("could not find visitor '"), static_cast<int>(c.failing.size()));
    }
}

TEST_F(VisitorsControllerTest, AFailedBundleDownloadFailsTheCachingAndCachesNothing) {
    Start();
    SetKinds(8);
    testlog::LogCapture log;
    // One failure among 8 leaves seven templates, more than the six that suffice in the test
    // above. What differs is the last field, set to true here, and it makes the whole call throw.
    const auto load = [this](const std::string&, const std::string& asset) {
        if (asset == "Visitor_Kind4")
            return VisitorsController::LoadResult{nullptr, std::make_exception_ptr(std::runtime_error("no bundle kind4")),
                                                  nullptr, true};
        return VisitorsController::LoadResult{&GetWorld().CreateObject(asset), nullptr, nullptr};
    };
    EXPECT_THROW(Visitors().CacheVisitors(Restaurant, false, load), std::runtime_error);
    EXPECT_TRUE(log.Contains("no bundle kind4")) << log.Text();
    // All eight names are still uncached, so the kinds whose load succeeded were not kept either,
    // and a later call can ask for the full set again.
    EXPECT_EQ(Visitors().GetUncachedVisitorNames(Restaurant).size(), 8u);
}

TEST_F(VisitorsControllerTest, ASecondTemplateOfOneNameIsLoggedAndSkipped) {
    Start();
    SetKinds(6);
    testlog::LogCapture log;
    EXPECT_NO_THROW(Visitors().CacheVisitors(Restaurant, false, [this](const std::string&, const std::string& asset) {
        // The request for Visitor_Kind3 yields an object named Visitor_Kind2, so two loaded
        // templates share one name. Six loads then leave five cached entries, and caching still
        // succeeds.
        const std::string name = asset == "Visitor_Kind3" ? "Visitor_Kind2" : asset;
        return VisitorsController::LoadResult{&GetWorld().CreateObject(name), nullptr, nullptr};
    }));
    EXPECT_TRUE(log.Contains("loaded twice"));
    EXPECT_EQ(Visitors().GetVisitors(Restaurant).size(), 5u);
}

}  // namespace
