/*
 * Runs the sale window from opening to the result it reports. Setup stores the offer, registers
 * its end, picks a reward template and shows a button for each way to pay. The purchase paths
 * write their outcome to _result, and OnHidden sends it to the opener once the window is hidden,
 * so a button has to set _result before it calls Close. Hide may ask for confirmation first, while
 * Close goes straight to the base window.
 */
#include "shop/ui/sale/SaleWindow.h"

#include <string>
#include <vector>

#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "economy/manager/CurrencyManager.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/logging/Log.h"
#include "meta/hud/CurrencyUI.h"
#include "shop/controller/PurchasesController.h"
#include "shop/manager/ShopManagers.h"
#include "shop/offers/SaleArt.h"
#include "shop/offers/SalesSubController.h"
#include "shop/ui/sale/OfferTemplates.h"
#include "shop/ui/sale/SaleWindowBadgeView.h"
#include "shop/ui/sale/SaleWindowLayout.h"
#include "shop/ui/views/OfferRewards.h"
#include "ui/windows/WindowController.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Shop::UI {

using Core::Controller::PurchaseFailReason;
using Core::State::GameState;
using QF::Utils::Logger::Log;

namespace {

Core::Controller::PurchasesController* SalePurchases() { return ShopUiParts::Purchases(); }

void SetTemplateActive(const engine::Handle<OfferTemplateBase>& handle, bool active) {
    if (auto* found = handle.Get()) found->Object()->SetActive(active);
}

}  // namespace

// Sorts by coins and booster count. 500 coins with two boosters is Big, and exactly three boosters
// without coins is Medium. The rest is Small: coins alone, for instance, or two or four boosters
// without coins.
SaleWindow::TemplateKind SaleWindow::ChooseTemplate(const Core::Config::RewardPackInfo& pack) {
    const int32_t coins = pack.SoftCurrencyCount();
    const size_t boosters = OfferRewards::Boosters(pack.Rewards).size();
    if (coins >= 1 && boosters >= 1) return TemplateKind::Big;
    if (coins < 1 && boosters == 3) return TemplateKind::Medium;
    return TemplateKind::Small;
}

void SaleWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void SaleWindow::Build() {
    // SaleTitleText marks the window as built, so the layout has to fill it; otherwise each
    // further call would build the widgets again.
    if (SaleTitleText) return;
    SaleWindowLayout::Build(*this);
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(true);
}

