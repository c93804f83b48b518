#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "shop/ui/purchase/PurchaseButtons.h"
#include "shop/ui/shop/ShopItems.h"
#include "shop/ui/purchase/SmallPurchaseWindows.h"
#include "tests/shop/ui/ShopWindowWorld.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace {

using namespace shopuitest;
constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Pixel {
    int r, g, b;
};

class OfferWindowsScreenshotTest : public ShopWindowWorld {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        ShopWindowWorld::SetUp();
        GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
    }
    void TearDown() override {
        if (!std::getenv("DISPLAY")) return;
        ShopWindowWorld::TearDown();
        engine::text::Fonts::SetDefault(nullptr);
    }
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
        const uint32_t p = pixels.at(static_cast<size_t>(kHeight - 1 - y) * kWidth + x);
        return Pixel{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
    }
    template <typename Accept>
    static int Count(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1, Accept accept) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += accept(At(pixels, x, y));
        return n;
    }
    static bool Near(Pixel p, int r, int g, int b, int tolerance = 6) {
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
    }
    static std::string Text(Pixel p) {
        return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
    }
};

// The card spans x 77..563 and y 18..342: its purple title bar on top, the
// offer's drawn background, the coins and booster discs of the big template
// in its middle and the green money button in the row at its bottom.
TEST_F(OfferWindowsScreenshotTest, TheSaleWindowShowsItsOfferOnTheBigTemplateWithItsMoneyButton) {
    StartWith(OffersXml(Offer("starter", "big", "v_starter", "product_id=\"coins_1\" iap_price=\"0.99\" duration=\"1d\"")));
    AddCoins(1234);
    ASSERT_NE(OpenSale("starter"), nullptr);
    Step(60);
    const auto pixels = Screenshot("sale_window.png");
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(Near(At(pixels, 100, 328), 140, 77, 191)) << Text(At(pixels, 100, 328));  // title bar
    const Pixel background = At(pixels, 84, 180);
    EXPECT_TRUE(background.r > 200 && background.g > 110 && background.g < 210 && background.b < 150)
        << Text(background);
    EXPECT_TRUE(Near(At(pixels, 236, 40), 77, 168, 82)) << Text(At(pixels, 236, 40));  // money button
    const auto coinDisc = [](Pixel p) { return Near(p, 250, 199, 41, 12); };
    EXPECT_GT(Count(pixels, 77, 100, 260, 280, coinDisc), 100);
    const auto timeDisc = [](Pixel p) { return Near(p, 61, 179, 143, 12); };  // the AdditionalTime booster
    const auto feastDisc = [](Pixel p) { return Near(p, 237, 158, 41, 12); };  // the KingsFeast booster
    EXPECT_GT(Count(pixels, 250, 100, 563, 280, timeDisc), 50);
    EXPECT_GT(Count(pixels, 250, 100, 563, 280, feastDisc), 50);
    // The discount badge in red, the white title and price letters.
    const auto badge = [](Pixel p) { return Near(p, 230, 51, 56, 10); };
    EXPECT_GT(Count(pixels, 440, 250, 563, 300, badge), 100);
    const Pixel outside = At(pixels, 20, 20);
    EXPECT_LT(outside.r + outside.g + outside.b, 3 * 200) << Text(outside);
}

TEST_F(OfferWindowsScreenshotTest, ThePurchaseFailedWindowShowsItsReasonWithOkAndSupport) {
    StartWith(OffersXml(""));
    helper->TryShowPurchaseFailedWindow(Dozered::Core::Controller::PurchaseFailReason::PaymentDeclined);
    ASSERT_TRUE(WaitForTop("PurchaseFailWindow"));
    Step(60);
    const auto pixels = Screenshot("purchase_fail_window.png");
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(Near(At(pixels, 60, 180), 250, 242, 224)) << Text(At(pixels, 60, 180));  // card
    EXPECT_TRUE(Near(At(pixels, 58, 246), 204, 84, 69)) << Text(At(pixels, 58, 246));    // red title bar
    EXPECT_TRUE(Near(At(pixels, 96, 118), 77, 168, 82)) << Text(At(pixels, 96, 118));    // OK
    EXPECT_TRUE(Near(At(pixels, 336, 118), 140, 140, 148)) << Text(At(pixels, 336, 118));  // support
    const auto ink = [](Pixel p) { return p.r < 160 && p.g < 160; };
    EXPECT_GT(Count(pixels, 90, 160, 550, 215, ink), 100);
}

