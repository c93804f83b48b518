/*
 * Connects the context to the application's pause, focus and quit signals in Awake and disconnects
 * it in OnDestroy, where the destroy callbacks run before the buses are cleaned up.
 */
#include "foundation/engine/EngineContext.h"

#include "engine/core/Engine.h"

namespace QF::Utils {

void EngineContext::ReloadIfDead() {
    if (!HasInstance()) SetInstance(Create());
}

void EngineContext::Awake() {
    SingleBehaviour::Awake();
    engine::Application& app = engine::Engine::Current().App();
    _pauseConnection = app.Paused.Connect([this](bool paused) { OnPause.Fire(paused); });
    _focusConnection = app.FocusChanged.Connect([this](bool focused) { OnFocus.Fire(focused); });
    _quitConnection = app.Quitting.Connect([this] { OnQuit.Fire(); });
}

void EngineContext::OnDestroy() {
    // At shutdown the engine may already be gone, so the signals are disconnected only while there
    // is one.
    if (engine::Engine* current = engine::Engine::TryCurrent()) {
        engine::Application& app = current->App();
        app.Paused.Disconnect(_pauseConnection);
        app.FocusChanged.Disconnect(_focusConnection);
        app.Quitting.Disconnect(_quitConnection);
    }
    _callbackHandler.RunDestroyCallbacks();
    OnPause.CleanUp();
    OnFocus.CleanUp();
    OnQuit.CleanUp();
}

}  // namespace QF::Utils
