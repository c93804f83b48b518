#include <gtest/gtest.h>

#include <chrono>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "core/view/RichTextHelper.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/StandIn.h"
#include "engine/device/Screen.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "kitchen/windows/grade/DifficultyGradeViews.h"
#include "kitchen/windows/grade/DifficultyGradeViewsGroup.h"
#include "kitchen/windows/look/KitchenWindowTypes.h"
#include "kitchen/windows/pause/PauseWindows.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "tests/kitchen/play/KitchenFixture.h"
#include "tests/kitchen/view/KitchenSceneFixture.h"
#include "tests/kitchen/windows/BuiltInTexts.h"
#include "tests/support/PixelNear.h"
#include "tests/ui/BuiltInWindowBundles.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/TitledWindow.h"
#include "ui/windows/WindowContentLoader.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowManagerInitializer.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace {

using namespace Dozered::Common::UI;
using engine::Color;
namespace W = Dozered::Kitchen::Windows;

// The windows' frames, title bars and buttons with the pictures the build drew for the
// built-in bundles cached: each is drawn from its picture, and its stand-in colour shows nowhere.
class WindowArtScreenshotTest : public viewstest::KitchenWindowOf<kitchentest::KitchenFixture> {
protected:
    void SetUp() override {
        KitchenWindowOf::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_GT(viewstest::CacheBuiltInKitchenArt(), 0u) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
    }

    // Pixels of the rectangle (fractions of the 640 × 360 screen, y up) near the colour.
    static int CountNear(const engine::sdl::Image& image, engine::Vector2 min, engine::Vector2 max, Color colour) {
        int count = 0;
        for (int x = static_cast<int>(min.x * 640); x < static_cast<int>(max.x * 640); ++x)
            for (int y = static_cast<int>((1 - max.y) * 360); y < static_cast<int>((1 - min.y) * 360); ++y)
                if (testkit::Near(image.At(x, y), colour)) ++count;
        return count;
    }

    // A copy of the screenshot in $HM_SCREENSHOT_DIR when set, to be looked at.
    void KeepScreenshot(const std::string& name) {
        const char* keep = std::getenv("HM_SCREENSHOT_DIR");
        std::error_code ignored;
        if (keep && std::filesystem::exists(DataDir() / name))
            std::filesystem::copy_file(DataDir() / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing, ignored);
    }

    // A window manager over the built-in bundles named, with a camera to show its windows.
    std::shared_ptr<WindowManager> StartWindowManager(std::initializer_list<const char*> bundles) {
        GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
        auto served = std::make_shared<windowtest::BuiltInBundles>(DataDir());
        for (const char* bundle : bundles) served->Serve(bundle);
        TitledWindow::RegisterTemplateTypes();
        W::KitchenWindowTypes::Register();
        auto canvas = WindowManagerInitializer::CreateCanvas();
        auto cache = WindowManagerInitializer::CreateCache(canvas);
        auto loader = std::make_shared<WindowContentLoader>(served, WindowManagerInitializer::CreateSetup(), cache);
        auto windows = WindowManagerInitializer::CreateManager(loader, cache, canvas);
        WindowController::UseWindowManager(windows);
        auto background = windows->PreloadBackground();
        for (int i = 0; i < 10 && background.IsPending(); ++i) Step();
        return windows;
    }
    static void StopWindowManager(std::shared_ptr<WindowManager>& windows) {
        WindowController::UseWindowManager({});
        windows.reset();
        QF::Events::EventManager::Instance().ClearEventHandlers();
        engine::AssetBundle::UnloadAllAssetBundles();
    }