// The card spans x 128..512: the purple title bar with the coins and the close
// button on top, then the list: the carousel, a section header, the sale of the
// shop, the bundles and the coin packs with their green money buttons.
TEST_F(OfferWindowsScreenshotTest, TheShopWindowListsItsSaleBundlesAndCoinPacksUnderItsTitle) {
    StartShop(ShopSale("money_sale", 1, "iap_price=\"0.99\" product_id=\"coins_1\" duration=\"1d\""), false);
    AddCoins(1234);
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Step(90);
    const auto pixels = Screenshot("shop_window.png");
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(Near(At(pixels, 320, 343), 140, 77, 191)) << Text(At(pixels, 320, 343));  // title bar
    const auto card = [](Pixel p) { return Near(p, 252, 224, 168, 8); };
    EXPECT_GT(Count(pixels, 128, 12, 512, 330, card), 1000);
    const auto money = [](Pixel p) { return Near(p, 77, 168, 82, 10); };
    EXPECT_GT(Count(pixels, 128, 12, 512, 330, money), 300);
    const auto entry = [](Pixel p) { return Near(p, 255, 245, 219, 8); };
    EXPECT_GT(Count(pixels, 128, 12, 512, 330, entry), 1000);
    const Pixel outside = At(pixels, 20, 20);
    EXPECT_LT(outside.r + outside.g + outside.b, 3 * 200) << Text(outside);
}

// The label's text laid out within its box: none of it cut and none past the box's edges.
::testing::AssertionResult Fits(engine::ui::Text& text) {
    auto& label = text.Label();
    const auto& info = label.Info();
    const auto box = label.Box();
    if (label.Text().empty()) return ::testing::AssertionFailure() << "no text";
    if (info.truncated || info.size.x > box.width + 1 || info.size.y > box.height + 1)
        return ::testing::AssertionFailure() << '"' << label.Text() << "\" takes " << info.size.x << " x " << info.size.y
                                             << " in " << box.width << " x " << box.height << (info.truncated ? ", cut" : "");
    return ::testing::AssertionSuccess();
}

// The screen rectangle of an object's corners: left, bottom, right, top.
std::array<float, 4> Area(const engine::GameObject& object) {
    const auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
    std::array<float, 4> area{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const auto& corner : corners) {
        area[0] = std::min(area[0], corner.x), area[1] = std::min(area[1], corner.y);
        area[2] = std::max(area[2], corner.x), area[3] = std::max(area[3], corner.y);
    }
    return area;
}

bool Overlap(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// A bundle's price fits its short buy button, and a coin pack's count stands clear of its
// bag, the largest bag included.
TEST_F(OfferWindowsScreenshotTest, PricesFitTheirButtonsAndACoinPacksCountStandsClearOfItsBag) {
    StartShop("", false);
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Step(90);
    Screenshot("shop_prices.png");
    const auto bundles = shop->ActiveItems(shop->BundleTemplate.Get());
    ASSERT_EQ(bundles.size(), 2u);
    for (auto* item : bundles) {
        auto* bundle = dynamic_cast<Dozered::Shop::UI::BundleView*>(item);
        ASSERT_TRUE(bundle && bundle->BuyButton && bundle->BuyButton->PriceText);
        EXPECT_TRUE(Fits(*bundle->BuyButton->PriceText)) << item->Object()->Name();
    }
    const auto packs = shop->ActiveItems(shop->SoftCurrencyPackTemplate.Get());
    ASSERT_EQ(packs.size(), 2u);
    // A bag keeps the size it is drawn at: the largest pack's is 300 across.
    for (auto* item : packs) {
        auto* pack = dynamic_cast<Dozered::Shop::UI::ShopCurrencyPackView*>(item);
        ASSERT_TRUE(pack && pack->ViewBlock && pack->ViewBlock->Item && pack->ViewBlock->AmountText);
        pack->ViewBlock->Item->Object()->GetComponent<engine::RectTransform>()->SetSizeDelta({300, 300});
    }
    Step(2);
    for (auto* item : packs) {
        auto* pack = dynamic_cast<Dozered::Shop::UI::ShopCurrencyPackView*>(item);
        auto& bag = *pack->ViewBlock->Item->Object();
        auto& count = *pack->ViewBlock->AmountText->Object();
        EXPECT_FALSE(Overlap(Area(bag), Area(count))) << pack->ViewBlock->AmountText->GetText();
        EXPECT_TRUE(Fits(*pack->ViewBlock->AmountText));
        EXPECT_TRUE(Fits(*pack->BuyButton->PriceText));
    }
}

}  // namespace
