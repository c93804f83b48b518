/*
 * Drives one window through its states and ties each change to animations, events and promises.
 * Show and Hide set the state, build a sequence in _seq and leave the final step to callbacks on
 * it, which call OnShown or OnHidden; a forced call takes that step at once. ChangeState is the
 * common path: it stores the state, sets the controls, fires the events and lets ProcessHide
 * switch off a hidden window. Callbacks hold a handle instead of this, because the window may be
 * destroyed while a sequence runs.
 */
#include "ui/windows/WindowController.h"

#include "core/context/HearthmereContext.h"
#include "ui/windows/WindowEvents.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/events/EventManager.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowManager.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Common::UI {
namespace {
using QF::Events::EventManager;
using Utils::TweenHelper;

std::weak_ptr<WindowManager> g_manager;
// Tells a manager that was never set from one that has since expired. After expiry Manager returns
// null and doesn't fall back to the context; passing an expired pointer to UseWindowManager brings
// the context back.
bool g_managerSet = false;
}  // namespace

// CacheRoot, RegularHide, the state, the sequence, the promises and _isInit are left at their
// defaults, so a copy starts Hidden and runs its own TryInit even when the source was already
// initialised.
WindowController::WindowController(const WindowController& other)
    : engine::Component(other),
      ShowHideAnimation(other.ShowHideAnimation),
      SubAnimations(other.SubAnimations),
      HideButton(other.HideButton),
      HideButtons(other.HideButtons),
      BackgroundHide(other.BackgroundHide),
      CanBeSuspended(other.CanBeSuspended),
      WithBackground(other.WithBackground),
      BackgroundType(other.BackgroundType),
      ApplyColorCorrection(other.ApplyColorCorrection),
      OverrideCanvas(other.OverrideCanvas) {}

void WindowController::UseWindowManager(std::weak_ptr<WindowManager> manager) {
    g_manager = std::move(manager);
    g_managerSet = !g_manager.expired();
}

std::shared_ptr<WindowManager> WindowController::Manager() {
    if (g_managerSet) return g_manager.lock();
    auto* context = Context::HearthmereContext::TryInstance();
    return context ? context->Get<::Dozered::Common::UI::WindowManager>() : nullptr;
}

void WindowController::ResolveAndReplace(engine::Promise<>& promise) {
    // Replaced first, so a handler that waits again waits for the next moment.
    engine::Promise<> moment = promise;
    promise = engine::Promise<>();
    moment.Resolve();
}

BaseWindow* WindowController::Window() const {
    // Looked up on first use too: a window hidden before it ever initialised still releases its showing.
    if (!_window)
        if (auto* window = Object()->GetComponent<BaseWindow>()) _window = window->HandleAs<BaseWindow>();
    return _window.Get();
}

void WindowController::TryInit() {
    if (_isInit) return;
    if (auto* rect = Object()->GetComponent<engine::RectTransform>()) _cachedTransform = rect->HandleAs<engine::RectTransform>();
    if (auto* window = Object()->GetComponent<BaseWindow>()) _window = window->HandleAs<BaseWindow>();
    if (auto* animation = ShowHideAnimation.Get()) animation->Init();
    for (const auto& sub : SubAnimations)
        if (auto* animation = sub.Get()) animation->Init();
    // _canBeHiddenByPlayer starts as false, so this counts as a change and binds the close
    // buttons. A value set before initialisation is overwritten here.
    SetCanBeHiddenByPlayer(true);
    _isInit = true;
}

void WindowController::OnEnable() {
    if (auto manager = Manager()) manager->AddActiveWindow(this);
}

void WindowController::OnDisable() {
    if (auto manager = Manager()) manager->RemoveActiveWindow(this);
}

void WindowController::SetCanBeHiddenByPlayer(bool value) {
    if (value == _canBeHiddenByPlayer) return;
    _canBeHiddenByPlayer = value;
    BindHideButton(HideButton.Get());
    for (const auto& button : HideButtons) BindHideButton(button.Get());
}

void WindowController::BindHideButton(ButtonWrapper* button) {
    if (!button) return;
    // Cleared first, so binding again never leaves two hide listeners. This also drops listeners
    // that other code put on the button.
    button->RemoveAllListeners();
    if (!_canBeHiddenByPlayer) return;
    const auto self = HandleAs<WindowController>();
    // The window's own Hide, so a window may change what its close button does.
    button->AddListener([self] {
        auto* controller = self.Get();
        if (auto* window = controller ? controller->Window() : nullptr) window->Hide();
        else if (controller) controller->CommonHide();
    });
}

