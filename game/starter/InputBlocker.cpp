/*
 * Keeps the set of reasons for blocking input and holds the window manager's screen block on until
 * the last one is gone.
 */
#include "game/starter/InputBlocker.h"

#include "core/context/HearthmereContext.h"
#include "ui/windows/WindowManager.h"

namespace Dozered::Core::Starter {

InputBlocker::InputBlocker() : _windowManager(Context::HearthmereContext::Instance().Get<::Dozered::Common::UI::WindowManager>()) {}

void InputBlocker::TryBlockInput(InputBlockSource source) {
    _activeSources.insert(source);
    SetScreenBlock(true);
}

void InputBlocker::TryUnblockInput(InputBlockSource source) {
    // Sources form a set, not a count: blocking twice with the same source takes one unblock to
    // undo.
    _activeSources.erase(source);
    if (_activeSources.empty()) SetScreenBlock(false);
}

void InputBlocker::ForceUnblock() {
    _activeSources.clear();
    SetScreenBlock(false);
}

void InputBlocker::SetScreenBlock(bool on) const {
    if (auto manager = _windowManager.lock()) manager->SetScreenBlock(on);
}

}  // namespace Dozered::Core::Starter
