#include <gtest/gtest.h>

#include "economy/ui/dialogs/NoticeDialogLook.h"
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/StandIn.h"
#include "engine/sdl/SdlPlatform.h"
#include "game/ads/MediationAdScreen.h"
#include "kitchen/view/scene/KitchenHudAssembler.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"
#include "tests/support/PixelNear.h"
#include "tests/support/TempDir.h"
#include "ui/windows/TitledWindow.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

uint32_t Rgba(engine::Color c) {
    auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
    return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | 0xFF;
}

// The program in a window of a virtual display, as a player would start it,
// with the last frame written as a screenshot: 640 x 360 pixels unless told, decoded.
std::optional<engine::sdl::Image> RunInWindow(const fs::path& folder, const std::string& arguments = {}, int width = 640,
                                              int height = 360) {
    const fs::path shot = folder / "shot.png";
    const fs::path console = folder / "console.txt";
    // The display's drivers, loaded and unloaded by SDL, leave blocks that a
    // leak check can't name; the program is checked for leaks by the other tests.
    // The sound goes through SDL's silent output device: mixed, never heard.
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string screen = std::to_string(std::max(width, 1024)) + "x" + std::to_string(std::max(height, 768));
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 " + screen + "x24' '" +
        std::string(HM_PROGRAM) + "' --window " + size + " --frames 400 --accept-privacy" + arguments + " --screenshot '" + shot.string() +
        "' --data-dir '" + (folder / "data").string() + "' --log-file '" + (folder / "run.log").string() + "' >'" +
        console.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    auto image = engine::sdl::DecodeRgba(ReadBytes(shot));
    EXPECT_TRUE(image) << "no screenshot at " << shot;
    if (image) {
        EXPECT_EQ(image->width, width);
        EXPECT_EQ(image->height, height);
    }
    if (!image || image->width != width || image->height != height) return std::nullopt;
    return image;
}

TEST(WindowSmokeTest, TheWindowShowsTheRestaurantsKitchenUnderItsFirstTutorial) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testkit::TempDir folder;
    const auto image = RunInWindow(folder.Path());
    ASSERT_TRUE(image);

    using Dozered::Kitchen::View::KitchenSceneAssembler;
    // The camera shows 10 units top to bottom: 36 pixels a unit about the centre
    // (320, 180). The wall fills the window under the HUD's corners, the counter spans y -0.7 to -3.9,
    // the crate of buns stands at (-5, -3), the crate of patties at (-2, -3). A new player's first
    // level opens with its tutorial: the screen is darkened but for the hole over the patties.
    struct Probe {
        const char* what;
        int x, y;
        uint32_t colour;
    } probes[] = {
        {"the wall, left", 5, 100, Rgba(KitchenSceneAssembler::WallColor)},
        {"the HUD's goal panel, top-left", 118, 2, Rgba(Dozered::Kitchen::View::KitchenHudAssembler::BarColor)},
        {"the wall above the seats", 320, 40, Rgba(KitchenSceneAssembler::WallColor)},
        {"the counter, right", 630, 300, Rgba(KitchenSceneAssembler::CounterColor)},
        {"the crate of buns, left of its label", 122, 300, Rgba(engine::render::StandIn::ColorFor("Bun"))},
    };
    // Darkened: no channel brighter than the colour's, and some channel darker.
    const auto darkened = [](uint32_t pixel, uint32_t colour) {
        bool darker = false;
        for (int shift = 8; shift < 32; shift += 8) {
            const uint32_t p = (pixel >> shift) & 0xff, c = (colour >> shift) & 0xff;
            if (p > c) return false;
            darker = darker || p + 16 < c;
        }
        return darker;
    };
    for (const auto& p : probes)
        EXPECT_TRUE(darkened(image->At(p.x, p.y), p.colour))
            << p.what << std::hex << " got 0x" << image->At(p.x, p.y) << " for 0x" << p.colour;
    // The crate of patties in the tutorial's hole is drawn undimmed: its light wood.
    const uint32_t hole = image->At(240, 301);
    EXPECT_GT((hole >> 24) & 0xff, 0xb0u) << "the crate of patties in the tutorial's hole" << std::hex << " got 0x" << hole;

    // The kitchen's music plays in the window too.
    std::ifstream run(folder.Path() / "run.log");
    const std::string text{std::istreambuf_iterator<char>(run), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("SoundManager: music 'Theme_Burger_Kitchen' starts (scene Kitchen_BurgerPicnicParty)"),
              std::string::npos)
        << text;
}

