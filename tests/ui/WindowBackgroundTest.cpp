/*
 * Tests the dimming background behind windows and the canvas that orders the two. The background
 * is driven directly to check its delay, fades, picture and tap, then through the canvas, which
 * decides from a window's settings whether to dim at once or to clear. The fixture installs a
 * fresh window manager and creates and initialises one background for each test. Alpha is read
 * between stepped frames, so the waits follow the delay and fade lengths closely.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/windows/WindowBackground.h"
#include "ui/windows/WindowCanvas.h"

namespace windowtest {
namespace {

class WindowBackgroundTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        WindowController::UseWindowManager(windows);
        background = WindowBackground::Create();
        background->Init();
    }
    // The background is released while the engine is still up, since its object lives in the
    // engine's world.
    void TearDown() override {
        WindowController::UseWindowManager({});
        background.reset();
        EngineFixture::TearDown();
    }
    bool Active() const { return background->Object()->ActiveSelf(); }
    // Steps whole frames up to that many seconds from now.
    void Wait(float seconds) { Step(static_cast<int>(seconds / FrameTime + 0.5f)); }

    std::shared_ptr<WindowManager> windows = std::make_shared<WindowManager>();
    std::shared_ptr<WindowBackground> background;
};

// Showing and hiding share one timeline: 0.15 s of delay, then 0.5 s of fade. At 0.4 s the fade is
// half done, and easing out gives 1 - 0.5 x 0.5 = 0.75, or 0.25 when hiding. At 0.7 s it is
// complete.
TEST_F(WindowBackgroundTest, ItWaitsThenFadesInAndOutEvenWhenTheHideIsForced) {
    EXPECT_FALSE(Active());
    background->Show(false, BackgroundType::DarkTone);
    EXPECT_TRUE(Active());
    EXPECT_TRUE(background->IsInShow());
    Wait(0.13f);
    EXPECT_EQ(background->Alpha(), 0);  // still waiting
    Wait(0.27f);  // half of the 0.5 s fade, which eases out
    EXPECT_NEAR(background->Alpha(), 0.75f, 0.06f);
    Wait(0.3f);
    EXPECT_NEAR(background->Alpha(), 1, 1e-5);
    EXPECT_TRUE(background->IsShown());
    EXPECT_FALSE(background->IsInShow());

    // The forced hide still waits and fades, and the object stays active until alpha reaches 0.
    background->Hide(true);
    Wait(0.13f);
    EXPECT_NEAR(background->Alpha(), 1, 1e-5);
    EXPECT_TRUE(Active());
    Wait(0.27f);
    EXPECT_NEAR(background->Alpha(), 0.25f, 0.06f);
    Wait(0.3f);
    EXPECT_NEAR(background->Alpha(), 0, 1e-5);
    EXPECT_FALSE(Active());
}

TEST_F(WindowBackgroundTest, ASecondWindowWithBackgroundOnlySwapsThePicture) {
    background->Show(true, BackgroundType::DarkTone);
    // A forced show is complete within the call, so no frame is stepped before this check.
    EXPECT_EQ(background->Alpha(), 1);
    const auto dark = background->Picture()->GetColor();
    background->Show(false, BackgroundType::GradientTone);
    EXPECT_TRUE(background->IsShown());
    EXPECT_FALSE(background->IsInShow());
    EXPECT_NE(background->Picture()->GetColor(), dark);
    // Alpha holds at 1 over these frames, which shows that the second show did not start a new
    // fade.
    Step(3);
    EXPECT_EQ(background->Alpha(), 1);
    background->Show(false, BackgroundType::None);  // no picture for that type: clear
    EXPECT_EQ(background->Picture()->GetColor(), (engine::Color{0, 0, 0, 0}));
}

TEST_F(WindowBackgroundTest, OneTapClosesOneWindowHoweverOftenItWasInitialised) {
    // SetUp has already called Init once. A second tap listener would make one click close both
    // windows, so repeating Init must leave just one.
    background->Init();  // the preload initialises it again
    auto shop = MakeWindow(GetWorld(), "ShopWindow", StartAnimType::NoAnim, EndAnimType::NoAnim);
    auto settings = MakeWindow(GetWorld(), "SettingsWindow", StartAnimType::NoAnim, EndAnimType::NoAnim);
    // Shown in this order, the settings window ends on top. Both may be closed by a background
    // tap, so the shop survives only because a tap acts on the top window alone.
    for (auto* controller : {shop.controller, settings.controller}) {
        controller->BackgroundHide = true;
        controller->SetCanBeHiddenByPlayer(true);
        controller->Show(true);
    }
    background->TapArea()->Click();
    EXPECT_EQ(windows->Stack(), std::vector<WindowController*>{shop.controller});
    EXPECT_EQ(background->TapArea()->ListenerCount(), 1u);
    EXPECT_EQ(background->Alpha(), 0);
}

TEST_F(WindowBackgroundTest, TheCanvasLaysTheBackgroundBehindTheNewTopWindow) {
    auto canvas = WindowCanvas::Create();
    ASSERT_TRUE(canvas);
    std::vector<Events::WindowShowBlur> blurs;
    // The handler writes to a local list by reference, so it is cleared at the end of the test;
    // this fixture's TearDown does not clear handlers.
    QF::Events::EventManager::Subscribe<Events::WindowShowBlur>(
        nullptr, QF::Events::Action<Events::WindowShowBlur>([&](const Events::WindowShowBlur& e) { blurs.push_back(e); }));
    auto instant = MakeWindow(GetWorld(), "PauseWindow", StartAnimType::NoAnim, EndAnimType::NoAnim, canvas->Object());
    background->Object()->SetParent(canvas->Object());

    canvas->SetupLayers(instant.controller, background.get(), false, false);
    EXPECT_EQ(background->Alpha(), 1);  // a window without animation dims at once
    // Both are children of the canvas, where a higher sibling index is drawn later, putting the
    // window in front of the background.
    EXPECT_GT(instant.object->SiblingIndex(), background->Object()->SiblingIndex());
    ASSERT_EQ(blurs.size(), 1u);
    EXPECT_TRUE(blurs[0].Enable);
    EXPECT_TRUE(blurs[0].Force);

    auto plain = MakeWindow(GetWorld(), "RewardWindow", StartAnimType::FromTop, EndAnimType::NoAnim, canvas->Object());
    // Without this the window would ask for the background as the first one did, which kept the
    // default. Its start animation does not delay the clearing.
    plain.controller->WithBackground = false;
    canvas->SetupLayers(plain.controller, background.get(), false, false);
    EXPECT_FALSE(Active());  // no window with background left: gone at once
    ASSERT_EQ(blurs.size(), 2u);
    EXPECT_FALSE(blurs[1].Enable);
    QF::Events::EventManager::Instance().ClearEventHandlers();
}

TEST_F(WindowBackgroundTest, TheWindowCanvasIsOnePersistentCanvasWithItsCamera) {
    auto canvas = WindowCanvas::Create();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->Object()->Name(), "[UICanvas]");
    auto* camera = WindowCanvas::UICamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Object()->Name(), "CanvasCamera");
    EXPECT_EQ(camera->OrthographicSize(), 1663);
    // The camera clears nothing and draws only the UI layer, so windows appear over what is
    // already on screen.
    EXPECT_EQ(camera->ClearFlags(), engine::render::ClearFlags::Nothing);
    EXPECT_EQ(camera->CullingMask(), 1u << WindowCanvas::UiLayer);
    EXPECT_EQ(canvas->Canvas()->WorldCamera(), camera);
    EXPECT_EQ(canvas->Canvas()->SortingLayerName(), "UI/Front");
    EXPECT_EQ(canvas->Canvas()->SortingOrder(), 1);
    EXPECT_EQ(canvas->Object()->GetScene(), &GetWorld().PersistentScene());

    // A second canvas replaces the camera.
    auto again = WindowCanvas::Create();
    Step();
    // The camera is reached through a static call shared by all canvases. It must still be there
    // after the replacement, and the count shows that the old one is gone, not merely unused.
    EXPECT_NE(WindowCanvas::UICamera(), nullptr);
    EXPECT_EQ(GetWorld().FindObjectsOfType<engine::Camera>().size(), 1u);
}

}  // namespace
}  // namespace windowtest
