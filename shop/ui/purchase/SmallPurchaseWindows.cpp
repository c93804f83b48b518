/*
 * Builds three small shop windows in code: a notice for a purchase that did not go through, the
 * no-ads offer, and the question asked when a one-time offer is closed. Build runs from Awake and
 * again from the set-up call, and returns at once when the widgets exist, so set-up works whether
 * or not Awake came first. Set-up then fills the texts and binds the clicks. Callbacks that touch
 * a window hold a handle and look the window up when they run, because it may be gone by then.
 */
#include "shop/ui/purchase/SmallPurchaseWindows.h"

#include <string>

#include "account/controller/HelpshiftController.h"
#include "config/model/PurchasesConfig.h"
#include "core/state/GameState.h"
#include "economy/ui/dialogs/NoticeDialogLook.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/hud/CurrencyUI.h"
#include "shop/controller/PurchasesController.h"
#include "shop/manager/ShopManagers.h"
#include "shop/ui/ShopWindowLook.h"
#include "shop/ui/sale/SaleWindowBadgeView.h"
#include "shop/ui/views/OfferRewards.h"
#include "ui/common/art/UiArt.h"
#include "ui/common/widgets/LoadingAnim.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Shop::UI {

namespace Parts = Common::UI::Parts;
using Core::Controller::PurchaseFailReason;
using Core::State::GameState;
using Economy::Dialogs::NoticeDialogLook;

namespace {

// Replaces the listeners the button already had, so a repeated set-up leaves one action per click
// instead of stacking a second. A handle that resolves to nothing is skipped.
void BindClick(const ButtonHandle& button, std::function<void()> action) {
    if (auto* wrapper = button.Get()) wrapper->RemoveAllAndAddListener([action = std::move(action)] { action(); });
}

void Unbind(const ButtonHandle& button) {
    if (auto* wrapper = button.Get()) wrapper->RemoveAllListeners();
}

}  // namespace

// ---- purchase failed ---------------------------------------------------------------------

std::string PurchaseFailWindow::DescriptionSuffix(PurchaseFailReason failReason) {
    // Both kinds of cancelling share one text, and a reason not listed here falls to the general
    // failure text. Setup puts the suffix into WindowLocIdFormat, so UserCancelled gives
    // Windows.PurchaseResultWindow.PurchaseCancelled.
    switch (failReason) {
        case PurchaseFailReason::UserCancelled:
        case PurchaseFailReason::YooMoneyPurchaseCancelledByFocus:
            return "PurchaseCancelled";
        case PurchaseFailReason::PurchaseDeferred:
            return "PurchaseDeferred";
        default:
            return "PurchaseFailed";
    }
}

void PurchaseFailWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void PurchaseFailWindow::Build() {
    // DescText doubles as the mark that the window is built. Without this check the call from
    // Setup, coming after Awake, would add a second card.
    if (DescText) return;
    auto& card = NoticeDialogLook::BuildCard(*this, "PurchaseFailWindow", NoticeDialogLook::Alarm);
    if (auto* title = NoticeDialogLook::Title(card, "PurchaseFailWindow").Get())
        title->SetText(NoticeDialogLook::Translate("Windows.PurchaseResultWindow.Title"));
    DescText = NoticeDialogLook::Description(card, "PurchaseFailWindow");
    OkButton = NoticeDialogLook::Button(card, "PurchaseFailWindow Ok", 0, 2, NoticeDialogLook::Confirm, "OK");
    SupportButton = NoticeDialogLook::Button(card, "PurchaseFailWindow Support", 1, 2, NoticeDialogLook::Neutral,
                                             NoticeDialogLook::Translate("Windows.PurchaseResultWindow.Support"));
    // No code of its own: it closes the window as its close button.
    NoticeDialogLook::UseAsCloseButton(*this, OkButton);
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(true);
}

