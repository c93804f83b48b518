#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <vector>

#include "economy/controller/CurrencyController.h"
#include "engine/bundles/Asset.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VideoBackend.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/text/Font.h"
#include "meta/manager/MetaScreenManager.h"
#include "meta/ui/MetaSceneAssembler.h"
#include "meta/scene/BaseMetaScreen.h"
#include "meta/scene/MetaBottomBar.h"
#include "meta/scene/MetaScreenScroller.h"
#include "meta/scene/RoomBackgroundSetter.h"
#include "kitchen/view/bars/KitchenBars.h"
#include "meta/ui/MetaSceneView.h"
#include "meta/ui/upgrades/UpgradesPanel.h"
#include "meta/hud/SaleIconGroup.h"
#include "meta/hud/CakeSeriesButton.h"
#include "meta/hud/CascadeEventView.h"
#include "meta/hud/EventIconsOrderManager.h"
#include "meta/hud/StagedEventButtons.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"
#include "content/controller/TemplatesController.h"
#include "engine/ui/Button.h"
#include "tests/kitchen/windows/BuiltInTexts.h"
#include "tests/meta/MetaScreenFixture.h"
#include "tests/meta/UpgradesScenario.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace metatest {
namespace {

namespace fs = std::filesystem;
using A = Dozered::Meta::UI::MetaSceneAssembler;
constexpr int kWidth = 640;
constexpr int kHeight = 360;

class MetaSceneScreenshotTest : public MetaScreenFixture {
protected:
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
        if (auto fonts = engine::sdl::OpenDejaVuSans(&error)) engine::text::Fonts::SetDefault(fonts);
    }
    void TearDown() override {
        MetaScreenFixture::TearDown();
        engine::text::Fonts::SetDefault(nullptr);
    }

    std::optional<engine::sdl::Image> Screenshot(const std::string& name) {
        const fs::path file = DataDir() / name;
        EXPECT_TRUE(engine::render::RenderSystem::Current().Video().SaveScreenshot(file));
        if (const char* keep = std::getenv("HM_SCREENSHOT_DIR"))
            fs::copy_file(file, fs::path(keep) / name, fs::copy_options::overwrite_existing);
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return engine::sdl::DecodeRgba(bytes);
    }
    // The pixels of the box (x0, y0 from the top-left) near the colour.
    static int Count(const engine::sdl::Image& image, int x0, int y0, int x1, int y1, engine::Color c) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t p = image.At(x, y);
                const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF),
                          b = static_cast<int>((p >> 8) & 0xFF);
                n += std::abs(r - static_cast<int>(c.r * 255 + 0.5f)) <= 3 &&
                     std::abs(g - static_cast<int>(c.g * 255 + 0.5f)) <= 3 &&
                     std::abs(b - static_cast<int>(c.b * 255 + 0.5f)) <= 3;
            }
        return n;
    }
};

TEST_F(MetaSceneScreenshotTest, TheMetaScreenShowsItsBarsThePlayButtonAndTheSelectedTab) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    State().Require<::Dozered::Core::Controller::CurrencyController>().SetCurrency(
        Dozered::Common::Enum::CurrencyType::Soft, 250, "test");
    const Dozered::Common::LevelId level("BurgerPicnicParty", 1, Dozered::Common::LevelHandlerType::Normal);
    auto& view = OpenScene(level);
    // No levels are configured here: the play button is given its level as the player's progress would.
    view.PlayButton->UpdateView(level);
    Seconds(1.0f);
    auto main = Screenshot("meta_main.png");
    ASSERT_TRUE(main);
    ASSERT_EQ(main->width, kWidth);
    ASSERT_EQ(main->height, kHeight);

    // The top strip (36 pixels) with the coin, the background under it; the
    // settings button's panel covers part of the strip there.
    EXPECT_GT(Count(*main, 280, 0, 480, 30, A::BarColor), 3000);
    EXPECT_GT(Count(*main, 0, 40, 200, 140, A::BackgroundColor), 15000);
    EXPECT_GT(Count(*main, 14, 6, 70, 30, A::CoinColor), 150);
    // The green play button in the middle of the page (180 x 60 pixels about (320, 179)).
    EXPECT_GT(Count(*main, 230, 150, 410, 208, A::PlayColor), 6000);
    // The bottom bar: the main tab in the middle is the selected one.
    EXPECT_GT(Count(*main, 240, 314, 400, 335, A::SelectedTabColor), 2000);
    EXPECT_EQ(Count(*main, 0, 314, 100, 335, A::SelectedTabColor), 0);

    // The upgrades tab: the pager slides to the upgrades page and that tab is selected.
    State().TryGetManager<Dozered::Manager::MetaScreenManager>(false)->SelectMetaScreen(Dozered::Meta::MetaScreenType::Upgrades);
    Seconds(1.0f);
    auto upgrades = Screenshot("meta_upgrades.png");
    ASSERT_TRUE(upgrades);
    EXPECT_EQ(Count(*upgrades, 230, 150, 410, 208, A::PlayColor), 0);
    EXPECT_GT(Count(*upgrades, 200, 120, 440, 200, A::UpgradesPanelColor), 10000);
    EXPECT_GT(Count(*upgrades, 120, 314, 270, 335, A::SelectedTabColor), 2000);
}

