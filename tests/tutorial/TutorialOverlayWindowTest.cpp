/*
 * Draws the tutorial overlay over two identical buttons in a real window, then checks both the
 * pixels and where taps land. The fixture supplies the configuration, step settings and handler;
 * the test loads them, starts the manager and starts one step aimed at the left button. One
 * screenshot then serves all the colour checks, and the input system is asked what lies under each
 * button. Pixels, button centres and taps share one coordinate system with y growing upwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "tests/kitchen/view/KitchenSceneFixture.h"
#include "tests/support/PixelNear.h"
#include "tests/tutorial/TutorialsFixture.h"

// These run in a real window: ctest starts them under xvfb-run.
namespace tutorialtest {
namespace {

constexpr int Width = 640;
constexpr int Height = 360;

struct Pixel {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

// The tutorials' game state in a real 640 x 360 window with the default font.
class TutorialOverlayWindowTest : public viewstest::KitchenWindowOf<TutorialsFixture> {
protected:
    // A failed capture marks the test as failed but does not stop it; the empty vector it returns
    // must be caught by the caller's size check before At is used.
    std::vector<uint32_t> Screenshot(const std::string& name) {
        auto image = testkit::TakeScreenshot(DataDir() / name);
        EXPECT_TRUE(image);
        return image ? image->pixels : std::vector<uint32_t>{};
    }
    // The point counts y from the bottom while the pixels start with the top row, hence the flip:
    // {20, 340} reads row 360 - 1 - 340 = 19, index 19 * 640 + 20 = 12180. Red sits in the highest
    // byte and the lowest byte is dropped. A point outside the window can make at() throw.
    static Pixel At(const std::vector<uint32_t>& pixels, engine::Vector2 point) {
        const int x = static_cast<int>(point.x), y = static_cast<int>(point.y);
        const uint32_t p = pixels.at(static_cast<size_t>(Height - 1 - y) * Width + x);
        return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
    }
    engine::GameObject& Button(engine::GameObject& canvas, float x, engine::Color color) {
        auto& button = GetWorld().CreateObject("Button");
        button.SetParent(&canvas);
        auto& rect = button.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({70, 70});
        rect.SetAnchoredPosition({x, 30});
        button.AddComponent<engine::ui::Image>().SetColor(color);
        return button;
    }
    static engine::Vector2 Centre(const engine::GameObject& object) {
        const auto box = engine::ui::CanvasSystem::ScreenRect(*object.GetComponent<engine::RectTransform>());
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
};

TEST_F(TutorialOverlayWindowTest, TheHoleShowsTheGameUndimmedAndOnlyItLetsTapsThrough) {
    // The corner check below needs a known colour behind the overlay, so the camera clears to one.
    auto& camera = GetWorld().CreateObject("camera").AddComponent<engine::Camera>();
    camera.SetBackgroundColor(engine::Color::FromBytes(120, 190, 120));
    auto& canvas = GetWorld().CreateObject("GameUi");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    const engine::Color orange = engine::Color::FromBytes(240, 150, 40);
    auto& taught = Button(canvas, -150, orange);
    auto& other = Button(canvas, 150, orange);

    Define(Info("Fries", "Burger"), 1, 1);
    // Load receives a copy of these settings, so the step must be changed before Load; a later
    // edit would not reach the overlay.
    auto& step = assets->settings["Fries"]->TutorialSteps[0];
    step.HoleScreens[0].HoleScale = {1.6f, 1.6f};
    step.HoleScreens[0].Cursor.Offset = {18, -18};
    step.Bubble.AnchoredPosition = {0, -300};
    Dozered::Manager::TutorialsManagerPorts ports;
    // Any key gives the same sentence, so the bubble has text whatever key the step holds.
    ports.Translate = [](const std::string&) { return std::string("Tap the fryer to cook the fries!"); };
    Dozered::Manager::TutorialsManagerPorts::Install(ports);
    Load(Kitchen("Burger"));
    auto manager = MakeManager("Burger", {{"Fries", "Burger"}});
    manager->Init();
    Step(2);
    // The step was defined with one hole, so one target transform is passed.
    ASSERT_TRUE(Handler("Fries").TryStartStep(0, {&taught.GetTransform()}));
    Step(80);  // the ring has swept in

    const auto pixels = Screenshot("tutorial_overlay.png");
    ASSERT_EQ(pixels.size(), static_cast<size_t>(Width * Height));
    const Pixel inHole = At(pixels, Centre(taught));
    const Pixel dimmed = At(pixels, Centre(other));
    const Pixel corner = At(pixels, {20, Height - 20});
    // The button is painted 240, 150, 40; the limits of 220 and 130 leave 20 steps of tolerance
    // and would still fail under a dimming layer.
    EXPECT_GT(inHole.r, 220) << inHole.r << "," << inHole.g << "," << inHole.b;
    EXPECT_GT(inHole.g, 130);
    // Both buttons have the same colour, with a sum of 430, so an undimmed hole requires the other
    // button to fall below 215. The corner is held to the same limit, as the background also sums
    // to 430.
    EXPECT_LT(dimmed.Sum() * 2, inHole.Sum()) << dimmed.r << "," << dimmed.g << "," << dimmed.b;
    EXPECT_LT(corner.Sum() * 2, 120 + 190 + 120);
    // The bubble's paper in the lower half.
    const Pixel paper = At(pixels, {Width / 2.0f, 60});
    // White would sum to 765, so 650 accepts only a very light colour.
    EXPECT_GT(paper.Sum(), 650) << paper.r << "," << paper.g << "," << paper.b;

    // Taps: through the hole to the taught button; elsewhere the overlay takes them.
    auto& input = engine::input::InputSystem::Current();
    EXPECT_EQ(input.RaycastHit(Centre(taught)), &taught);
    auto* blocked = input.RaycastHit(Centre(other));
    // A null hit would mean the tap reached nothing at all; the lines below also need an object to
    // ask for its parents. Finding the tutorial view among them shows that the overlay took the
    // tap, not some other part of the game's interface.
    ASSERT_NE(blocked, nullptr);
    EXPECT_NE(blocked, &other);
    EXPECT_NE(blocked->GetComponentInParent<Dozered::Tutorial::View::TutorialView>(), nullptr);
    Dozered::Manager::TutorialsManagerPorts::Install({});
}

}  // namespace
}  // namespace tutorialtest
