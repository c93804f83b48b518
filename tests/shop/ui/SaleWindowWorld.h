#pragma once

#include <memory>
#include <string>

#include "economy/controller/CurrencyController.h"
#include "economy/manager/CurrencyManager.h"
#include "engine/ui/Button.h"
#include "shop/manager/ShopManagers.h"
#include "shop/ui/ShopWindowTypes.h"
#include "shop/ui/purchase/OfferAds.h"
#include "shop/ui/sale/SaleWindow.h"
#include "shop/ui/views/OfferArt.h"
#include "tests/shop/SalesWorld.h"
#include "tests/ui/MetaSceneFixture.h"
#include "util/wrappers/ButtonWrapper.h"

namespace shopuitest {

using namespace shoptest;
using Dozered::Shop::UI::SaleWindow;

// Every art id is loaded, with the program's own drawn pictures.
class DrawnSaleArt final : public Dozered::Core::Controller::Sales::ISaleArt {
public:
    bool IsLoaded(const std::string&) const override { return true; }
    bool IsInCache(const std::string&) const override { return true; }
    std::shared_ptr<Dozered::Core::Controller::Sales::SaleItemsAsset> Items(const std::string& id) override {
        return Dozered::Shop::UI::OfferArt::SaleItems(id);
    }
    // The class keeps no pictures, so there is nothing to drop.
    void Forget() override {}
};

// Ads that play at once and end as the test says.
class TestAds final : public Dozered::Shop::UI::IOfferAds {
public:
    bool Exists() const override { return true; }
    bool IsPlacementAvailable(AdPlacementType) const override { return true; }
    bool IsPlacementCapped(AdPlacementType) const override { return false; }
    // The reason is filled in even when the ad is allowed; the first value alone carries the
    // answer.
    Dozered::Shop::UI::AdShowCheck CanShowAd(AdPlacementType) const override { return {allowed, "NoAdAvailable"}; }
    void TryShowAd(AdPlacementType, std::function<void(bool)> onAdEnded) override {
        // Counted before the callback and whatever its outcome. The callback runs inside this
        // call, so the ad is over when TryShowAd returns. A null callback is accepted.
        ++shown;
        if (onAdEnded) onAdEnded(watched);
    }
    // Steers CanShowAd only. TryShowAd does not look at it, so a caller that skips the check still
    // gets its ad.
    bool allowed = true;
    // Passed to the callback as the result of the ad; false plays an ad that was not watched to
    // its end.
    bool watched = true;
    int shown = 0;
};

inline void Click(const engine::Handle<Dozered::Utils::ComponentWrappers::ButtonWrapper>& button) {
    // In a helper the ASSERT leaves only the helper: the test is marked as failed but goes on with
    // its next line.
    ASSERT_TRUE(button);
    // Calls the button component directly, with no pointer event, so the button's place on the
    // screen plays no part.
    button->Object()->GetComponent<engine::ui::Button>()->Click();
}

// A game with the offers engine and the store stand-in, the scene's purchase and
// currency managers, and the window manager over the built-in window bundles.
class SaleWindowWorld : public SalesWorld {
protected:
    void SetUp() override {
        SalesWorld::SetUp();
        // A factory and not a finished object, because the sales info needs the game, which is
        // created only later by StartGame. It captures this fixture, whose inputs and log it uses.
        PurchasesController::SetSalesDependenciesForTests([this](GameState& game) {
            PurchasesController::SalesDependencies deps;
            deps.Info = std::make_unique<FakeSalesInfo>(game, inputs);
            deps.Art = std::make_shared<DrawnSaleArt>();
            deps.Log = [this](QF::Utils::Logger::LogType, std::string_view line) { engineLog.emplace_back(line); };
            return deps;
        });
        // The fixture keeps its own pointer to the ads, so a test can change their answers and
        // read the count while the game uses them.
        ads = std::make_shared<TestAds>();
        Dozered::Shop::UI::OfferAds::Set(ads);
    }
    void TearDown() override {
        Dozered::Shop::UI::OfferAds::Set(nullptr);
        // The managers go first, while the game state and the windows they work with still stand.
        // The state can be null when a test ended before starting its game.
        if (auto* state = GameState::Instance()) state->ManagerResolver()->ClearAllManagers();
        // Only windows that were set up are torn down; a test that never reached StartScene has
        // none.
        if (windowsUp) windows.TearDown();
        helper.reset();
        SalesWorld::TearDown();
    }