// A window wider than the kitchen's camera allows (its view at most 2.29
// times as wide as high): the view sits in the middle between black sides and
// shows the whole kitchen in it, the wall and the counter with its pictures,
// the first visitor at a seat and the HUD's goal panel in the view's top left
// corner. The camera that blacks the sides once drew the world's canvases
// when it was made before the kitchen's own (a window too wide for the
// windows' canvas too), and nothing but the food places showed.
struct WideWindow {
    int width, height;
};

class WideWindowTest : public ::testing::TestWithParam<WideWindow> {};

TEST_P(WideWindowTest, TheKitchenAndItsHudDrawWholeBetweenBlackSides) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const auto [width, height] = GetParam();
    testkit::TempDir folder;
    const auto image = RunInWindow(folder.Path(), " --level BurgerPicnicParty,2 --autoplay", width, height);
    ASSERT_TRUE(image);
    const auto channels = [](uint32_t p) {
        return std::array<int, 3>{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff)};
    };
    const auto black = [&](uint32_t p) {
        const auto c = channels(p);
        return std::max({c[0], c[1], c[2]}) <= 8;
    };
    // The wall's light cream, the counter's warm wood, the bars' dark brown frame.
    const auto wall = [&](uint32_t p) {
        const auto c = channels(p);
        return c[0] >= 0xd0 && c[0] > c[2] + 0x20;
    };
    const auto wood = [&](uint32_t p) {
        const auto c = channels(p);
        return c[0] >= 0x90 && c[0] <= 0xe8 && c[0] > c[2] + 0x40;
    };
    const auto bar = [&](uint32_t p) {
        const auto c = channels(p);
        return c[0] < 0x80 && c[0] > c[2] + 0x10;
    };
    // What the kitchen's camera clears its view to, where nothing is drawn.
    const engine::Color clearColour = engine::Color::FromBytes(0x31, 0x4d, 0x79);
    const auto drawn = [&](uint32_t p) { return !black(p) && !testkit::Near(p, clearColour); };
    // The share of a box's pixels (y down, in heights of the window from the view's middle) that pass.
    const float h = static_cast<float>(height);
    const auto share = [&](const auto& pass, float x0, float y0, float x1, float y1) {
        int n = 0, total = 0;
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x, ++total) n += pass(image->At(x, y)) ? 1 : 0;
        return total > 0 ? static_cast<float>(n) / static_cast<float>(total) : 0.0f;
    };
    // The view: 2.29 heights wide in the middle; the kitchen's 18 by 10 units, 10 units high.
    const float viewWidth = 2.29f * h;
    const float left = (static_cast<float>(width) - viewWidth) / 2, right = left + viewWidth;
    const float middle = static_cast<float>(width) / 2;
    ASSERT_GT(left, 8) << "a window wider than the view";
    EXPECT_GT(share(black, 0, 0, left - 2, h), 0.99f) << "black left of the view";
    EXPECT_GT(share(black, right + 2, 0, static_cast<float>(width), h), 0.99f) << "black right of it";
    EXPECT_GT(share(wall, middle - 0.85f * h, 0.51f * h, middle + 0.85f * h, 0.535f * h), 0.9f) << "the wall above the counter";
    EXPECT_GT(share(wood, middle - 0.85f * h, 0.6f * h, middle + 0.85f * h, 0.62f * h), 0.5f) << "the counter under the stations";
    // The four seats stand 0.3 heights apart about the middle; a visitor sits on the first free one.
    float seated = 0;
    for (const float seat : {-0.45f, -0.15f, 0.15f, 0.45f})
        seated = std::max(seated, share([&](uint32_t p) { return drawn(p) && !wall(p); }, middle + (seat - 0.08f) * h, 0.13f * h,
                                        middle + (seat + 0.08f) * h, 0.21f * h));
    EXPECT_GT(seated, 0.2f) << "a visitor over a seat";
    EXPECT_GT(share(bar, left + 0.12f * h, 0, left + 0.4f * h, 0.08f * h), 0.4f) << "the goal panel in the view's top left corner";
}

