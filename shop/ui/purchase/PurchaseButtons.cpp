/*
 * Drives the controls of an offer: the real-money, rewarded-ad, sale-ad and coin buttons and the
 * sale countdown. Init binds a click and draws the first state; clicks on the money and ad buttons
 * check the connection before going to the purchase manager or the current IOfferAds. Watched sale
 * ads are counted by the purchases controller, from which the view is then redrawn. The coin
 * button follows currency events instead, so its subscription has to end before it is destroyed.
 */
#include "shop/ui/purchase/PurchaseButtons.h"

#include <algorithm>

#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "core/common/InternetWatcher.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "economy/manager/CurrencyManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "shop/controller/PurchasesController.h"
#include "shop/manager/ShopManagers.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Shop::UI {

using Common::UI::CommonWindowsHelper;
using Core::State::GameState;
using QF::Events::EventManager;

namespace {

Core::Controller::PurchasesController* Purchases() { return ShopUiParts::Purchases(); }

void Bind(const ButtonHandle& button, std::function<void()> action) {
    // Earlier listeners are removed first, so repeated Init calls do not make one click act
    // several times. An empty handle is skipped.
    if (auto* wrapper = button.Get()) wrapper->RemoveAllAndAddListener([action = std::move(action)] { action(); });
}

void SetButtonVisible(const ButtonHandle& button, bool visible) {
    if (auto* wrapper = button.Get()) wrapper->Object()->SetActive(visible);
}

bool IsOnline() { return Common::InternetWatcher::IsInternetAvailable(); }

// The ad system refused: the no-internet window in its ad wording, with the reason.
void ShowAdRefused(const AdShowCheck& check) {
    CommonWindowsHelper::ShowNoInternetConnectionErrorWindow({}, true, check.SkipReason);
}

}  // namespace

// ---- real-money button -----------------------------------------------------------------

void BuyButtonWrapper::Init(const std::string& productName) {
    IsPurchaseSucceeded = false;
    _productName = productName;
    // The listener holds a handle rather than this, so a click after the component is gone finds
    // null and does nothing.
    const auto self = HandleAs<BuyButtonWrapper>();
    Bind(ButtonWrapper, [self] {
        if (auto* button = self.Get()) button->OnClick();
    });
    auto manager = GameState::TryGetManager<::Dozered::Manager::PurchaseManager>(false);
    // Without a purchase manager the label shows the NoPrice text.
    ShopUiParts::SetText(PriceText, manager ? manager->GetPriceString(productName) : std::string(NoPrice));
}

void BuyButtonWrapper::OnClick() {
    ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(Analytics::BuyButtonClicked(_productName));
    // The click has been logged by now, so offline clicks are counted too.
    if (!IsOnline()) {
        CommonWindowsHelper::ShowNoInternetConnectionErrorWindow({}, false, {});
        return;
    }
    if (auto manager = GameState::TryGetManager<::Dozered::Manager::PurchaseManager>(false))
        IsPurchaseSucceeded = manager->TryPurchaseItem(_productName);
}

// ---- rewarded-ad button ------------------------------------------------------------------

void AdButton::Init(::Dozered::Manager::AdPlacementType placement, std::function<void(bool)> onAdEnded) {
    _placement = placement;
    _onAdEnded = std::move(onAdEnded);
    auto& ads = OfferAds::Current();
    // All three must hold: an ad system exists, it offers the placement, and the placement has not
    // reached its cap.
    const bool available = ads.Exists() && ads.IsPlacementAvailable(placement) && !ads.IsPlacementCapped(placement);
    SetButtonVisible(Button, available);
    if (!available) return;
    const auto self = HandleAs<AdButton>();
    Bind(Button, [self] {
        if (auto* button = self.Get()) button->OnClick();
    });
}

bool AdButton::IsActive() const { return Object() && Object()->ActiveSelf(); }

void AdButton::OnClick() {
    if (!IsOnline()) {
        CommonWindowsHelper::ShowNoInternetConnectionErrorWindow({}, false, {});
        return;
    }
    auto& ads = OfferAds::Current();
    // Asked again on each click, because what held at Init may have changed since.
    const AdShowCheck check = ads.CanShowAd(_placement);
    if (!check.Allowed) {
        ShowAdRefused(check);
        return;
    }
    // The callback is passed as a copy, so the member stays set for the next click.
    ads.TryShowAd(_placement, _onAdEnded);
}