    // Starts the game with the sales and the scene's managers.
    void StartWith(const std::string& purchasesXml) {
        // The purchases must be in place before the game starts and reads them.
        SetPurchases(purchasesXml);
        StartScene();
    }
    void StartScene() {
        StartGame();
        windows.SetUp(DataDir());
        // Set only after SetUp has returned, so TearDown never takes down windows that did not
        // come up.
        windowsUp = true;
        // One helper is shared by the purchase and currency managers and is also what tests call
        // to open windows directly.
        helper = std::make_shared<Dozered::Common::UI::CommonWindowsHelper>();
        auto* resolver = GameState::Instance()->ManagerResolver();
        resolver->AddManager(std::make_shared<Dozered::Manager::PurchaseManager>(
                                 Dozered::Shop::UI::ShopWindowTypes::PurchaseWindows(helper)),
                             this);
        resolver->AddManager(std::make_shared<Dozered::Manager::CurrencyManager>(helper), this);
        resolver->AddManager(std::make_shared<Dozered::Manager::NoAdsOfferManager>(), this);
    }
    std::shared_ptr<Dozered::Manager::PurchaseManager> Shop() {
        return GameState::TryGetManager<Dozered::Manager::PurchaseManager>(false);
    }
    // Opens the sale as the HUD's icon does and waits for its window.
    SaleWindow* OpenSale(const std::string& name) {
        // Needs StartScene to have run, as the purchase manager is added there.
        Shop()->TryShowSaleWindow(name);
        // Only the type and visibility are checked, not the sale's name. A window that does not
        // appear gives null, which callers assert on.
        if (!RunUntil([&] { return windows.TopType() == "SaleWindow" && windows.Top()->IsVisible(); })) return nullptr;
        return dynamic_cast<SaleWindow*>(windows.Top()->Window());
    }
    bool WaitForTop(const std::string& type) {
        // The type alone is not enough: a window can be on top of the stack before it is visible.
        return RunUntil([&] { return windows.TopType() == type && windows.Top()->IsVisible(); });
    }
    bool WaitForNoWindows() {
        return RunUntil([&] { return !windows.Windows().HasWindows(); });
    }
    void AddCoins(int32_t coins) {
        Game().Require<::Dozered::Core::Controller::CurrencyController>().AddCurrency(
            Dozered::Common::Enum::CurrencyType::Soft, coins, "test");
    }
    int32_t Coins() {
        return Game().Require<::Dozered::Core::Controller::CurrencyController>().GetCurrencyValue(
            Dozered::Common::Enum::CurrencyType::Soft);
    }

    metatest::TestWindows windows;
    bool windowsUp = false;
    std::shared_ptr<Dozered::Common::UI::CommonWindowsHelper> helper;
    std::shared_ptr<TestAds> ads;
};

// A purchases configuration: `purchases` (XML elements) over these packs and views.
inline std::string OffersXml(const std::string& purchases) {
    // A coin pack of the store, so that the store has a product to sell.
    const std::string pack = purchases.find("product_id") == std::string::npos
                                 ? R"(<purchase name="coins_pack" product_id="coins_1" pack_type="SoftPack" reward_name="coins" iap_price="1.99"/>)"
                                 : "";
    // The extra coin pack is added only when the text "product_id" occurs nowhere in the
    // purchases. An offer with just hard_price="200" gets it, while one with product_id="coins_1"
    // does not. The names of the packs and views below are the ones to pass to Offer.
    return R"(<root max_simultaneous_sales="4"><purchases>)" + pack + purchases + R"(</purchases><rewards>
  <reward_pack name="big"><rewards><reward name="Soft" type="Currency" value="500"/>
    <reward name="AdditionalTime" type="Booster" value="2"/><reward name="KingsFeast" type="Booster" value="1"/>
    <reward name="EndlessEnergy" type="EndlessEnergy" duration="1h"/></rewards></reward_pack>
  <reward_pack name="coins"><rewards><reward name="Soft" type="Currency" value="300"/></rewards></reward_pack>
  <reward_pack name="noads"><rewards><reward name="NoAds" type="NoAds" duration="7d"/></rewards></reward_pack>
</rewards><views>
  <view name="v_starter" title="StarterPack" image="starter" discount="60"/>
  <view name="v_minus" title="AdCoins" image="minus" discount="-20"/>
  <view name="v_plain" title="AdCoins" image="plain" show_buy_counter="false"/>
</views></root>)";
}

// A sale element of the given pack and view; `attributes` adds the rest.
inline std::string Offer(const std::string& name, const std::string& pack, const std::string& view,
                         const std::string& attributes) {
    // The attributes go unescaped into the opening tag, so they must be complete pairs such as
    // ad_price="3". They must not repeat name, pack_type or reward_name, since XML allows an
    // attribute only once in a tag.
    return "<purchase name=\"" + name + "\" pack_type=\"Sale\" reward_name=\"" + pack + "\" " + attributes +
           "><views><view name=\"" + view + "\"/></views></purchase>";
}

}  // namespace shopuitest
