#pragma once

#include <vector>

#include "foundation/events/Delegate.h"

namespace QF::Utils {

// The update, destroy and GUI callback lists of an owner that runs them. The
// update pass walks a snapshot, so callbacks may add and remove update
// callbacks while it runs: an added one first runs in the next pass, a removed
// one still runs in this pass. Exceptions are not caught: they end the pass
// and reach the owner. Main thread only.
class CallbackHub {
public:
    using Callback = QF::Events::Action<>;

    // The same callback may be added more than once.
    void AddUpdateCallback(Callback callback) { _updateCallbacks.push_back(std::move(callback)); }
    // Removes the first equal entry.
    void RemoveUpdateCallback(const Callback& callback) { RemoveFirst(_updateCallbacks, callback); }
    void AddDestroyCallback(Callback callback) { _destroyCallbacks.push_back(std::move(callback)); }
    void AddOnGuiCallback(Callback callback) { _onGuiCallbacks.push_back(std::move(callback)); }
    void RemoveOnGuiCallback(const Callback& callback) { RemoveFirst(_onGuiCallbacks, callback); }

    void Update();
    void RunDestroyCallbacks();
    // Skips empty entries.
    void RunGuiCallbacks();

    const std::vector<Callback>& UpdateCallbacks() const { return _updateCallbacks; }

private:
    static void RemoveFirst(std::vector<Callback>& list, const Callback& callback);

    std::vector<Callback> _updateCallbacks;
    std::vector<Callback> _destroyCallbacks;
    std::vector<Callback> _tempUpdateCallbacks;
    std::vector<Callback> _onGuiCallbacks;
    bool _updating = false;
};

}  // namespace QF::Utils
