#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/common/InternetWatcher.h"
#include "core/events/AppEvents.h"
#include "foundation/events/EventManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Common::InternetWatcher;
using Dozered::Events::InternetConnectionStatusChanged;
using QF::Events::Action;
using QF::Events::EventManager;

// A watcher over a switchable network; events are recorded with the poll they came on.
class InternetWatcherTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InternetWatcher::SetReachabilitySource([this] {
            return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                          : engine::NetworkReachability::NotReachable;
        });
        EventManager::Subscribe<InternetConnectionStatusChanged>(
            this, Action<InternetConnectionStatusChanged>([this](const InternetConnectionStatusChanged& e) {
                events.push_back({tick, e.InternetAvailable});
            }));
    }
    void TearDown() override {
        EventManager::Instance().ClearEventHandlers();
        InternetWatcher::SetReachabilitySource({});
        InternetWatcher::SetServices({});
        EngineFixture::TearDown();
    }
    void Poll(InternetWatcher& watcher, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            ++tick;
            watcher.Tick();
        }
    }

    struct Seen {
        int tick;
        bool available;
        bool operator==(const Seen&) const = default;
    };
    bool online = true;
    int tick = 0;
    std::vector<Seen> events;
};

TEST_F(InternetWatcherTest, DropsShorterThanTheGracePeriodAreNeverAnnounced) {
    struct Case {
        int dropTicks;
        std::vector<Seen> expected;  // ticks counted from the first offline poll
    };
    const Case cases[] = {
        {30, {}},                         // 3 s
        {51, {}},                         // 50 countdown polls: the float is still above 0
        {52, {{52, false}, {53, true}}},  // the 51st poll of the grace period announces it
        {60, {{52, false}, {61, true}}},  // 6 s: then back on the first poll after
    };
    for (const auto& c : cases) {
        InternetWatcher watcher;
        events.clear();
        tick = 0;
        online = false;
        Poll(watcher, 1);
        EXPECT_TRUE(InternetWatcher::InNoInternetGracePeriod());
        Poll(watcher, c.dropTicks - 1);
        online = true;
        Poll(watcher, 3);
        EXPECT_FALSE(InternetWatcher::InNoInternetGracePeriod());
        EXPECT_EQ(events, c.expected) << c.dropTicks << " ticks offline";
    }
}

TEST_F(InternetWatcherTest, StartingOfflineIsAnnouncedAfterTheGracePeriod) {
    online = false;
    InternetWatcher watcher;  // its first poll runs at once
    EXPECT_TRUE(InternetWatcher::InNoInternetGracePeriod());
    Poll(watcher, 50);
    EXPECT_TRUE(events.empty());
    Poll(watcher, 1);
    EXPECT_EQ(events, (std::vector<Seen>{{51, false}}));
}

// Only a running watcher can end its grace period: one that goes while offline
// takes the period with it, or whatever asks next (the dig scene, the popups)
// would wait for an announcement that never comes.
TEST_F(InternetWatcherTest, AGracePeriodEndsWithItsWatcher) {
    online = false;
    auto watcher = std::make_unique<InternetWatcher>();
    EXPECT_TRUE(InternetWatcher::InNoInternetGracePeriod());
    watcher.reset();
    EXPECT_FALSE(InternetWatcher::InNoInternetGracePeriod());
}

TEST_F(InternetWatcherTest, ThePollRunsEveryTenthOfASecondOfGameTime) {
    InternetWatcher watcher;
    online = false;
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] { return ++frames, !events.empty(); }, 600));
    const float seconds = static_cast<float>(frames) * FrameTime;
    EXPECT_GT(seconds, 5.0f);
    EXPECT_LT(seconds, 5.6f);
    EXPECT_FALSE(events[0].available);
    online = true;
    ASSERT_TRUE(RunUntil([&] { return events.size() == 2; }, 20));
    EXPECT_TRUE(events[1].available);
}

TEST_F(InternetWatcherTest, PlayOnlyWithInternetNeedsTheSwitchAndNoInternet) {
    int shown = 0;
    bool switchOn = false;
    InternetWatcher::SetServices({[&] { return switchOn; }, [&] { ++shown; }, {}});
    const struct {
        bool switchOn, online, shows;
    } cases[] = {{false, false, false}, {false, true, false}, {true, true, false}, {true, false, true}};
    for (const auto& c : cases) {
        shown = 0;
        switchOn = c.switchOn;
        online = c.online;
        EXPECT_EQ(InternetWatcher::TryShowPlayOnlyWithInternetSync(), c.shows);
        EXPECT_EQ(shown, c.shows ? 1 : 0);
    }
}

}  // namespace
