/*
 * Drives scene loading, unloading, time scaling and quitting through a running engine, one frame
 * at a time. Each registered scene builds a single object called after the scene plus "Root", so a
 * lookup by name tells whether that scene's objects exist. Loading and unloading return an
 * operation that finishes only as frames are stepped, which is why the tests step by hand or wait
 * for IsDone before they look at the world.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {

using engine::LoadSceneMode;

class ScenesTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The builder runs later, during a load, so it captures the name by value; the pointer is
        // to a string literal and outlives the loop.
        for (const char* name : {"Start", "Kitchen_1", "Loading"})
            GetEngine().Scenes().Register(name, [name](engine::Scene& scene) { scene.CreateObject(std::string(name) + "Root"); });
    }
    // Steps until the load is done or RunUntil's limit of 10 is reached. The checks are EXPECT
    // ones because gtest's ASSERT macros need a function that returns void.
    std::shared_ptr<engine::SceneOperation> Load(const std::string& name, LoadSceneMode mode) {
        auto operation = GetEngine().Scenes().LoadSceneAsync(name, mode);
        EXPECT_NE(operation, nullptr);
        EXPECT_TRUE(RunUntil([&] { return operation->IsDone(); }, 10));
        return operation;
    }
};

TEST_F(ScenesTest, LoadReportsProgressOverFrames) {
    auto operation = GetEngine().Scenes().LoadSceneAsync("Start");
    std::vector<std::string> loaded;
    // Connected after the request yet still in time: the load reports nothing until the first
    // step.
    GetEngine().Scenes().SceneLoaded.Connect([&](engine::Scene& s, LoadSceneMode) { loaded.push_back(s.Name()); });
    EXPECT_EQ(operation->Progress(), 0.0f);
    Step();
    EXPECT_EQ(operation->Progress(), 0.5f);
    EXPECT_FALSE(operation->IsDone());
    Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(loaded, std::vector<std::string>{"Start"});
    EXPECT_EQ(GetWorld().ActiveScene().Name(), "Start");
    EXPECT_EQ(GetEngine().Scenes().LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(ScenesTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    Load("Start", LoadSceneMode::Single);
    engine::GameObject& keeper = GetWorld().CreateObject("Keeper");
    GetWorld().DontDestroyOnLoad(keeper);
    // Handles rather than references are kept, since they can still be asked about an object after
    // it is destroyed.
    auto keeperHandle = keeper.GetHandle();
    auto startRoot = GetWorld().Find("StartRoot")->GetHandle();

    Load("Loading", LoadSceneMode::Additive);
    EXPECT_TRUE(startRoot);
    EXPECT_NE(GetWorld().Find("LoadingRoot"), nullptr);
    EXPECT_EQ(GetWorld().ActiveScene().Name(), "Start");

    Load("Kitchen_1", LoadSceneMode::Single);
    EXPECT_FALSE(startRoot);
    EXPECT_EQ(GetWorld().Find("LoadingRoot"), nullptr);
    EXPECT_TRUE(keeperHandle);
    EXPECT_EQ(GetWorld().ActiveScene().Name(), "Kitchen_1");
    EXPECT_EQ(GetWorld().FindScene("Start"), nullptr);
}

TEST_F(ScenesTest, UnloadRemovesAnAdditiveScene) {
    Load("Start", LoadSceneMode::Single);
    Load("Loading", LoadSceneMode::Additive);
    auto op = GetEngine().Scenes().UnloadSceneAsync("Loading");
    ASSERT_TRUE(RunUntil([&] { return op->IsDone(); }, 10));
    EXPECT_EQ(GetWorld().FindScene("Loading"), nullptr);
    EXPECT_NE(GetWorld().Find("StartRoot"), nullptr);
}

TEST_F(ScenesTest, TimeScaleZeroFreezesOnlyScaledTime) {
    Step(6);
    GetEngine().SetTimeScale(0);
    const double scaledBefore = GetEngine().Time().time;
    const double unscaledBefore = GetEngine().Time().unscaledTime;
    // Sixty steps make one unscaled second, and with the six before them 66 frames: frames are
    // counted even while scaled time stands still.
    Step(60);
    EXPECT_EQ(GetEngine().Time().time, scaledBefore);
    EXPECT_EQ(GetEngine().Time().deltaTime, 0.0f);
    EXPECT_NEAR(GetEngine().Time().unscaledTime - unscaledBefore, 1.0, 1e-4);
    EXPECT_EQ(GetEngine().Time().frameCount, 66);
}

TEST_F(ScenesTest, QuitNotificationComesBeforeObjectsAreDestroyed) {
    std::vector<std::string> order;
    struct Marker : engine::Component {
        std::vector<std::string>* order = nullptr;
        void OnDestroy() override { order->push_back("destroyed"); }
    };
    GetWorld().CreateObject("m").AddComponent<Marker>().order = &order;
    GetEngine().App().Quitting.Connect([&] { order.push_back("quit"); });
    GetEngine().RequestQuit();
    // The quit is already requested, so Run returns instead of looping, and both entries must be
    // in the list by then.
    EXPECT_EQ(GetEngine().Run(), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"quit", "destroyed"}));
}

}  // namespace
