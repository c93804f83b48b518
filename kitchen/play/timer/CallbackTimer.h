#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/engine/CallbackHub.h"
#include "foundation/engine/CustomTimer.h"

namespace Dozered::Kitchen::PlaceFry {

// Elapsed and total seconds of a countdown.
struct TimerState {
    float Time = 0;
    float Interval = 1;

    float NormalizedTime() const { return Time / Interval; }
    float NormalizedTimeToEnd() const { return 1 - Time / Interval; }
    std::string ToString() const;
};

// The kitchen's countdown. It advances on the level's update list with the
// pause-aware game time (standing still while the game is paused) times its own
// speed, ticks on every step that does not end it, calls its end callback on the
// step that does, and clears itself without a call once its owner is gone.
class CallbackTimer {
public:
    using Callback = std::function<void()>;

    CallbackTimer(engine::GameObject* owner, float duration, Callback onTimerEnd = nullptr, Callback onTimerTick = nullptr);
    ~CallbackTimer();
    CallbackTimer(const CallbackTimer&) = delete;
    CallbackTimer& operator=(const CallbackTimer&) = delete;

    // (0, 1) once ended or removed.
    PlaceFry::TimerState TimerState() const;
    bool IsActive() const { return _core->timer.has_value(); }
    bool IsPaused() const { return !_core->active; }

    void PlayTimer();
    // Runs one more step before it stops, which may end the timer.
    void PauseTimer();
    // Sets the accumulator, then runs one step; the registration stays as it was.
    void Reset(float currTime, float duration);
    void Reset();
    // Ends the timer without calling anything.
    void RemoveTimer();
    void SetupCallbackAction(Callback onTimerEnd, Callback onTimerTick);
    void SetDeltaTimeMultiplier(float speed) { _core->speedMultiplier = speed; }
    float SpeedMultiplier() const { return _core->speedMultiplier; }

    // "{elapsed}/{interval}".
    std::string ToString() const;

private:
    struct Shared {
        bool active = false;
        engine::Handle<engine::GameObject> owner;
        std::optional<QF::Utils::CustomTimer> timer;
        std::function<void()> updateStep;
        // The registered entry of the update list, compared by identity.
        QF::Utils::CallbackHub::Callback registered;
        QF::Utils::CallbackHub* hub = nullptr;
        float speedMultiplier = 1;
    };

    static void Step(const std::shared_ptr<Shared>& core);
    static void Clear(Shared& core);
    static void Unregister(Shared& core);
    static std::function<void()> MakeStep(const std::weak_ptr<Shared>& core, Callback onTimerEnd, Callback onTimerTick);
    void RunStep();

    std::shared_ptr<Shared> _core;
};

}  // namespace Dozered::Kitchen::PlaceFry
