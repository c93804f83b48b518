#pragma once

#include <functional>
#include <memory>
#include <string>

#include "config/model/PurchasesConfig.h"
#include "config/model/RewardPackInfo.h"
#include "shop/ui/ShopUiParts.h"
#include "shop/ui/purchase/BasePurchasesPackWindow.h"
#include "shop/ui/purchase/PurchaseButtons.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Meta::Hud {
class CurrencyUI;
}

namespace Dozered::Shop::UI {

class OfferTemplateBase;
class SaleWindowBadgeView;

using Common::UI::SaleWindowFinishReason;
using Common::UI::SaleWindowFinishResult;
using SaleWindowCloseReason = SaleWindowFinishReason;

// One running sale on its own: its art, title, discount, rewards on the template
// that fits them, its countdown or one-time mark, and the ways it may be paid.
class SaleWindow : public BasePurchasesPackWindow, public Common::UI::ISaleWindow {
public:
    static constexpr const char* ComponentName = "SaleWindow";
    static constexpr const char* SaleTitleFormat = "Windows.SaleWindow.Titles.{0}";
    static constexpr const char* SaleRemainingPurchases = "Windows.SaleWindow.RemainingAds";
    static constexpr const char* SaleWindowName = "SaleWindow";
    static constexpr auto AdOffer = ::Dozered::Manager::AdPlacementType::AdOffer;

    enum class TemplateKind { Big, Medium, Small };

    TextHandle SaleTitleText;
    ImageHandle Background;
    engine::Handle<SaleTimer> Timer;
    engine::Handle<UI::SaleAdButton> SaleAdButton;
    engine::Handle<UI::SaleHardButton> SaleHardButton;
    ButtonHandle SaleFreeButton;
    ObjectHandle OneTimeOfferObject;
    engine::Handle<OfferTemplateBase> BigTemplate;
    engine::Handle<OfferTemplateBase> SmallTemplate;
    engine::Handle<OfferTemplateBase> MediumTemplate;
    engine::Handle<SaleWindowBadgeView> SaleBadgeView;
    TextHandle SaleRemainingPurchasesCounterText;
    engine::Handle<Meta::Hud::CurrencyUI> TopCurrencyUI;

    // Coins and boosters: big; three boosters without coins: medium; otherwise small.
    static TemplateKind ChooseTemplate(const Core::Config::RewardPackInfo& pack);

    void Setup(Common::UI::CommonWindowsHelper& commonWindows, std::shared_ptr<Core::Config::PurchaseInfo> purchase,
               const std::string& reason, std::function<void(SaleWindowFinishResult)> hideCallback) override;
    // The player's close: a one-time offer with its alert asks first.
    void Hide() override;
    void DeInit() override;
    void Update() override;
    Core::Config::PlacementType PlacementType() const override { return Core::Config::PlacementType::StarterPack; }

    bool NoSaleOptionWasPicked() const { return _result.Reason == SaleWindowCloseReason::ClosedByCloseButton; }
    const SaleWindowFinishResult& Result() const { return _result; }
    const std::shared_ptr<Core::Config::PurchaseInfo>& Purchase() const { return _purchase; }

    void OnHardButtonClicked(int32_t price);
    void OnAdSuccessfulCompleted();
    void ProcessFreeRewardPurchase();

protected:
    void Awake() override;

private:
    void Build();
    void InitBuyCountText();
    void SetupTemplate(const Core::Config::RewardPackInfo& pack);
    void SetupButtons();
    void SetupTimer();
    void LayOutButtons();
    void OnHidden();
    void Close();

    std::shared_ptr<Core::Config::PurchaseInfo> _purchase;
    SaleWindowFinishResult _result{SaleWindowCloseReason::None, Core::Controller::PurchaseFailReason::Unknown};
    Common::UI::CommonWindowsHelper* _windowsHelper = nullptr;
    std::function<void(SaleWindowFinishResult)> _hideCallback;
    // The open that the hidden promise belongs to; an older one's promise does nothing.
    int _opening = 0;
};

}  // namespace Dozered::Shop::UI
