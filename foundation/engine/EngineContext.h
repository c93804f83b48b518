#pragma once

#include "engine/core/Signal.h"
#include "foundation/engine/CallbackHub.h"
#include "foundation/engine/SingleBehaviour.h"
#include "foundation/events/EventBus.h"

namespace QF::Utils {

// The persistent engine-side hub on "[EngineContext]": runs the per-frame
// update callbacks of code that is no scene component, runs the destroy
// callbacks when it goes, and republishes the application's pause, focus and
// quit notifications as event buses.
class EngineContext : public SingleBehaviour<EngineContext> {
public:
    using Callback = CallbackHub::Callback;

    QF::Events::EventBus<> OnQuit;
    // True when the application goes to the background, false when it returns.
    QF::Events::EventBus<bool> OnPause;
    QF::Events::EventBus<bool> OnFocus;

    void AddUpdateCallback(Callback callback) { _callbackHandler.AddUpdateCallback(std::move(callback)); }
    void RemoveUpdateCallback(const Callback& callback) { _callbackHandler.RemoveUpdateCallback(callback); }
    void AddDestroyCallback(Callback callback) { _callbackHandler.AddDestroyCallback(std::move(callback)); }
    // There is no GUI step: these callbacks never run.
    void AddOnGuiCallback(Callback callback) { _callbackHandler.AddOnGuiCallback(std::move(callback)); }
    void RemoveOnGuiCallback(const Callback& callback) { _callbackHandler.RemoveOnGuiCallback(callback); }

    // Creates the context when needed.
    static void AddUpdateCallbackSafe(Callback callback) { Instance().AddUpdateCallback(std::move(callback)); }
    // Only on a live context; never creates one.
    static void RemoveUpdateCallbackSafe(const Callback& callback) {
        if (EngineContext* context = SafeInstance()) context->RemoveUpdateCallback(callback);
    }
    static void AddDestroyCallbackSafe(Callback callback) { Instance().AddDestroyCallback(std::move(callback)); }
    // Creates a new context when the stored one is not alive (no search of the scenes).
    static void ReloadIfDead();

    const CallbackHub& Callbacks() const { return _callbackHandler; }

protected:
    void Awake() override;
    void Update() override { _callbackHandler.Update(); }
    void OnDestroy() override;

private:
    CallbackHub _callbackHandler;
    engine::Signal<bool>::Id _pauseConnection = 0;
    engine::Signal<bool>::Id _focusConnection = 0;
    engine::Signal<>::Id _quitConnection = 0;
};

}  // namespace QF::Utils
