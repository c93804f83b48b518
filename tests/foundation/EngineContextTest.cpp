/*
 * Checks the per-frame callback hub, the context singleton that drives such callbacks inside an
 * engine, the singleton bases, the memory clean-up throttle and the wrapper that turns exceptions
 * into return values. The plain hub tests call Update themselves, while the fixture tests advance
 * an engine with Step. Most callbacks append a word to a log, so comparing it checks both which
 * ones ran and in what order. Removal can use a freshly built Bind, because two Binds of the same
 * object and method compare equal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Memory.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/engine/MemoryManager.h"
#include "foundation/engine/SafeCallWrapper.h"
#include "foundation/engine/SingleInstance.h"
#include "tests/foundation/ErrorTestHelpers.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"

namespace {

using QF::Events::Action;
using QF::Events::Bind;
using QF::Utils::CallbackHub;
using QF::Utils::EngineContext;
using QF::Utils::MemoryManager;
using QF::Utils::SafeCallWrapper;

struct Counter {
    std::vector<std::string>* log;
    std::string name;
    void Tick() { log->push_back(name); }
};

// The first pass runs the list as it stood when Update began, so "added" has to wait for the next
// one. By then one of the two equal "twice" entries has been removed and "self" has removed
// itself, which leaves "twice" and "added".
TEST(CallbackHub, TheUpdatePassWalksASnapshot) {
    std::vector<std::string> log;
    CallbackHub hub;
    Counter twice{&log, "twice"}, added{&log, "added"};
    // Declared before it gets its value, since the lambda captures it by reference to remove
    // itself. The hub's entry still matches, as copies of an Action compare equal.
    CallbackHub::Callback self;
    self = Action<>([&] {
        log.push_back("self");
        hub.RemoveUpdateCallback(self);
        hub.AddUpdateCallback(Bind(&added, &Counter::Tick));
    });
    hub.AddUpdateCallback(Bind(&twice, &Counter::Tick));
    hub.AddUpdateCallback(Bind(&twice, &Counter::Tick));
    hub.AddUpdateCallback(self);

    hub.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"twice", "twice", "self"}));
    log.clear();
    hub.RemoveUpdateCallback(Bind(&twice, &Counter::Tick));
    hub.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"twice", "added"}));
}

// The exception leaves Update at once, so the first pass logs "first" and does not reach "third".
// No position is kept from the broken pass: the second Update starts at the front again.
TEST(CallbackHub, AThrowingCallbackEndsThisPassOnly) {
    std::vector<std::string> log;
    CallbackHub hub;
    Counter first{&log, "first"}, third{&log, "third"};
    bool fail = true;
    hub.AddUpdateCallback(Bind(&first, &Counter::Tick));
    hub.AddUpdateCallback(Action<>([&] {
        if (fail) throw std::runtime_error("second");
    }));
    hub.AddUpdateCallback(Bind(&third, &Counter::Tick));
    EXPECT_THROW(hub.Update(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    fail = false;
    hub.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "third"}));
}

// The destroy list gives "a", "b" in the order added, then the GUI list gives "a". b is removed
// from the GUI list before either run and still shows up among the destroy callbacks, so the lists
// are separate.
TEST(CallbackHub, DestroyAndGuiCallbacksRunInOrder) {
    std::vector<std::string> log;
    CallbackHub hub;
    Counter a{&log, "a"}, b{&log, "b"};
    hub.AddDestroyCallback(Bind(&a, &Counter::Tick));
    hub.AddDestroyCallback(Bind(&b, &Counter::Tick));
    hub.AddOnGuiCallback(Bind(&b, &Counter::Tick));
    hub.AddOnGuiCallback(nullptr);
    hub.AddOnGuiCallback(Bind(&a, &Counter::Tick));
    hub.RemoveOnGuiCallback(Bind(&b, &Counter::Tick));
    hub.RunDestroyCallbacks();
    hub.RunGuiCallbacks();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
}

class EngineContextTest : public testkit::EngineFixture {
protected:
    std::vector<std::string> log;
};

TEST_F(EngineContextTest, RunsUpdateCallbacksEveryFrame) {
    Counter counter{&log, "tick"};
    // Removal is tried first, while no context exists, because it must not create one just to
    // search it. Adding does create it.
    EngineContext::RemoveUpdateCallbackSafe(Bind(&counter, &Counter::Tick));
    EXPECT_FALSE(EngineContext::HasInstance());  // removing created nothing
    EXPECT_EQ(GetWorld().Find("[EngineContext]"), nullptr);

    EngineContext::AddUpdateCallbackSafe(Bind(&counter, &Counter::Tick));
    ASSERT_TRUE(EngineContext::HasInstance());
    Step(3);
    EXPECT_EQ(log.size(), 3u);
    EngineContext::RemoveUpdateCallbackSafe(Bind(&counter, &Counter::Tick));
    Step();
    EXPECT_EQ(log.size(), 3u);

    auto* object = GetWorld().Find("[EngineContext]");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetScene(), &GetWorld().PersistentScene());
}

// The first callback raises frames, so the second throws in frame 1 only. There the third callback
// is cut off and the log stays empty; in frame 2 nothing throws and "third" is logged once.
TEST_F(EngineContextTest, AThrowingCallbackReachesTheEngineAndTheNextFrameStartsAfresh) {
    Counter third{&log, "third"};
    int frames = 0;
    EngineContext::AddUpdateCallbackSafe(Action<>([&] { ++frames; }));
    EngineContext::AddUpdateCallbackSafe(Action<>([&] {
        if (frames == 1) throw std::runtime_error("second");
    }));
    EngineContext::AddUpdateCallbackSafe(Bind(&third, &Counter::Tick));
    Step();
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EngineContextTest, ApplicationNotificationsArriveOnTheBuses) {
    EngineContext& context = EngineContext::Instance();
    context.OnPause.Subscribe(nullptr, Action<bool>([&](bool v) { log.push_back(v ? "pause" : "resume"); }));
    context.OnFocus.Subscribe(nullptr, Action<bool>([&](bool v) { log.push_back(v ? "focus" : "blur"); }));
    context.OnQuit.Subscribe(nullptr, Action<>([&] { log.push_back("quit"); }));
    GetEngine().App().PostFocus(false);
    GetEngine().App().PostPause(true);
    GetEngine().App().PostPause(false);
    GetEngine().App().PostFocus(true);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    GetEngine().Shutdown();
    EXPECT_EQ(log.back(), "quit");
}

TEST_F(EngineContextTest, DestroyCallbacksRunWhenTheContextGoes) {
    Counter a{&log, "a"}, b{&log, "b"};
    EngineContext::AddDestroyCallbackSafe(Bind(&a, &Counter::Tick));
    EngineContext::AddDestroyCallbackSafe(Bind(&b, &Counter::Tick));
    EngineContext& context = EngineContext::Instance();
    context.OnPause.Subscribe(nullptr, Action<bool>([](bool) {}));
    GetWorld().Destroy(*context.Object());
    // The instance counts as gone right after Destroy, before the next frame, and SafeInstance
    // answers null without creating another. Do not use the context reference from here on.
    EXPECT_FALSE(EngineContext::HasInstance());
    EXPECT_EQ(EngineContext::SafeInstance(), nullptr);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    EngineContext::ReloadIfDead();
    ASSERT_TRUE(EngineContext::HasInstance());
    EngineContext* reloaded = EngineContext::SafeInstance();
    EngineContext::ReloadIfDead();
    EXPECT_EQ(EngineContext::SafeInstance(), reloaded);
}

// A singleton component that counts its set-ups.
class Probe : public QF::Utils::SingleBehaviour<Probe> {
public:
    int inits = 0;

protected:
    void Init() override { ++inits; }
};

TEST_F(EngineContextTest, SingleBehaviourFindsOrCreatesItsInstance) {
    Probe& created = Probe::Instance();
    EXPECT_EQ(created.inits, 1);
    EXPECT_EQ(created.Object()->Name(), "[Probe]");
    EXPECT_EQ(&Probe::Instance(), &created);
    EXPECT_EQ(created.inits, 1);

    GetWorld().Destroy(*created.Object());
    // Lets the first probe's destruction finish before the next one is placed, so the search below
    // can find just the new one.
    Step();
    auto& placed = GetWorld().CreateObject("placed").AddComponent<Probe>();
    // Adding the component by hand does not register it; the Instance call finds it in the world
    // and adopts it.
    EXPECT_FALSE(Probe::HasInstance());
    EXPECT_EQ(&Probe::Instance(), &placed);
    EXPECT_EQ(placed.inits, 0);  // found, not created
}

struct Plain : QF::Utils::SingleInstance<Plain> {
    int value = 0;
};

TEST(SingleInstance, CreatedOnFirstAccessAndRecreated) {
    Plain::Instance().value = 5;
    EXPECT_EQ(Plain::Instance().value, 5);
    Plain::RecreateInstance();
    EXPECT_EQ(Plain::Instance().value, 0);
}

class MemoryManagerTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        // Must come first, because the manager lives on an object in the world of the engine set
        // up here.
        EngineFixture::SetUp();
        manager = &MemoryManager::Instance();
        // Lets a test jump through time by setting now, without running frames. The lambda holds
        // this, so the fixture has to outlive its use.
        manager->SetTimeSource([this] { return now; });
    }
    float now = 0;
    MemoryManager* manager = nullptr;
};

// Unforced clean-ups have to wait 10 s. At 5 the request is refused before a listener hears of it;
// at 12 it passes, the throwing listener is logged and the next one still gets its call.
TEST_F(MemoryManagerTest, ThrottlesUnforcedRequests) {
    std::vector<bool> calls;
    manager->RegisterForBeforeMemoryWarning(Action<bool>([](bool) { throw std::runtime_error("listener"); }));
    manager->RegisterForBeforeMemoryWarning(Action<bool>([&](bool force) { calls.push_back(force); }));
    const auto collections = engine::Memory::CollectionCount();
    const auto unloads = engine::Memory::UnloadCount();

    now = 5;
    EXPECT_FALSE(manager->TrySafeClearMemory(false));
    EXPECT_TRUE(calls.empty());
    now = 12;
    {
        testlog::LogCapture capture;
        EXPECT_TRUE(manager->TrySafeClearMemory(false));
        EXPECT_TRUE(capture.Contains("listener"));
    }
    EXPECT_EQ(calls, (std::vector<bool>{false}));
    EXPECT_EQ(engine::Memory::CollectionCount() - collections, 1);
    EXPECT_EQ(engine::Memory::UnloadCount() - unloads, 1);

    testlog::LogCapture quiet;
    EXPECT_TRUE(manager->TrySafeClearMemory(true));
    // The unforced clean-up raised the count by 1 and the forced one by 2, hence 3.
    EXPECT_EQ(engine::Memory::CollectionCount() - collections, 3);
    EXPECT_EQ(engine::Memory::UnloadCount() - unloads, 3);

    manager->OnMemoryWarning("low");
    now = 20;
    EXPECT_FALSE(manager->TrySafeClearMemory(false));  // within 10 s of the warning's clean-up
    EXPECT_TRUE(manager->TrySafeClearMemory(true));
    now = 22;
    // 22 is exactly 10 s after the clean-ups at 12, so the limit itself is enough. The forced
    // clean-up at 20, just 2 s ago, has not restarted the wait.
    EXPECT_TRUE(manager->IsCanFreeMemory(false));
}

TEST_F(MemoryManagerTest, LivesOnARootObjectThatSurvivesSceneLoads) {
    EXPECT_EQ(manager->Object()->Parent(), nullptr);
    EXPECT_EQ(manager->Object()->GetScene(), &GetWorld().PersistentScene());
}

TEST(SafeCallWrapper, ReturnsWhatTheCallThrewAndLogsWhenNamed) {
    {
        testlog::LogCapture capture;
        auto error = SafeCallWrapper::Call([] { throw std::runtime_error("quiet"); }, "");
        EXPECT_EQ(testerr::What(error), "quiet");
        EXPECT_EQ(capture.Text(), "");
    }
    {
        testlog::LogCapture capture;
        auto error = SafeCallWrapper::Call([] { throw std::runtime_error("loud"); }, "Loader.Run");
        EXPECT_EQ(testerr::What(error), "loud");
        EXPECT_TRUE(capture.Contains("Failed to call 'Loader.Run'"));
    }
    EXPECT_EQ(SafeCallWrapper::Call([] {}, "Nothing"), nullptr);

    auto value = SafeCallWrapper::Call<int>([] { return 7; }, "Seven");
    EXPECT_TRUE(value.Success());
    EXPECT_EQ(value.ValueOrDefault(0), 7);
    testlog::LogCapture capture;
    // The return type must be spelled out, since a lambda that only throws would be deduced as
    // void. With no result to give, ValueOrDefault returns its argument, 3; the successful call
    // above ignored its 0 and gave 7.
    auto failed = SafeCallWrapper::Call<int>([]() -> int { throw std::runtime_error("no"); }, "");
    EXPECT_FALSE(failed.Success());
    EXPECT_EQ(failed.ValueOrDefault(3), 3);
}

}  // namespace