// ---- sale ad button ----------------------------------------------------------------------

void SaleAdButton::Init(PurchaseInfoPtr info, std::function<void()> onAdEnded) {
    _info = std::move(info);
    _onAdEnded = std::move(onAdEnded);
    const auto self = HandleAs<SaleAdButton>();
    Bind(Button, [self] {
        if (auto* button = self.Get()) button->OnWatchAdClick();
    });
    UpdateView();
}

void SaleAdButton::Deinit() {
    // An empty _info marks the button as inactive: later clicks, redraws and ad completions return
    // early.
    _info.reset();
    _onAdEnded = nullptr;
}

void SaleAdButton::UpdateView() {
    auto* purchases = Purchases();
    if (!_info || !purchases) return;
    // The counts are read from the controller on each redraw, not kept here. With 3 ads needed and
    // 1 watched, 2 are left: the several-ads text shows, the bar fills a third and the label reads
    // "1/3". After the second ad 1 is left, and a last-ad text takes over.
    const int32_t watched = purchases->GetSaleAdWatchCount(_info->Name);
    const int32_t needed = _info->AdPrice;
    const int32_t multiplier = _info->MultAdOption;
    const int32_t left = needed - watched;

    ShopUiParts::SetVisible(MoreThanOneAdTextRoot, left > 1);
    // The several-ads text counts the ads left; its multiplier form names the multiplier.
    ShopUiParts::SetText(MoreThanOneAdText,
                         multiplier > 1 ? ShopUiParts::TranslateFormat(MoreThanOneAdTextWithMultiplier, {multiplier})
                                        : ShopUiParts::TranslateFormat(MoreThenOneAdRemainingLocaleId, {left}));
    if (auto* bar = ProgressBar.Get()) {
        // The clamp keeps the bar within its frame when more ads were watched than needed, and a
        // need of zero gives an empty bar instead of a division by zero.
        const float fraction = needed > 0 ? std::clamp(static_cast<float>(watched) / static_cast<float>(needed), 0.0f, 1.0f)
                                          : 0.0f;
        // The bar's filled part spans that share of its frame.
        if (auto* rect = bar->GetRectTransform()) rect->SetAnchorMax({fraction, rect->AnchorMax().y});
    }
    ShopUiParts::SetText(ProgressText, std::to_string(watched) + "/" + std::to_string(needed));
    // For the last ad exactly one of the two roots shows: a multiplier of 1 picks the plain one, 2
    // or more the one that names it.
    ShopUiParts::SetVisible(OneAdRemainingRoot, left < 2 && multiplier < 2);
    ShopUiParts::SetText(OneAdRemainingText, ShopUiParts::Translate(OneAdRemainingLocaleId));
    ShopUiParts::SetVisible(OneAdRemainingWithMultiplierRoot, left < 2 && multiplier > 1);
    ShopUiParts::SetText(OneAdRemainingTextWithMultiplierText,
                         ShopUiParts::TranslateFormat(OneAdWithMultiplierTextId, {multiplier}));
    const auto pack = purchases->GetRewardPackForPurchase(_info.get());
    // A sale without a reward pack counts as 0 coins. A pack of 100 with a multiplier of 2 shows
    // 100 and 200.
    const int32_t coins = pack ? pack->SoftCurrencyCount() : 0;
    ShopUiParts::SetText(BaseSoftRewardText, std::to_string(coins));
    ShopUiParts::SetText(MultipliedSoftRewardText, std::to_string(coins * multiplier));
}

void SaleAdButton::OnWatchAdClick() {
    if (!IsOnline()) {
        CommonWindowsHelper::ShowNoInternetConnectionErrorWindow({}, false, {});
        return;
    }
    auto* purchases = Purchases();
    if (!_info || !purchases) return;
    // A sale whose time has run out ignores the click, unless it is a one-time offer, which is let
    // through whatever its time left.
    if (purchases->GetLeftSaleTime(_info->Name) <= QF::Utils::TimeSpan::zero() && !_info->OneTimeOffer) return;
    auto& ads = OfferAds::Current();
    const AdShowCheck check = ads.CanShowAd(AdOffer);
    if (!check.Allowed) {
        ShowAdRefused(check);
        return;
    }
    const auto self = HandleAs<SaleAdButton>();
    // The ad may end after the button is gone, so the result also goes through the handle.
    ads.TryShowAd(AdOffer, [self](bool success) {
        if (auto* button = self.Get()) button->OnAdCompleted(success);
    });
}