// The event column: the tournament's button alone stands below the column's
// spacing; with the cascade's widget above it the spacing goes and the widget
// takes the column's top.
TEST_F(MetaSceneScreenshotTest, TheEventColumnsSpacingStandsAboveALoneTournament) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    using Dozered::Meta::Hud::EventIconsOrderManager;
    auto& view = OpenScene(Dozered::Common::LevelId("BurgerPicnicParty", 1, Dozered::Common::LevelHandlerType::Normal));
    auto* order = view.Object()->GetComponentInChildren<EventIconsOrderManager>(true);
    ASSERT_TRUE(order);
    auto* tournament = order->TournamentIcon->GetComponent<Dozered::Meta::Hud::TournamentButton>();
    auto* cascade = view.Object()->GetComponentInChildren<Dozered::Meta::Hud::CascadeEventView>(true);
    ASSERT_TRUE(tournament && cascade);
    // The events' faces, as their running events would show them.
    tournament->Face->SetActive(true);
    EventIconsOrderManager::ShowInColumn(*tournament->Object(), true);
    // The first row under the top strip where the column draws anything but the background.
    const auto top = [](const engine::sdl::Image& image) {
        for (int y = 37; y < kHeight; ++y)
            if (Count(image, 12, y, 68, y + 1, A::BackgroundColor) < 36) return y;
        return -1;
    };
    // The column's top at this window's scale (half the reference height).
    const int columnTop = static_cast<int>((A::TopBarHeight + 16) * kHeight / A::ReferenceHeight);
    const int spacing = static_cast<int>((A::EventColumnSpacing + 12) * kHeight / A::ReferenceHeight);
    Seconds(0.5f);
    auto alone = Screenshot("meta_event_column_tournament.png");
    ASSERT_TRUE(alone);
    EXPECT_TRUE(order->EmptySpacing->ActiveSelf());
    EXPECT_NEAR(top(*alone), columnTop + spacing, 3);

    cascade->Root->SetActive(true);
    EventIconsOrderManager::ShowInColumn(*cascade->Object(), true);
    Seconds(0.5f);
    auto both = Screenshot("meta_event_column_cascade.png");
    ASSERT_TRUE(both);
    EXPECT_FALSE(order->EmptySpacing->ActiveSelf());
    EXPECT_NEAR(top(*both), columnTop, 3);
}

// A sale icon's title as long as the ad coins' one ("Coins for ads") fits its icon: every
// glyph inside the title's box, its first letter drawn at the icon's left.
TEST_F(MetaSceneScreenshotTest, ALongSaleTitleFitsItsIcon) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    auto& view = OpenScene(Dozered::Common::LevelId("BurgerPicnicParty", 1, Dozered::Common::LevelHandlerType::Normal));
    auto* group = view.Object()->GetComponentInChildren<Dozered::Meta::Hud::SaleIconGroup>(true);
    ASSERT_TRUE(group);
    // Only the first sale icon shows, under the shop and no-ads icons.
    group->ShopIcon->SetActive(false);
    group->NoAdsIcon->SetActive(false);
    ASSERT_FALSE(group->SaleIcons.empty());
    auto* icon = group->SaleIcons.front().Get();
    icon->Object()->SetActive(true);
    auto* title = icon->Title.Get();
    title->SetText("Coins for ads");
    title->SetColor(engine::Color::White());
    icon->Timer->SetText("");
    Seconds(0.5f);
    auto shot = Screenshot("meta_sale_title.png");
    ASSERT_TRUE(shot);

    const engine::Rect box = title->GetRectTransform()->GetRect();
    const auto& info = title->Label().Info();
    int glyphs = 0;
    for (const auto& c : info.characters) {
        if (!c.visible) continue;
        ++glyphs;
        EXPECT_GE(c.x, box.x - 0.5f) << static_cast<char>(c.code);
        EXPECT_LE(c.x + c.advance, box.x + box.width + 0.5f) << static_cast<char>(c.code);
    }
    EXPECT_EQ(glyphs, 11);
    // At half the reference size the column's icons span x 565..625 and the first one is the
    // top one (y 44..82); its title's row is y 48..64, right of the sale's picture (x 587..624).
    // Its left fifth holds the "C".
    // The text is small there: its pixels are the light ones (anti-aliased) on the purple icon.
    const auto light = [&](int x0, int x1) {
        int n = 0;
        for (int y = 48; y < 64; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t p = shot->At(x, y);
                n += (p >> 24) > 200 && ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200;
            }
        return n;
    };
    EXPECT_GT(light(587, 625), 25);
    EXPECT_GT(light(587, 595), 2);
}

