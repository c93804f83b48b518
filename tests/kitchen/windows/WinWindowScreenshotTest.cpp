/*
 * Opens the win window on a real display and checks what reaches the screen, as pixels of a saved
 * screenshot and as the world positions of rectangles and letters. The fixture supplies the video
 * and font backends, builds the camera, canvas, background and window in one call, and turns the
 * last drawn frame into an array of pixels. Each test puts its accuracy config in place, starts
 * the level, opens the window, runs frames until the wanted state is reached and takes its picture
 * after that. Without a DISPLAY variable the tests skip themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "config/model/AdsConfig.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RectTransform.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "kitchen/windows/accuracy/WinWindowAccuracyGameBlock.h"
#include "kitchen/windows/accuracy/WinWindowServices.h"
#include "kitchen/windows/controller/AccuracyGameController.h"
#include "kitchen/windows/win/WinWindow.h"
#include "kitchen/windows/win/WinWindowAnimationsProvider.h"
#include "tests/kitchen/level/LevelFixture.h"
#include "tests/kitchen/windows/AccuracyRows.h"
#include "ui/common/text/CurvedRichText.h"
#include "ui/windows/WindowBackground.h"
#include "ui/windows/WindowCanvas.h"
#include "ui/windows/WindowController.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace {

namespace Config = Dozered::Core::Config;
namespace C = Dozered::Core::Controller;

using Dozered::Common::UI::WindowBackground;
using Dozered::Common::UI::WindowCanvas;
using Dozered::Common::UI::WindowController;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemType;
using Dozered::Kitchen::Windows::WinWindow;
using Dozered::Kitchen::Windows::WinWindowServices;

// The size is also the row stride of the pixel array. The first test's reference mapping has 320,
// 180 and 360 written out, so these must change together.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

class WinWindowScreenshotTest : public leveltest::LevelFixture {
protected:
    // Without a display the settings stay as they came, and the test body skips itself.
    void Configure(engine::EngineSettings& settings) const override {
        if (!std::getenv("DISPLAY")) return;
        engine::sdl::WindowSettings window;
        window.width = kWidth;
        window.height = kHeight;
        window.frameRateCap = 0;
        // Screenshot reads the picture after the frames have run, so the last one has to be kept.
        window.keepLastFrame = true;
        std::string error;
        // A failed open is recorded with its error text but does not stop here; the backends in
        // the settings are then left alone.
        auto backends = engine::sdl::OpenWindow(window, &error);
        if (!backends) ADD_FAILURE() << error;
        else settings.backends = std::move(*backends);
        // A missing font is no failure in itself: the default font is then simply not set here.
        if (auto fonts = engine::sdl::OpenDejaVuSans(&error)) engine::text::Fonts::SetDefault(fonts);
    }
    void TearDown() override {
        // The services are shared by the whole process, so the test's lambdas are taken out first.
        // The default font is cleared last, after the level that used it has been torn down.
        WinWindowServices::Current() = saved;
        LevelFixture::TearDown();
        engine::text::Fonts::SetDefault(nullptr);
    }

    // Copied when the fixture object is built, ahead of the test body, so it holds the services
    // from before the test changed them.
    WinWindowServices saved = WinWindowServices::Current();
    // Kept as members so that the canvas and background outlive Open; the tests measure against
    // the canvas root afterwards.
    std::shared_ptr<WindowCanvas> canvas;
    std::shared_ptr<WindowBackground> background;

    // The win window of a level won with 120 coins, shown on the window canvas over its background.
    WinWindow& Open() {
        GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
        canvas = WindowCanvas::Create();
        EXPECT_TRUE(canvas);
        background = WindowBackground::Create();
        background->Init();
        auto& object = GetWorld().CreateObject("WinWindow");
        // The object stays inactive while its components are added, so activation finds the
        // rectangle, the window and the controller all in place.
        object.SetActive(false);
        object.SetParent(canvas->Object());
        object.SetLayer(WindowCanvas::UiLayer);
        object.AddComponent<engine::RectTransform>();
        auto& window = object.AddComponent<WinWindow>();
        auto& controller = object.AddComponent<WindowController>();
        object.SetActive(true);
        WinWindow::ShowParams params;
        params.LevelProgressRewards = {std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, 120)};
        // The rewards go in before Show, and the layers are set up in between, so the window
        // starts to appear with its contents and its background already assigned.
        window.Init(params, {});
        canvas->SetupLayers(&controller, background.get(), false, true);
        controller.Show();
        return window;
    }

    // The last frame's pixels (kept in $HM_SCREENSHOT_DIR when set), as 0xRRGGBBAA rows from the top.
    std::vector<uint32_t> Screenshot(const std::string& name) {
        // The picture goes through a file and is decoded from it. When decoding fails the result
        // is empty, so callers assert that it is not before they index it.
        const auto file = dir.Path() / name;
        EXPECT_TRUE(engine::render::RenderSystem::Current().Video().SaveScreenshot(file));
        // The copy is made before decoding, so a picture that fails the checks below is kept too.
        // Without overwrite_existing a second run would throw on the file left by the first; the
        // directory itself must exist already.
        if (const char* keep = std::getenv("HM_SCREENSHOT_DIR"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto image = engine::sdl::DecodeRgba(bytes);
        EXPECT_TRUE(image && image->width == kWidth && image->height == kHeight);
        return image ? image->pixels : std::vector<uint32_t>{};
    }
};

// Within a few steps per channel of the colour (x, y from the top left).
::testing::AssertionResult Near(const std::vector<uint32_t>& pixels, int x, int y, engine::Color want) {
    // The rows lie one after another: x 320, y 180 is element 180 * 640 + 320 = 115520. A position
    // past the end of the array throws.
    const uint32_t got = pixels.at(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x));
    // Red is the top byte and alpha, the lowest, is not compared: 0xFAE8BDFF gives 250, 232 and
    // 189.
    const int channels[3] = {static_cast<int>(got >> 24), static_cast<int>((got >> 16) & 0xFF),
                             static_cast<int>((got >> 8) & 0xFF)};
    const float wanted[3] = {want.r, want.g, want.b};
    // The wanted channel is rounded to the nearest step: 0.91 becomes 232, so 228 to 236 pass.
    for (int i = 0; i < 3; ++i)
        if (std::abs(channels[i] - static_cast<int>(wanted[i] * 255 + 0.5f)) > 4)
            return ::testing::AssertionFailure() << "at " << x << "," << y << std::hex << " got 0x" << got;
    return ::testing::AssertionSuccess();
}

TEST_F(WinWindowScreenshotTest, TheWinWindowShowsItsCoinsDialAndButtons) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    auto accuracy = port->Set(std::make_shared<Config::AccuracyADGameConfig>());
    accuracy->Multiplications = {accuracytest::AccuracyRow(0, 0, {}, accuracytest::StandardMultipliers())};
    auto& services = WinWindowServices::Current();
    // An ad is reported as ready but showing it does nothing, so no ad result can change the
    // window while it is being measured.
    services.CanShowMultiplicationAd = [](std::string&) { return true; };
    services.TryShowMultiplicationAd = [](std::function<void(bool)>) {};
    services.MultiplicationCycleTime = [] { return 1.0f; };
    Start();
    auto& window = Open();
    auto& object = *window.Object();
    // The whole show: fireworks, header, coins, then the dial slides in.
    ASSERT_TRUE(RunUntil([&] { return window.AccuracyGameBlock->AccuracyGame->IsSwinging(); }, 600));
    // The pointer stopped straight up, over the maximum.
    auto* dial = window.AccuracyGameBlock->AccuracyGame.Get();
    // The swing is stopped before the angle is set, or the next frames would move the pointer away
    // again. The picture then does not depend on when the wait ended.
    dial->StopMovement();
    dial->PointerRoot->GetTransform().SetLocalRotationZ(90);
    Step(30);
    const auto pixels = Screenshot("win_window.png");
    ASSERT_FALSE(pixels.empty());

    // 3326 reference pixels are the screen's 360: the panel is 206 x 314 in the middle.
    const float unit = 360.0f / 3326.0f;
    // Reference positions count from the screen's middle with y upwards, pixels from the top left
    // with y downwards, hence the minus. The ribbon's -780, 1000 lands on pixel 235, 71.
    auto at = [&](float refX, float refY) { return std::pair{static_cast<int>(320 + refX * unit), static_cast<int>(180 - refY * unit)}; };
    struct Probe {
        const char* what;
        float x, y;
        engine::Color colour;
    };
    // Half the panel is 103 pixels, about 952 reference units, so -930 falls on the rim and -850
    // on the face inside it.
    const Probe probes[] = {
        {"the panel", -850, 0, {0.98f, 0.91f, 0.74f, 1}},
        {"the panel's edge", -930, 0, {0.55f, 0.33f, 0.18f, 1}},
        {"the header ribbon", -780, 1000, {0.85f, 0.2f, 0.22f, 1}},
        {"the coin icon", -200, 620, {1.0f, 0.78f, 0.1f, 1}},
        {"the dial's right lateral band", 480, -590, {0.93f, 0.42f, 0.3f, 1}},
        {"the dial's maximum band", -80, -590, {0.36f, 0.78f, 0.3f, 1}},
        {"the decline button", -320, -1250, {0.62f, 0.6f, 0.58f, 1}},
    };
    for (const auto& p : probes) {
        const auto [x, y] = at(p.x, p.y);
        EXPECT_TRUE(Near(pixels, x, y, p.colour)) << p.what;
    }
    // The whole window stands on the screen, its stars too; the decline button's caption is dark.
    const auto screen = canvas->Root()->GetWorldCorners();
    for (auto* rect : object.GetComponentsInChildren<engine::RectTransform>(false)) {
        const std::string name = rect->Object()->Name();
        // Rectangles without a Graphic draw nothing themselves, so they are left out along with
        // the root and the blackout.
        if (name.find("Blackout") != std::string::npos || name == "WinWindow" || !rect->Object()->GetComponent<engine::ui::Graphic>())
            continue;
        const auto corners = rect->GetWorldCorners();
        EXPECT_GE(corners[0].y, screen[0].y - 0.01f) << name;
        EXPECT_LE(corners[1].y, screen[1].y + 0.01f) << name;
    }
    // The three buttons belong to different looks, so some are hidden now; passing true finds the
    // captions of inactive objects as well.
    for (auto* decline : {window.AccuracyGameNoButton.Get(), window.PayersNoButton.Get(), window.NonPayersNoButton.Get()}) {
        auto* caption = decline->Object()->GetComponentInChildren<engine::ui::Text>(true);
        ASSERT_TRUE(caption);
        EXPECT_LT(caption->GetColor().r, 0.5f);
    }
    // The title arches with its ribbon: its middle letter is raised more than its first and last ones.
    auto* arch = object.GetComponentInChildren<Dozered::Common::UI::Text::CurvedRichText>(false);
    ASSERT_NE(arch, nullptr);
    auto* title = arch->Object()->GetComponent<engine::ui::Text>();
    ASSERT_NE(title, nullptr);
    // Vertices 0 and 2 are opposite corners of a letter's quad, so their mean is the letter's
    // middle height. Invisible characters are passed over because they have no quad to measure.
    auto centres = [&] {
        std::vector<float> ys;
        const auto& info = title->Label().Info();
        for (const auto& character : info.characters)
            if (character.visible && character.vertexIndex >= 0)
                ys.push_back((info.vertices[character.vertexIndex].position.y + info.vertices[character.vertexIndex + 2].position.y) / 2);
        return ys;
    };
    // The English title, whatever the test's translations give.
    title->SetText("Level complete!");
    Step(2);
    const std::vector<float> arched = centres();
    ASSERT_GE(arched.size(), 3u);
    // The same text is laid out again without the arch, so subtracting the two heights of a letter
    // cancels its own shape and leaves what the arch adds.
    arch->SetEnabled(false);
    title->Label().SetPropertiesChanged();
    title->Label().ForceMeshUpdate();
    const std::vector<float> flat = centres();
    // The heights are compared index by index, which needs the same letters in both lists.
    ASSERT_EQ(flat.size(), arched.size());
    const size_t middle = arched.size() / 2;
    const float lift = arched[middle] - flat[middle];
    // The ends must rise at least 10 less than the middle, so a title that is merely moved up as a
    // whole does not pass.
    EXPECT_GT(lift, 25);
    EXPECT_LT(arched.front() - flat.front(), lift - 10);
    EXPECT_LT(arched.back() - flat.back(), lift - 10);
    arch->SetEnabled(true);

    // Outside the panel the kitchen is dimmed by the window's background: darker than the panel.
    const uint32_t outside = pixels.at(static_cast<size_t>(180) * kWidth + 20);
    // Pixel 20, 180 is well left of the panel, which begins near x 217. Red alone is compared; the
    // panel's own red is about 250.
    EXPECT_LT(static_cast<int>(outside >> 24), 200);
}

// Without the accuracy game the card closes up under the coins: the collect button stands
// under them and the card ends under the decline button, where it was left empty before.
TEST_F(WinWindowScreenshotTest, WithoutTheGameTheCardEndsUnderItsButtons) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    // No multiplication row is added, so there is no game to offer.
    port->Set(std::make_shared<Config::AccuracyADGameConfig>());
    Start();
    auto& window = Open();
    ASSERT_TRUE(RunUntil([&] { return window.Effects->ButtonsRoot->ActiveSelf(); }, 600));
    Step(30);
    const auto pixels = Screenshot("win_window_without_game.png");
    ASSERT_FALSE(pixels.empty());
    ASSERT_TRUE(window.Effects->IsCardFitted());

    // In reference pixels from the screen's middle, the card's parts where they stand now.
    const auto corners = [&](const char* name) {
        // The first active rectangle with the name is taken. If there is none, the failure is
        // recorded and the screen's corners keep the test going.
        for (auto* rect : window.Object()->GetComponentsInChildren<engine::RectTransform>(false))
            if (rect->Object()->Name() == name) return rect->GetWorldCorners();
        ADD_FAILURE() << "no " << name;
        return canvas->Root()->GetWorldCorners();
    };
    const auto screen = canvas->Root()->GetWorldCorners();
    // Corner 0 is the bottom left, 1 the top left and 2 the top right. A point a quarter of the
    // way in from the left and from the top gives pixel 160, 90.
    auto pixel = [&](engine::Vector2 world) {
        const float x = (world.x - screen[0].x) / (screen[2].x - screen[0].x) * kWidth;
        const float y = (screen[1].y - world.y) / (screen[1].y - screen[0].y) * kHeight;
        return std::pair{static_cast<int>(x), static_cast<int>(y)};
    };
    const auto card = corners("Panel Edge");
    const auto collect = corners("Collect Button");
    const auto coins = corners("Coins Counter");
    // The collect button close under the coins, the card's face beside it.
    const float cardHeight = card[1].y - card[0].y;
    EXPECT_LT(coins[0].y - collect[1].y, 0.15f * cardHeight);
    // A twentieth of the card's width in from its left side is past the rim but still left of the
    // button.
    const auto [faceX, faceY] = pixel({card[0].x + 0.05f * (card[2].x - card[0].x), (collect[0].y + collect[1].y) / 2});
    EXPECT_TRUE(Near(pixels, faceX, faceY, {0.98f, 0.91f, 0.74f, 1})) << "the panel beside the collect button";
    // Under the card the dimmed background, no longer the empty card.
    const auto [belowX, belowY] = pixel({(card[0].x + card[2].x) / 2, card[0].y - 0.05f * cardHeight});
    const uint32_t below = pixels.at(static_cast<size_t>(belowY) * kWidth + static_cast<size_t>(belowX));
    EXPECT_LT(static_cast<int>(below >> 24), 200) << "under the card";
    EXPECT_GT(belowY, 0);
    EXPECT_LT(belowY, kHeight);
}

}  // namespace