INSTANTIATE_TEST_SUITE_P(WindowSmokeTest, WideWindowTest, ::testing::Values(WideWindow{1280, 500}, WideWindow{2400, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// A QA build opens the cheat menu over the kitchen (unfolded by --show-cheats):
// the screen behind is darkened by the tap catcher and the menu's title button
// "^ Hide cheats ^" runs across the area that starts 5 % of the width in
// (32 pixels), under its group titles.
TEST(WindowSmokeTest, AQaBuildShowsTheCheatMenuOverTheKitchen) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testkit::TempDir folder;
    const auto image = RunInWindow(folder.Path(), " --build qa --show-cheats");
    ASSERT_TRUE(image);
    // The menu's buttons: the GUI's button grey (0.22, 0.22, 0.24 at 92 %) over
    // the darkened screen, about (55, 55, 59): a touch of blue over an even
    // grey. The darkened wall around them, about (35, 33, 32), is darker and
    // leans red, so it never counts.
    const auto grey = [](uint32_t p) {
        const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xff), b = static_cast<int>((p >> 8) & 0xff);
        return r >= 48 && r <= 62 && std::abs(r - g) <= 2 && b - r >= 2 && b - r <= 8;
    };
    int buttons = 0, outside = 0;
    for (int y = 33; y < 43; ++y)
        for (int x = 40; x < 600; ++x) buttons += grey(image->At(x, y));
    for (int y = 33; y < 43; ++y)
        for (int x = 0; x < 28; ++x) outside += grey(image->At(x, y));
    EXPECT_GT(buttons, 3000) << "the title button across the menu's area";
    EXPECT_LT(outside, 60) << "nothing of the menu left of its area";
    // The wall at the left edge is darkened by the tap catcher (black at half opacity) at least.
    const uint32_t wall = Rgba(Dozered::Kitchen::View::KitchenSceneAssembler::WallColor);
    const uint32_t left = image->At(5, 100);
    for (int shift = 8; shift < 32; shift += 8)
        EXPECT_LE((left >> shift) & 0xff, ((wall >> shift) & 0xff) / 2 + 4) << std::hex << left;
}

}  // namespace

namespace {

// A fresh install whose content server is down: the player sees the
// no-connection window's panel, not an empty screen.
TEST(WindowSmokeTest, AFreshInstallWithoutItsServerShowsTheNoConnectionWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testkit::TempDir folder;
    const auto image = RunInWindow(folder.Path(), " --cdn http://127.0.0.1:9");
    ASSERT_TRUE(image);
    const uint32_t panel = Rgba(Dozered::Economy::Dialogs::NoticeDialogLook::Card);
    // The window's card spans the middle two fifths of the screen's height, 51
    // pixels in from each side; its text keeps 30 pixels off its ends.
    EXPECT_EQ(image->At(70, 180), panel) << std::hex << " got 0x" << image->At(70, 180);
    EXPECT_EQ(image->At(570, 180), panel) << std::hex << " got 0x" << image->At(570, 180);
    EXPECT_NE(image->At(5, 5), panel);
    EXPECT_NE(image->At(320, 100), panel);
}

// The first level played in the window by scripted clicks to its win: the run
// ends with the win window over the kitchen, and the saved progress has moved on.
TEST(WindowSmokeTest, ScriptedClicksPlayTheFirstLevelToTheWinWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testkit::TempDir folder;
    const auto image = RunInWindow(folder.Path(), " --autoplay-to-win --frames 2400");
    ASSERT_TRUE(image);
    std::ifstream run(folder.Path() / "run.log");
    const std::string text{std::istreambuf_iterator<char>(run), std::istreambuf_iterator<char>()};
    ASSERT_NE(text.find("WindowManager.ShowWindow: WinWindow"), std::string::npos) << text.substr(0, 20000);
    // The win window's drawn cream panel and red ribbon fill a good part of the middle of the
    // screen (the card closes up around its counters and buttons when there is no accuracy game).
    const engine::Color cream{246 / 255.0f, 231 / 255.0f, 200 / 255.0f, 1}, ribbon{217 / 255.0f, 75 / 255.0f, 59 / 255.0f, 1};
    int panel = 0, red = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            panel += testkit::Near(image->At(x, y), cream) ? 1 : 0;
            red += testkit::Near(image->At(x, y), ribbon) ? 1 : 0;
        }
    EXPECT_GT(panel, 640 * 360 / 20) << "the panel";
    EXPECT_GT(red, 640 * 360 / 100) << "the ribbon";
    std::ifstream save(folder.Path() / "data" / "save.json");
    const std::string saved{std::istreambuf_iterator<char>(save), std::istreambuf_iterator<char>()};
    EXPECT_NE(saved.find("\"CompletedLevelsCount\":1"), std::string::npos) << saved.substr(0, 4000);
}

