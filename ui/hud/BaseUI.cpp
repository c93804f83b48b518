/*
 * Moves a HUD element between its shown place and a hidden one, by a slide, by a jump or, with no
 * offset, by switching the object on and off. Show and Hide both run SetupUi first, since the
 * shown place must be recorded before the first move. _isShown flips when a slide starts, while
 * UiShown and OnVisibleChanged wait for its end. Registration runs apart from this: the element
 * joins the manager on a request, then stops listening for more.
 */
#include "ui/hud/BaseUI.h"
#include "ui/hud/UiShown.h"

#include "core/events/MetaEvents.h"
#include "core/events/SceneEvents.h"
#include "ui/windows/WindowEvents.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "foundation/events/EventManager.h"
#include "ui/hud/UiManager.h"

namespace Dozered::Common::UI {

using QF::Events::EventManager;
using Utils::TweenHelper;
using Request = Events::UiManagerAddUiElementRequest;

// _setUp is set before the work because Hide(true) at the end calls SetupUi again and must find it
// done. By then the start place is stored, so the hidden place can be counted from it.
void BaseUI::SetupUi() {
    if (_setUp) return;
    _setUp = true;
    if (auto* rect = Object() ? Object()->GetComponent<engine::RectTransform>() : nullptr) {
        _rect = rect->HandleAs<engine::RectTransform>();
        _startAnchoredPosition = rect->AnchoredPosition();
    }
    if (Behaviour == WindowClosedUIBehaviour::AutoHide) Hide(true);
}

bool BaseUI::Slides() const {
    return _rect && (MoveDirectionVector.x != 0 || MoveDirectionVector.y != 0);
}

void BaseUI::Place(engine::Vector2 at) {
    if (auto* rect = _rect.Get()) rect->SetAnchoredPosition(at);
}

void BaseUI::FireShown() {
    EventManager::Fire(Events::UiShown{this});
    OnVisibleChanged();
}

// With force the shown event fires even when the element is already shown; without it a repeated
// call, also one made during the slide in, does nothing.
void BaseUI::Show(bool force) {
    if (IgnoreShowHide) return;
    SetupUi();
    if (!Slides()) {
        if (Object()) Object()->SetActive(true);
        const bool changed = !_isShown;
        _isShown = true;
        if (changed || force) FireShown();
        return;
    }
    if (force) {
        // The old slide is ended before Place, so the forced position is the last one written.
        _slide = TweenHelper::ResetSequence(_slide, true, false);
        Place(_startAnchoredPosition);
        _isShown = true;
        FireShown();
        return;
    }
    if (_isShown) return;
    // A slide-out still running ends at the hidden place before the slide in.
    _slide = TweenHelper::ReplaceSequence(this, _slide, true, false);
    _slide->Append(engine::tween::DOAnchorPos(*_rect, _startAnchoredPosition, SlideDuration));
    // The callback holds a handle, not this: the element may be destroyed before the slide ends.
    const auto self = HandleAs<BaseUI>();
    _slide->AppendCallback([self] {
        if (auto* ui = self.Get()) ui->FireShown();
    });
    _isShown = true;
    SetInteractable(true);
}

void BaseUI::Hide(bool force) {
    if (IgnoreShowHide) return;
    SetupUi();
    if (!Slides()) {
        if (Object()) Object()->SetActive(false);
        const bool changed = _isShown;
        _isShown = false;
        if (changed || force) OnVisibleChanged();
        return;
    }
    // Counted from the stored start, not the current position, so interrupted slides add no drift:
    // start (0, 10) with offset (0, 200) hides at (0, 210) each time.
    const engine::Vector2 hidden{_startAnchoredPosition.x + MoveDirectionVector.x,
                                 _startAnchoredPosition.y + MoveDirectionVector.y};
    if (force) {
        _slide = TweenHelper::ResetSequence(_slide, true, false);
        Place(hidden);
        _isShown = false;
        OnVisibleChanged();
        return;
    }
    if (!_isShown) return;
    // A slide-in still running stops where it stands and slides out from there.
    _slide = TweenHelper::ReplaceSequence(this, _slide, false, false);
    _slide->Append(engine::tween::DOAnchorPos(*_rect, hidden, SlideDuration));
    const auto self = HandleAs<BaseUI>();
    _slide->AppendCallback([self] {
        if (auto* ui = self.Get()) ui->OnVisibleChanged();
    });
    _isShown = false;
}

void BaseUI::OnWindowHidden() {
    if (Behaviour == WindowClosedUIBehaviour::AutoShow) Show(false);
    else if (Behaviour == WindowClosedUIBehaviour::AutoHide) Hide(false);
}

void BaseUI::Awake() {
    EventManager::Subscribe<Events::SceneInitialized>(
        this, QF::Events::Action<Events::SceneInitialized>::Bind(this, &BaseUI::OnSceneLoaded));
    EventManager::Subscribe<Request>(this, QF::Events::Action<Request>::Bind(this, &BaseUI::OnAddRequest));
    _subscribed = true;
}

// An ignored element stays subscribed, so it can still join on a later request once the flag is
// cleared.
void BaseUI::OnAddRequest(const Request&) {
    if (IgnoredByUIManager) return;
    // The request of a manager still being built finds no manager: the element waits for the next one.
    auto manager = Core::State::GameState::TryGetManager<UiManager>(false);
    if (!manager) return;
    manager->TryAddUi(this);
    Unsubscribe();
}

// Reached on registration and again from OnDestroy; the flag turns the second call into a no-op.
void BaseUI::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    EventManager::Unsubscribe<Request>(QF::Events::Action<Request>::Bind(this, &BaseUI::OnAddRequest));
}

void BaseUI::OnDestroy() {
    EventManager::Unsubscribe<Events::SceneInitialized>(
        QF::Events::Action<Events::SceneInitialized>::Bind(this, &BaseUI::OnSceneLoaded));
    Unsubscribe();
    _slide = TweenHelper::ResetSequence(_slide, true, false);
    if (auto manager = Core::State::GameState::TryGetManager<UiManager>(false)) manager->TryRemoveUi(this);
}

}  // namespace Dozered::Common::UI