void SaleWindow::Setup(Common::UI::CommonWindowsHelper& commonWindows,
                       std::shared_ptr<Core::Config::PurchaseInfo> purchase, const std::string& reason,
                       std::function<void(SaleWindowFinishResult)> hideCallback) {
    Build();
    _windowsHelper = &commonWindows;
    auto* controller = Controller();
    if (controller) controller->CanBeSuspended = false;
    _hideCallback = std::move(hideCallback);
    _purchase = std::move(purchase);
    // The result goes back on every close, also of a window that could not show its offer:
    // the flow that opened it waits for it.
    const int opening = ++_opening;
    // _opening numbers the set-ups. If the window is set up again while an earlier subscription is
    // still waiting, that one holds an old number and does nothing: with 1 captured and _opening
    // at 2, only the second subscription reaches OnHidden.
    if (controller) {
        const auto self = HandleAs<SaleWindow>();
        controller->Hidden().Then([self, opening] {
            auto* window = self.Get();
            if (window && window->_opening == opening) window->OnHidden();
        });
    }
    // Closing without a purchase is the starting outcome, and the purchase paths overwrite it.
    // OnHidden also reads it to tell whether a free offer still has to be granted.
    _result = {SaleWindowCloseReason::ClosedByCloseButton, PurchaseFailReason::Unknown};
    if (!_purchase) {
        Log::TraceError(DarividIvuDov::Window, "Can't show sale window for sale because sale info is null");
        return;
    }
    const std::string name = _purchase->Name;
    auto* purchases = SalePurchases();
    if (auto* sales = purchases ? purchases->SalesSubController() : nullptr) {
        sales->RegisterSaleEndTime(name);
        if (_purchase->OneTimeOffer) sales->RegisterSaleEndLevel(name);
    }

    const auto self = HandleAs<SaleWindow>();
    // The handler only records how the store purchase ended; the opener hears of it later, through
    // OnHidden.
    BaseInit(name, !_purchase->IsHardOffer(), [self](const Events::PurchaseStateUpdated& updated) {
        auto* window = self.Get();
        if (!window) return;
        window->_result = {updated.IsSuccess ? SaleWindowCloseReason::BoughtIapSale : SaleWindowCloseReason::Failed,
                           updated.FailReason};
    });

    const auto resources = purchases ? purchases->GetSaleResources(name) : nullptr;
    // This check also covers purchases: resources can only come through it, so the code below uses
    // the pointer without testing it again.
    if (!resources) {
        Log::TraceError(DarividIvuDov::Window,
                        "Can't show sale window for sale " + name + " because resources are not available");
        return;
    }
    if (auto* background = Background.Get()) {
        background->SetSprite(resources->Background);
        background->SetColor(engine::Color::White());
    }
    InitBuyCountText();
    purchases->RegisterDoublePurchasePeriodStart();
    if (controller) controller->BackgroundHide = !_purchase->OneTimeOffer;

    auto manager = GameState::TryGetManager<::Dozered::Manager::PurchaseManager>(false);
    const auto pack = manager ? purchases->GetRewardPackForPurchase(_purchase.get()) : nullptr;
    // Stops before the opened event at the end of Setup, which is therefore logged only for an
    // offer whose art and reward pack were both found.
    if (!pack) {
        Log::TraceError(DarividIvuDov::Window, "Can't show sale window for sale " + name + ". Reward name " +
                                                   _purchase->RewardName + ". Reward is null");
        return;
    }
    SetupTemplate(*pack);
    SetupButtons();
    SetupTimer();
    const auto view = purchases->GetViewForPurchase(_purchase.get());
    ShopUiParts::SetText(SaleTitleText,
                         ShopUiParts::Translate(ShopUiParts::FormatOrRaw(SaleTitleFormat, {view ? view->Title : ""})));
    if (auto* badge = SaleBadgeView.Get()) badge->Init(view ? view->Discount : 0);
    ShopUiParts::SetVisible(OneTimeOfferObject, _purchase->OneTimeOffer && !_purchase->HasFreeOption);
    // A free offer is noted as pending as soon as it is shown. OnAdSuccessfulCompleted removes the
    // note when the offer is taken by ad instead.
    if (_purchase->HasFreeOption) purchases->SavePendingFreePurchase(name);
    if (auto* coins = TopCurrencyUI.Get()) coins->ManualInit();
    ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(
        Analytics::OfferOpenedEvent(name, _purchase->GroupId, reason));
}

void SaleWindow::InitBuyCountText() {
    auto* purchases = SalePurchases();
    const auto view = purchases ? purchases->GetViewForPurchase(_purchase.get()) : nullptr;
    auto* text = SaleRemainingPurchasesCounterText.Get();
    if (!text) return;
    // A non-null view proves that purchases is set too, which is why it is used below without a
    // check.
    if (!view || !view->ShowBuyCounter || _purchase->OneTimeOffer) {
        text->Object()->SetActive(false);
        return;
    }
    text->Object()->SetActive(true);
    // A looped offer reads as 1 of 1. Otherwise the text gets what is left and BuyCount: with
    // BuyCount 3 and two purchases left, the values are 2 and 3.
    const bool looped = _purchase->IsLooped();
    const int32_t left = looped ? 1 : purchases->GetRemainingSalePurchasesCounter(*_purchase);
    const int32_t allowed = looped ? 1 : _purchase->BuyCount;
    text->SetText(ShopUiParts::TranslateFormat(SaleRemainingPurchases, {left, allowed}));
}

