#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/engine/SingleBehaviour.h"
#include "foundation/events/Delegate.h"

namespace QF::Utils {

// Frees unused memory and assets on request, at most once per 10 s of real time
// after a clean-up made for a memory warning (forced requests always run), and
// warns the registered listeners first.
class MemoryManager : public SingleBehaviour<MemoryManager> {
public:
    static constexpr float MaxFreeInterval = 10.0f;

    // Runs a clean-up if allowed; returns whether it ran. Forced: collection and unloading twice.
    bool TrySafeClearMemory(bool force);
    bool IsCanFreeMemory(bool force) const;
    // Called with `force` before every clean-up; there is no removal.
    void RegisterForBeforeMemoryWarning(QF::Events::Action<bool> callback) {
        _beforeCallbacks.push_back(std::move(callback));
    }
    // The reaction to a memory warning: a forced clean-up that restarts the throttle.
    void OnMemoryWarning(const std::string& message);

    // Real time since start-up, in seconds.
    float CurrentTime() const;
    // Where CurrentTime comes from (the engine's real time unless set; tests set a clock).
    void SetTimeSource(std::function<float()> source) { _timeSource = std::move(source); }

protected:
    void Awake() override;

private:
    float _lastFreeTime = 0;
    std::function<float()> _timeSource;
    std::vector<QF::Events::Action<bool>> _beforeCallbacks;
};

}  // namespace QF::Utils