void WindowController::CommonHide() {
    // Set before Hide, so it already holds when the WindowDisappear event is fired.
    RegularHide = true;
    Hide(false);
}

void WindowController::ResetSequence() { _seq = TweenHelper::ResetSequence(_seq, true, false); }

void WindowController::Show(bool force) {
    RegularHide = false;
    if (!CanShow() && !force) return;
    TryInit();
    ChangeState(WindowState::Appear, force);
    ResetSequence();
    auto* animation = ShowHideAnimation.Get();
    _seq = animation ? animation->GetShowSequence() : TweenHelper::CreateSequence(this);
    const auto self = HandleAs<WindowController>();
    if (force) {
        _seq->Complete(true);
        // The forced path calls this directly, since no OnShown callback was put on the sequence.
        // The sequence is complete by now, so ChangeState turns the controls on at once.
        OnShown();
    } else {
        // With a callback time of 0.2 in an animation of 0.5, the window becomes Shown at 0.2, but
        // its controls stay off until the appended callback at 0.5.
        const float at = animation ? animation->GetShowCallbackTime() : 0;
        _seq->InsertCallback(at, [self] {
            if (auto* controller = self.Get()) controller->OnShown();
        });
    }
    // A completed sequence takes no more callbacks: a forced show announces no animation end.
    _seq->AppendCallback([self] {
        auto* controller = self.Get();
        if (!controller) return;
        controller->SetControlState(controller->_state == WindowState::Shown);
        EventManager::Fire(Events::WindowAnimationComplete{controller});
    });
    PlayShowSubAnimations(force);
    UpdateUiState();
}

void WindowController::Hide(bool force) {
    // A forced hide skips this test, so even a Hidden window passes through Disappear and Hidden
    // again, with the events and promises of both.
    if (!CanHide() && !force) return;
    ResolveAndReplace(_startHide);
    ChangeState(WindowState::Disappear, false);
    ResetSequence();
    if (force) {
        OnHidden();
    } else {
        auto* animation = ShowHideAnimation.Get();
        _seq = animation ? animation->GetHideSequence() : TweenHelper::CreateSequence(this);
        const auto self = HandleAs<WindowController>();
        _seq->AppendCallback([self] {
            if (auto* controller = self.Get()) controller->OnHidden();
        });
    }
    PlayHideSubAnimations(force);
}

void WindowController::OnShown() {
    // Drops a callback that arrives after the window began to hide or was suspended. Shown is let
    // through because WakeUp sets it before its animation; ChangeState then does nothing, but the
    // Shown promise still resolves.
    if (_state != WindowState::Appear && _state != WindowState::Shown) return;
    ChangeState(WindowState::Shown, false);
    ResolveAndReplace(_shown);
}

void WindowController::OnHidden() {
    ChangeState(WindowState::Hidden, false);
    UpdateUiState();
    ResolveAndReplace(_hidden);
    // DeInit comes last, after the hide events, the UI update and the Hidden promise.
    if (auto* window = Window()) window->DeInit();
}

// Suspending isn't hiding: OnHidden doesn't run, so the Hidden promise stays open, the window
// isn't deinitialised and it isn't moved to CacheRoot. The object is switched off only once the
// hide animation ends.
void WindowController::Suspend() {
    ChangeState(WindowState::Suspended, false);
    ResetSequence();
    auto* animation = ShowHideAnimation.Get();
    _seq = animation ? animation->GetHideSequence() : TweenHelper::CreateSequence(this);
    const auto self = HandleAs<WindowController>();
    _seq->AppendCallback([self] {
        if (auto* controller = self.Get()) controller->Object()->SetActive(false);
    });
    PlayHideSubAnimations(false);
}

void WindowController::WakeUp() {
    ChangeState(WindowState::Shown, false);
    // Reset before the object is activated, so a suspend animation still under way can't switch it
    // off again later.
    ResetSequence();
    Object()->SetActive(true);
    auto* animation = ShowHideAnimation.Get();
    _seq = animation ? animation->GetShowSequence() : TweenHelper::CreateSequence(this);
    // ChangeState above may have enabled the controls, as the new sequence didn't exist yet. They
    // stay off until the wake-up animation ends.
    SetControlState(false);
    const auto self = HandleAs<WindowController>();
    _seq->InsertCallback(animation ? animation->GetShowCallbackTime() : 0, [self] {
        if (auto* controller = self.Get()) controller->OnShown();
    });
    _seq->AppendCallback([self] {
        if (auto* controller = self.Get()) controller->SetControlState(controller->_state == WindowState::Shown);
    });
    PlayShowSubAnimations(false);
}

