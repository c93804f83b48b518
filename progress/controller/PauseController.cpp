/*
 * Keeps the set of pause holders and derives the paused state, time scale and frame time from it.
 * PauseBy and UnpauseBy change the set and then report through Changed, which needs the state from
 * before the change.
 */
#include "progress/controller/PauseController.h"

#include "core/events/LevelEvents.h"
#include "values/DarividIvuDov.h"
#include "engine/core/Engine.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "foundation/util/FloatCompare.h"

namespace Dozered::Core::Controller {

PauseController* PauseController::s_instance = nullptr;

PauseController::PauseController(Core::State::GameState& owner) : BaseStateController(owner) {
    if (s_instance)
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::State, "Another instance of PauseController already exists!");
    s_instance = this;
}

// A controller that goes away leaves no dangling instance behind.
PauseController::~PauseController() {
    if (s_instance == this) s_instance = nullptr;
}

float PauseController::CurTimeScale() const { return IsPaused() ? 0.0f : _curTimeScale; }

float PauseController::CurDeltaTime() const {
    if (IsPaused()) return 0.0f;
    const engine::Engine* running = engine::Engine::TryCurrent();
    return running ? running->Time().deltaTime * _curTimeScale : 0.0f;
}

void PauseController::PauseBy(const void* holder) {
    const bool wasPaused = IsPaused();
    _pauseHolders.insert(holder);
    // A further holder joining an already paused game changes nothing for listeners, so no event
    // is sent.
    if (wasPaused && IsPaused()) return;
    Changed(wasPaused);
}

void PauseController::UnpauseBy(const void* holder) {
    const bool wasPaused = IsPaused();
    _pauseHolders.erase(holder);
    // While other holders remain, the event still goes out and carries true, so listeners must
    // read its value.
    Changed(wasPaused);
}

void PauseController::Changed(bool wasPaused) {
    if (!wasPaused && !IsPaused()) return;
    QF::Events::EventManager::Fire(Events::OnPauseChanged{IsPaused()});
}

void PauseController::Clear() { _pauseHolders.clear(); }

// The scale goes from 1 to 10 and back; a scale not close to 1 returns to 1.
void PauseController::SpeedUp() { _curTimeScale = QF::Utils::Approximately(_curTimeScale, 1.0f) ? TimeScaleStep : 1.0f; }

void PauseController::Reset() {
    BaseStateController::Reset();
    _pauseHolders.clear();
    s_instance = nullptr;
}

}  // namespace Dozered::Core::Controller