// A level of each built-in restaurant, its first visitor waiting under the
// first tutorial: the bubble's first slot shows the ordered dish, drawn by the
// food objects the kitchen's views show (dimmed with the rest of the screen),
// and its second slot, which the one-dish order does not need, stays empty.
class RestaurantBubbleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RestaurantBubbleTest, TheFirstVisitorsBubbleShowsItsDish) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testkit::TempDir folder;
    const auto image = RunInWindow(folder.Path(), std::string(" --level ") + GetParam() + ",1");
    ASSERT_TRUE(image);
    // The first seat's bubble spans about x 125 to 190 and y 4 to 37; its slots stand 18 pixels apart from x 128.
    const uint32_t back = image->At(180, 20);
    const auto drawn = [&](int left) {
        int count = 0;
        for (int y = 12; y < 28; ++y)
            for (int x = left; x < left + 20; ++x) {
                const uint32_t pixel = image->At(x, y);
                int distance = 0;
                for (int shift = 8; shift < 32; shift += 8)
                    distance += std::abs(static_cast<int>((pixel >> shift) & 0xff) - static_cast<int>((back >> shift) & 0xff));
                count += distance > 24 ? 1 : 0;
            }
        return count;
    };
    EXPECT_GT(drawn(128), 40) << GetParam() << ": the dish in the first slot" << std::hex << " (bubble 0x" << back << ")";
    EXPECT_EQ(drawn(148), 0) << GetParam() << ": the unused second slot";
}

INSTANTIATE_TEST_SUITE_P(WindowSmokeTest, RestaurantBubbleTest,
                         ::testing::Values("BurgerPicnicParty", "Bellissimo", "Sushi", "Pancakes"));

}  // namespace

namespace {

// "Win Level" pressed from the kitchen's cheat menu ends the running level:
// the win window opens and the menu folds to its "Show cheats" button.
TEST(WindowSmokeTest, WinLevelFromTheKitchenMenuOpensTheWinWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testkit::TempDir folder;
    const auto image = RunInWindow(folder.Path(), " --build qa --show-cheats --press-cheat 'Win Level'");
    ASSERT_TRUE(image);
    std::ifstream log(folder.Path() / "run.log");
    const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("WindowManager.ShowWindow: WinWindow"), std::string::npos) << text;
    // Folded, the menu leaves the top row right of its quarter to the game: no title button across it.
    const auto grey = [](uint32_t p) {
        const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xff), b = static_cast<int>((p >> 8) & 0xff);
        return r >= 48 && r <= 62 && std::abs(r - g) <= 2 && b - r >= 2 && b - r <= 8;
    };
    int buttons = 0;
    for (int y = 33; y < 43; ++y)
        for (int x = 200; x < 440; ++x) buttons += grey(image->At(x, y));
    EXPECT_LT(buttons, 300) << "the unfolded menu's title button";
}

// The mediation's bottom banner, asked for with --banner: a 320 by 50 strip
// at the bottom centre over the kitchen and its tutorial (on a 360 pixel high
// window, 180 by 28 pixels from x 230), with its badge at the left.
TEST(WindowSmokeTest, TheMediationBannerShowsAtTheBottomCentre) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testkit::TempDir folder;
    const auto image = RunInWindow(folder.Path(), " --banner");
    ASSERT_TRUE(image);
    using Dozered::Game::Ads::MediationAdScreen;
    const auto count = [&](engine::Color colour, int x0, int x1, int y0, int y1) {
        int found = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) found += static_cast<bool>(testkit::Near(image->At(x, y), colour));
        return found;
    };
    EXPECT_GT(count(MediationAdScreen::BannerCardColor, 230, 410, 332, 360), 180 * 28 / 2) << "the banner's card";
    EXPECT_GT(count(MediationAdScreen::BannerBadgeColor, 234, 258, 337, 355), 100) << "its badge";
    EXPECT_EQ(count(MediationAdScreen::BannerCardColor, 0, 226, 0, 360) + count(MediationAdScreen::BannerCardColor, 414, 640, 0, 360) +
                  count(MediationAdScreen::BannerCardColor, 226, 414, 0, 328),
              0)
        << "nothing of it beyond its strip";
    std::ifstream run(folder.Path() / "run.log");
    const std::string text{std::istreambuf_iterator<char>(run), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("MediationAdScreen: banner shown at the bottom centre (hm-creative-banner)"), std::string::npos);
}

}  // namespace
