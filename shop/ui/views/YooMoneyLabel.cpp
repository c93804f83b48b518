/*
 * Shows or hides an image according to the purchases controller, at enabling and on its ready
 * event. The `_listening` flag keeps at most one subscription, which disabling or destroying ends.
 */
#include "shop/ui/views/YooMoneyLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "shop/controller/PurchasesController.h"
#include "shop/ui/ShopUiParts.h"

namespace Dozered::Shop::UI {

void YooMoneyLabel::Reset() {
    if (auto* image = Object()->GetComponentInChildren<engine::ui::Image>(true))
        Image = image->HandleAs<engine::ui::Image>();
}

void YooMoneyLabel::UpdateView() {
    auto* purchases = ShopUiParts::Purchases();
    if (auto* image = Image.Get()) image->Object()->SetActive(purchases && purchases->IsYooMoneyActive());
}

void YooMoneyLabel::OnEnable() {
    // Refreshed before the early return, so the image is right even when the subscription already
    // exists.
    UpdateView();
    auto* purchases = ShopUiParts::Purchases();
    if (_listening || !purchases) return;
    // The callback holds a handle instead of `this`, so an event that comes after the label is
    // gone finds no label.
    const auto self = HandleAs<YooMoneyLabel>();
    _onIapControllerReady = QF::Events::Action<>([self] {
        if (auto* label = self.Get()) label->UpdateView();
    });
    purchases->OnIapControllerReady.Subscribe(this, _onIapControllerReady);
    _listening = true;
}

void YooMoneyLabel::StopListening() {
    if (!_listening) return;
    _listening = false;
    if (auto* purchases = ShopUiParts::Purchases()) purchases->OnIapControllerReady.Unsubscribe(_onIapControllerReady);
}

void YooMoneyLabel::OnDisable() { StopListening(); }
void YooMoneyLabel::OnDestroy() { StopListening(); }

}  // namespace Dozered::Shop::UI
