#include "kitchen/play/timer/CallbackTimer.h"

#include "core/state/GameState.h"
#include "foundation/util/GeneralFormat.h"
#include "progress/controller/PauseController.h"
#include "kitchen/level/manager/LevelProcessManager.h"

namespace Dozered::Kitchen::PlaceFry {

namespace {
QF::Utils::CallbackHub* LevelUpdateList(bool& managerFound) {
    auto process = Core::State::GameState::TryGetManager<::Dozered::Manager::LevelProcessManager>(false);
    managerFound = process != nullptr;
    return process ? process->UpdateCallbackTool() : nullptr;
}
std::string FloatText(float value) { return QF::Utils::FormatGeneral(value, 7); }
}  // namespace

std::string TimerState::ToString() const { return "Time :" + FloatText(Time) + " Interval: " + FloatText(Interval); }

CallbackTimer::CallbackTimer(engine::GameObject* owner, float duration, Callback onTimerEnd, Callback onTimerTick)
    : _core(std::make_shared<Shared>()) {
    if (owner) _core->owner = owner->GetHandle();
    _core->timer.emplace(duration);
    _core->updateStep = MakeStep(_core, std::move(onTimerEnd), std::move(onTimerTick));
    PlayTimer();
}

// The step would find nothing to do; taking it off keeps the list short.
CallbackTimer::~CallbackTimer() { Unregister(*_core); }

// Only from the level's list that is current: the list it was added to may
// have ended with its scene.
void CallbackTimer::Unregister(Shared& core) {
    if (core.active && core.hub) {
        bool found = false;
        if (LevelUpdateList(found) == core.hub) core.hub->RemoveUpdateCallback(core.registered);
    }
    core.hub = nullptr;
}

std::function<void()> CallbackTimer::MakeStep(const std::weak_ptr<Shared>& weak, Callback onTimerEnd, Callback onTimerTick) {
    return [weak, onTimerEnd = std::move(onTimerEnd), onTimerTick = std::move(onTimerTick)] {
        auto core = weak.lock();
        if (!core) return;
        if (!core->owner || !core->timer) {
            Clear(*core);
            return;
        }
        auto* pause = Core::Controller::PauseController::Instance();
        const float delta = (pause ? pause->CurDeltaTime() : 0.0f) * core->speedMultiplier;
        if (!core->timer->Tick(delta)) {
            if (onTimerTick) onTimerTick();
            return;
        }
        // Held by `core` until the clearing below, even if the callback drops the timer.
        if (onTimerEnd) onTimerEnd();
        Clear(*core);
    };
}

void CallbackTimer::Clear(Shared& core) {
    Unregister(core);
    core.active = false;
    core.timer.reset();
    core.updateStep = nullptr;
    core.owner.Reset();
}

void CallbackTimer::RunStep() {
    if (!_core->updateStep) return;
    // A copy: the step may replace or clear the stored one while it runs.
    const auto step = _core->updateStep;
    step();
}

PlaceFry::TimerState CallbackTimer::TimerState() const {
    if (!_core->timer) return {};
    return {_core->timer->Timer(), _core->timer->Interval()};
}

void CallbackTimer::PlayTimer() {
    if (!_core->updateStep || _core->active) return;
    bool found = false;
    QF::Utils::CallbackHub* hub = LevelUpdateList(found);
    if (!found) return;
    if (hub) {
        // The entry calls whatever step is current, so a replaced step needs no re-registration.
        std::weak_ptr<Shared> weak = _core;
        _core->registered = QF::Utils::CallbackHub::Callback([weak] {
            if (auto core = weak.lock(); core && core->updateStep) {
                const auto step = core->updateStep;
                step();
            }
        });
        hub->AddUpdateCallback(_core->registered);
    }
    _core->hub = hub;
    _core->active = true;
}

void CallbackTimer::PauseTimer() {
    if (!_core->updateStep || !_core->active) return;
    bool found = false;
    LevelUpdateList(found);
    if (!found) return;
    // The step may end the timer, and the end may drop this object: only the
    // shared state is touched after it.
    const auto core = _core;
    Unregister(*core);
    RunStep();
    core->active = false;
}

void CallbackTimer::Reset(float currTime, float duration) {
    if (_core->timer) _core->timer->Reset(currTime, duration);
    RunStep();
}

void CallbackTimer::Reset() {
    if (_core->timer) _core->timer->SetTimer(0);
    RunStep();
}

void CallbackTimer::RemoveTimer() { Clear(*_core); }

void CallbackTimer::SetupCallbackAction(Callback onTimerEnd, Callback onTimerTick) {
    _core->updateStep = MakeStep(_core, std::move(onTimerEnd), std::move(onTimerTick));
}

std::string CallbackTimer::ToString() const {
    const auto state = TimerState();
    return FloatText(state.Time) + "/" + FloatText(state.Interval);
}

}  // namespace Dozered::Kitchen::PlaceFry