void WindowController::DelayedShow(float delay) {
    TryInit();
    // Suspended is a state Show accepts, so the unforced Show after the delay goes through. Until
    // then an unforced Hide does nothing, because CanHide is false.
    Suspend();
    // The hide animation jumps to its end without deactivating the window.
    ResetSequence();
    _seq = TweenHelper::CreateSequence(this);
    const auto self = HandleAs<WindowController>();
    _seq->AppendInterval(delay);
    _seq->AppendCallback([self] {
        if (auto* controller = self.Get()) controller->Show();
    });
}

// Fires the hide events but resolves no promise and doesn't call DeInit. On a window already
// Hidden, only the sequence is dropped.
void WindowController::Kill() {
    if (_seq) _seq->Kill(false);
    _seq = nullptr;
    ChangeState(WindowState::Hidden, false);
}

void WindowController::KillSilently() {
    if (_seq) _seq->Kill(false);
    _seq = nullptr;
    // Assigned directly, because ChangeState would fire the events. ProcessHide then has to be
    // called by hand to switch the object off and return it to the cache.
    _state = WindowState::Hidden;
    ProcessHide();
}

void WindowController::PlayShowSubAnimations(bool force) {
    for (const auto& sub : SubAnimations) {
        auto* animation = sub.Get();
        if (!animation) continue;
        // A previous hide switched this object off when its animation ended. The sub-sequences
        // aren't kept in _seq, so ResetSequence and Kill don't reach them.
        animation->Object()->SetActive(true);
        auto seq = animation->GetShowSequence();
        if (force) seq->Complete(false);
    }
}

void WindowController::PlayHideSubAnimations(bool force) {
    for (const auto& sub : SubAnimations) {
        auto* animation = sub.Get();
        if (!animation) continue;
        animation->Object()->SetActive(true);
        auto seq = animation->GetHideSequence();
        const auto object = animation->Object()->GetHandle();
        // Appended before the Complete below, since a completed sequence takes no more callbacks
        // and the object would stay active.
        seq->AppendCallback([object] {
            if (auto* o = object.Get()) o->SetActive(false);
        });
        if (force) seq->Complete(true);
    }
}

void WindowController::SetControlState(bool enable) {
    auto* animation = ShowHideAnimation.Get();
    // A window without a show/hide animation, or whose animation has no AlphaGroup, has nothing to
    // switch, and the call does nothing.
    if (auto* group = animation ? animation->AlphaGroup.Get() : nullptr) group->SetInteractable(enable);
}

void WindowController::ChangeState(WindowState newState, bool force) {
    if (newState == _state) return;
    // Stored before the events, so listeners that ask for State get the new value.
    _state = newState;
    // A click on a window still fading in (or out) would land on a button the player has not seen:
    // a tap meant for the kitchen took the loss window's paid last chance. The buttons take clicks
    // once the show (or wake-up) animation has ended, not already while it runs.
    const bool showing = _seq && _seq->IsActive() && !_seq->IsComplete();
    SetControlState(newState == WindowState::Shown && !showing);
    switch (newState) {
        case WindowState::Hidden: EventManager::Fire(Events::WindowHide{this}); break;
        case WindowState::Appear:
            if (!Object()->ActiveSelf()) Object()->SetActive(true);
            EventManager::Fire(Events::WindowAppear{this});
            break;
        case WindowState::Shown: EventManager::Fire(Events::WindowShow{this}); break;
        case WindowState::Disappear: EventManager::Fire(Events::WindowDisappear{this}); break;
        case WindowState::Suspended: break;
    }
    EventManager::Fire(Events::WindowStateChanged{this, newState, force});
    // Runs after the events, so listeners are called before the object is switched off or moved to
    // the cache.
    ProcessHide();
}

void WindowController::ProcessHide() {
    // Tests the current state and not the one ChangeState was called with: if a listener has shown
    // the window again meanwhile, it stays active.
    if (_state != WindowState::Hidden) return;
    QF::Events::EventManager::Instance().CleanUp();
    Object()->SetActive(false);
    if (auto* root = CacheRoot.Get())
        if (auto* rect = CachedTransform()) rect->Object()->SetParent(root);
}

void WindowController::UpdateUiState() {
    auto manager = Manager();
    WindowController* top = manager ? manager->CurrentWindow() : nullptr;
    // The top window decides the UI state, so any other window passes the call on. It goes one
    // step further at most while the manager's current window stays the same, as top then finds
    // itself. With no manager or no current window, this window applies its own state.
    if (top && top != this) {
        top->UpdateUiState();
        return;
    }
    if (auto* window = Window()) window->UpdateUiState(_state == WindowState::Appear || _state == WindowState::Shown);
}

}  // namespace Dozered::Common::UI