    // The start-level window from the built-in bundle, set up by `setup` once shown, and the
    // screenshot of its drawn look after the pictures have loaded.
    // `drawn` then reads the window as it was drawn.
    std::optional<engine::sdl::Image> ShowStartWindow(const std::string& shot, const std::function<void(W::StartLevelWindow&)>& setup,
                                                      const std::function<void(W::StartLevelWindow&)>& drawn = {}) {
        auto windows = StartWindowManager({"common_windows"});
        W::StartLevelWindow* shown = nullptr;
        windows->ShowWindow(WindowType::Of<W::StartLevelWindow>(), TypedInit<W::StartLevelWindow>([&](W::StartLevelWindow& window) {
                                shown = &window;
                                window.Controller()->Show();
                                setup(window);
                            }));
        // The window's bundle loads on the workers: frames are stepped until it
        // shows (however fast a frame goes), then its opening plays out.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!shown && std::chrono::steady_clock::now() < deadline) Step();
        Step(90);
        auto pixels = shown ? testkit::TakeScreenshot(DataDir() / shot) : std::nullopt;
        KeepScreenshot(shot);
        if (shown && drawn) drawn(*shown);
        StopWindowManager(windows);
        return pixels;
    }
};

Color Hex(uint32_t rgb) { return Color::FromBytes((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff); }
Color Times(Color a, Color b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, 1}; }

// A stand-in colour no picture of the palette has.
constexpr Color Magenta{1, 0, 1, 1};

TEST_F(WindowArtScreenshotTest, EveryWindowPartIsDrawnFromItsPicture) {
    auto canvas = WindowManagerInitializer::CreateCanvas();
    auto& root = *canvas->Object();
    struct Case {
        const char* part;
        std::function<engine::ui::Image&(engine::GameObject&, engine::Vector2, engine::Vector2)> build;
        Color standIn;
        Color drawn;  // a colour of the picture's face
        Color rim = Hex(0x4a3426);  // its outline's
    };
    auto image = [](Dozered::Utils::ComponentWrappers::ButtonWrapper& button) -> engine::ui::Image& {
        return *button.Object()->GetComponent<engine::ui::Image>();
    };
    const Color green{0.3f, 0.7f, 0.25f, 1}, blue{0.26f, 0.5f, 0.85f, 1}, tint{0.55f, 0.8f, 1, 1};
    const std::vector<Case> cases{
        {"Card", [](auto& p, auto a, auto b) -> auto& { return Parts::Card(p, "Card", a, b, Magenta); }, Magenta, Hex(0xf6e7c8)},
        {"TitleBar", [](auto& p, auto a, auto b) -> auto& { return Parts::TitleBar(p, "Title", a, b, Magenta); }, Magenta,
         Hex(0xd94b3b)},
        {"Inset", [](auto& p, auto a, auto b) -> auto& { return Parts::Inset(p, "Inset", a, b, Magenta); }, Magenta, Hex(0xfffaf0),
         Hex(0xc98d5a)},
        {"BarBack", [](auto& p, auto a, auto b) -> auto& { return Parts::BarBack(p, "Bar", a, b, Magenta); }, Magenta, Hex(0x5a4030)},
        {"green Button", [&](auto& p, auto a, auto b) -> auto& { return image(Parts::Button(p, "Green", a, b, green, {})); }, green,
         Hex(0x6bbf59)},
        {"blue Button", [&](auto& p, auto a, auto b) -> auto& { return image(Parts::Button(p, "Blue", a, b, blue, {})); }, blue,
         Hex(0x4aa3df)},
        {"CloseButton", [&](auto& p, auto a, auto b) -> auto& { return image(Parts::CloseButton(p, "Close", a, b)); },
         Color{0.8f, 0.2f, 0.2f, 1}, Hex(0xd94b3b)},
        // A picture dressed in a tint (the shop's rows): its face and outline in that tint.
        {"tinted Dress",
         [&](auto& p, auto a, auto b) -> auto& {
             auto& panel = Parts::Panel(p, "Tinted", a, b, Magenta);
             Parts::Dress(panel, UiLook::Inset, UiLook::InsetBorder, tint);
             return panel;
         },
         Magenta, Times(Hex(0xfffaf0), tint), Times(Hex(0xc98d5a), tint)},
    };
    // Side by side across the screen, each a box of 67 × 120 pixels.
    std::vector<std::pair<engine::Vector2, engine::Vector2>> boxes;
    for (size_t i = 0; i < cases.size(); ++i) {
        const float left = 0.02f + 0.12f * static_cast<float>(i);
        boxes.push_back({{left, 0.3f}, {left + 0.105f, 0.63f}});
        cases[i].build(root, boxes.back().first, boxes.back().second);
    }
    Step(5);
    const auto shot = testkit::TakeScreenshot(DataDir() / "window_parts.png");
    ASSERT_TRUE(shot);
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto [min, max] = boxes[i];
        EXPECT_GT(CountNear(*shot, min, max, cases[i].drawn), 100) << cases[i].part << " drawn from its picture";
        EXPECT_EQ(CountNear(*shot, min, max, cases[i].standIn), 0) << cases[i].part << "'s stand-in";
        EXPECT_GT(CountNear(*shot, min, max, cases[i].rim), 20) << cases[i].part << "'s outline";
    }
}

