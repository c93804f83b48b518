/*
 * Builds a shop configuration as XML text, starts the game on it and opens the shop window for a
 * test to inspect. A test joins ShopSale strings and hands them to StartShop, which wraps them
 * with ShopXml, serves the features flag, fills the scene's helper and runs the offers engine
 * once. OpenShop and IsRunning work on the state that start leaves behind, so StartShop comes
 * first.
 */
#pragma once

#include <memory>
#include <string>

#include "config/model/FeaturesConfig.h"
#include "shop/ui/shop/ShopWindow.h"
#include "tests/shop/ui/SaleWindowWorld.h"
#include "ui/windows/WindowHelperHolder.h"

namespace shopuitest {

// The sale world with a shop to open: two bundles and two coin packs, each
// with its view, beside the sales a test gives.
class ShopWindowWorld : public SaleWindowWorld {
protected:
    // A sale of its own slot with pack "pack" (100 coins) unless `pack` says otherwise.
    static std::string ShopSale(const std::string& name, int slot, const std::string& attributes,
                                const std::string& pack = "pack") {
        // The pack has to be one of the reward packs ShopXml defines. The attributes go in as raw
        // XML, so they must not repeat name, slot, pack_type or reward_name. The view is called v_
        // plus the sale's name, the form ShopXml searches for.
        return "<purchase name=\"" + name + "\" slot=\"" + std::to_string(slot) + "\" pack_type=\"Sale\" reward_name=\"" +
               pack + "\" " + attributes + "><views><view name=\"v_" + name + "\"/></views></purchase>";
    }
    static std::string ShopXml(const std::string& sales) {
        std::string views;
        // Gives each v_ name found in the sales text a view definition: name="v_gold" is cut to
        // gold and yields the view v_gold with the image art_gold. The 8 is the length of
        // name="v_, so the cut starts right after the prefix and the next search begins past this
        // match.
        for (size_t at = sales.find("name=\"v_"); at != std::string::npos; at = sales.find("name=\"v_", at + 8)) {
            const size_t end = sales.find('"', at + 8);
            const std::string name = sales.substr(at + 8, end - at - 8);
            views += "<view name=\"v_" + name + "\" title=\"AdCoins\" image=\"art_" + name + "\"/>";
        }
        // A product id alone does not single out a purchase here: coins_1 belongs to coins_pack at
        // 1.99 and to bundle_small at 2.99, and coins_2 is shared the same way.
        return R"(<root max_simultaneous_sales="9"><purchases>
  <purchase name="coins_pack_big" product_id="coins_2" pack_type="SoftPack" reward_name="coins_big" iap_price="4.99"><views><view name="v_coins_big"/></views></purchase>
  <purchase name="coins_pack" product_id="coins_1" pack_type="SoftPack" reward_name="coins" iap_price="1.99"><views><view name="v_coins"/></views></purchase>
  <purchase name="bundle_small" product_id="coins_1" pack_type="RegularBundle" reward_name="coins" iap_price="2.99"><views><view name="v_bundle_small"/></views></purchase>
  <purchase name="bundle_big" product_id="coins_2" pack_type="RegularBundle" reward_name="big" iap_price="9.99"><views><view name="v_bundle_big"/></views></purchase>
  )" + sales + R"(</purchases><rewards>
  <reward_pack name="pack"><rewards><reward name="Soft" type="Currency" value="100"/></rewards></reward_pack>
  <reward_pack name="boosters"><rewards><reward name="KingsFeast" type="Booster" value="2"/></rewards></reward_pack>
  <reward_pack name="coins"><rewards><reward name="Soft" type="Currency" value="300"/></rewards></reward_pack>
  <reward_pack name="coins_big"><rewards><reward name="Soft" type="Currency" value="700"/></rewards></reward_pack>
  <reward_pack name="big"><rewards><reward name="Soft" type="Currency" value="5000"/>
    <reward name="AdditionalTime" type="Booster" value="2"/><reward name="Energy" type="Energy" value="5"/></rewards></reward_pack>
</rewards><views>
  <view name="v_coins" title="CoinsSmall" image="coins_small" badge="MostPopular" show_buy_counter="false"/>
  <view name="v_coins_big" title="CoinsLarge" image="coins_large" show_buy_counter="false"/>
  <view name="v_bundle_small" title="KitchenBundle" image="kitchen_bundle" show_buy_counter="false"/>
  <view name="v_bundle_big" title="KitchenBundle" image="kitchen_bundle" badge="BestValue" discount="30" show_buy_counter="false"/>
  )" + views + R"(</views></root>)";
    }

    void StartShop(const std::string& sales, bool adsInShop) {
        served.configs["FeaturesConfig"] = Read<Dozered::Core::Config::FeaturesConfig>(
            std::string(R"(<root><features show_ads_offers_in_shop=")") + (adsInShop ? "true" : "false") + R"("/></root>)");
        StartWith(ShopXml(sales));
        UseScene(false);
        // A pass of the offers engine starts the configured sales.
        Purchases().TryForceUpdateSale();
    }
    // The scene's windows helper: the meta screen's, or the kitchen's.
    void UseScene(bool kitchen) {
        // The first slot is the meta screen's and the second the kitchen's; the one not in use
        // stays null.
        auto holder = kitchen ? std::make_shared<Dozered::Common::UI::WindowHelperHolder>(nullptr, helper)
                              : std::make_shared<Dozered::Common::UI::WindowHelperHolder>(helper, nullptr);
        GameState::Instance()->ManagerResolver()->AddManager(holder, this);
    }
    Dozered::Shop::UI::ShopWindow* OpenShop(int requiredCoins = 0) {
        // Zero or a negative amount opens the shop the ordinary way, as from the meta icon.
        if (requiredCoins > 0)
            Dozered::Common::UI::CommonWindowsHelper::TryShowShopMomentOfNeedWindow(requiredCoins, "test");
        else
            Dozered::Common::UI::CommonWindowsHelper::TryShowShopWindow(nullptr, "meta_icon");
        if (!WaitForTop("ShopWindow")) return nullptr;
        // The cast gives null too when the top window is of another type, so a test checks the
        // result before using it.
        return dynamic_cast<Dozered::Shop::UI::ShopWindow*>(windows.Top()->Window());
    }
    bool IsRunning(const std::string& name) {
        for (const auto& sale : *Purchases().ActiveSalesStates())
            if (sale.Name == name) return true;
        return false;
    }
};

}  // namespace shopuitest
