#pragma once

#include <chrono>

namespace QF::Utils {

// Turns frame times into ticks: one each time more than the interval has
// accumulated. At most one interval is taken off per tick, so a long frame
// yields its further ticks on the following frames. Main thread only.
class CustomTimer {
public:
    explicit CustomTimer(float interval) : _interval(interval) {}
    explicit CustomTimer(std::chrono::duration<double> interval) : _interval(FromTimeSpan(interval)) {}

    bool Tick(float delta) {
        _timer += delta;
        if (_interval < _timer) {
            _timer -= _interval;
            return true;
        }
        return false;
    }
    // Tick with the engine's scaled, or unscaled, frame time.
    bool DeltaTick();
    bool UnscaledDeltaTick();

    void Reset() { _timer = 0; }
    void Reset(float newInterval) {
        _timer = 0;
        _interval = newInterval;
    }
    void Reset(float newTimer, float newInterval) {
        _timer = newTimer;
        _interval = newInterval;
    }
    void Reset(float newTimer, std::chrono::duration<double> newInterval) { Reset(newTimer, FromTimeSpan(newInterval)); }

    float Timer() const { return _timer; }
    void SetTimer(float timer) { _timer = timer; }
    float Interval() const { return _interval; }
    void SetInterval(float interval) { _interval = interval; }

    static float FromTimeSpan(std::chrono::duration<double> span) { return static_cast<float>(span.count()); }

private:
    float _timer = 0;
    float _interval;
};

}  // namespace QF::Utils