// The start-level window opened by its type from the built-in bundle: its card, title bar,
// close and play buttons are the drawn frame, band and buttons, not their flat colours.
struct Part {
    const char* part;
    engine::Vector2 min, max;  // on the screen: the card spans 0.2–0.8 across and 0.08–0.92 up
    Color standIn, drawn;
};

TEST_F(WindowArtScreenshotTest, TheStartWindowIsDrawnFromItsPictures) {
    const auto shot = ShowStartWindow("start_level_art.png", [](W::StartLevelWindow& window) { window.SetupFromRoom(); });
    ASSERT_TRUE(shot);
    const Part parts[] = {
        {"card", {0.2f, 0.3f}, {0.8f, 0.7f}, Color{0.93f, 0.88f, 0.78f, 1}, Hex(0xf6e7c8)},
        {"card's rim", {0.2f, 0.3f}, {0.215f, 0.7f}, Color{0.93f, 0.88f, 0.78f, 1}, Hex(0x8a5a36)},
        {"title bar", {0.2f, 0.8f}, {0.8f, 0.92f}, Color{0.72f, 0.32f, 0.2f, 1}, Hex(0xd94b3b)},
        {"close button", {0.76f, 0.86f}, {0.82f, 0.96f}, Color{0.8f, 0.2f, 0.2f, 1}, Hex(0xd94b3b)},
        {"play button", {0.35f, 0.12f}, {0.65f, 0.22f}, Color{0.3f, 0.7f, 0.25f, 1}, Hex(0x6bbf59)},
    };
    for (const Part& part : parts) {
        EXPECT_GT(CountNear(*shot, part.min, part.max, part.drawn), 30) << part.part << " drawn from its picture";
        EXPECT_EQ(CountNear(*shot, part.min, part.max, part.standIn), 0) << part.part << "'s flat stand-in";
    }
}