// Picks the text by the fail reason, then wires the support button and the action that follows
// closing. OK needs nothing here, since Build already made it the close button.
void PurchaseFailWindow::Setup(PurchaseFailReason failReason, std::function<void()> hideAction) {
    Build();
    ShopUiParts::SetText(DescText, ShopUiParts::Translate(ShopUiParts::FormatOrRaw(WindowLocIdFormat,
                                                                                  {DescriptionSuffix(failReason)})));
    // The controller is looked up on the click and not at set-up, so no pointer to it is kept in
    // between. If there is none, the click does nothing.
    BindClick(SupportButton, [] {
        if (auto* support = GameState::TryGet<Core::Controller::HelpshiftController>()) support->ShowFaq();
    });
    // hideAction is optional: calling an empty std::function throws, so it is tested before it is
    // attached. It is tied to the window being hidden and not to one button. Without a controller
    // there is nothing to attach it to, and it does not run.
    auto* controller = Controller();
    if (controller && hideAction) controller->Hidden().Then([hideAction] { hideAction(); });
}

// ---- no-ads offer ----------------------------------------------------------------------------

void NoAdsOfferWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void NoAdsOfferWindow::Build() {
    // CoinsCountText is the built mark of this window, so it has to stay among the widgets that
    // this method assigns.
    if (CoinsCountText) return;
    auto& card = NoticeDialogLook::BuildCard(*this, "NoAdsOfferWindow", ShopWindowLook::Ads);
    if (auto* title = NoticeDialogLook::Title(card, "NoAdsOfferWindow").Get())
        title->SetText(NoticeDialogLook::Translate("Windows.SaleWindow.Titles.NoAds"));
    // The rewards in their light slots: the drawn no-ads sign, and the coins' heap with its count
    // under it in the windows' ink (the stand-ins are the sign's and the coins' flat colours).
    auto& noAds = Parts::Inset(card, "NoAdsOfferWindow NoAds", {0.06f, 0.32f}, {0.36f, 0.78f}, ShopWindowLook::Slot);
    auto& noAdsIcon = Parts::Panel(*noAds.Object(), "NoAdsOfferWindow NoAds Icon", {0.12f, 0.3f}, {0.88f, 0.95f},
                                   {0.85f, 0.25f, 0.25f, 1});
    auto& noAdsMark = Parts::Label(*noAdsIcon.Object(), "NoAdsOfferWindow NoAds Mark", {0, 0}, {1, 1}, 100, "AD", {1, 1, 1, 1});
    Common::UI::UiArtImage::Add(*noAdsIcon.Object(), "Icon_NoAds", 0, 1, {noAdsMark.Object()->GetHandle()});
    Parts::Label(*noAds.Object(), "NoAdsOfferWindow NoAds Caption", {0.04f, 0.03f}, {0.96f, 0.28f}, 90,
                 NoticeDialogLook::Translate("Windows.SaleWindow.Titles.NoAds"));
    // The handle is to the whole slot and not to the icon in it, so when Init hides NoAdsReward
    // the caption goes too. The coins slot below works the same way: its count label is a child of
    // Reward.
    NoAdsReward = noAds.Object()->GetHandle();
    auto& plus = Parts::Label(card, "NoAdsOfferWindow Plus", {0.36f, 0.40f}, {0.44f, 0.70f}, 110, "+");
    PlusIcon = plus.Object()->GetHandle();
    auto& reward = Parts::Inset(card, "NoAdsOfferWindow Coins", {0.44f, 0.32f}, {0.72f, 0.78f}, ShopWindowLook::Slot);
    auto& coins = Parts::Panel(*reward.Object(), "NoAdsOfferWindow Coins Icon", {0.1f, 0.3f}, {0.9f, 0.95f}, ShopWindowLook::Coins);
    Common::UI::UiArtImage::Add(*coins.Object(), "Shop_CoinsMedium");
    Reward = reward.Object()->GetHandle();
    CoinsCountText = Parts::Label(*reward.Object(), "NoAdsOfferWindow Coins Count", {0.04f, 0.03f}, {0.96f, 0.28f}, 90)
                         .HandleAs<engine::ui::Text>();
    CurrencyUI = ShopWindowLook::CoinsCounter(card, {0.74f, 0.62f}, {0.96f, 0.76f}).HandleAs<Meta::Hud::CurrencyUI>();
    SaleBadgeView = ShopWindowLook::DiscountBadge(card, {0.74f, 0.38f}, {0.96f, 0.56f}).HandleAs<SaleWindowBadgeView>();
    // The field BuyButtonWrapper is inherited and has the same name as its type. Inside this class
    // the plain name means the field, so the type needs the UI:: prefix.
    BuyButtonWrapper = ShopWindowLook::BuyButton(card, "NoAdsOfferWindow Buy", {0.25f, 0.05f}, {0.75f, 0.28f})
                           .HandleAs<UI::BuyButtonWrapper>();
    auto& close = Parts::CloseButton(card, "NoAdsOfferWindow Close", {0.90f, 0.82f}, {0.98f, 0.97f});
    NoticeDialogLook::UseAsCloseButton(*this, close.HandleAs<Utils::ComponentWrappers::ButtonWrapper>());
    // The loading sign is placed on the window's own object, not on the card like the parts above.
    LoadingAnim = ShopWindowLook::Loading(*Object()).HandleAs<Common::UI::LoadingAnim>();
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(true);
}

