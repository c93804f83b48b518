#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/ShopEvents.h"
#include "economy/ui/flying/RewardAcceptanceInfo.h"
#include "foundation/events/Handler.h"
#include "shop/ui/shop/ShopCarousel.h"
#include "shop/ui/shop/ShopItems.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"
#include "util/sound/SoundId.h"

namespace engine::ui {
class ScrollRect;
}
namespace Dozered::Meta::Hud {
class CurrencyUI;
}

namespace Dozered::Shop::UI {

// Every shop offer in one scroll list under the carousel: sales, bundles and
// coin packs; the moment-of-need shop closes itself after a purchase on the meta screen.
class ShopWindow : public Common::UI::BaseWindow, public Common::UI::IShopWindow {
public:
    static constexpr const char* ComponentName = "ShopWindow";
    static constexpr const char* ShowShopFromAdSource = "first_interstitial";

    engine::Handle<NoAdsPackView> NoAdsOfferTemplate;
    engine::Handle<SaleView> SaleTemplate;
    engine::Handle<SaleView> SaleSoftOnlyTemplate;
    engine::Handle<BundleView> BundleTemplate;
    engine::Handle<ShopCurrencyPackView> SoftCurrencyPackTemplate;
    engine::Handle<engine::ui::ScrollRect> ScrollView;
    engine::Handle<Meta::Hud::CurrencyUI> SoftCurrencyUI;
    engine::Handle<Common::UI::LoadingAnim> LoadingAnim;
    ObjectHandle SaleSection;
    ObjectHandle BundlesSection;
    ObjectHandle MoneySection;
    engine::Handle<UI::ShopCarousel> ShopCarousel;
    // The coin packs' pictures (the window template's "ShopSpriteSetup"); drawn discs without it.
    std::shared_ptr<const ShopSpriteSetup> PackIcons;
    std::shared_ptr<const Common::SoundId> WindowOpenSound = std::make_shared<Common::SoundId>("Store_Open", "Common");
    std::shared_ptr<const Common::SoundId> SuccessfullyBuy = std::make_shared<Common::SoundId>("Store_Buy", "Common");

    void Init(int requiredCoinsCount, const std::string& source) override;
    void DeInit() override;
    void UpdateUiState(bool isShown) override;

    // Entries are made in code, one maker per template.
    using ItemMaker = std::function<BaseShopItem&(engine::GameObject& parent)>;
    void SetItemMaker(const BaseShopItem* templateItem, ItemMaker maker) { _makers[templateItem] = std::move(maker); }
    engine::GameObject* ScrollContent() const;

    void ShowItems();
    int RequiredCoinsCount() const { return _requiredCoinsCount; }
    // The active entries of a template, in their places in the list.
    std::vector<BaseShopItem*> ActiveItems(const BaseShopItem* templateItem) const;
    const ShopAppearAnim& AppearAnim() const { return _appearAnim; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Build();
    void SetupSales();
    void InitSale(const std::string& saleName);
    void AppendShopItem(std::shared_ptr<Core::Config::PurchaseInfo> info,
                        std::shared_ptr<Core::Config::PurchaseViewInfo> view, BaseShopItem* templateItem);
    BaseShopItem* GetOrCreateItem(BaseShopItem* templateItem);
    void DeactivateCachedItems();
    void SetupSections();
    void OnPurchaseStarted(const Events::PurchaseStarted& started);
    void OnPurchaseStateUpdated(const Events::PurchaseStateUpdated& updated);
    void OnPurchaseFinished(bool success, const Core::Config::PurchaseInfo* product,
                            Core::Controller::PurchaseFailReason reason);
    void Subscribe();
    void Unsubscribe();

    ShopAppearAnim _appearAnim;
    std::map<const BaseShopItem*, std::vector<engine::Handle<BaseShopItem>>> _itemsCache;
    std::map<const BaseShopItem*, ItemMaker> _makers;
    int _requiredCoinsCount = 0;
    std::vector<Economy::UI::Flying::RewardAcceptanceInfo> _cachedCurrencyRewardTypes;
    // The header places are set once the list's layout has been rebuilt (a frame later).
    bool _sectionsPending = false;
    bool _subscribed = false;
    QF::Events::Action<Events::PurchaseStarted> _onPurchaseStarted;
    QF::Events::Action<Events::PurchaseStateUpdated> _onPurchaseStateUpdated;
    QF::Events::Action<Events::UpdateShopView> _onUpdateShopView;
    QF::Events::Action<> _onIapControllerReady;
};

}  // namespace Dozered::Shop::UI