// A hard level's row drawn from its pictures: the chili badge and the glow whatever the view
// switch shows, the grade's words only where it shows them (not while a win streak runs).
TEST_F(WindowArtScreenshotTest, AHardLevelsBadgeAndGlowShowWithOrWithoutItsWords) {
    const kitchenwindowstest::BuiltInTexts english("English");
    ASSERT_TRUE(english.Loaded());
    // A box on the screen as fractions of it, y up.
    const auto box = [](const engine::GameObject* object, engine::Vector2& min, engine::Vector2& max) {
        const engine::Rect rect = engine::ui::CanvasSystem::ScreenRect(*object->GetComponent<engine::RectTransform>());
        const engine::Vector2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
        min = {rect.x / screen.x, rect.y / screen.y};
        max = {(rect.x + rect.width) / screen.x, (rect.y + rect.height) / screen.y};
    };
    const auto count = [](const engine::sdl::Image& image, engine::Vector2 min, engine::Vector2 max, auto&& wanted) {
        int found = 0;
        for (int x = static_cast<int>(min.x * 640); x < static_cast<int>(max.x * 640); ++x)
            for (int y = static_cast<int>((1 - max.y) * 360); y < static_cast<int>((1 - min.y) * 360); ++y) {
                const uint32_t p = image.At(x, y);
                if (wanted(static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff))) ++found;
            }
        return found;
    };
    // The chili's red, the glow's warm yellow over the card, the caption's orange face.
    const auto near = [](int r, int g, int b, uint32_t rgb) {
        return std::abs(r - static_cast<int>(rgb >> 16)) <= 12 && std::abs(g - static_cast<int>((rgb >> 8) & 0xff)) <= 12 &&
               std::abs(b - static_cast<int>(rgb & 0xff)) <= 12;
    };
    const auto chili = [&](int r, int g, int b) { return near(r, g, b, 0xd94b3b); };
    const auto glow = [](int r, int g, int b) { return r > 200 && g > 150 && b < 170; };
    const auto words = [&](int r, int g, int b) { return near(r, g, b, 0xed6b29); };
    std::optional<engine::sdl::Image> unnamed;
    engine::Vector2 badgeMin, badgeMax, rowMin, rowMax, textMin, textMax;
    const auto named = ShowStartWindow(
        "start_hard_named.png",
        [](W::StartLevelWindow& window) {
            window.SetupFromRoom();
            window.DifficultyGradeViews->Setup(Dozered::Common::DifficultyGrade::Hard);
            window.DifficultyText->SetActive(true);
        },
        [&](W::StartLevelWindow& window) {
            for (const auto& view : window.DifficultyGradeViews->Views)
                if (auto* badge = dynamic_cast<W::DifficultyGradeView*>(view.Get())) box(badge->Object(), badgeMin, badgeMax);
            box(window.DifficultyText.Get(), textMin, textMax);
            box(window.DifficultyText->Parent(), rowMin, rowMax);
            // The words hidden as the win streak's view hides them.
            window.DifficultyText->SetActive(false);
            Step(3);
            unnamed = testkit::TakeScreenshot(DataDir() / "start_hard_unnamed.png");
            KeepScreenshot("start_hard_unnamed.png");
        });
    ASSERT_TRUE(named && unnamed);
    const engine::sdl::Image* shots[] = {&*named, &*unnamed};
    for (const engine::sdl::Image* shot : shots) {
        SCOPED_TRACE(shot == &*named ? "with its words" : "without its words");
        EXPECT_GT(count(*shot, badgeMin, badgeMax, chili), 20) << "the chili badge";
        EXPECT_GT(count(*shot, rowMin, rowMax, glow), 300) << "the glow";
    }
    EXPECT_GT(count(*named, textMin, textMax, words), 40) << "the grade's words";
    EXPECT_EQ(count(*unnamed, textMin, textMax, words), 0) << "the grade's words hidden";
}

