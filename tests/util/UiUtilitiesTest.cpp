/*
 * Checks the UI helpers on a canvas in a real engine: placing rectangles, scroll view set-up and
 * centring, the screen blur switch and the fading reward effect. Each test calls Start first,
 * since the platform and memory size it passes decide what some helpers do. It then builds its
 * objects with MakeRect or on the world, steps frames of 1/60 s and reads the components back.
 * Tests that compare platforms call Start again for each case, which replaces the engine and the
 * canvas.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/context/Configs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/BlurEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/TempDir.h"
#include "tests/util/LogRecorder.h"
#include "util/extensions/RectUtils.h"
#include "util/tween/TweenHelper.h"
#include "util/ui/ScreenBlurController.h"
#include "util/ui/ScrollViewWrapper.h"

namespace {

using Dozered::Utils::RectUtils;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// An engine presenting itself as the given platform, with an overlay canvas.
class UiUtilitiesTest : public ::testing::Test {
protected:
    // May be called repeatedly in one test. References to objects of the former engine are dead
    // afterwards, so each case must build its objects anew.
    void Start(engine::RuntimePlatform platform, int memoryMb = 8192) {
        // The old engine goes before the settings change and the new one is made, so two never
        // exist side by side.
        _engine.reset();
        engine::EngineSettings settings;
        settings.fixedDeltaTime = 1.0f / 60.0f;
        settings.dataDir = _dir.Path();
        settings.identity.platform = platform;
        // Configs gets the same identity as the engine, so both present one platform; it is set
        // before the engine is constructed.
        Dozered::Context::Configs::ResetForTests(settings.identity);
        _engine = std::make_unique<engine::Engine>(settings);
        _engine->Device().SetSystemMemorySizeMb(memoryMb);
        canvas = &_engine->GetWorld().CreateObject("canvas");
        canvas->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override {
        // Takes down the engine while Configs still holds the identity it ran with, and only then
        // puts Configs back for the next test.
        _engine.reset();
        Dozered::Context::Configs::ResetForTests();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) _engine->Step();
    }
    // The parent is set before the size and position, so those are the last things written and
    // stand as given.
    RectTransform& MakeRect(GameObject& parent, const char* name, Vector2 at, Vector2 size) {
        GameObject& object = _engine->GetWorld().CreateObject(name);
        object.SetParent(&parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        return rect;
    }
    engine::World& World() { return _engine->GetWorld(); }

    // Null until Start; it points into the current engine's world and is replaced by the next
    // Start.
    GameObject* canvas = nullptr;

private:
    // Declared before the engine so that it is destroyed after it: the engine's data folder must
    // outlast the engine.
    testkit::TempDir _dir;
    std::unique_ptr<engine::Engine> _engine;
};

TEST_F(UiUtilitiesTest, UpdateLocalPositionPlacesRectanglesAndTransforms) {
    Start(engine::RuntimePlatform::Android);
    RectTransform& panel = MakeRect(*canvas, "panel", {100, 50}, {400, 400});
    panel.Object()->GetTransform().SetLocalScale({2, 2, 1});
    RectTransform& item = MakeRect(*panel.Object(), "item", {10, 10}, {20, 20});
    Step();

    // Without the world delta the anchored position is the point itself.
    RectUtils::UpdateLocalPosition(&item, {30, -5}, false);
    EXPECT_EQ(item.AnchoredPosition(), (Vector2{30, -5}));

    // With it, the world distance to the parent's point is added unconverted:
    // a parent scaled by 2 makes (0, 0) -> (5, 0) a step of 10.
    RectUtils::UpdateLocalPosition(&item, {0, 0}, false);
    RectUtils::UpdateLocalPosition(&item, {5, 0}, true);
    EXPECT_FLOAT_EQ(item.AnchoredPosition().x, 10);
    EXPECT_FLOAT_EQ(item.AnchoredPosition().y, 0);

    // An image moves its rectangle through the world delta; adding offsets too.
    auto& image = item.Object()->AddComponent<engine::ui::Image>();
    // Back to scale 1, where world and local steps are equal: from (10, 0) to (7, 8) the delta is
    // (-3, 8) and lands on the point. At scale 2 it would be (-6, 16) and end at (4, 16).
    panel.Object()->GetTransform().SetLocalScale({1, 1, 1});
    RectUtils::UpdateLocalPosition(&image, {7, 8});
    EXPECT_EQ(RectUtils::GetLocalPosition(&item), (Vector2{7, 8}));
    RectUtils::AddToLocalPosition(&image, {3, -8});
    EXPECT_EQ(RectUtils::GetLocalPosition(&item), (Vector2{10, 0}));
    // Given only the transform, the call still has to find the rectangle on the object and move
    // that.
    RectUtils::AddToLocalPosition(item.Object()->GetTransform(), {1, 1});
    EXPECT_EQ(RectUtils::GetLocalPosition(&item), (Vector2{11, 1}));

    // No parent: the world position; no rectangle: the plain local position; none: nothing.
    RectTransform& loose = World().CreateObject("loose").AddComponent<RectTransform>();
    RectUtils::UpdateLocalPosition(&loose, {4, 6}, true);
    EXPECT_EQ(loose.Object()->GetTransform().Position(), (engine::Vector3{4, 6, 0}));
    GameObject& plain = World().CreateObject("plain");
    plain.SetParent(panel.Object());
    // The z of 3 is there to show that setting a plain transform's position flattens it: z comes
    // out as 0.
    plain.GetTransform().SetLocalPosition({1, 2, 3});
    RectUtils::UpdateLocalPosition(plain.GetTransform(), {9, 9}, true);
    EXPECT_EQ(plain.GetTransform().LocalPosition(), (engine::Vector3{9, 9, 0}));
    RectUtils::AddToLocalPosition(plain.GetTransform(), {1, 0});
    EXPECT_EQ(plain.GetTransform().LocalPosition(), (engine::Vector3{10, 9, 0}));
    // Null must be accepted without a crash. The casts choose the overload, which a bare nullptr
    // could not.
    RectUtils::UpdateLocalPosition(static_cast<RectTransform*>(nullptr), {1, 1}, true);
    RectUtils::AddToLocalPosition(static_cast<engine::ui::Image*>(nullptr), {1, 1});
}

TEST_F(UiUtilitiesTest, ScrollViewsGetTheDesktopWheelStepOnlyOnTheDesktop) {
    struct Case {
        engine::RuntimePlatform platform;
        float sensitivity;
    } cases[] = {{engine::RuntimePlatform::Desktop, 50}, {engine::RuntimePlatform::Android, 1},
                 {engine::RuntimePlatform::IPhonePlayer, 1}};
    for (const Case& c : cases) {
        Start(c.platform);
        RectTransform& list = MakeRect(*canvas, "list", {0, 0}, {200, 300});
        // The scroll view is added before the wrapper, which must report the one on its own object
        // before a frame has run.
        auto& scroll = list.Object()->AddComponent<engine::ui::ScrollRect>();
        auto& wrapper = list.Object()->AddComponent<Dozered::Utils::ScrollViewWrapper>();
        EXPECT_EQ(wrapper.ScrollView(), &scroll);
        Step();
        EXPECT_EQ(scroll.ScrollSensitivity(), c.sensitivity) << static_cast<int>(c.platform);
    }
    // The engine of the last case, the iPhone, is still running here, so the first Setup call is
    // made as a phone. Reordering the cases can break this check.
    testkit::LogRecorder log;
    Dozered::Utils::ScrollViewWrapper::Setup(nullptr);
    EXPECT_EQ(log.Count("ScrollViewWrapper.Setup: no scroll view was provided"), 0);  // a phone says nothing
    Start(engine::RuntimePlatform::Desktop);
    Dozered::Utils::ScrollViewWrapper::Setup(nullptr);
    // The recorder spans both calls, so the count of 1 belongs to the desktop call alone.
    EXPECT_EQ(log.Count("ScrollViewWrapper.Setup: no scroll view was provided"), 1);
}

TEST_F(UiUtilitiesTest, CenterOnElementScrollsTheElementToTheMiddle) {
    Start(engine::RuntimePlatform::Desktop);
    RectTransform& list = MakeRect(*canvas, "list", {0, 0}, {200, 200});
    auto& scroll = list.Object()->AddComponent<engine::ui::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ui::ScrollRect::MovementType::Unrestricted);
    auto& wrapper = list.Object()->AddComponent<Dozered::Utils::ScrollViewWrapper>();
    RectTransform& content = MakeRect(*list.Object(), "content", {0, 0}, {0, 1000});
    // Anchored along the parent's top edge and stretched over its width: the size delta of 0 means
    // as wide as the list, and 1000 is the full height.
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    scroll.SetContent(&content);
    RectTransform& row = MakeRect(*content.Object(), "row", {0, -500}, {200, 50});
    row.SetAnchorMin({0.5f, 1});
    row.SetAnchorMax({0.5f, 1});  // its local y is its distance below the content's top
    // The anchored position is measured from the anchors, so it is given again now that they sit
    // at the top.
    row.SetAnchoredPosition({0, -500});
    Step();

    // t = (-0.5 x 200 + 500) / (1000 - 200) = 0.5, so the position is 1 - 0.5.
    wrapper.CenterOnElement(row);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 1e-4f);
    // Near the top it stops at the top (1), far down at the bottom (0).
    row.SetAnchoredPosition({0, -20});
    wrapper.CenterOnElement(row);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1, 1e-4f);
    row.SetAnchoredPosition({0, -2000});
    wrapper.CenterOnElement(row);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0, 1e-4f);

    // Content shorter than the viewport: the bottom.
    content.SetSizeDelta({0, 100});
    // Moves away from the 0 of the check before, so that the 0 expected below must come from this
    // call. The plain formula would divide by 100 - 200 and give 1 - 0.8 = 0.2, so short content
    // needs its own case.
    scroll.SetVerticalNormalizedPosition(1);
    row.SetAnchoredPosition({0, -20});
    wrapper.CenterOnElement(row);
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), 0);
}

TEST_F(UiUtilitiesTest, TheBlurIsSwitchedOffExceptOnOldPhones) {
    struct Case {
        engine::RuntimePlatform platform;
        int memoryMb;
        bool blurOn;
    } cases[] = {{engine::RuntimePlatform::Android, 4096, false},
                 {engine::RuntimePlatform::Android, 2048, true},
                 {engine::RuntimePlatform::Desktop, 2048, false}};
    // Against the one case that keeps the blur, the others change either the memory or the
    // platform. The memory limit lies somewhere from 2048 to 4096 MB; these cases do not pin it
    // closer.
    for (const Case& c : cases) {
        Start(c.platform, c.memoryMb);
        GameObject& camera = World().CreateObject("camera");
        auto& blur = camera.AddComponent<engine::ui::BlurEffect>();
        camera.AddComponent<Dozered::Utils::ScreenBlurController>();
        Step();
        EXPECT_EQ(blur.Enabled(), c.blurOn) << c.memoryMb;
    }
}

TEST_F(UiUtilitiesTest, RewardEffectFadesItsGroupAfterTheShakeThenHides) {
    Start(engine::RuntimePlatform::Android);
    RectTransform& effect = MakeRect(*canvas, "coins", {0, 0}, {50, 50});
    effect.Object()->AddComponent<engine::ui::Image>();
    auto& group = effect.Object()->AddComponent<engine::ui::CanvasGroup>();
    // A faint, hidden start shows that DoRewardEffect itself makes the group opaque and the object
    // active, before a frame runs.
    group.SetAlpha(0.2f);
    effect.Object()->SetActive(false);
    Step();

    Dozered::Utils::TweenHelper::DoRewardEffect(*effect.Object(), 5, 40);
    EXPECT_EQ(group.Alpha(), 1);
    EXPECT_TRUE(effect.Object()->ActiveSelf());
    Step(60);  // the shake
    // The fade may already have begun on this frame; one of its 60 frames takes about 1/60 = 0.017
    // off, hence the tolerance of 0.02.
    EXPECT_NEAR(group.Alpha(), 1, 0.02f);
    EXPECT_NEAR(RectUtils::GetLocalPosition(&effect).y, 40, 0.01f);
    Step(30);  // half the fade
    // The bounds are wide because only a fade under way is checked, not its curve.
    EXPECT_GT(group.Alpha(), 0.05f);
    EXPECT_LT(group.Alpha(), 0.95f);
    EXPECT_TRUE(effect.Object()->ActiveSelf());
    // 130 frames in all, ten past the shake and the fade of 60 frames each.
    Step(40);
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_FALSE(effect.Object()->ActiveSelf());
}

}  // namespace
