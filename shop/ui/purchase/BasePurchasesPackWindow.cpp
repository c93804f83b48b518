/*
 * Carries an offer window from the start of a purchase to its result. BaseInit stores the product
 * and subscribes to two purchase events: the start shows the loading overlay, and the state update
 * closes it and leads to Complete. That runs either the custom action or the plain close followed
 * by the result window. The subscriptions end with DeInit or destruction, whichever comes first.
 */
#include "shop/ui/purchase/BasePurchasesPackWindow.h"

#include "config/model/PurchasesConfig.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "foundation/events/EventManager.h"
#include "shop/manager/ShopManagers.h"
#include "shop/ui/purchase/PurchaseButtons.h"
#include "ui/common/widgets/LoadingAnim.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"

namespace Dozered::Shop::UI {

using Common::UI::CommonWindowsHelper;
using QF::Events::EventManager;

void BasePurchasesPackWindow::BaseInit(const std::string& productName, bool closeOnPurchase,
                                       CustomAction customAction) {
    _customAction = std::move(customAction);
    _productName = productName;
    _closeOnPurchaseComplete = closeOnPurchase;
    if (auto* button = BuyButtonWrapper.Get()) button->Init(productName);
    // Must come before the actions below are overwritten: unsubscribing needs the old ones, and a
    // repeated BaseInit would otherwise leave them subscribed.
    Unsubscribe();
    _onStarted = QF::Events::Action<Events::PurchaseStarted>::Bind(this, &BasePurchasesPackWindow::OnPurchaseStarted);
    _onUpdated =
        QF::Events::Action<Events::PurchaseStateUpdated>::Bind(this, &BasePurchasesPackWindow::OnPurchaseStateUpdated);
    EventManager::Subscribe<Events::PurchaseStarted>(this, _onStarted);
    EventManager::Subscribe<Events::PurchaseStateUpdated>(this, _onUpdated);
    _subscribed = true;
}

void BasePurchasesPackWindow::OnPurchaseStarted(const Events::PurchaseStarted&) {
    if (auto* loading = LoadingAnim.Get()) loading->Object()->SetActive(true);
}

void BasePurchasesPackWindow::OnPurchaseStateUpdated(const Events::PurchaseStateUpdated& updated) {
    auto* loading = LoadingAnim.Get();
    // A delayed update finishes once the overlay has closed. Without an overlay there is nothing
    // to wait for, so it completes at once.
    if (updated.IsDelayed() && loading) {
        const auto self = HandleAs<BasePurchasesPackWindow>();
        // The update is copied and the window held by handle, because both may be gone when the
        // delayed close ends.
        loading->StartDelayedClose([self, updated] {
            if (auto* window = self.Get()) window->Complete(updated);
        });
        return;
    }
    if (loading) loading->Close();
    Complete(updated);
}

void BasePurchasesPackWindow::Complete(const Events::PurchaseStateUpdated& updated) {
    // With closeOnPurchase set, an update for any product passes. Otherwise the product must
    // match: a window for "a" ignores an update for "b" or one without a product.
    if (!_closeOnPurchaseComplete && (!updated.Product || updated.Product->Name != _productName)) return;
    if (_customAction) {
        if (CommonWindowsHelper::IsCurrentWindow(CommonWindowsHelper::ShopWindow))
            if (auto windows = Common::UI::WindowController::Manager())
                if (auto* top = windows->CurrentWindow()) top->Hide();
        // The action may close this window: it runs from a copy.
        const CustomAction action = _customAction;
        action(updated);
        // The plain close: a purchase result never asks the offer's close questions.
        BaseWindow::Hide();
        return;
    }
    // The offer closes before the result window is requested; failures take this path as well as
    // successes.
    BaseWindow::Hide();
    if (auto manager = Core::State::GameState::TryGetManager<::Dozered::Manager::PurchaseManager>(false))
        manager->ShowPurchaseResultWindow(updated.IsSuccess, updated.Product, updated.FailReason, {});
}

void BasePurchasesPackWindow::Unsubscribe() {
    // The flag makes a second call harmless, as when DeInit is followed by OnDestroy.
    if (!_subscribed) return;
    EventManager::Unsubscribe<Events::PurchaseStarted>(_onStarted);
    EventManager::Unsubscribe<Events::PurchaseStateUpdated>(_onUpdated);
    _subscribed = false;
}

void BasePurchasesPackWindow::DeInit() { Unsubscribe(); }

void BasePurchasesPackWindow::OnDestroy() {
    Unsubscribe();
    BaseWindow::OnDestroy();
}

}  // namespace Dozered::Shop::UI