// The pause window and the leave question over it, in English: every caption at least 14 px
// high in a 1280 x 720 window (its font size a third more), the question saying what leaving costs.
TEST_F(WindowArtScreenshotTest, ThePauseAndLeaveWindowsReadAtTheirSize) {
    const kitchenwindowstest::BuiltInTexts english("English");
    ASSERT_TRUE(english.Loaded());
    // The captions' height in pixels of a 1280 x 720 window (twice this 640 x 360 one's), as their
    // font sizes give them: a capital is about 0.73 of the size in DejaVu Sans.
    const auto checkCaptions = [](engine::GameObject& window, std::set<std::string>& seen) {
        auto* canvas = window.GetComponentInParent<engine::ui::Canvas>();
        ASSERT_TRUE(canvas);
        const float scale = canvas->RootCanvas()->ScaleFactor() * 2;
        for (auto* text : window.GetComponentsInChildren<engine::ui::Text>(false)) {
            if (text->GetText().empty()) continue;
            seen.insert(text->GetText());
            EXPECT_GE(text->FontSize() * scale * 0.73f, 14.0f) << text->Object()->Name() << ": " << text->GetText();
        }
    };
    auto windows = StartWindowManager({"common_windows", "common_kitchen_windows"});
    // Each window shown over the last, with the words it must say.
    std::optional<engine::sdl::Image> leaveShot;
    const auto show = [&](auto* type, const char* shot, std::vector<std::string> words) {
        using Window = std::remove_pointer_t<decltype(type)>;
        bool shown = false;
        windows->ShowWindow(WindowType::Of<Window>(), TypedInit<Window>([&](Window& window) {
                                shown = true;
                                window.Setup();
                            }));
        // The window's content loads on the workers: frames are stepped until it shows
        // (however busy the machine is), then its opening plays out.
        ASSERT_TRUE(RunUntilWithin([&] { return shown; })) << shot;
        Step(90);
        auto pixels = testkit::TakeScreenshot(DataDir() / shot);
        ASSERT_TRUE(pixels) << shot;
        leaveShot = std::move(pixels);
        KeepScreenshot(shot);
        std::set<std::string> seen;
        checkCaptions(*windows->GetActiveWindow<Window>()->Object(), seen);
        for (const auto& word : words) EXPECT_TRUE(seen.contains(word)) << shot << ": " << word;
    };
    show(static_cast<W::PauseWindow*>(nullptr), "pause.png", {"Pause", "Resume", "Leave level"});
    const std::string cost = "Leaving costs you a life " + Dozered::Common::RichTextHelper::Energy;
    show(static_cast<W::ExitLevelConfirmWindow*>(nullptr), "leave.png", {"Leave the level?", cost, "Stay", "Leave"});
    // The cost's tag shows the drawn heart at the end of its line, not the tag's words nor a stand-in box.
    auto* leave = windows->GetActiveWindow<W::ExitLevelConfirmWindow>();
    ASSERT_TRUE(leave);
    engine::ui::Text* costLabel = nullptr;
    for (auto* text : leave->Object()->GetComponentsInChildren<engine::ui::Text>(false))
        if (text->GetText() == cost) costLabel = text;
    ASSERT_TRUE(costLabel);
    ASSERT_TRUE(leaveShot);
    const engine::Rect row = engine::ui::CanvasSystem::ScreenRect(*costLabel->GetRectTransform());
    const engine::Vector2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    const engine::Vector2 min{row.x / screen.x, row.y / screen.y}, max{(row.x + row.width) / screen.x, (row.y + row.height) / screen.y};
    EXPECT_GT(CountNear(*leaveShot, min, max, Hex(0xe04848)), 8) << "the heart";
    EXPECT_EQ(CountNear(*leaveShot, min, max, engine::render::StandIn::ColorFor("icon_resource_energy")), 0) << "its stand-in";
    StopWindowManager(windows);
}

// A replay's lose reasons: how far the money goal got beside the coin, the limit that ran
// out beside its picture (the visitors', with no level running), both counts dark on the card.
TEST_F(WindowArtScreenshotTest, TheReplaysLoseReasonsShowTheCoinAndTheLimitsPicture) {
    const auto shot = ShowStartWindow("replay_art.png", [](W::StartLevelWindow& window) { window.SetupReplayWindow(); });
    ASSERT_TRUE(shot);
    // The row spans 0.23–0.77 across and 0.58–0.77 up: the goal's icon, its count, the limit's icon and its words.
    const Part parts[] = {
        {"goal's coin", {0.23f, 0.6f}, {0.31f, 0.75f}, engine::render::StandIn::ColorFor("money"), Hex(0xffc53d)},
        {"limit's visitor", {0.51f, 0.6f}, {0.59f, 0.75f}, Color{0.85f, 0.3f, 0.3f, 1}, Hex(0x4aa3df)},
        {"goal's count", {0.315f, 0.6f}, {0.49f, 0.75f}, Color::White(), Parts::Ink},
        {"limit's count", {0.59f, 0.6f}, {0.77f, 0.75f}, Color::White(), Parts::Ink},
    };
    for (const Part& part : parts) {
        EXPECT_GT(CountNear(*shot, part.min, part.max, part.drawn), 8) << part.part << " drawn";
        EXPECT_EQ(CountNear(*shot, part.min, part.max, part.standIn), 0) << part.part << "'s stand-in";
    }
}

}  // namespace
