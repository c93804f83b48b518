/*
 * Polls for the release of the Escape key and turns it into one step back. The base class passes
 * the step to the window manager when windows are open; the kitchen and start variants first check
 * for a window that must block it, and fall back to the pause or exit window when none is open. An
 * updater started in the constructor drives the polling until DeInit.
 */
#include "ui/hud/BackButtonManagers.h"

#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "tutorial/manager/TutorialsManager.h"
#include "ui/hud/IPauseWindowOpener.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"

namespace Dozered::Common::UI {

using Core::State::GameState;

namespace {
// Every frame: a key-up lasts one frame, so a tick every 60th of a second would miss
// the presses of the frames between two ticks whenever frames come faster than that.
constexpr float TickInterval = 0.0f;

// Null when the window manager, its current entry or that entry's window is missing, so callers
// need a single check.
BaseWindow* TopWindow() {
    auto windows = Context::HearthmereContext::Instance().Get<::Dozered::Common::UI::WindowManager>();
    auto* top = windows ? windows->CurrentWindow() : nullptr;
    return top ? top->Window() : nullptr;
}
}  // namespace

BaseBackButtonManager::BaseBackButtonManager() {
    // The updater's action holds a bare pointer to this manager, so it must not tick after the
    // manager is gone.
    _everyFrameAsyncUpdater = std::make_unique<QF::Utils::AsyncUpdater::IntervalAsyncUpdater>(
        QF::Events::Action<>([this] { Update(); }), TickInterval, -1.0f);
    _everyFrameAsyncUpdater->Start();
}

BaseBackButtonManager::~BaseBackButtonManager() = default;

// Can be called twice: the second call finds no updater and returns.
void BaseBackButtonManager::DeInit() {
    if (!_everyFrameAsyncUpdater) return;
    _everyFrameAsyncUpdater->Stop();
    _everyFrameAsyncUpdater.reset();
}

void BaseBackButtonManager::Update() {
    if (!engine::input::InputSystem::Current().GetKeyUp(engine::input::KeyCode::Escape)) return;
    auto tutorials = GameState::TryGetManager<Manager::TutorialsManager>(false);
    // An active tutorial swallows the press; without a tutorials manager the press goes through.
    if (tutorials && tutorials->IsActiveTutorial()) return;
    TryGoToBack();
}

// True means a window was there to take the press, not that it closed. Subclasses rely on this to
// keep their fallback from opening on top of a window.
bool BaseBackButtonManager::TryGoToBack() {
    auto windows = Context::HearthmereContext::Instance().Get<::Dozered::Common::UI::WindowManager>();
    if (!windows || !windows->HasWindows()) return false;
    windows->TryToHideByBackButton();
    return true;
}

KitchenBackButtonManager::KitchenBackButtonManager() { SetName("KitchenBackButtonManager"); }

bool KitchenBackButtonManager::TryGoToBack() {
    // Tested before the base step, so on this window the press neither hides it nor opens the
    // pause window.
    if (auto* top = TopWindow(); top && top->WindowTypeName() == "WinWindow") return false;
    if (BaseBackButtonManager::TryGoToBack()) return true;
    auto process = GameState::TryGetManager<IPauseWindowOpener>();
    if (!process) return false;
    process->ShowPauseWindow();
    return true;
}

StartBackButtonManager::StartBackButtonManager() { SetName("StartBackButtonManager"); }

bool StartBackButtonManager::IsActivePurchaseLoadingAnim() {
    auto* top = TopWindow();
    auto* object = top ? top->Object() : nullptr;
    // The window is recognised by a component on its object that implements the interface, so any
    // window type can block the back step this way.
    auto* purchase = object ? object->GetComponent<IPurchaseLoadingWindow>() : nullptr;
    return purchase && purchase->IsPurchaseLoadingAnimActive();
}

bool StartBackButtonManager::TryGoToBack() {
    // While the purchase animation runs, the press neither hides the window nor asks about
    // leaving.
    if (IsActivePurchaseLoadingAnim()) return false;
    if (BaseBackButtonManager::TryGoToBack()) return true;
    CommonWindowsHelper::TryShowExitConfirmationWindow();
    return true;
}

}  // namespace Dozered::Common::UI
