#pragma once

#include <memory>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "ui/windows/WindowBackgroundType.h"
#include "ui/windows/WindowShowHideAnimation.h"
#include "ui/windows/WindowState.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Common::UI {

class BaseWindow;
class WindowManager;

// The life of one window: its state, its show and hide animations, the
// promises of its moments, its close buttons and its background settings.
// Every state change is announced (WindowStateChanged and the event of the
// state); the window manager keeps the stack from those announcements.
class WindowController : public engine::Component {
public:
    using ButtonWrapper = Utils::ComponentWrappers::ButtonWrapper;

    WindowController() = default;
    // An instance of a template: its settings, with a state and promises of its own.
    WindowController(const WindowController& other);
    WindowController& operator=(const WindowController&) = delete;

    // Set in the window's template.
    engine::Handle<WindowShowHideAnimation> ShowHideAnimation;
    std::vector<engine::Handle<WindowShowHideAnimation>> SubAnimations;
    engine::Handle<ButtonWrapper> HideButton;
    std::vector<engine::Handle<ButtonWrapper>> HideButtons;
    bool BackgroundHide = false;
    bool CanBeSuspended = true;
    bool WithBackground = true;
    UI::BackgroundType BackgroundType = UI::BackgroundType::DarkGradientTone;
    bool ApplyColorCorrection = false;
    engine::Handle<engine::ui::Canvas> OverrideCanvas;

    // Set by the window cache on an instance it keeps.
    engine::Handle<engine::GameObject> CacheRoot;
    // The current hide is a regular close (a close button or a background tap).
    bool RegularHide = false;

    // The manager the controllers report to; the application context's while none is set.
    static void UseWindowManager(std::weak_ptr<WindowManager> manager);
    static std::shared_ptr<WindowManager> Manager();

    WindowState State() const { return _state; }
    bool IsVisible() const { return _state == WindowState::Shown; }
    bool IsSuspended() const { return _state == WindowState::Suspended; }
    bool IsInteractable() const { return _state == WindowState::Appear || _state == WindowState::Shown; }
    bool CanHide() const { return IsInteractable(); }
    bool CanShow() const { return _state == WindowState::Hidden || _state == WindowState::Suspended; }
    bool Cached() const { return static_cast<bool>(CacheRoot); }
    bool CanBeHiddenByBackgroundClick() const { return BackgroundHide && _canBeHiddenByPlayer; }
    bool CanBeHiddenByPlayer() const { return _canBeHiddenByPlayer; }
    // Rebinds the close buttons: with false they do nothing.
    void SetCanBeHiddenByPlayer(bool value);

    BaseWindow* Window() const;
    engine::RectTransform* CachedTransform() const { return _cachedTransform.Get(); }

    void Show(bool force);
    void Show() { Show(false); }
    void AnimatedShow() { Show(false); }
    void ForceShow() { Show(true); }
    void Hide(bool force);
    void Hide() { Hide(false); }
    void AnimatedHide() { Hide(false); }
    void ForceHide() { Hide(true); }
    void HideForce() { Hide(true); }
    void CommonHide();
    void Suspend();
    void WakeUp();
    void DelayedShow(float delay);
    void Kill();
    void KillSilently();
    void ResetSequence();
    void ResetWindow() { _hidden = engine::Promise<>(); }
    void EnableControls() { SetControlState(true); }
    void DisableControls() { SetControlState(false); }
    void SetControlState(bool enable);
    void UpdateUiState();

    // Each resolved at its moment, then replaced by a fresh one.
    engine::Promise<> Shown() const { return _shown; }
    engine::Promise<> Hidden() const { return _hidden; }
    engine::Promise<> StartHide() const { return _startHide; }

    void TryInit();

protected:
    void Awake() override { TryInit(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChangeState(WindowState newState, bool force);
    void ProcessHide();
    void OnShown();
    void OnHidden();
    void PlayShowSubAnimations(bool force);
    void PlayHideSubAnimations(bool force);
    void BindHideButton(ButtonWrapper* button);
    static void ResolveAndReplace(engine::Promise<>& promise);

    WindowState _state = WindowState::Hidden;
    std::shared_ptr<engine::tween::Sequence> _seq;
    bool _isInit = false;
    bool _canBeHiddenByPlayer = false;
    engine::Handle<engine::RectTransform> _cachedTransform;
    mutable engine::Handle<BaseWindow> _window;
    engine::Promise<> _shown;
    engine::Promise<> _hidden;
    engine::Promise<> _startHide;
};

}  // namespace Dozered::Common::UI
