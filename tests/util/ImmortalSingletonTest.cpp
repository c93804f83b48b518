/*
 * Checks how a singleton component that outlives scene loads is found, how duplicates go away and
 * when it hears of a load. A small subclass counts its hook calls, and the tests step frames to
 * separate what happens at once from what happens a frame later.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineFixture.h"
#include "util/singleton/ImmortalSingleton.h"

namespace {

class Jukebox : public Dozered::Utils::ImmortalSingleton<Jukebox> {
public:
    int checks = 0;
    int afterLevelStarted = 0;

protected:
    void CheckDescription() override { ++checks; }
    void AfterLevelStarted() override { ++afterLevelStarted; }
};

class ImmortalSingletonTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scenes are registered with empty builders, so loading one brings in no objects of
        // its own.
        for (const char* name : {"Start", "Kitchen", "Common"})
            GetEngine().Scenes().Register(name, [](engine::Scene&) {});
    }
    void Load(const std::string& name, engine::LoadSceneMode mode) {
        auto operation = GetEngine().Scenes().LoadSceneAsync(name, mode);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(RunUntil([&] { return operation->IsDone(); }));
    }
};

TEST_F(ImmortalSingletonTest, ADuplicateRemovesItselfAtTheEndOfTheFrame) {
    Jukebox& first = GetWorld().CreateObject("first").AddComponent<Jukebox>();
    engine::GameObject& secondObject = GetWorld().CreateObject("second");
    Jukebox& second = secondObject.AddComponent<Jukebox>();
    // Taken while the object still exists, because the plain references are dead after the step
    // and only the handle can be asked.
    auto secondHandle = secondObject.GetHandle();
    EXPECT_EQ(Jukebox::Instance(), &first);
    // The duplicate still ran its own hooks once.
    EXPECT_EQ(second.checks, 1);
    EXPECT_EQ(second.afterLevelStarted, 1);
    EXPECT_EQ(first.afterLevelStarted, 1);
    Step();
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(Jukebox::Instance(), &first);
}

TEST_F(ImmortalSingletonTest, InstanceFindsAnActiveOneInTheScenes) {
    engine::GameObject& inactive = GetWorld().CreateObject("inactive");
    // Switched off before the component is added, so the singleton has never been active when
    // Instance is first asked.
    inactive.SetActive(false);
    inactive.AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(), nullptr);
    inactive.SetActive(true);
    EXPECT_EQ(Jukebox::Instance(), inactive.GetComponent<Jukebox>());
}

TEST_F(ImmortalSingletonTest, SurvivesLoadsAndHearsOfEachOneFrameLater) {
    Load("Start", engine::LoadSceneMode::Single);
    Jukebox& jukebox = GetWorld().CreateObject("jukebox").AddComponent<Jukebox>();
    auto handle = jukebox.Object()->GetHandle();
    ASSERT_EQ(jukebox.afterLevelStarted, 1);

    auto operation = GetEngine().Scenes().LoadSceneAsync("Kitchen", engine::LoadSceneMode::Single);
    ASSERT_TRUE(RunUntil([&] { return operation->IsDone(); }));
    ASSERT_TRUE(handle);
    // The load is done but the hook has not run yet: the count goes from 1 to 2 in the next frame,
    // and three more frames must not raise it again.
    EXPECT_EQ(jukebox.afterLevelStarted, 1);
    Step();
    EXPECT_EQ(jukebox.afterLevelStarted, 2);
    Step(3);
    EXPECT_EQ(jukebox.afterLevelStarted, 2);

    // An additive load is reported as well, which makes the third call.
    Load("Common", engine::LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(jukebox.afterLevelStarted, 3);
    EXPECT_EQ(Jukebox::Instance(), &jukebox);
}

}  // namespace
