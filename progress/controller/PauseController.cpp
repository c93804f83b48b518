#include "progress/controller/PauseController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/events/LevelEvents.h"
#include "values/DarividIvuDov.h"
#include "engine/core/Engine.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"

namespace Dozered::Core::Controller {
namespace {

// Float equality within a millionth of the larger magnitude (or eight of the
// smallest positive floats, near zero).
bool Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

}  // namespace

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
    if (wasPaused && IsPaused()) return;
    Changed(wasPaused);
}

void PauseController::UnpauseBy(const void* holder) {
    const bool wasPaused = IsPaused();
    _pauseHolders.erase(holder);
    Changed(wasPaused);
}

void PauseController::Changed(bool wasPaused) {
    if (!wasPaused && !IsPaused()) return;
    QF::Events::EventManager::Fire(Events::OnPauseChanged{IsPaused()});
}

void PauseController::Clear() { _pauseHolders.clear(); }

void PauseController::SpeedUp() { _curTimeScale = Approximately(_curTimeScale, 1.0f) ? TimeScaleStep : 1.0f; }

void PauseController::Reset() {
    BaseStateController::Reset();
    _pauseHolders.clear();
    s_instance = nullptr;
}

}  // namespace Dozered::Core::Controller