// Finds the current no-ads offer, starts the shared purchase set-up under its name, then shows the
// slots that its reward pack calls for. With no current offer it returns before any of this, and
// the widgets stay as they were.
void NoAdsOfferWindow::Init() {
    Build();
    auto offers = GameState::TryGetManager<::Dozered::Manager::NoAdsOfferManager>(false);
    const auto offer = offers ? offers->GetCurrentNoAdsInfo() : nullptr;
    if (!offer) return;
    auto* state = GameState::Instance();
    auto* purchases = state ? state->Get<Core::Controller::PurchasesController>() : nullptr;
    const auto view = purchases ? purchases->GetViewForPurchase(offer.get()) : nullptr;
    // A missing view counts as no discount. The badge is still initialised, with 0, so it does not
    // keep the value of an earlier opening.
    if (auto* badge = SaleBadgeView.Get()) badge->Init(view ? view->Discount : 0);

    // This handler captures nothing and takes the product and the reason from the event, so it
    // does not depend on the window still being there when the purchase ends.
    BaseInit(offer->Name, false, [](const Events::PurchaseStateUpdated& updated) {
        // A bought pack's rewards are shown by the opener once the window is gone.
        if (updated.IsSuccess) return;
        if (auto manager = GameState::TryGetManager<::Dozered::Manager::PurchaseManager>(false))
            manager->ShowPurchaseResultWindow(false, updated.Product, updated.FailReason, {});
    });

    auto manager = GameState::TryGetManager<::Dozered::Manager::PurchaseManager>(false);
    const auto pack = purchases ? purchases->GetRewardPackForPurchase(offer.get()) : nullptr;
    // A missing manager takes the same error path as a missing pack, although only the pack is
    // read further down.
    if (!pack || !manager) {
        // The opener shows the window after this set-up: it closes, and the error opens, once it is up.
        const std::string error = "reward for purchase " + offer->ProductId + " is null";
        const auto self = HandleAs<NoAdsOfferWindow>();
        // The closure can run after Init has returned, so it owns a copy of the message and
        // reaches the window through a handle. The error is shown even if the window is already
        // gone. Naming BaseWindow::Hide in full calls that version directly and bypasses any
        // override.
        const auto fail = [self, error] {
            if (auto* window = self.Get()) window->BaseWindow::Hide();
            Common::UI::CommonWindowsHelper::ShowErrorWindow(Common::UI::ErrorWindowType::GameError, error);
        };
        // Without a controller there is no shown event to wait for, so the failure is handled at
        // once.
        if (auto* controller = Controller()) controller->Shown().Then(fail);
        else fail();
        return;
    }
    // Rewards fall into two groups, no-ads and every other type; null entries count for neither.
    // No-ads plus coins sets both flags and shows both slots with the plus between them. No-ads
    // alone leaves hasOther false, which hides the coins slot and the plus.
    bool hasNoAds = false, hasOther = false;
    for (const auto& item : pack->Rewards) {
        if (!item) continue;
        (item->Type == Core::Config::RewardItemType::NoAds ? hasNoAds : hasOther) = true;
    }
    ShopUiParts::SetVisible(NoAdsReward, hasNoAds);
    ShopUiParts::SetVisible(Reward, hasOther);
    ShopUiParts::SetVisible(PlusIcon, hasNoAds && hasOther);
    ShopUiParts::SetText(CoinsCountText, std::to_string(pack->SoftCurrencyCount()));
    if (auto* coins = CurrencyUI.Get()) coins->ManualInit();
}

