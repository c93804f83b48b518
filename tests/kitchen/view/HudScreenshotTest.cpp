/*
 * Draws a HUD in a 640 x 360 window, drives it with game events and checks it twice, as label text
 * and as pixels of a saved picture. The fixture opens the window and sets the default font; its
 * helpers build boxes, panels and captions placed by offset and size. The test wires up the
 * widgets first, then fires three orders, stepping frames between them so the widgets can react.
 * The pixel checks count colours in boxes measured from the window's bottom left corner, so moving
 * or resizing a widget means changing its box too.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StandIn.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Font.h"
#include "kitchen/windows/boosters/SelectableBoosterButton.h"
#include "kitchen/view/combo/ComboMoneyAnimation.h"
#include "kitchen/view/hud/GoalUI.h"
#include "kitchen/view/hud/LevelTypeUI.h"
#include "tests/kitchen/view/HudFixture.h"
#include "ui/common/widgets/AnimatedCounter.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace hudtest {
namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Channels are ints from 0 to 255, so the differences taken in Near can go negative instead of
// wrapping round.
struct Pixel {
    int r, g, b;
};

class HudScreenshotTest : public HudFixture {
protected:
    // Without a display the settings stay untouched and no window opens; the test then skips
    // itself. A window that fails to open is recorded as a failure, but set-up carries on with the
    // backends the settings already had.
    void Configure(engine::EngineSettings& settings) const override {
        if (!std::getenv("DISPLAY")) return;
        engine::sdl::WindowSettings window;
        window.width = kWidth;
        window.height = kHeight;
        window.frameRateCap = 0;
        window.keepLastFrame = true;
        std::string error;
        auto backends = engine::sdl::OpenWindow(window, &error);
        if (!backends) ADD_FAILURE() << error;
        else settings.backends = std::move(*backends);
        // A font that can't be opened leaves the default font as it was.
        if (auto fonts = engine::sdl::OpenDejaVuSans(&error)) engine::text::Fonts::SetDefault(fonts);
    }
    // The default font is set globally, so it is cleared for whatever runs next, but only after
    // the base fixture's own teardown.
    void TearDown() override {
        HudFixture::TearDown();
        engine::text::Fonts::SetDefault(nullptr);
    }

    // Child has to return an object that already carries a RectTransform, as the pointer is used
    // unchecked.
    engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                            engine::Vector2 size) {
        auto& object = Child(parent, name);
        auto* rect = object.GetComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return object;
    }
    engine::ui::Image& Panel(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                             engine::Vector2 size, engine::Color colour) {
        auto& image = Box(parent, name, at, size).AddComponent<engine::ui::Image>();
        image.SetColor(colour);
        return image;
    }
    engine::ui::Text& PlainText(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                                engine::Vector2 size, float fontSize) {
        auto& text = Box(parent, name, at, size).AddComponent<engine::ui::Text>();
        auto& s = text.Label().EditSettings();
        s.fontSize = fontSize;
        s.bold = true;
        s.hAlign = engine::render::HorizontalAlign::Center;
        s.vAlign = engine::render::VerticalAlign::Middle;
        s.wordWrap = false;
        return text;
    }
    // The wrapper sits on the same object as the text, so its Object() also leads to the label's
    // RectTransform.
    TextWrapper& Caption(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                         engine::Vector2 size, float fontSize) {
        return PlainText(parent, name, at, size, fontSize).Object()->AddComponent<TextWrapper>();
    }
    // The box is half-open: x1 and y1 are not counted. Here y grows upwards from the bottom edge
    // while the picture's rows run from the top, so y = 0 reads row 359. Keep x within 0 to 639,
    // since a larger one reads on into the next row.
    static int Count(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1,
                     const std::function<bool(Pixel)>& accept) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t p = pixels.at(static_cast<size_t>(kHeight - 1 - y) * kWidth + x);
                // The channels are packed from the high byte down: 0xFFD200FF gives 255, 210, 0,
                // and the lowest byte is ignored.
                n += accept(Pixel{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF),
                                  static_cast<int>((p >> 8) & 0xFF)});
            }
        return n;
    }
    // Each channel is scaled to a byte, rounded, and allowed to differ by 3: a channel of 0.2
    // becomes 51 and accepts 48 to 54. The colour is captured by copy, so the predicate can
    // outlive the argument.
    static std::function<bool(Pixel)> Near(engine::Color c) {
        return [c](Pixel p) {
            return std::abs(p.r - static_cast<int>(c.r * 255 + 0.5f)) <= 3 &&
                   std::abs(p.g - static_cast<int>(c.g * 255 + 0.5f)) <= 3 &&
                   std::abs(p.b - static_cast<int>(c.b * 255 + 0.5f)) <= 3;
        };
    }
};

TEST_F(HudScreenshotTest, TheHudShowsTheComboGoalCoinsAndBoostersOverTheKitchen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    // Every served food below is a bun, which sells for 10 coins.
    upgrades = PriceFoods({"Bun"}, 10);
    // The order events below carry this object's address, so it must outlive every use of their
    // food lists.
    Dozered::Kitchen::Food::FoodModel bun{Dozered::Kitchen::Models::FoodModel("Bun")};
    Begin({0, 5, 10, 20});

    // The kitchen: a camera over its stand-in.
    GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
    GetWorld().CreateObject("Kitchen").AddComponent<engine::render::SpriteRenderer>().SetSize({14, 7});

    // The HUD canvas, in screen pixels from its middle.
    auto& canvas = GetWorld().CreateObject("Hud");
    canvas.AddComponent<engine::ui::Canvas>();
    const engine::Color barColour{0.16f, 0.2f, 0.36f, 1};
    auto& bar = *Panel(canvas, "TopBar", {0, 155}, {640, 50}, barColour).Object();
    auto& goalObject = Box(bar, "Goal", {-180, 0}, {220, 44});
    auto& goalText = Caption(goalObject, "GoalText", {0, 0}, {220, 44}, 30);
    (void)goalText;
    auto& goal = goalObject.AddComponent<Dozered::Kitchen::View::GoalUI>();
    // Written without a leading #, which the finished markup already has in front of the colour.
    goal.CurrentAmountTextColor = "ffd200";
    goal.GoalAmountTextColor = "ffffff";
    // The count has to finish within the frames stepped below; a longer duration may need more of
    // them.
    goal.CoinsAnimationDuration = 0.1f;
    goal.SetGoal(250);
    auto& typeObject = Box(bar, "TypeBlock", {200, 0}, {120, 44});
    auto& type = typeObject.AddComponent<Dozered::Kitchen::View::LevelTypeUI>();
    type.Root = typeObject.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    type.Text = Caption(typeObject, "Time", {0, 0}, {120, 44}, 30).HandleAs<TextWrapper>();
    type.TimeTypeSize = {120, 44};

    // The combo: its block is an orange bar with the number on it.
    auto& view = MakeComboView(canvas);
    auto& block = *view.ComboBlockView;
    const engine::Color comboColour{0.96f, 0.5f, 0.1f, 1};
    block.Object()->GetComponent<engine::RectTransform>()->SetSizeDelta({170, 64});
    block.Object()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 60});
    block.Object()->AddComponent<engine::ui::Image>().SetColor(comboColour);
    // The normal and the mega labels get the same layout, so either one fills the same place on
    // the block.
    for (auto* label : {block.StepText.Get(), block.MegaComboStepText.Get()}) {
        label->Object()->GetComponent<engine::RectTransform>()->SetSizeDelta({170, 64});
        label->Text()->SetFontSize(44);
        label->Text()->Label().EditSettings().hAlign = engine::render::HorizontalAlign::Center;
        label->Text()->Label().EditSettings().vAlign = engine::render::VerticalAlign::Middle;
    }
    for (auto* label : {block.ComboText.Get(), block.MegaComboText.Get()}) {
        label->Object()->GetComponent<engine::RectTransform>()->SetSizeDelta({170, 30});
        // Half the block is 32 high and half the caption 15, so an offset of 48 leaves a gap of
        // one pixel between them.
        label->Object()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 48});
        label->Text()->SetFontSize(22);
        label->Text()->Label().EditSettings().hAlign = engine::render::HorizontalAlign::Center;
    }
    view.Init();

    // The chain's coins pop up under the block.
    auto& money = Box(canvas, "ComboMoney", {0, -10}, {170, 50});
    auto& fab = Box(money, "Counter", {0, 0}, {170, 50});
    fab.AddComponent<engine::ui::CanvasGroup>();
    // A plain label: the counter's template is copied.
    auto& numberText = PlainText(fab, "Number", {0, 0}, {170, 50}, 36);
    numberText.SetColor(engine::Color::FromBytes(255, 210, 0));
    auto& counter = numberText.Object()->AddComponent<Dozered::Common::UI::AnimatedCounter>();
    counter.Text = numberText.HandleAs<engine::ui::Text>();
    counter.CountFormat = "+{0}";
    auto& indicator = fab.AddComponent<Dozered::Kitchen::View::KitchenCounterIndicator>();
    indicator.PlaySound = false;
    auto& pop = money.AddComponent<Dozered::Kitchen::View::ComboMoneyAnimation>();
    pop.CounterIndicatorFab = indicator.HandleAs<Dozered::Kitchen::View::KitchenCounterIndicator>();
    // The indicator handle can only be set once AddComponent has returned, so OnEnable is called
    // by hand with the handle in place.
    pop.OnEnable();

    // The booster icons of the bottom bar.
    const BoosterType boosterTypes[] = {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight};
    // Filled in the same order as the icons, as the last check looks up each icon's colour by its
    // index.
    std::vector<engine::Color> iconColours;
    for (int i = 0; i < 3; ++i) {
        const std::string name = Dozered::Common::BoosterTypeFactory::ConvertToString(boosterTypes[i]);
        iconColours.push_back(engine::render::StandIn::ColorFor(name));
        // The offsets -100, 0 and 100 put the icon centres at x = 220, 320 and 420, and y = 60
        // from the bottom. The first icon spans x 184 to 256, which encloses its counting box of
        // 190 to 250.
        auto& icon = Panel(canvas, name, {-100.0f + 100.0f * static_cast<float>(i), -120}, {72, 72}, iconColours.back());
        icon.Object()->AddComponent<Dozered::Kitchen::Windows::SelectableBoosterButton>().Setup(boosterTypes[i], false);
        auto& label = Caption(*icon.Object(), "Name", {0, 0}, {96, 20}, 12);
        label.SetupText(name);
    }

    type.Init(Dozered::Common::LevelType::Time);
    // Each turn completes an order of one bun and then reports its coins as delivered. Three turns
    // make the chain of x3 and, at 10 coins each, the 30 in the goal text.
    for (int i = 0; i < 3; ++i) {
        EventManager::Fire(Dozered::Events::OrderCompleteOrderItem{
            std::make_shared<const Dozered::Events::FoodModelList>(
                Dozered::Events::FoodModelList{&bun})});
        EventManager::Fire(Dozered::Events::CoinsDeliveryFinished{});
        Frame(20);
    }
    // These extra frames give the last order's animations time to settle before the texts and the
    // picture are read.
    Frame(60);
    // The texts are asserted before the picture, so a wrong count shows up as a plain text
    // mismatch rather than a pixel total.
    ASSERT_EQ(block.StepText->Text()->GetText(), "x3");
    ASSERT_EQ(goal.TextWrapper->Text()->GetText(), "<color=#ffd200>30</color><color=#ffffff>/250</color>");

    const fs::path file = DataDir() / "hud.png";
    ASSERT_TRUE(engine::render::RenderSystem::Current().Video().SaveScreenshot(file));
    // Optionally keeps a copy for viewing. The folder must already exist, as copy_file throws
    // rather than create it; an earlier copy is replaced.
    if (const char* keep = std::getenv("HM_SCREENSHOT_DIR"))
        fs::copy_file(file, fs::path(keep) / "hud.png", fs::copy_options::overwrite_existing);
    // The pixels come from decoding the saved file, so the checks cover what was written to disk.
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto image = engine::sdl::DecodeRgba(bytes);
    ASSERT_TRUE(image);
    // Count uses kWidth as the row length, so a picture of another width would be read askew.
    ASSERT_EQ(image->width, kWidth);
    const auto& pixels = image->pixels;

    // The bounds surround the coin gold of 255, 210, 0. Glyph edges blended with the background
    // mostly fall outside, so the minimum counts are far below the area of the text.
    const auto gold = [](Pixel p) { return p.r > 230 && p.g > 190 && p.g < 230 && p.b < 40; };
    const auto white = [](Pixel p) { return p.r > 225 && p.g > 225 && p.b > 225; };
    // The top bar, the goal's gold count and white goal, the time left.
    EXPECT_GT(Count(pixels, 0, 312, 40, 358, Near(barColour)), 1500);
    // This box and the next overlap between x = 130 and 150, where the gold count may meet the
    // white total; the colour tells them apart.
    EXPECT_GT(Count(pixels, 60, 315, 150, 355, gold), 40);
    EXPECT_GT(Count(pixels, 130, 315, 260, 355, white), 40);
    // The time block is centred at x = 320 + 200 = 520 and spans 460 to 580, so this box lies 10
    // pixels inside it on either side.
    EXPECT_GT(Count(pixels, 470, 315, 570, 355, white), 40);
    // The combo bar with its white number and the caption above it.
    EXPECT_GT(Count(pixels, 240, 210, 400, 270, Near(comboColour)), 4000);
    EXPECT_GT(Count(pixels, 260, 215, 380, 265, white), 80);
    // The block's top edge is at 180 + 60 + 32 = 272, so counting from there leaves out the white
    // number on the bar.
    EXPECT_GT(Count(pixels, 240, 272, 400, 300, white), 40);
    // The chain's coins in gold under it.
    EXPECT_GT(Count(pixels, 250, 150, 390, 195, gold), 60);
    // The three booster icons.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(Count(pixels, 190 + 100 * i, 35, 250 + 100 * i, 95, Near(iconColours[static_cast<size_t>(i)])), 2500)
            << i;
}

}  // namespace
}  // namespace hudtest
