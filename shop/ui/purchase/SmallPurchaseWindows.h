#pragma once

#include <functional>
#include <string>

#include "config/codecs/PurchaseFailReason.h"
#include "shop/ui/ShopUiParts.h"
#include "shop/ui/purchase/BasePurchasesPackWindow.h"
#include "shop/ui/purchase/PurchaseButtons.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/PurchaseWindowSetUps.h"
#include "ui/windows/WindowSetUps.h"

namespace Dozered::Meta::Hud {
class CurrencyUI;
}

namespace Dozered::Shop::UI {

class SaleWindowBadgeView;

// Why a purchase did not go through, with the way to support.
class PurchaseFailWindow : public Common::UI::BaseWindow, public Common::UI::IPurchaseFailWindow {
public:
    static constexpr const char* ComponentName = "PurchaseFailWindow";
    static constexpr const char* WindowLocIdFormat = "Windows.PurchaseResultWindow.{0}";

    TextHandle DescText;
    ButtonHandle OkButton;
    ButtonHandle SupportButton;

    // The suffix of the description's id for a fail reason.
    static std::string DescriptionSuffix(Core::Controller::PurchaseFailReason failReason);
    void Setup(Core::Controller::PurchaseFailReason failReason, std::function<void()> hideAction) override;
    void DeInit() override {}

protected:
    void Awake() override;

private:
    void Build();
};

// The no-ads pack on its own, bought for real money.
class NoAdsOfferWindow : public BasePurchasesPackWindow, public Common::UI::IPlainInitWindow {
public:
    static constexpr const char* ComponentName = "NoAdsOfferWindow";

    TextHandle CoinsCountText;
    ObjectHandle Reward;
    ObjectHandle NoAdsReward;
    ObjectHandle PlusIcon;
    engine::Handle<Meta::Hud::CurrencyUI> CurrencyUI;
    engine::Handle<SaleWindowBadgeView> SaleBadgeView;

    Core::Config::PlacementType PlacementType() const override { return Core::Config::PlacementType::NoAdsPack; }
    void Init() override;
    void DeInit() override;

protected:
    void Awake() override;

private:
    void Build();
};

// Asked when a one-time offer is closed: leave it for good, or go back to it.
class OneTimeOfferConfirmWindow : public Common::UI::BaseWindow, public Common::UI::IOneTimeOfferConfirmWindow {
public:
    static constexpr const char* ComponentName = "OneTimeOfferConfirmWindow";

    ButtonHandle CancelButton;
    ButtonHandle ReturnToSaleButton;

    // hideCallback(true): close the sale window.
    void Init(const std::string& saleName, std::function<void(bool)> hideCallback) override;
    void DeInit() override;
    void OnCancel();
    void OnReturnToSale();

protected:
    void Awake() override;

private:
    void Build();
    std::function<void(bool)> _hideCallback;
};

}  // namespace Dozered::Shop::UI
