/*
 * Checks which camera counts as the main one, how aspect and safe area follow the screen, that
 * instantiated copies keep component values, and that an unload request reaches its listeners.
 * Screen and Memory hold state outside the world, so the tests restore it or measure differences.
 */
#include <gtest/gtest.h>

#include "engine/core/Memory.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::Screen;

class CameraAndScreen : public testkit::EngineFixture {
protected:
    // The resolution is static and would carry over into later tests.
    void TearDown() override {
        Screen::SetResolution(1080, 1920);
        EngineFixture::TearDown();
    }
};

TEST_F(CameraAndScreen, TheMainCameraIsTheFirstActiveOneMarkedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    auto& side = GetWorld().CreateObject("side").AddComponent<Camera>();
    side.SetMainCamera(false);
    auto& hidden = GetWorld().CreateObject("hidden").AddComponent<Camera>();
    hidden.Object()->SetActive(false);
    auto& main = GetWorld().CreateObject("main").AddComponent<Camera>();
    // A new camera is marked main by default. The two older ones are passed over: one is unmarked,
    // the other inactive.
    EXPECT_EQ(Camera::Main(), &main);
    GetWorld().Destroy(*main.Object());
    // The unmarked side camera is no fallback, so the result is null until the hidden one is
    // activated.
    EXPECT_EQ(Camera::Main(), nullptr);
    hidden.Object()->SetActive(true);
    EXPECT_EQ(Camera::Main(), &hidden);
}

TEST_F(CameraAndScreen, TheAspectFollowsTheScreenUnlessSet) {
    Screen::SetResolution(1000, 2000);
    auto& camera = GetWorld().CreateObject("main").AddComponent<Camera>();
    // 1000 / 2000 = 0.5; an aspect set by hand then takes precedence.
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
    EXPECT_EQ(camera.OrthographicSize(), 5.0f);
    camera.SetAspect(2);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    EXPECT_EQ(Screen::SafeArea(), (engine::Rect{0, 0, 1000, 2000}));
    Screen::SetSafeArea({0, 50, 1000, 1900});
    EXPECT_EQ(Screen::SafeArea().y, 50.0f);
}

TEST_F(CameraAndScreen, CopiesKeepTheirValues) {
    auto prefab = engine::GameObject::CreateTemplate("ui");
    prefab->AddComponent<engine::RectTransform>().SetAnchorMin({0.25f, 0.75f});
    prefab->AddComponent<Camera>().SetOrthographicSize(8);
    auto& copy = GetWorld().Instantiate(*prefab);
    EXPECT_EQ(copy.GetComponent<engine::RectTransform>()->AnchorMin(), (engine::Vector2{0.25f, 0.75f}));
    EXPECT_EQ(copy.GetComponent<Camera>()->OrthographicSize(), 8.0f);
}

TEST(Memory, UnloadingReachesTheAssetCaches) {
    int unloads = 0;
    const auto id = engine::Memory::UnloadRequested().Connect([&] { ++unloads; });
    const auto collections = engine::Memory::CollectionCount();
    engine::Memory::CollectGarbage();
    engine::Memory::UnloadUnusedAssets();
    // Disconnected before the checks, as the callback refers to a local counter.
    engine::Memory::UnloadRequested().Disconnect(id);
    EXPECT_EQ(unloads, 1);
    // Compared with the count taken earlier, as other tests may have collected too.
    EXPECT_EQ(engine::Memory::CollectionCount() - collections, 1);
}

}  // namespace
