/*
 * Base for offer windows that sell a single named product, tying the buy button and loading
 * overlay to the purchase events. A derived window supplies its placement and calls BaseInit,
 * which starts the listening that DeInit or OnDestroy ends.
 */
#pragma once

#include <functional>
#include <string>

#include "config/codecs/PlacementType.h"
#include "core/events/ShopEvents.h"
#include "engine/core/Handle.h"
#include "foundation/events/Handler.h"
#include "ui/windows/BaseWindow.h"

namespace Dozered::Common::UI {
class LoadingAnim;
}

namespace Dozered::Shop::UI {

class BuyButtonWrapper;

// The offer windows sold for real money: the buy button, the loading overlay
// while the store works, and what a purchase result does to the window.
class BasePurchasesPackWindow : public Common::UI::BaseWindow {
public:
    using CustomAction = std::function<void(const Events::PurchaseStateUpdated&)>;

    // Either handle may be empty; the code checks it before use and skips that part.
    engine::Handle<Common::UI::LoadingAnim> LoadingAnim;
    engine::Handle<UI::BuyButtonWrapper> BuyButtonWrapper;

    virtual Core::Config::PlacementType PlacementType() const = 0;
    void BaseInit(const std::string& productName, bool closeOnPurchase, CustomAction customAction);
    void DeInit() override;
    // Empty until BaseInit has run.
    const std::string& ProductName() const { return _productName; }

protected:
    void OnDestroy() override;

private:
    void OnPurchaseStarted(const Events::PurchaseStarted& started);
    void OnPurchaseStateUpdated(const Events::PurchaseStateUpdated& updated);
    void Complete(const Events::PurchaseStateUpdated& updated);
    void Unsubscribe();

    bool _closeOnPurchaseComplete = true;
    // When set, it replaces the standard result window.
    CustomAction _customAction;
    std::string _productName;
    // Kept as members because unsubscribing takes the same actions that were subscribed.
    QF::Events::Action<Events::PurchaseStarted> _onStarted;
    QF::Events::Action<Events::PurchaseStateUpdated> _onUpdated;
    bool _subscribed = false;
};

}  // namespace Dozered::Shop::UI