void SaleWindow::SetupTemplate(const Core::Config::RewardPackInfo& pack) {
    const TemplateKind kind = ChooseTemplate(pack);
    const engine::Handle<OfferTemplateBase>& chosen =
        kind == TemplateKind::Big ? BigTemplate : kind == TemplateKind::Medium ? MediumTemplate : SmallTemplate;
    // All three templates are switched each time, because an earlier offer may have left a
    // different one active.
    SetTemplateActive(BigTemplate, kind == TemplateKind::Big);
    SetTemplateActive(MediumTemplate, kind == TemplateKind::Medium);
    SetTemplateActive(SmallTemplate, kind == TemplateKind::Small);
    if (auto* offerTemplate = chosen.Get()) offerTemplate->Init(*_purchase, pack);
}

void SaleWindow::SetupButtons() {
    auto* buy = BuyButtonWrapper.Get();
    // Each way to pay is tested by itself, so an offer with both a store price and an ad price
    // shows both buttons.
    if (buy) buy->Object()->SetActive(_purchase->IsIapOffer());
    auto* ad = SaleAdButton.Get();
    if (ad) {
        // Deinit runs even when the new offer has no ad price, so the button's earlier set-up is
        // ended before a new one can start.
        ad->Deinit();
        ad->Object()->SetActive(_purchase->IsAdOffer());
    }
    auto* hard = SaleHardButton.Get();
    if (hard) hard->Object()->SetActive(_purchase->IsHardOffer());
    if (auto* free = SaleFreeButton.Get()) free->Object()->SetActive(_purchase->HasFreeOption);
    const auto self = HandleAs<SaleWindow>();
    if (_purchase->IsAdOffer() && ad) ad->Init(_purchase, [self] {
        if (auto* window = self.Get()) window->OnAdSuccessfulCompleted();
    });
    if (_purchase->IsHardOffer() && hard) hard->Init(_purchase, [self](int32_t price) {
        if (auto* window = self.Get()) window->OnHardButtonClicked(price);
    });
    if (_purchase->OneTimeOffer) {
        if (auto* purchases = SalePurchases()) purchases->AddOneTimeOfferToShownState(*_purchase);
        ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(
            Analytics::OfferStartedEvent(_purchase->Name, _purchase->GroupId));
    }
    // ProcessFreeRewardPurchase writes _result before Close, so OnHidden finds the offer taken or
    // failed and does not try to grant it a second time.
    if (auto* free = SaleFreeButton.Get()) free->RemoveAllAndAddListener([self] {
        auto* window = self.Get();
        if (!window) return;
        window->ProcessFreeRewardPurchase();
        window->Close();
    });
    // Has to come last, since the layout reads which buttons the steps above left active.
    LayOutButtons();
}

// Collects the active buttons in a fixed order: store, ad, coins, free. Hidden ones are left out,
// so an offer with a store price and a free option passes two objects to the layout.
void SaleWindow::LayOutButtons() {
    std::vector<engine::GameObject*> shown;
    if (auto* buy = BuyButtonWrapper.Get(); buy && buy->Object()->ActiveSelf()) shown.push_back(buy->Object());
    if (auto* ad = SaleAdButton.Get(); ad && ad->Object()->ActiveSelf()) shown.push_back(ad->Object());
    if (auto* hard = SaleHardButton.Get(); hard && hard->Object()->ActiveSelf()) shown.push_back(hard->Object());
    if (auto* free = SaleFreeButton.Get(); free && free->Object()->ActiveSelf()) shown.push_back(free->Object());
    SaleWindowLayout::PlaceButtons(shown);
}

void SaleWindow::SetupTimer() {
    auto* timer = Timer.Get();
    if (!timer) return;
    // The timer is set up for a one-time offer as well and then merely hidden.
    timer->Init(_purchase->Name, SaleTimer::TimerTextId);
    timer->Object()->SetActive(!_purchase->OneTimeOffer);
}

