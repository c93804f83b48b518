/*
 * Checks delegates, the EventManager that routes events by their type, separate EventBus objects,
 * and the clean-ups that trim their lists. Subscribe stores a callback with a watcher, the object
 * it belongs to, which may be null. Unsubscribe merely marks the callback; a firing skips it, and
 * the mark is carried out at the end of a firing or in a clean-up. Many tests therefore look at
 * the watcher lists as well as at the calls. The fixture supplies the engine, whose frames and
 * scene loads set off the automatic clean-ups.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/events/EventBus.h"
#include "foundation/events/EventBusManager.h"
#include "foundation/events/EventHelper.h"
#include "foundation/events/EventManager.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"

namespace {

using QF::Events::Action;
using QF::Events::Bind;
using QF::Events::EventBus;
using QF::Events::EventBusManager;
using QF::Events::EventManager;

struct Scored {
    int points = 0;
};
struct Unheard {};

// A plain subscriber that records what reached it.
struct Recorder {
    std::vector<std::string>* log;
    std::string name;
    void OnScored(const Scored& e) { log->push_back(name + ":" + std::to_string(e.points)); }
    void OnPing() { log->push_back(name); }
    // Also bound to int callbacks further down, where 0 turns into "-" and 1 into "+".
    void OnFlag(bool v) const { log->push_back(name + (v ? "+" : "-")); }
};

// These two exist for their addresses: same signature, different functions, so comparing them must
// tell them apart.
void FreeFunction(int) {}
void OtherFreeFunction(int) {}

// Methods compare by object and method, free functions by address. A lambda equals just its own
// copies: the same text written a second time is a different callback, so keep the Action if it
// has to be removed later.
TEST(Delegate, ComparesByFunctionAndTarget) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    EXPECT_EQ(Bind(&a, &Recorder::OnScored), Bind(&a, &Recorder::OnScored));
    EXPECT_NE(Bind(&a, &Recorder::OnScored), Bind(&b, &Recorder::OnScored));
    EXPECT_NE(Action<>::Bind(&a, &Recorder::OnPing), Action<>());
    EXPECT_EQ(Action<int>(&FreeFunction), Action<int>(&FreeFunction));
    EXPECT_NE(Action<int>(&FreeFunction), Action<int>(&OtherFreeFunction));

    const Action<int> lambda([&](int v) { log.push_back(std::to_string(v)); });
    const Action<int> copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_NE(lambda, Action<int>([&](int v) { log.push_back(std::to_string(v)); }));
    copy(7);
    Bind(&b, &Recorder::OnFlag)(true);
    EXPECT_EQ(log, (std::vector<std::string>{"7", "b+"}));
    EXPECT_THROW(Action<>()(), std::bad_function_call);
}

class Events : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Needs the engine from the base SetUp, as the helper is an object in its world. Without
        // it, handlers left in the shared manager by an earlier test would still be there.
        EventManager::RecreateInstance();  // a fresh manager with its helper in this engine
    }

    // Frames of `seconds` of scaled time each.
    void UseFramesOf(float seconds) { GetEngine().SetTimeScale(seconds / FrameTime); }

    // Registers an empty scene under the name and runs frames until it is loaded. A failing ASSERT
    // leaves this helper only, not the test that called it.
    void LoadScene(const std::string& name) {
        GetEngine().Scenes().Register(name, [](engine::Scene&) {});
        auto operation = GetEngine().Scenes().LoadSceneAsync(name);
        ASSERT_TRUE(RunUntil([&] { return operation->IsDone(); }));
    }

    std::vector<std::string> log;
};

// A scene component that subscribes itself and never unsubscribes.
class Listener : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    EventBus<int>* bus = nullptr;
    // Passes the component itself as watcher, which lets the event system notice its destruction.
    // Set log before an event arrives, and bus before this call, since bus is read here.
    void Subscribe() {
        EventManager::Subscribe(this, Bind(this, &Listener::OnScored));
        if (bus) bus->Subscribe(this, Bind(this, &Listener::OnValue));
    }
    void OnScored(const Scored& e) { log->push_back("listener:" + std::to_string(e.points)); }
    void OnValue(int v) { log->push_back("listener value " + std::to_string(v)); }
};

// What counts as a duplicate is the callback alone. The second call names another watcher, but it
// is dropped whole, so a stays the watcher and gets one call.
TEST_F(Events, ADuplicateSubscriptionIsIgnoredAndKeepsItsFirstWatcher) {
    Recorder a{&log, "a"};
    Recorder otherWatcher{&log, "w"};
    EventManager::Subscribe(&a, Bind(&a, &Recorder::OnScored));
    EventManager::Subscribe(&otherWatcher, Bind(&a, &Recorder::OnScored));
    const auto handler = EventManager::Instance().GetOrCreateHandler<Scored>();
    ASSERT_EQ(handler->Watchers().size(), 1u);
    EXPECT_EQ(handler->Watchers()[0].Identity(), &a);
    EventManager::Fire(Scored{3});
    EXPECT_EQ(log, (std::vector<std::string>{"a:3"}));
}

TEST_F(Events, ResubscribingBeforeTheCleanUpKeepsThePosition) {
    Recorder a{&log, "a"}, b{&log, "b"};
    EventBus<> untyped;
    EventBus<bool> typed;
    // With two unsubscribes the second must not leave an extra mark that a single resubscribe
    // fails to lift. In the second round a and b are still subscribed from the first, so those
    // Subscribe calls are ignored as duplicates and the order holds.
    for (int unsubscribes : {1, 2}) {
        log.clear();
        EventManager::Subscribe(&a, Bind(&a, &Recorder::OnScored));
        EventManager::Subscribe(&b, Bind(&b, &Recorder::OnScored));
        untyped.Subscribe(&a, Bind(&a, &Recorder::OnPing));
        untyped.Subscribe(&b, Bind(&b, &Recorder::OnPing));
        typed.Subscribe(&a, Bind(&a, &Recorder::OnFlag));
        typed.Subscribe(&b, Bind(&b, &Recorder::OnFlag));
        for (int i = 0; i < unsubscribes; ++i) {
            EventManager::Unsubscribe(Bind(&a, &Recorder::OnScored));
            untyped.Unsubscribe(Bind(&a, &Recorder::OnPing));
            typed.Unsubscribe(Bind(&a, &Recorder::OnFlag));
        }
        EventManager::Subscribe(&a, Bind(&a, &Recorder::OnScored));
        untyped.Subscribe(&a, Bind(&a, &Recorder::OnPing));
        typed.Subscribe(&a, Bind(&a, &Recorder::OnFlag));
        EXPECT_FALSE(untyped.Subscribers().IsPendingRemoval(Bind(&a, &Recorder::OnPing)));

        EventManager::Fire(Scored{1});
        untyped.Fire();
        typed.Fire(true);
        EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a", "b", "a+", "b+"})) << unsubscribes;
    }
}

// The firing reads the live list: "late" is appended while it runs and is still reached, while
// "victim" is already marked when its turn comes. Two callbacks remain, the lambda and "late".
TEST_F(Events, CallbacksAddedDuringAFiringRunInItAndRemovedOnesDoNot) {
    Recorder late{&log, "late"}, victim{&log, "victim"};
    EventManager::Subscribe<Scored>(nullptr, Action<Scored>([&](Scored) {
                                        log.push_back("first");
                                        EventManager::Subscribe(&late, Bind(&late, &Recorder::OnScored));
                                        EventManager::Unsubscribe(Bind(&victim, &Recorder::OnScored));
                                    }));
    EventManager::Subscribe(&victim, Bind(&victim, &Recorder::OnScored));
    EventManager::Fire(Scored{2});
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late:2"}));
    EXPECT_EQ(EventManager::Instance().GetOrCreateHandler<Scored>()->Actions().size(), 2u);
}

// A throwing subscriber does not end the firing, unlike a callback in CallbackHub::Update. The log
// text names the event type, or UntypedHandler for a bus without an argument.
TEST_F(Events, AThrowingCallbackIsLoggedAndTheOthersRun) {
    Recorder a{&log, "a"}, c{&log, "c"};
    EventBus<> untyped;
    EventManager::Subscribe(&a, Bind(&a, &Recorder::OnScored));
    EventManager::Subscribe<Scored>(nullptr, Action<Scored>([](Scored) { throw std::runtime_error("boom"); }));
    EventManager::Subscribe(&c, Bind(&c, &Recorder::OnScored));
    untyped.Subscribe(nullptr, Action<>([] { throw std::runtime_error("bang"); }));
    untyped.Subscribe(&a, Bind(&a, &Recorder::OnPing));
    testlog::LogCapture capture;
    EventManager::Fire(Scored{5});
    untyped.Fire();
    EXPECT_EQ(log, (std::vector<std::string>{"a:5", "c:5", "a"}));
    EXPECT_EQ(capture.Count("Failed to call event callback for Scored"), 1);
    EXPECT_EQ(capture.Count("Failed to call event callback for UntypedHandler"), 1);
}

TEST_F(Events, WatchersCountUntilTheCleanUp) {
    Recorder a{&log, "a"};
    EXPECT_FALSE(EventManager::HasWatchers<Scored>());
    EventManager::Subscribe(&a, Bind(&a, &Recorder::OnScored));
    EventManager::Unsubscribe(Bind(&a, &Recorder::OnScored));
    EXPECT_TRUE(EventManager::HasWatchers<Scored>());
    // Applies the pending removal without calling the callback, so the log stays empty. CleanUp
    // does the same below with no event fired.
    EventManager::Fire(Scored{});
    EXPECT_FALSE(EventManager::HasWatchers<Scored>());
    EXPECT_TRUE(log.empty());

    EventManager::Subscribe(&a, Bind(&a, &Recorder::OnScored));
    EventManager::Unsubscribe(Bind(&a, &Recorder::OnScored));
    EventManager::Instance().CleanUp();
    EXPECT_FALSE(EventManager::HasWatchers<Scored>());

    // Unsubscribing from a type nobody subscribed to leaves no trace; firing it makes an empty entry.
    EventManager::Unsubscribe(Action<Unheard>([](Unheard) {}));
    EXPECT_FALSE(EventManager::Instance().Handlers().contains(typeid(Unheard)));
    EventManager::Fire(Unheard{});
    EXPECT_TRUE(EventManager::Instance().Handlers().contains(typeid(Unheard)));
}

TEST_F(Events, ABusWithoutWatchersIsDroppedFromTheManager) {
    Recorder a{&log, "a"};
    auto bus = std::make_unique<EventBus<>>();
    EventBus<> kept;
    // The first subscription makes the bus known to the manager; creating a bus does not.
    bus->Subscribe(&a, Bind(&a, &Recorder::OnPing));
    kept.Subscribe(&a, Bind(&a, &Recorder::OnPing));
    ASSERT_TRUE(EventBusManager::Exists());
    auto& manager = EventBusManager::Instance();
    EXPECT_EQ(manager.EventBuses().size(), 2u);
    bus->Subscribe(&a, Bind(&a, &Recorder::OnPing));  // registered once only
    EXPECT_EQ(manager.EventBuses().size(), 2u);

    bus->Unsubscribe(Bind(&a, &Recorder::OnPing));
    bus->Fire();
    EXPECT_EQ(manager.EventBuses().size(), 2u);  // dropped at the next check pass
    manager.CleanUp();
    ASSERT_EQ(manager.EventBuses().size(), 1u);
    EXPECT_EQ(manager.EventBuses()[0].lock().get(), &kept);

    // A destroyed bus leaves an expired reference behind.
    EventBus<int> temporary;
    {
        EventBus<int> gone;
        gone.Subscribe(nullptr, Action<int>([](int) {}));
        // The two are kept and gone; temporary has no subscriber and so is not counted.
        EXPECT_EQ(manager.EventBuses().size(), 2u);
    }
    manager.CleanUp();
    EXPECT_EQ(manager.EventBuses().size(), 1u);
    EXPECT_EQ(kept.ToString(), "Untyped");
    EXPECT_EQ(temporary.ToString(), "int");
}

TEST_F(Events, ADestroyedComponentIsNeverCalledAgainAndDroppedAtTheNextSceneLoad) {
    EventBus<int> bus;
    Recorder plain{&log, "plain"};
    auto& object = GetWorld().CreateObject("listener");
    auto& listener = object.AddComponent<Listener>();
    listener.log = &log;
    // The listener is now watched in two places, by the EventManager and by this bus, and both
    // have to let go of it.
    listener.bus = &bus;
    listener.Subscribe();
    EventManager::Subscribe(&plain, Bind(&plain, &Recorder::OnScored));
    Step();
    EventManager::Fire(Scored{1});
    bus.Fire(1);

    GetWorld().Destroy(object);
    // Between Destroy and the next frame the object still exists, but its callbacks are already
    // skipped.
    EventManager::Fire(Scored{2});
    bus.Fire(2);
    Step();  // the component's memory is gone now
    EventManager::Fire(Scored{3});
    bus.Fire(3);
    EXPECT_EQ(log, (std::vector<std::string>{"listener:1", "plain:1", "listener value 1", "plain:2", "plain:3"}));

    const auto handler = EventManager::Instance().GetOrCreateHandler<Scored>();
    // Firing skips the dead listener without removing it, so its watcher is still counted here.
    // The scene load is what drops it.
    EXPECT_EQ(handler->Watchers().size(), 2u);
    LoadScene("Next");
    ASSERT_EQ(handler->Watchers().size(), 1u);  // the plain watcher stays
    EXPECT_EQ(handler->Watchers()[0].Identity(), &plain);
    EXPECT_TRUE(bus.Handler().Watchers().empty());
}

TEST_F(Events, TheBusManagerCleansUpAfterFiveSecondsAndCarriesTheExcess) {
    UseFramesOf(0.3f);
    Recorder a{&log, "a"};
    EventBus<> bus;
    bus.Subscribe(&a, Bind(&a, &Recorder::OnPing));
    bus.Unsubscribe(Bind(&a, &Recorder::OnPing));
    // 16 frames of 0.3 s make 4.8 s, below the limit of 5. The 17th gives 5.1 s, cleans up and
    // leaves 0.1 s on the timer; the tolerance allows for float sums.
    Step(16);  // 4.8 s
    EXPECT_EQ(bus.Handler().Watchers().size(), 1u);
    Step();  // 5.1 s
    EXPECT_TRUE(bus.Handler().Watchers().empty());
    EXPECT_NEAR(EventBusManager::Instance().CleanUpTimer().Timer(), 0.1f, 1e-4f);
}

TEST_F(Events, TheEventManagerCleansUpInTheFrameAfterTenSeconds) {
    UseFramesOf(0.3f);
    Recorder a{&log, "a"};
    EventManager::Subscribe(&a, Bind(&a, &Recorder::OnScored));
    EventManager::Unsubscribe(Bind(&a, &Recorder::OnScored));
    // The limit of 10 s is passed here, but the helper acts one frame later. It then sets its
    // timer to 0 and, unlike the bus manager, does not carry the excess over.
    Step(34);  // 10.2 s accumulated, nothing done yet
    EXPECT_TRUE(EventManager::HasWatchers<Scored>());
    Step();
    EXPECT_FALSE(EventManager::HasWatchers<Scored>());
    const auto* helper = GetWorld().Find("[EventHelper]");
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->GetComponent<QF::Events::EventHelper>()->CleanupTimer(), 0.0f);
    EXPECT_EQ(helper->GetScene(), &GetWorld().PersistentScene());
}

// The timers count scaled time, which stands still at scale 0, so the number of frames makes no
// difference.
TEST_F(Events, NoCleanUpWhileTheTimeScaleIsZero) {
    GetEngine().SetTimeScale(0);
    Recorder a{&log, "a"};
    EventBus<> bus;
    bus.Subscribe(&a, Bind(&a, &Recorder::OnPing));
    bus.Unsubscribe(Bind(&a, &Recorder::OnPing));
    Step(2000);
    EXPECT_EQ(bus.Handler().Watchers().size(), 1u);
}

// Re-entrancy under the sanitizers: handlers that fire, unsubscribe and destroy during a firing.
TEST_F(Events, NestedFiringsApplyTheirRemovalsAndGoOnByPosition) {
    Recorder b{&log, "b"}, c{&log, "c"};
    EventBus<int> bus;
    // Only depth 0 fires again, which ends the recursion. The nested firing logs "a1", skips b and
    // gives c a 1, "c+"; then b is removed. The outer firing goes on at position 1, where c now
    // stands, and gives it a 0, "c-".
    const Action<int> reentrant([&](int depth) {
        log.push_back("a" + std::to_string(depth));
        if (depth == 0) {
            bus.Unsubscribe(Action<int>::Bind(&b, &Recorder::OnFlag));
            bus.Fire(1);
        }
    });
    bus.Subscribe(nullptr, reentrant);
    bus.Subscribe(&b, Action<int>::Bind(&b, &Recorder::OnFlag));
    bus.Subscribe(&c, Action<int>::Bind(&c, &Recorder::OnFlag));
    bus.Fire(0);
    // The nested firing applied b's removal; the outer one went on by position in the shortened list.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "c+", "c-"}));
    EXPECT_EQ(bus.Handler().Watchers().size(), 2u);
}

TEST_F(Events, AnOwnerDestroyedDuringItsOwnFiring) {
    struct Button {
        EventBus<> Clicked;
    };
    auto button = std::make_unique<Button>();
    Recorder after{&log, "after"};
    button->Clicked.Subscribe(nullptr, Action<>([&] {
                                  log.push_back("destroy");
                                  // Destroys the bus while its Fire is still running. The firing
                                  // must not depend on the bus object after this, and "after" has
                                  // to get its call all the same.
                                  button.reset();
                              }));
    button->Clicked.Subscribe(&after, Bind(&after, &Recorder::OnPing));
    button->Clicked.Fire();
    EXPECT_EQ(button, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"destroy", "after"}));
    EventBusManager::Instance().CleanUp();
    EXPECT_TRUE(EventBusManager::Instance().EventBuses().empty());
}

// Clearing takes effect for later events. The firing under way finishes the list it started with,
// so b still gets its 4, and afterwards no watcher is left.
TEST_F(Events, ClearingTheHandlersDuringAFiring) {
    Recorder b{&log, "b"};
    EventManager::Subscribe<Scored>(nullptr, Action<Scored>([&](Scored) {
                                        log.push_back("clear");
                                        GetWorld().Find("[EventHelper]")->GetComponent<QF::Events::EventHelper>()->ClearEventHandlers();
                                    }));
    EventManager::Subscribe(&b, Bind(&b, &Recorder::OnScored));
    EventManager::Fire(Scored{4});
    EXPECT_EQ(log, (std::vector<std::string>{"clear", "b:4"}));
    EXPECT_FALSE(EventManager::HasWatchers<Scored>());
}

TEST_F(Events, DiagnosticsSplitComponentAndOtherWatchers) {
    Recorder plain{&log, "plain"};
    auto& listener = GetWorld().CreateObject("listener").AddComponent<Listener>();
    listener.log = &log;
    // bus is still null, so the listener subscribes to Scored alone and the diagnostics show a
    // single event.
    listener.Subscribe();
    EventManager::Subscribe(&plain, Bind(&plain, &Recorder::OnScored));
    EventManager::Subscribe<Scored>(nullptr, Action<Scored>([](Scored) {}));
    auto* helper = GetWorld().Find("[EventHelper]")->GetComponent<QF::Events::EventHelper>();
    helper->Fill();
    ASSERT_EQ(helper->Events().size(), 1u);
    const auto& data = helper->Events()[0];
    EXPECT_NE(data.Name.find("Scored"), std::string::npos);
    ASSERT_EQ(data.ComponentWatchers.size(), 1u);
    EXPECT_EQ(data.ComponentWatchers[0].Get(), &listener);
    // The watchers that are not components are given as text in the order of subscription: the
    // Recorder by its type name, the missing watcher as "null".
    EXPECT_EQ(data.OtherWatchers.size(), 2u);
    EXPECT_NE(data.OtherWatchers[0].find("Recorder"), std::string::npos);
    EXPECT_EQ(data.OtherWatchers[1], "null");
}

}  // namespace
