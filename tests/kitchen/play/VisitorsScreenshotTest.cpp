/*
 * Draws two seated visitors in a real SDL window, saves the picture and compares single pixels
 * with the flat colours given to the parts. Configure opens the window and sets the default font;
 * the test then sizes the canvas so that a canvas pixel is an image pixel, which lets layout
 * coordinates be looked up directly in the decoded picture. Without a DISPLAY variable no window
 * is opened and the test skips itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StandIn.h"
#include "engine/ui/Canvas.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/text/Font.h"
#include "tests/kitchen/play/VisitorsFixture.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace visitortest {
namespace {

namespace fs = std::filesystem;
// The window, the canvas and the pixel lookup all use this size; if one of them differed, the
// probes would miss their targets.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

class VisitorsScreenshotTest : public VisitorsFixture {
protected:
    void Configure(engine::EngineSettings& settings) const override {
        if (!std::getenv("DISPLAY")) return;
        engine::sdl::WindowSettings window;
        window.width = kWidth;
        window.height = kHeight;
        window.frameRateCap = 0;
        // The picture is read back after the last Step, so the window is asked to keep that frame.
        window.keepLastFrame = true;
        std::string error;
        auto backends = engine::sdl::OpenWindow(window, &error);
        // Not fatal: setup goes on with the backends it had, and the test is marked as failed with
        // the reason.
        if (!backends) ADD_FAILURE() << error;
        else settings.backends = std::move(*backends);
        if (auto fonts = engine::sdl::OpenDejaVuSans(&error)) engine::text::Fonts::SetDefault(fonts);
    }
    void TearDown() override {
        // The world is taken down first, while the default font is still set; the font is shared
        // by the process and is cleared after that.
        VisitorsFixture::TearDown();
        engine::text::Fonts::SetDefault(nullptr);
    }
};

::testing::AssertionResult Near(uint32_t got, engine::Color want) {
    // Red is in the top byte, so channels 0, 1 and 2 are read with shifts of 24, 16 and 8; alpha
    // is not compared. A wanted 0.91 becomes 232, and 228 to 236 pass.
    auto channel = [](uint32_t rgba, int shift) { return static_cast<int>((rgba >> shift) & 0xFF); };
    const int expected[3] = {static_cast<int>(want.r * 255 + 0.5f), static_cast<int>(want.g * 255 + 0.5f),
                             static_cast<int>(want.b * 255 + 0.5f)};
    for (int i = 0; i < 3; ++i)
        if (std::abs(channel(got, 24 - 8 * i) - expected[i]) > 4)
            return ::testing::AssertionFailure() << std::hex << "got 0x" << got << ", channel " << i << " wants "
                                                 << std::dec << expected[i];
    return ::testing::AssertionSuccess();
}

TEST_F(VisitorsScreenshotTest, TwoSeatedVisitorsShowTheirOrderBubbles) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    auto& camera = GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera.SetMainCamera(true);
    // The seats' canvas stands in the kitchen as the game's does, a canvas pixel to a screen pixel,
    // so the foods' sprites sort with it.
    auto& visitors = *canvas->GetComponent<engine::ui::Canvas>();
    visitors.SetRenderMode(engine::ui::RenderMode::WorldSpace);
    canvas->GetComponent<engine::RectTransform>()->SetSizeDelta({kWidth, kHeight});
    // The orthographic size is half the view's height in world units, so twice that covers the 360
    // pixels. A size of 5 would give 10 / 360, about 0.028 units a pixel.
    const float unitsPerPixel = 2 * camera.OrthographicSize() / kHeight;
    canvas->GetTransform().SetLocalScale({unitsPerPixel, unitsPerPixel, 1});
    canvas->GetTransform().SetLocalPosition({0, 0, 0});
    const engine::Color bun{0.91f, 0.64f, 0.29f, 1}, cutlet{0.54f, 0.29f, 0.16f, 1}, cola{0.48f, 0.23f, 0.13f, 1},
        fries{1.0f, 0.77f, 0.24f, 1};
    // The order scale divides by 80, the width of the bun, so the widest food here just fills the
    // width allowed in an order.
    MakeFoodPool({{"Bun", bun, 80, 50, 0}, {"BurgerCutletsReady", cutlet, 76, 32, 1}, {"Cola", cola, 44, 66, {}}, {"Fries", fries, 56, 64, {}}},
                 Dozered::Kitchen::Food::FoodController::MaxWidthOrder / 80);
    Seat left = MakeSeat(-160, true);
    Seat right = MakeSeat(160, false);
    for (Seat* seat : {&left, &right}) seat->visitor->SpawnVisitor(*visitorPool, false);
    left.order->Setup(Order({{"Bun", "BurgerCutletsReady"}, {"Cola"}}));
    right.order->Setup(Order({{"Fries"}}));
    left.bubble->InitHearts(3);
    right.bubble->InitHearts(3);
    // Both walk in and sit; the right visitor has waited long: one heart gone, the frame pulses.
    Step(static_cast<int>(3.3f / FrameTime));
    left.bubble->SliderProgress(0.8f);
    right.bubble->SliderProgress(0.2f);
    left.visitor->ShowEmotion(V::VisitorEmotionType::idle);
    right.visitor->ShowEmotion(V::VisitorEmotionType::angry);
    Step(10);

    const fs::path file = DataDir() / "visitors.png";
    ASSERT_TRUE(engine::render::RenderSystem::Current().Video().SaveScreenshot(file));
    // Copied before the colour checks, so the picture can be looked at even when they fail.
    if (const char* keep = std::getenv("HM_KEEP_SCREENSHOT")) fs::copy_file(file, keep, fs::copy_options::overwrite_existing);
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto image = engine::sdl::DecodeRgba(bytes);
    ASSERT_TRUE(image);
    using engine::render::StandIn;
    // Canvas pixels from the middle, y up, to image pixels.
    auto at = [&](float x, float y) { return image->At(static_cast<int>(kWidth / 2 + x), static_cast<int>(kHeight / 2 - y)); };
    EXPECT_TRUE(Near(at(-160 - 40, -60 + 60), StandIn::ColorFor("Mila"))) << "the left visitor on its seat";
    // The probe lies on the other side of the seat from the left visitor's, because figures on
    // right seats are mirrored.
    EXPECT_TRUE(Near(at(160 + 40, -60 + 60), StandIn::ColorFor("Mila"))) << "the right visitor on its seat";
    EXPECT_TRUE(Near(at(-160 - 100, 110 + 50), {0.97f, 0.97f, 0.94f, 1})) << "the left bubble";
    // The slots' foods: the order's box spans 60 of the bubble's pixels; the
    // burger's layers share one scale, the cutlet a step above the bun.
    EXPECT_TRUE(Near(at(-160 - 70, 110 - 12), bun)) << "the bun at the bottom of the burger";
    EXPECT_TRUE(Near(at(-160 - 70, 110 + 15), cutlet)) << "the cutlet on it";
    EXPECT_TRUE(Near(at(-160 - 70 - 34, 110), {0.97f, 0.97f, 0.94f, 1})) << "the bubble beside the burger";
    EXPECT_TRUE(Near(at(-160, 110), cola)) << "the second dish";
    EXPECT_TRUE(Near(at(160 - 70, 110), fries)) << "the right visitor's fries";
    EXPECT_TRUE(Near(at(-160 - 60, 110 - 44), {0.3f, 0.8f, 0.35f, 1})) << "the left bar still long";
    EXPECT_TRUE(Near(at(-160 + 95, 110 + 50), {0.97f, 0.97f, 0.94f, 1})) << "the right side of the left bubble";
}

}  // namespace
}  // namespace visitortest
