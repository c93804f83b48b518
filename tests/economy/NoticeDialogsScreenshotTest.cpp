/*
 * Draws the error window and the lives window in a real 640 by 360 window, saves the frame as a
 * picture and checks colours at fixed places. A test opens its window, waits until it is visible,
 * lets more frames run, and then reads the decoded picture through At, Near and Count. Without a
 * DISPLAY the tests are skipped, and set-up, tear-down and window settings look at the same
 * variable so that they agree. The lives test also compares the positions of scene objects and
 * takes a second picture after a purchase.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ads/manager/AdvertisementManager.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/DefsController.h"
#include "config/model/GameplayConfig.h"
#include "core/common/InternetWatcher.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/EnergyController.h"
#include "economy/manager/CurrencyManager.h"
#include "economy/manager/EnergyManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/text/Font.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Text.h"
#include "kitchen/windows/lives/LifePurchaseWindow.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/support/PixelNear.h"
#include "tests/ui/MetaSceneFixture.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "util/wrappers/ButtonWrapper.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace {

using namespace metatest;
constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Pixel {
    int r, g, b;
};

// Reports ad placements as available and ready, so that the lives window offers its ad button with
// no real ad loaded.
class ScreenAds : public Dozered::Manager::AdvertisementManager {
public:
    bool IsPlacementAvailable(Dozered::Manager::AdPlacementType) const override { return true; }
    bool CanShowAdNow(Dozered::Manager::AdPlacementType) const override { return true; }
};

class NoticeDialogsScreenshotTest : public MetaSceneFixture {
protected:
    void SetUp() override {
        // The skip returns before the base set-up has run. Googletest still calls TearDown after a
        // skipped SetUp, which is why that method returns early on the same condition.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        MetaSceneFixture::SetUp();
        GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
    }
    void TearDown() override {
        if (!std::getenv("DISPLAY")) return;
        MetaSceneFixture::TearDown();
        // The default font is a static setting that would outlast this scene, so it is cleared
        // once the scene is gone.
        engine::text::Fonts::SetDefault(nullptr);
    }
    void Configure(engine::EngineSettings& settings) const override {
        if (std::getenv("DISPLAY")) testkit::OpenScreenshotWindow(settings, kWidth, kHeight);
    }

    // Saves the frame in the test's data directory and returns its pixels. With HM_SCREENSHOT_DIR
    // set, a copy goes there too; that directory must already exist, since copy_file throws
    // otherwise. A picture that cannot be decoded gives an empty list, on which At would throw,
    // because it reads with a range check.
    std::vector<uint32_t> Screenshot(const std::string& name) {
        const auto file = DataDir() / name;
        EXPECT_TRUE(engine::render::RenderSystem::Current().Video().SaveScreenshot(file));
        if (const char* keep = std::getenv("HM_SCREENSHOT_DIR"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto image = engine::sdl::DecodeRgba(bytes);
        EXPECT_TRUE(image && image->width == kWidth && image->height == kHeight);
        return image ? image->pixels : std::vector<uint32_t>{};
    }
    // x, y from the bottom left.
    static Pixel At(const std::vector<uint32_t>& pixels, int x, int y) {
        // Rows are stored from the top while y counts from the bottom, so y = 180 is read from row
        // 360 - 1 - 180 = 179. Red sits in the highest byte, followed by green and blue; the
        // lowest byte is left out.
        const uint32_t p = pixels.at(static_cast<size_t>(kHeight - 1 - y) * kWidth + x);
        return Pixel{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
    }
    // The rectangle includes x0 and y0 but not x1 and y1. The accept result is a bool, so a
    // matching pixel adds 1 and another adds 0.
    template <typename Accept>
    static int Count(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1, Accept accept) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += accept(At(pixels, x, y));
        return n;
    }
    // Allows a difference of 4 in each channel: where 250 is expected, 246 to 254 pass.
    static bool Near(Pixel p, int r, int g, int b) {
        return std::abs(p.r - r) <= 4 && std::abs(p.g - g) <= 4 && std::abs(p.b - b) <= 4;
    }
    static std::string Text(Pixel p) {
        return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
    }
};

// The card (0.98, 0.95, 0.88) spans x 51..589 and y 108..252; its title bar is
// the top fifth, its buttons stand along its bottom.
TEST_F(NoticeDialogsScreenshotTest, TheErrorWindowShowsItsCardTitleBarTextAndOkButton) {
    CommonWindowsHelper::ShowErrorWindow(ErrorWindowType::GameError, "timeout", false, {});
    ASSERT_TRUE(RunUntilWithin([&] { return TopType() == "ErrorWindow" && Top()->IsVisible(); }));
    // Sixty further frames run, so the picture is not taken at the first moment the window counts
    // as visible.
    Step(60);
    const auto pixels = Screenshot("error_window.png");
    ASSERT_FALSE(pixels.empty());
    // The card's colour in bytes: 0.98, 0.95 and 0.88 times 255 give about 250, 242 and 224.
    EXPECT_TRUE(Near(At(pixels, 60, 180), 250, 242, 224)) << Text(At(pixels, 60, 180));  // card
    // A fifth of the card's height of 144 is about 29, so the bar begins near y = 223 and y = 246
    // lies well inside it. At x = 58 the point is left of the area in which the title's letters
    // are counted.
    EXPECT_TRUE(Near(At(pixels, 58, 246), 204, 84, 69)) << Text(At(pixels, 58, 246));    // red title bar
    EXPECT_TRUE(Near(At(pixels, 100, 120), 77, 168, 82)) << Text(At(pixels, 100, 120));  // OK button
    // The description is lettered in the card's middle, the title on its bar.
    const auto ink = [](Pixel p) { return p.r < 160 && p.g < 160; };
    EXPECT_GT(Count(pixels, 90, 160, 550, 215, ink), 100);
    // The bound of 235 keeps the card colour from counting as white, as its blue is 224.
    const auto white = [](Pixel p) { return p.r > 235 && p.g > 235 && p.b > 235; };
    EXPECT_GT(Count(pixels, 150, 225, 490, 250, white), 50);
    // Around the card the screen is dimmed.
    const Pixel outside = At(pixels, 20, 20);
    EXPECT_LT(outside.r + outside.g + outside.b, 3 * 200) << Text(outside);
}

TEST_F(NoticeDialogsScreenshotTest, TheLivesWindowSellsTheMissingLivesThenTurnsToItsRestoredFace) {
    Dozered::Common::InternetWatcher::SetReachabilitySource(
        [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
    auto owned = std::make_unique<economytest::ConfigsPort>();
    auto gameplay = owned->Set(std::make_shared<Dozered::Core::Config::GameplayConfig>());
    gameplay->Energy = std::make_shared<Dozered::Core::Config::EnergyInfo>();
    gameplay->Energy->MaxEnergy = 5;
    gameplay->Energy->AddEnergyTime = QF::Utils::TimeDelta::FromMin(30);
    gameplay->Energy->RestoreAllLivesPrice = 900;
    Dozered::Core::Configs::VevovivOrididOdariv facade(std::move(owned));
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(&facade);
    // The new configuration is taken up before the managers are added and the lives are changed,
    // because the maximum and the price used below come from it.
    GameState::Instance()->Require<::Dozered::Core::Controller::DefsController>().TryRefreshConfig();
    AddManager(std::make_shared<Dozered::Manager::CurrencyManager>());
    auto energy = AddManager(std::make_shared<Dozered::Manager::EnergyManager>());
    AddManager(std::make_shared<ScreenAds>());
    auto* state = GameState::Instance();
    state->Require<::Dozered::Core::Controller::EnergyController>().MaximizeEnergyAmount();
    // Leaves 5 - 3 = 2 lives, so the window opens on the face that sells the missing ones.
    state->Require<::Dozered::Core::Controller::EnergyController>().DecreaseEnergyAmount(3);
    // The price is asked for after the lives were lowered, so the balance matches what the buy
    // button charges for this state.
    state->Require<::Dozered::Core::Controller::CurrencyController>().AddCurrency(
        Dozered::Common::Enum::CurrencyType::Soft,
        state->Require<::Dozered::Core::Controller::EnergyController>().AllLivesPrice(), "test");
    energy->ShowEnergyWindow(false);
    ASSERT_TRUE(RunUntilWithin([&] { return TopType() == "LifePurchaseWindow" && Top()->IsVisible(); }));
    Step(60);
    auto pixels = Screenshot("lives_window_restore.png");
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(Near(At(pixels, 58, 246), 219, 69, 92)) << Text(At(pixels, 58, 246));  // title bar
    EXPECT_TRUE(Near(At(pixels, 88, 195), 230, 51, 77)) << Text(At(pixels, 88, 195));  // the lives heart
    EXPECT_TRUE(Near(At(pixels, 85, 149), 77, 168, 82)) << Text(At(pixels, 85, 149));  // buy all lives
    EXPECT_TRUE(Near(At(pixels, 85, 124), 66, 128, 217)) << Text(At(pixels, 85, 124)); // one life for an ad
    const auto white = [](Pixel p) { return p.r > 235 && p.g > 235 && p.b > 235; };
    EXPECT_GT(Count(pixels, 90, 140, 400, 158, white), 30);  // "Refill all lives" on the buy button

    auto* window = dynamic_cast<Dozered::Kitchen::Windows::LifePurchaseWindow*>(Top()->Window());
    ASSERT_TRUE(window);
    // The lives count stands dark on the card beside the heart, not white across it; the buy
    // button's caption keeps clear of its price box.
    const auto corners = [](const engine::GameObject& object) {
        return object.GetComponent<engine::RectTransform>()->GetWorldCorners();
    };
    const engine::GameObject* heart = nullptr;
    for (auto* rect : window->Object()->GetComponentsInChildren<engine::RectTransform>(true))
        if (rect->Object()->Name() == "Lives Heart") heart = rect->Object();
    ASSERT_TRUE(heart);
    EXPECT_GE(corners(*window->LivesCounter->Object())[0].x, corners(*heart)[3].x);
    EXPECT_LT(window->LivesCounter->GetColor().r, 0.5f);
    auto* buyCaption = window->RestoreLives.BuyLifeButton->Object()->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_TRUE(buyCaption);
    EXPECT_LE(corners(*buyCaption->Object())[3].x, corners(*window->RestoreLives.PriceView->Object())[0].x);
    window->RestoreLives.BuyLifeButton->Object()->GetComponent<engine::ui::Button>()->Click();
    Step(10);
    // The second picture is read at (85, 149) again: green for the buy button before the click,
    // the card's own colour after it.
    pixels = Screenshot("lives_window_restored.png");
    // The buy and ad buttons are gone; the play button stands in the middle.
    EXPECT_TRUE(Near(At(pixels, 85, 149), 250, 242, 224)) << Text(At(pixels, 85, 149));
    EXPECT_TRUE(Near(At(pixels, 170, 127), 77, 168, 82)) << Text(At(pixels, 170, 127));
    Dozered::Common::InternetWatcher::SetReachabilitySource({});
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
}

}  // namespace
