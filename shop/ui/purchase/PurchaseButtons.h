#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/model/PurchasesConfig.h"
#include "core/events/EconomyEvents.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "foundation/events/Handler.h"
#include "shop/ui/ShopUiParts.h"
#include "shop/ui/purchase/OfferAds.h"

namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace Dozered::Shop::UI {

using ButtonHandle = engine::Handle<Utils::ComponentWrappers::ButtonWrapper>;
using PurchaseInfoPtr = std::shared_ptr<Core::Config::PurchaseInfo>;

// The real-money button of one product: its store price, and a purchase on click.
class BuyButtonWrapper : public engine::Component {
public:
    static constexpr const char* NoPrice = "no price";

    ButtonHandle ButtonWrapper;
    TextHandle PriceText;
    // Whether the last click started a purchase.
    bool IsPurchaseSucceeded = false;

    void Init(const std::string& productName);
    void OnClick();

private:
    std::string _productName;
};

// A rewarded ad of one placement; hidden while the placement is unavailable or capped.
class AdButton : public engine::Component {
public:
    ButtonHandle Button;

    void Init(::Dozered::Manager::AdPlacementType placement, std::function<void(bool)> onAdEnded);
    bool IsActive() const;
    void OnClick();

private:
    ::Dozered::Manager::AdPlacementType _placement = ::Dozered::Manager::AdPlacementType::Life;
    std::function<void(bool)> _onAdEnded;
};

// The ads an offer costs: how many are left and what they give, one ad a click.
class SaleAdButton : public engine::Component {
public:
    static constexpr auto AdOffer = ::Dozered::Manager::AdPlacementType::AdOffer;
    static constexpr const char* OneAdRemainingLocaleId = "Windows.SaleWindow.OneAdRemaining";
    static constexpr const char* MoreThenOneAdRemainingLocaleId = "Windows.SaleWindow.MoreThenOneAdRemaining";
    static constexpr const char* OneAdWithMultiplierTextId = "Windows.SaleWindow.OneAdRemainingWithMultiplier";
    static constexpr const char* MoreThanOneAdTextWithMultiplier =
        "Windows.SaleWindow.MoreThanOneAdRemainingWithMultiplier";

    ButtonHandle Button;
    ObjectHandle MoreThanOneAdTextRoot;
    TextHandle MoreThanOneAdText;
    // The filled part of the progress bar.
    ImageHandle ProgressBar;
    TextHandle ProgressText;
    ObjectHandle OneAdRemainingRoot;
    TextHandle OneAdRemainingText;
    ObjectHandle OneAdRemainingWithMultiplierRoot;
    TextHandle OneAdRemainingTextWithMultiplierText;
    TextHandle BaseSoftRewardText;
    TextHandle MultipliedSoftRewardText;

    // onAdEnded runs after each watched ad.
    void Init(PurchaseInfoPtr info, std::function<void()> onAdEnded);
    void Deinit();
    void UpdateView();
    void OnWatchAdClick();
    void OnAdCompleted(bool success);

private:
    PurchaseInfoPtr _info;
    std::function<void()> _onAdEnded;
};

// The coins an offer costs, coloured by whether the player has them.
class SaleHardButton : public engine::Component {
public:
    ButtonHandle Button;
    TextHandle PriceText;
    engine::Color EnoughMaterial{1, 1, 1, 1};
    engine::Color NotEnoughMaterial{0.95f, 0.35f, 0.30f, 1};

    // onButtonClicked gets the hard price on each click.
    void Init(PurchaseInfoPtr info, std::function<void(int32_t)> onButtonClicked);
    bool IsCurrencyEnough() const { return _isCurrencyEnough; }

protected:
    void OnDestroy() override;

private:
    void Draw();
    void OnCurrencyChanged(const Events::CurrencyChanged& changed);
    void Unsubscribe();

    bool _isCurrencyEnough = false;
    PurchaseInfoPtr _info;
    QF::Events::Action<Events::CurrencyChanged> _onCurrencyChanged;
    bool _subscribed = false;
};

// The time a sale has left, refreshed every frame.
class SaleTimer : public engine::Component {
public:
    static constexpr const char* TimerTextId = "Windows.StarterPackWindow.TimerText";

    TextHandle TimerText;
    bool SetPlainTime = false;

    void Init(const std::string& saleName, const std::string& timerTextId);
    void Deinit();
    const std::string& SaleName() const { return _saleName; }
    void Update() override;

private:
    std::string _saleName;
    std::string _textId;
};

}  // namespace Dozered::Shop::UI
