/*
 * Loads the entry scene at four screen sizes and checks the scale its logo gets and that the
 * logo's glow stays within the screen's width.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasSystem.h"
#include "tests/support/EngineFixture.h"
#include "ui/views/loading/LoadingScreenLook.h"
#include "util/camera/UIScaler.h"

namespace {

using Dozered::Common::LoadingScreenLook;

class LoadingLogoFitTest : public testkit::EngineFixture {};

// The boot's logo, glow included, stays on the screen however narrow the screen is, and keeps its
// size on a 16:9 screen and a wider one.
TEST_F(LoadingLogoFitTest, TheLogoShrinksWithAScreenNarrowerThanSixteenByNine) {
    // The scale is the screen's aspect over 16:9, at most 1: 1024 x 768 gives 1.3333 / 1.7778 =
    // 0.75, and 1080 x 1920 gives 0.5625 / 1.7778 = 0.3164.
    const struct {
        int width, height;
        float scale;
    } cases[] = {{1280, 720, 1}, {2560, 1080, 1}, {1024, 768, 0.75f}, {1080, 1920, 0.31640625f}};
    GetEngine().Scenes().Register("EntryPoint", [](engine::Scene& scene) { LoadingScreenLook::BuildEntryScreen(scene); });
    for (const auto& c : cases) {
        // The size is set before the scene loads, so the logo is built for it; the three frames
        // that follow give the asynchronous load and the scaler time to run.
        engine::Screen::SetResolution(c.width, c.height);
        GetEngine().Scenes().LoadSceneAsync("EntryPoint");
        Step(3);
        engine::GameObject* logo = GetWorld().Find("Logo");
        ASSERT_NE(logo, nullptr) << c.width;
        auto* fit = logo->GetComponent<Dozered::Utils::UIScaler>();
        ASSERT_NE(fit, nullptr);
        EXPECT_NEAR(fit->ScaleFactor(), c.scale, 1e-5) << c.width << "x" << c.height;
        EXPECT_NEAR(logo->GetTransform().LocalScale().x, c.scale, 1e-5);
        engine::GameObject* glow = logo->FindChild("Glow");
        ASSERT_NE(glow, nullptr);
        const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*glow->GetComponent<engine::RectTransform>());
        EXPECT_GE(box.x, -1.0f) << c.width << "x" << c.height;
        EXPECT_LE(box.x + box.width, static_cast<float>(c.width) + 1) << c.width << "x" << c.height;
    }
}

}  // namespace