// The upgrades tab opens the restaurant's upgrades on its page: the rows in
// their order and looks, opened by hand (no play button), and a row's buy
// button buys.
class MetaUpgradesPageTest : public MetaSceneScreenshotTest, public UpgradesWorld {
protected:
    void SetUp() override {
        MetaSceneScreenshotTest::SetUp();
        StartWorld();
        FillScenario(*this, *upgrades, Controller());
        SetProgressLevel(3);
    }
    void TearDown() override {
        MetaSceneScreenshotTest::TearDown();
        StopWorld();
    }
};

TEST_F(MetaUpgradesPageTest, TheUpgradesTabShowsTheUpgradesAndARowBuys) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    SetCoins(1000);
    auto& view = OpenScene(Dozered::Common::LevelId(Restaurant, 3, Dozered::Common::LevelHandlerType::Normal));
    Seconds(0.5f);
    auto* page = dynamic_cast<Dozered::Meta::UpgradesMetaScreen*>(view.Scroller->ScreenOf(Dozered::Meta::MetaScreenType::Upgrades));
    ASSERT_TRUE(page);
    auto* panel = dynamic_cast<Dozered::Meta::UI::UpgradesPanel*>(page->UpgradesPanel.Get());
    ASSERT_TRUE(panel) << "the upgrades page holds no upgrades list";
    EXPECT_TRUE(panel->OpenedManually());
    EXPECT_FALSE(panel->CloseWindowButton);  // no play button on the page
    for (const auto& tab : view.BottomBar->Buttons)
        if (tab->ButtonType == Dozered::Meta::MetaScreenType::Upgrades) tab->Button->Click();
    Seconds(1.0f);
    ASSERT_EQ(panel->Infos().size(), 6u);
    std::vector<std::string> names;
    for (const auto* info : panel->Infos()) names.push_back(info->Name);
    EXPECT_EQ(names.front(), "FriesUpgrade");  // fully upgraded first
    int shownRows = 0;
    for (const auto& row : panel->UpgradeViews) shownRows += row->Object()->ActiveSelf();
    EXPECT_EQ(shownRows, 6);
    EXPECT_TRUE(Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::UpgradeManager>(false)->IsUpgradeWindowShown);

    auto shot = Screenshot("meta_upgrades_rows.png");
    ASSERT_TRUE(shot);
    // The green buy buttons of the buyable rows on the page (the panel spans x 140 … 500).
    const engine::Color buy{0.3f, 0.72f, 0.3f, 1};
    EXPECT_GT(Count(*shot, 140, 60, 500, 300, buy), 600);

    // A row's buy button buys its next level.
    Dozered::Meta::UI::UpgradeView* available = nullptr;
    for (const auto& row : panel->UpgradeViews)
        if (row->IsAvailable() && !available) available = row.Get();
    ASSERT_TRUE(available);
    const std::string name = available->Record()->Name;
    const int before = Controller().GetUpgradeLevel(name, Dozered::Common::LevelId(Restaurant, 3, Dozered::Common::LevelHandlerType::Normal));
    available->Active->BuyUpgradeButton->Button()->Click();
    Seconds(0.2f);
    EXPECT_EQ(Controller().GetUpgradeLevel(name, Dozered::Common::LevelId(Restaurant, 3, Dozered::Common::LevelHandlerType::Normal)), before + 1) << name;
    EXPECT_LT(Coins(), 1000);
}

