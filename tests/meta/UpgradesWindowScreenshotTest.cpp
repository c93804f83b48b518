#include <gtest/gtest.h>

#include <chrono>

#include <cstdlib>

#include "engine/bundles/AssetBundle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "meta/ui/upgrades/UpgradesWindow.h"
#include "tests/meta/UpgradesScenario.h"
#include "tests/ui/BuiltInWindowBundles.h"
#include "tests/ui/ScreenshotWindow.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/TitledWindow.h"
#include "ui/windows/WindowContentLoader.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowManagerInitializer.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace metatest {
namespace {

using namespace Dozered::Common::UI;
using screenshottest::Pixel;

class UpgradesWindowScreenshotTest : public screenshottest::ScreenshotWindowTest, public UpgradesWorld {
protected:
    void TearDown() override {
        if (_engine) StopWorld();
        ScreenshotWindowTest::TearDown();
    }
};

bool Near(Pixel p, int r, int g, int b) { return std::abs(p.r - r) <= 4 && std::abs(p.g - g) <= 4 && std::abs(p.b - b) <= 4; }

// The upgrades window opened by itself before a level, from the built-in bundle:
// the card, the rows in their looks and order, and the play button.
TEST_F(UpgradesWindowScreenshotTest, TheWindowListsTheUpgradesInTheirLooks) {
    StartWorld();
    FillScenario(*this, *upgrades, Controller());
    SetProgressLevel(3);
    Scene(3);
    SetCoins(1250);

    auto& world = _engine->GetWorld();
    world.CreateObject("Main Camera").AddComponent<engine::Camera>();
    auto served = std::make_shared<windowtest::BuiltInBundles>(_data.Path());
    served->Serve("common_windows");
    TitledWindow::RegisterTemplateTypes();
    Dozered::Meta::UI::UpgradesWindow::RegisterTemplateType();
    auto canvas = WindowManagerInitializer::CreateCanvas();
    auto cache = WindowManagerInitializer::CreateCache(canvas);
    auto loader = std::make_shared<WindowContentLoader>(served, WindowManagerInitializer::CreateSetup(), cache);
    auto windows = WindowManagerInitializer::CreateManager(loader, cache, canvas);
    WindowController::UseWindowManager(windows);
    auto background = windows->PreloadBackground();
    for (int i = 0; i < 10 && background.IsPending(); ++i) _engine->Step();

    bool played = false;
    CommonWindowsHelper helper;
    helper.ShowUpgradeWindow(false, [&] { played = true; });
    // The window's bundle loads on the workers: frames are stepped until it
    // shows (however fast a frame goes), then its opening plays out.
    const auto shown = [&] {
        return dynamic_cast<Dozered::Meta::UI::UpgradesWindow*>(windows->GetActiveWindow(WindowType{CommonWindowsHelper::UpgradesWindow}));
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!shown() && std::chrono::steady_clock::now() < deadline) _engine->Step();
    for (int i = 0; i < 90; ++i) _engine->Step();
    ASSERT_TRUE(windows->HasWindows());
    auto* window = shown();
    ASSERT_TRUE(window);
    auto* panel = window->Panel.Get();
    ASSERT_TRUE(panel);
    std::vector<std::string> order;
    for (const auto* info : panel->Infos()) order.push_back(info->Name);
    EXPECT_EQ(order, (std::vector<std::string>{"FriesUpgrade", "GrillMachineUpgrade", "SodaUpgrade", "BurgerStationUpgrade",
                                               "CheeseUpgrade", "FryerMachineUpgrade"}));
    EXPECT_TRUE(manager->IsUpgradeWindowShown);

    const auto pixels = Screenshot("upgrades_window.png");
    ASSERT_FALSE(pixels.empty());
    const auto expect = [&](int x, int y, int r, int g, int b, const char* what) {
        const Pixel p = At(pixels, x, y);
        EXPECT_TRUE(Near(p, r, g, b)) << what << ": " << p.r << "," << p.g << "," << p.b;
    };
    // The title bar (0.3, 0.45, 0.75) between the coin counter and the title.
    expect(168, 330, 77, 115, 191, "title bar");
    // Row 1 fully upgraded (gold); rows 2 to 4 buyable (cream, a green buy button); rows 5 and 6 locked (grey).
    expect(330, 306, 250, 219, 115, "fully upgraded row");
    expect(330, 273, 255, 247, 230, "buyable row");
    expect(428, 253, 77, 184, 77, "buy button");
    expect(330, 176, 199, 199, 204, "locked row");
    // The buy button is lettered with its price (white).
    EXPECT_GT(Count(pixels, 424, 251, 490, 271, [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }), 10);
    // The play button (0.95, 0.6, 0.15) at the bottom of the card.
    expect(266, 22, 242, 153, 38, "play button");

    // Play goes on to the level.
    ASSERT_TRUE(window->PlayButton.Get());
    window->PlayButton->Object()->GetComponent<engine::ui::Button>()->Click();
    for (int i = 0; i < 30; ++i) _engine->Step();
    EXPECT_TRUE(played);

    WindowController::UseWindowManager({});
    windows.reset();
    QF::Events::EventManager::Instance().ClearEventHandlers();
    engine::AssetBundle::UnloadAllAssetBundles();
}

}  // namespace
}  // namespace metatest
