/*
 * Checks the shop's own purchase configuration and sale art instead of definitions made up for a
 * test. The configuration is read from the resources folder and handed to the fixture before the
 * game starts; the sale engine then decides under the levels and loaded art that the test has set.
 * The bundle test goes on to the pictures: it builds a bundle for each listed sale from its
 * sources, writes it to the data folder and loads it back.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleBuilder.h"
#include "shop/offers/SaleArt.h"
#include "tests/shop/SalesWorld.h"

namespace {

using namespace shoptest;
namespace fs = std::filesystem;
using Dozered::Core::Config::PurchaseInfo;

// Without HM_RESOURCES_DIR the path is relative, so the tests then depend on the working
// directory.
fs::path Resources() {
    const char* resources = std::getenv("HM_RESOURCES_DIR");
    return resources ? fs::path(resources) : fs::path("resources");
}

// A file that cannot be opened gives an empty string and no error, which is why
// UseBuiltInPurchases checks for empty text.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game with the shop's own configuration of purchases and every sale's art loaded.
class BuiltInSales : public SalesWorld {
protected:
    void UseBuiltInPurchases() {
        const std::string xml = ReadText(Resources() / "Configs/Main/PurchasesConfig.xml");
        ASSERT_FALSE(xml.empty());
        SetPurchases(xml);
        // These art ids count as loaded from here on. WithoutItsArtNoSaleStarts leaves this step
        // out, and there no sale starts.
        for (const char* art : {"starter_pack", "coins_sale", "ad_coins"}) loadedArt.insert(art);
    }
    std::shared_ptr<PurchaseInfo> Definition(const std::string& name) { return Purchases().GetSaleInfo(name); }
};

TEST_F(BuiltInSales, TheCoinSaleStartsOncePastItsLevelAndTheShopCanListIt) {
    UseBuiltInPurchases();
    // Two levels are one short: IsMinLinearProgressOk holds the sale back, and the third level
    // below is what lets it start.
    inputs.levels = 2;
    StartGame(false);
    Purchases().TryForceUpdateSale();
    const auto before = Running();
    EXPECT_EQ(std::find(before.begin(), before.end(), "CoinsSale"), before.end());
    EXPECT_EQ(Engine().CheckWhySaleCannotStartFull("CoinsSale").second, "IsMinLinearProgressOk");

    inputs.levels = 3;
    Purchases().TryForceUpdateSale();
    const auto running = Running();
    ASSERT_NE(std::find(running.begin(), running.end(), "CoinsSale"), running.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "started CoinsSale"), events.end());
    // The shop lists a sale with one way to pay that gives coins and is no one-time offer.
    const auto sale = Definition("CoinsSale");
    ASSERT_TRUE(sale);
    EXPECT_FALSE(sale->OneTimeOffer);
    EXPECT_FALSE(sale->IsAdOffer());
    EXPECT_GT(sale->IapPrice, 0);
    const auto visible = Purchases().VisibleRegularSales();
    EXPECT_NE(std::find(visible.begin(), visible.end(), "CoinsSale"), visible.end());
    // Its window opens by itself on the meta screen.
    const auto autoOpen = Purchases().GetAvailableToAutoOpenSales({SaleShowTrigger::Meta});
    EXPECT_NE(std::find(autoOpen.begin(), autoOpen.end(), "CoinsSale"), autoOpen.end());
}

TEST_F(BuiltInSales, WithoutItsArtNoSaleStarts) {
    const std::string xml = ReadText(Resources() / "Configs/Main/PurchasesConfig.xml");
    SetPurchases(xml);
    // Twenty levels are well past the three that start CoinsSale above, so progress cannot be what
    // holds it back here.
    inputs.levels = 20;
    StartGame(false);
    Purchases().TryForceUpdateSale();
    EXPECT_TRUE(Running().empty());
    EXPECT_EQ(Engine().CheckWhySaleCannotStartFull("CoinsSale").second, "AreResourcesReadyStartRequirement");
}

// Every sale of the configuration has its bundle "sales_" + art id, whose art
// record names only pictures drawn for that bundle.
TEST_F(BuiltInSales, EverySaleHasAnArtBundleWithAllSixPictures) {
    UseBuiltInPurchases();
    StartGame(false);
    Dozered::Core::Controller::Sales::RegisterSaleItemsAssetReader();
    const fs::path folder = DataDir() / "bundles";
    fs::create_directories(folder);
    for (const char* name : {"StarterPack", "CoinsSale", "AdCoinsOffer"}) {
        const auto sale = Definition(name);
        ASSERT_TRUE(sale) << name;
        const auto view = Purchases().GetViewForPurchase(sale.get());
        ASSERT_TRUE(view) << name;
        const std::string bundleName = "sales_" + view->Image;
        std::string error;
        auto builder = engine::BundleBuilder::FromFolder(Resources() / "SalesBundles" / bundleName, bundleName, error);
        ASSERT_TRUE(builder) << error;
        // The pictures as the build draws them: one per SVG source of the bundle,
        // each under one of a sale bundle's picture names.
        int pictures = 0;
        const auto& names = Dozered::Core::Controller::Sales::SaleImagesNames::AllResourcesNames;
        // The iterator throws if the art folder is missing, so a bundle without sources fails here
        // and not as a count of zero.
        for (const auto& svg : fs::directory_iterator(Resources() / "art" / bundleName)) {
            if (svg.path().extension() != ".svg") continue;
            EXPECT_NE(std::find(names.begin(), names.end(), svg.path().stem().string()), names.end()) << svg.path();
            // These four bytes only begin a PNG signature and hold no picture; the checks below
            // need a sprite under the right name, not its pixels.
            builder->AddSprite(svg.path().stem().string(), "png", {0x89, 'P', 'N', 'G'});
            ++pictures;
        }
        // Five drawn pictures are enough here, yet six art fields must resolve below, so this
        // count does not replace the check of the sprites.
        EXPECT_GE(pictures, 5) << bundleName;
        ASSERT_TRUE(builder->Write(folder / bundleName, error)) << error;
        auto bundle = engine::AssetBundle::LoadFromFile(folder / bundleName, &error);
        ASSERT_TRUE(bundle) << error;
        const auto items = bundle->LoadAsset<Dozered::Core::Controller::Sales::SaleItemsAsset>(view->Image);
        ASSERT_TRUE(items) << bundleName;
        for (const auto& sprite : {items->Icon, items->Background, items->Coins, items->ShopSaleBackground,
                                   items->ShopCoinsSaleBackground, items->ShopCoins})
            EXPECT_TRUE(sprite) << bundleName;
    }
}

}  // namespace