void SaleAdButton::OnAdCompleted(bool success) {
    auto* purchases = Purchases();
    if (!success || !_info || !purchases) return;
    // The count must rise before the redraw, which reads it back from the controller.
    purchases->TryIncreasedSaleAdWatchedCounter(_info->Name);
    UpdateView();
    // The callback may end the offer and close the window: it runs last, from a copy.
    if (auto ended = _onAdEnded) ended();
}

// ---- sale coin button ----------------------------------------------------------------------

void SaleHardButton::Init(PurchaseInfoPtr info, std::function<void(int32_t)> onButtonClicked) {
    _info = std::move(info);
    // The listener below captures this price, so a click reports the value from Init. A missing
    // sale counts as a price of 0.
    const int32_t price = _info ? _info->HardPrice : 0;
    auto currency = GameState::TryGetManager<::Dozered::Manager::CurrencyManager>(false);
    _isCurrencyEnough = currency && currency->IsEnough(Common::Enum::CurrencyType::Soft, price);
    Bind(Button, [onButtonClicked = std::move(onButtonClicked), price] {
        // The click is passed on even when the balance is short: _isCurrencyEnough affects just
        // the price's colour, so the receiver cannot take a click as proof of enough coins.
        if (onButtonClicked) onButtonClicked(price);
    });
    // The old subscription has to go before its action is replaced, or it could no longer be
    // removed.
    Unsubscribe();
    _onCurrencyChanged = QF::Events::Action<Events::CurrencyChanged>::Bind(this, &SaleHardButton::OnCurrencyChanged);
    EventManager::Subscribe<Events::CurrencyChanged>(this, _onCurrencyChanged);
    _subscribed = true;
    Draw();
}

void SaleHardButton::Draw() {
    auto* text = PriceText.Get();
    if (!text) return;
    text->SetColor(_isCurrencyEnough ? EnoughMaterial : NotEnoughMaterial);
    text->SetText(std::to_string(_info ? _info->HardPrice : 0));
}

void SaleHardButton::OnCurrencyChanged(const Events::CurrencyChanged& changed) {
    if (changed.Type != Common::Enum::CurrencyType::Soft) return;
    auto currency = GameState::TryGetManager<::Dozered::Manager::CurrencyManager>(false);
    // The balance is asked of the manager again rather than worked out from the event.
    _isCurrencyEnough = currency && currency->IsEnough(Common::Enum::CurrencyType::Soft, _info ? _info->HardPrice : 0);
    Draw();
}

void SaleHardButton::Unsubscribe() {
    if (!_subscribed) return;
    EventManager::Unsubscribe<Events::CurrencyChanged>(_onCurrencyChanged);
    _subscribed = false;
}

void SaleHardButton::OnDestroy() { Unsubscribe(); }

// ---- sale countdown ---------------------------------------------------------------------------

void SaleTimer::Init(const std::string& saleName, const std::string& timerTextId) {
    _saleName = saleName;
    _textId = timerTextId;
    auto* purchases = Purchases();
    // A sale without an end gets no countdown, so the whole object is hidden.
    Object()->SetActive(purchases && purchases->IsFiniteSale(saleName));
    // Fills the text straight away, so the previous sale's time is not left showing.
    Update();
}

// An empty name is the stopped state that Update checks for.
void SaleTimer::Deinit() { _saleName.clear(); }

void SaleTimer::Update() {
    auto* purchases = Purchases();
    if (_saleName.empty() || !purchases) return;
    const auto left = purchases->GetLeftSaleTime(_saleName);
    // Once the time is up the text is no longer written, so the last value stays and no negative
    // time appears.
    if (left <= QF::Utils::TimeSpan::zero()) return;
    const std::string time = QF::Localization::Utils::TimeDeltaExtensions::GetOfferTimeString(left);
    // SetPlainTime shows the bare time; otherwise the time is put into the localized text given to
    // Init.
    ShopUiParts::SetText(TimerText, SetPlainTime ? time : ShopUiParts::TranslateFormat(_textId, {time}));
}

}  // namespace Dozered::Shop::UI
