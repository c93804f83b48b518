/*
 * Measures elapsed time on the steady clock, so a change of the system time cannot skew a result.
 */
#include "foundation/engine/Benchmark.h"

namespace QF::Utils {

TimeSpan Benchmark::GetInterval() const {
    const auto end = _running ? std::chrono::steady_clock::now() : _stop;
    return std::chrono::duration_cast<TimeSpan>(end - _start);
}

std::string Benchmark::GetReport() const { return _name + ": " + TimeSpanToString(GetInterval()); }

void Benchmark::Dispose() {
    // A repeated call keeps the first stop time.
    if (!_running) return;
    _stop = std::chrono::steady_clock::now();
    _running = false;
}

}  // namespace QF::Utils
