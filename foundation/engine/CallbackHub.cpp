#include "foundation/engine/CallbackHub.h"

#include <algorithm>

namespace QF::Utils {

void CallbackHub::Update() {
    // A pass started from inside a pass gets a snapshot of its own.
    std::vector<Callback> nested;
    std::vector<Callback>& snapshot = _updating ? nested : _tempUpdateCallbacks;
    snapshot.assign(_updateCallbacks.begin(), _updateCallbacks.end());

    struct PassGuard {
        CallbackHub& hub;
        std::vector<Callback>& snapshot;
        bool outer;
        ~PassGuard() {
            snapshot.clear();  // keeps the buffer's capacity for the next frame
            if (outer) hub._updating = false;
        }
    } guard{*this, snapshot, !_updating};
    _updating = true;

    for (const Callback& callback : snapshot) callback();
}

void CallbackHub::RunDestroyCallbacks() {
    // By position: the list is not to change while it runs, but must not break if it does.
    for (size_t i = 0; i < _destroyCallbacks.size(); ++i) {
        const Callback callback = _destroyCallbacks[i];
        callback();
    }
}

void CallbackHub::RunGuiCallbacks() {
    for (size_t i = 0; i < _onGuiCallbacks.size(); ++i) {
        const Callback callback = _onGuiCallbacks[i];
        if (callback) callback();
    }
}

void CallbackHub::RemoveFirst(std::vector<Callback>& list, const Callback& callback) {
    if (auto it = std::find(list.begin(), list.end(), callback); it != list.end()) list.erase(it);
}

}  // namespace QF::Utils