void SaleWindow::OnHardButtonClicked(int32_t price) {
    auto currency = GameState::TryGetManager<::Dozered::Manager::CurrencyManager>(false);
    if (!currency) {
        Log::TraceError(DarividIvuDov::SalesManagement, "Something went wrong. Currency manager not found");
        return;
    }
    // Too few coins leads to the currency store. The sale window is not closed and _result is
    // unchanged, so the offer can still be bought afterwards.
    if (!currency->IsEnough(Common::Enum::CurrencyType::Soft, price)) {
        currency->ShowCurrencyStoreWindow(Common::Enum::CurrencyType::Soft, price, SaleWindowName);
        return;
    }
    auto* purchases = SalePurchases();
    if (purchases && _purchase && purchases->TryProcessHardSalePurchase(_purchase->Name, SaleWindowName)) {
        _result = {SaleWindowCloseReason::BoughtHardSale, PurchaseFailReason::Unknown};
        Close();
    }
}

void SaleWindow::OnAdSuccessfulCompleted() {
    auto* purchases = SalePurchases();
    // The ad button calls back after each watched ad, not just the last one. While the purchase is
    // refused, the window stays open and _result keeps its value.
    if (!purchases || !_purchase || !purchases->TryProcessAdSalePurchase(_purchase->Name)) return;
    if (_purchase->HasFreeOption) purchases->RemoveFromPendingFreePurchases(_purchase->Name);
    _result = {SaleWindowCloseReason::BoughtAdSale, PurchaseFailReason::Unknown};
    Close();
}

void SaleWindow::ProcessFreeRewardPurchase() {
    auto* purchases = SalePurchases();
    // A free offer that could not be granted is reported as failed, not as taken.
    const bool granted = purchases && _purchase && purchases->TryProcessFreeSalePurchase(_purchase->Name);
    _result = {granted ? SaleWindowCloseReason::BoughtFreeSale : SaleWindowCloseReason::Failed,
               PurchaseFailReason::Unknown};
}

// Closes a sale whose time runs out while it is on screen; one-time offers are exempt. _result is
// not touched, so with no purchase recorded the opener gets ClosedByCloseButton, and a free offer
// is still granted in OnHidden.
void SaleWindow::Update() {
    auto* controller = Controller();
    if (!_purchase || !controller || !controller->IsVisible() || _purchase->OneTimeOffer) return;
    auto* purchases = SalePurchases();
    if (purchases && purchases->GetLeftSaleTime(_purchase->Name) <= QF::Utils::TimeSpan::zero()) Close();
}

// Naming the base version skips the override below, so purchases and the timer close the window
// without the confirmation question.
void SaleWindow::Close() { BaseWindow::Hide(); }

void SaleWindow::Hide() {
    // The question is asked only when OneTimeOffer and OneTimeOfferAlert are both set and Setup
    // has stored a helper. The answer true closes this window; false leaves it open.
    if (!_purchase || !(_purchase->OneTimeOffer && _purchase->OneTimeOfferAlert) || !_windowsHelper) {
        Close();
        return;
    }
    const auto self = HandleAs<SaleWindow>();
    _windowsHelper->ShowOneTimeOfferConfirmWindow(_purchase->Name, [self](bool close) {
        auto* window = self.Get();
        if (window && close) window->Close();
    });
}

void SaleWindow::OnHidden() {
    // Leaving a free offer by the close button still grants it. The call rewrites _result, so the
    // opener gets BoughtFreeSale or Failed.
    if (_purchase && _purchase->HasFreeOption && _result.Reason == SaleWindowCloseReason::ClosedByCloseButton)
        ProcessFreeRewardPurchase();
    // The result is copied and reset, and the callback moved out, before the call. The callback
    // may open this window again, and the values that Setup then writes must not be overwritten
    // here.
    const SaleWindowFinishResult result = _result;
    _result = {SaleWindowCloseReason::None, PurchaseFailReason::Unknown};
    if (auto callback = std::move(_hideCallback)) callback(result);
}

// Reporting is left to OnHidden, so _purchase, _result and _hideCallback stay in place in case
// this runs first.
void SaleWindow::DeInit() {
    BasePurchasesPackWindow::DeInit();
    if (auto* ad = SaleAdButton.Get()) ad->Deinit();
    if (auto* timer = Timer.Get()) timer->Deinit();
    if (auto* coins = TopCurrencyUI.Get()) coins->Deinit();
}

}  // namespace Dozered::Shop::UI
