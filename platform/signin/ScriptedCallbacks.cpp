#include "platform/signin/ScriptedCallbacks.h"

#include "engine/async/MainThreadDispatcher.h"

namespace platform::signin {

void ScriptedCallbacks::Deliver(std::function<void()> callback) {
    if (delivery == Delivery::Held) {
        _held.push_back(std::move(callback));
        return;
    }
    engine::MainThreadDispatcher::Instance().Post(std::move(callback));
}

void ScriptedCallbacks::ReleaseHeld() {
    auto held = std::move(_held);
    _held.clear();
    for (auto& callback : held) callback();
}

}  // namespace platform::signin
