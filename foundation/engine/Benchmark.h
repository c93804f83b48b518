#pragma once

#include <chrono>
#include <string>

#include "foundation/util/TimeSpan.h"

namespace QF::Utils {

// A named stopwatch with a report, for developers timing a piece of work.
class Benchmark {
public:
    // A new benchmark whose stopwatch runs.
    static Benchmark Start(std::string name) { return Benchmark(std::move(name)); }

    // The elapsed time, up to now or to Dispose.
    TimeSpan GetInterval() const;
    // "name: 00:00:01.2500000".
    std::string GetReport() const;
    // Stops the stopwatch.
    void Dispose();

    const std::string& Name() const { return _name; }

private:
    explicit Benchmark(std::string name) : _name(std::move(name)), _start(std::chrono::steady_clock::now()) {}

    std::string _name;
    std::chrono::steady_clock::time_point _start;
    std::chrono::steady_clock::time_point _stop{};
    bool _running = true;
};

}  // namespace QF::Utils