// Ends the shared purchase set-up first, then the coins counter. Init starts that counter in its
// last step, so after an early return Deinit runs here without a ManualInit before it.
void NoAdsOfferWindow::DeInit() {
    BasePurchasesPackWindow::DeInit();
    if (auto* coins = CurrencyUI.Get()) coins->Deinit();
}

// ---- one-time offer confirmation ----------------------------------------------------------------

void OneTimeOfferConfirmWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void OneTimeOfferConfirmWindow::Build() {
    // CancelButton is the built mark here.
    if (CancelButton) return;
    auto& card = NoticeDialogLook::BuildCard(*this, "OneTimeOfferConfirmWindow", ShopWindowLook::Badge);
    if (auto* title = NoticeDialogLook::Title(card, "OneTimeOfferConfirmWindow").Get())
        title->SetText(NoticeDialogLook::Translate("Windows.OneTimeOfferConfirmWindow.Title"));
    if (auto* text = NoticeDialogLook::Description(card, "OneTimeOfferConfirmWindow").Get())
        text->SetText(NoticeDialogLook::Translate("Windows.OneTimeOfferConfirmWindow.Description"));
    CancelButton = NoticeDialogLook::Button(card, "OneTimeOfferConfirmWindow Cancel", 0, 2, NoticeDialogLook::Neutral,
                                            NoticeDialogLook::Translate("Windows.OneTimeOfferConfirmWindow.Cancel"));
    ReturnToSaleButton = NoticeDialogLook::Button(card, "OneTimeOfferConfirmWindow Return", 1, 2,
                                                  NoticeDialogLook::Confirm,
                                                  NoticeDialogLook::Translate("Windows.OneTimeOfferConfirmWindow.Return"));
    // Only its buttons answer it: a tap beside it would leave the question open.
    if (auto* controller = Controller()) {
        controller->BackgroundHide = false;
        controller->SetCanBeHiddenByPlayer(false);
    }
}

// The sale name is unused and so left unnamed: the answer reaches the sale only through
// hideCallback, which the opener has already tied to its own window.
void OneTimeOfferConfirmWindow::Init(const std::string&, std::function<void(bool)> hideCallback) {
    Build();
    _hideCallback = std::move(hideCallback);
    const auto self = HandleAs<OneTimeOfferConfirmWindow>();
    BindClick(CancelButton, [self] {
        if (auto* window = self.Get()) window->OnCancel();
    });
    BindClick(ReturnToSaleButton, [self] {
        if (auto* window = self.Get()) window->OnReturnToSale();
    });
}

void OneTimeOfferConfirmWindow::OnReturnToSale() {
    Hide();
    // The callback is copied to a local before the call, so the function being run stays alive
    // even if it leads to another Init that replaces _hideCallback. An empty callback is skipped.
    // The value false leaves the sale window open.
    if (auto callback = _hideCallback) callback(false);
}

// Cancel means giving the offer up. SaleWindow passes a callback that closes its window on true,
// so the sale is told to close first and the forced sale update follows.
void OneTimeOfferConfirmWindow::OnCancel() {
    Hide();
    if (auto callback = _hideCallback) callback(true);
    if (auto* state = GameState::Instance())
        state->Require<Core::Controller::PurchasesController>().TryForceUpdateSale();
}

// Init binds both clicks again, so the window can be set up anew after this. _hideCallback is kept
// until the next Init replaces it.
void OneTimeOfferConfirmWindow::DeInit() {
    Unbind(CancelButton);
    Unbind(ReturnToSaleButton);
}

}  // namespace Dozered::Shop::UI