// The right column's captions lie beside their pictures: the coin sale's title and timer right of
// its picture, the cake series' title right of its animated cake, each picture whole in its box.
TEST_F(MetaSceneScreenshotTest, TheRightColumnsCaptionsLieBesideTheirPictures) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    const kitchenwindowstest::BuiltInTexts english("English");
    ASSERT_TRUE(english.Loaded());
    const auto read = [](const fs::path& file, const std::string& name) {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return bytes.empty() ? nullptr : std::make_shared<engine::Sprite>(name, "png", std::move(bytes));
    };
    std::vector<std::shared_ptr<engine::Sprite>> shared;
    for (const auto& entry : fs::directory_iterator(fs::path(HM_BUILTIN_ART_DIR) / "common_windows"))
        if (auto sprite = read(entry.path(), entry.path().stem().string())) shared.push_back(sprite);
    ASSERT_FALSE(shared.empty());
    State().Require<::Dozered::Core::Controller::TemplatesController>().AddAssetsToCache(shared);
    const auto salePicture = read(fs::path(HM_BUILTIN_ART_DIR) / "sales_coins_sale" / "icon.png", "icon");
    ASSERT_TRUE(salePicture);
    engine::Screen::SetResolution(kWidth, kHeight);
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    auto& view = OpenScene(Dozered::Common::LevelId("BurgerPicnicParty", 1, Dozered::Common::LevelHandlerType::Normal));
    auto* group = view.Object()->GetComponentInChildren<Dozered::Meta::Hud::SaleIconGroup>(true);
    ASSERT_TRUE(group && !group->SaleIcons.empty());
    group->ShopIcon->SetActive(false);
    group->NoAdsIcon->SetActive(false);
    auto* sale = group->SaleIcons.front().Get();
    sale->Object()->SetActive(true);
    // As the sale's set-up dresses it.
    sale->Back->SetSprite(salePicture);
    sale->Back->SetEnabled(true);
    sale->Title->SetText("Coin sale");
    sale->Timer->SetText("1 d 23 h");
    auto* cake = view.Object()->GetComponentInChildren<Dozered::Meta::Hud::CakeSeriesButton>(true);
    ASSERT_TRUE(cake);
    cake->Object()->SetActive(true);
    Seconds(1.0f);
    auto shot = Screenshot("meta_right_column.png");
    ASSERT_TRUE(shot);
    // Each caption's glyphs and its picture's drawn box, on the screen (y up).
    const auto glyphs = [](engine::ui::Text& text) {
        const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*text.GetRectTransform());
        const engine::Rect local = text.GetRectTransform()->GetRect();
        const float scale = local.width > 0 ? box.width / local.width : 0;
        float left = 1e9f, right = -1e9f;
        for (const auto& c : text.Label().Info().characters)
            if (c.visible) {
                left = std::min(left, box.x + (c.x - local.x) * scale);
                right = std::max(right, box.x + (c.x + c.advance - local.x) * scale);
            }
        return std::pair{left, right};
    };
    const auto screenBox = [](engine::GameObject& object) {
        return engine::ui::CanvasSystem::ScreenRect(*object.GetComponent<engine::RectTransform>());
    };
    const engine::Rect picture = screenBox(*sale->Back->Object());
    for (auto* text : {sale->Title.Get(), sale->Timer.Get()}) {
        const auto [left, right] = glyphs(*text);
        EXPECT_GE(left, picture.x + picture.width - 0.5f) << text->GetText() << " lies over the sale's picture";
    }
    auto* cakeIcon = cake->CakeSeriesProgressAnimator->IconAnimation.Get();
    ASSERT_TRUE(cakeIcon);
    const engine::Rect cakeBox = screenBox(*cakeIcon->Object());
    engine::ui::Text* cakeTitle = nullptr;
    for (auto* text : cake->Object()->GetComponentsInChildren<engine::ui::Text>(true))
        if (text->Object()->Name() == "Title") cakeTitle = text;
    ASSERT_TRUE(cakeTitle);
    EXPECT_EQ(cakeTitle->GetText(), "Cakes");
    EXPECT_GE(glyphs(*cakeTitle).first, cakeBox.x + cakeBox.width - 0.5f) << "the cakes' title lies over the cake";
    // The pixels: the sale's red picture drawn left of its title, none of its red under the title's letters.
    const float perPixel = static_cast<float>(shot->width) / static_cast<float>(engine::Screen::Width());
    const auto red = [&](float x0, float x1, const engine::Rect& rows) {
        int n = 0;
        for (int y = shot->height - static_cast<int>((rows.y + rows.height) * perPixel); y < shot->height - static_cast<int>(rows.y * perPixel); ++y)
            for (int x = static_cast<int>(x0 * perPixel); x < static_cast<int>(x1 * perPixel); ++x) {
                const uint32_t p = shot->At(x, y);
                n += std::abs(static_cast<int>(p >> 24) - 0xd9) <= 10 && std::abs(static_cast<int>((p >> 16) & 0xFF) - 0x4b) <= 10 &&
                     std::abs(static_cast<int>((p >> 8) & 0xFF) - 0x3b) <= 10;
            }
        return n;
    };
    EXPECT_GT(red(picture.x, picture.x + picture.width, picture), 40) << "the sale's picture";
    const auto [titleLeft, titleRight] = glyphs(*sale->Title.Get());
    EXPECT_EQ(red(titleLeft, titleRight, screenBox(*sale->Title->Object())), 0) << "the sale's picture under its title";
}

}  // namespace
}  // namespace metatest
