#pragma once

#include "core/manager/BaseManager.h"

namespace QF::Utils {
class CallbackHub;
}

namespace Dozered::Manager {

// Runs one kitchen level from start to end on the scene's update list.
class LevelProcessManager : public Core::Manager::BaseManager<LevelProcessManager> {
public:
    explicit LevelProcessManager(QF::Utils::CallbackHub& callbackHub) : _callbackHub(&callbackHub) {}

    void SetupHandlers() { _handlersSet = true; }
    void StartLevel() { _started = true; }
    // The level's per-frame update list, which the kitchen's countdowns run on.
    QF::Utils::CallbackHub* UpdateCallbackTool() const { return _callbackHub; }

    bool HandlersSet() const { return _handlersSet; }
    bool IsLevelStarted() const { return _started; }

private:
    QF::Utils::CallbackHub* _callbackHub;
    bool _handlersSet = false;
    bool _started = false;
};

}  // namespace Dozered::Manager
