#include "ui/hud/BaseUI.h"

#include "core/events/WindowEvents.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "foundation/events/EventManager.h"
#include "ui/hud/UiManager.h"

namespace Dozered::Common::UI {

using QF::Events::EventManager;
using Request = Events::UiManagerAddUiElementRequest;

void BaseUI::Show(bool) {
    if (Object()) Object()->SetActive(true);
}

void BaseUI::Hide(bool) {
    if (Object()) Object()->SetActive(false);
}

void BaseUI::OnWindowHidden() {
    if (Behaviour == UiBehaviour::AutoShow) Show(false);
    else if (Behaviour == UiBehaviour::AutoHide) Hide(false);
}

void BaseUI::Awake() {
    EventManager::Subscribe<Request>(this, QF::Events::Action<Request>::Bind(this, &BaseUI::OnAddRequest));
    _subscribed = true;
}

void BaseUI::OnAddRequest(const Request&) {
    if (IgnoredByUIManager) return;
    // The request of a manager still being built finds no manager: the element waits for the next one.
    auto manager = Core::State::GameState::TryGetManager<UiManager>(false);
    if (!manager) return;
    manager->TryAddUi(this);
    Unsubscribe();
}

void BaseUI::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    EventManager::Unsubscribe<Request>(QF::Events::Action<Request>::Bind(this, &BaseUI::OnAddRequest));
}

void BaseUI::OnDestroy() {
    Unsubscribe();
    if (auto manager = Core::State::GameState::TryGetManager<UiManager>(false)) manager->TryRemoveUi(this);
}

}  // namespace Dozered::Common::UI
