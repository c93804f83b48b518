#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/util/TimeSpan.h"

namespace QF::Utils::Profiling {

// One node of the timing tree: an operation, its nested operations in
// first-use order and the durations of its calls.
class BenchmarkUnit {
public:
    BenchmarkUnit(std::string operationName, BenchmarkUnit* owner);

    // The child of `context` with that name (a new one appended when none), or a
    // new detached node when `context` is null.
    static std::shared_ptr<BenchmarkUnit> AddChild(const std::shared_ptr<BenchmarkUnit>& context,
                                                   const std::string& operationName);
    void Apply(TimeSpan elapsed) { Calls.push_back(elapsed); }

    std::string OperationName;
    BenchmarkUnit* Owner;
    std::vector<std::shared_ptr<BenchmarkUnit>> Childs;
    std::vector<TimeSpan> Calls;
};

// Records the timings of nested operations as a tree. One recording at a time,
// on one thread.
class TreeBenchmark {
public:
    // The measurement of one call; it ends when the runner is destroyed.
    class BenchmarkRunner {
    public:
        BenchmarkRunner(BenchmarkRunner&& other) noexcept : _start(other._start), _active(std::exchange(other._active, false)) {}
        BenchmarkRunner(const BenchmarkRunner&) = delete;
        BenchmarkRunner& operator=(const BenchmarkRunner&) = delete;
        BenchmarkRunner& operator=(BenchmarkRunner&&) = delete;
        ~BenchmarkRunner() { Dispose(); }
        void Dispose();

    private:
        friend class TreeBenchmark;
        BenchmarkRunner() : _start(std::chrono::steady_clock::now()) {}
        std::chrono::steady_clock::time_point _start;
        bool _active = true;
    };

    // Starts measuring an operation nested in the current one.
    [[nodiscard]] static BenchmarkRunner Run(const std::string& operationName);

    // Measures one call; an exception ends the measurement and then propagates.
    template <typename F>
    static auto Call(const std::string& operationName, F&& function) {
        BenchmarkRunner runner = Run(operationName);
        return std::forward<F>(function)();
    }

    // The recorded tree. With topLevel, the recording is also forgotten; an
    // open measurement then throws std::logic_error and the tree is kept.
    static std::shared_ptr<BenchmarkUnit> Finish(bool topLevel);
    // Forgets the recorded tree.
    static void Clear();

private:
    // The open measurements, innermost last: the current node and its owners.
    static std::vector<std::shared_ptr<BenchmarkUnit>>& Open();
    static std::shared_ptr<BenchmarkUnit> Current();
    static std::shared_ptr<BenchmarkUnit>& Root();
};

// Writes a timing tree as text, one line per node, depth first.
class BenchmarkWriter {
public:
    explicit BenchmarkWriter(std::shared_ptr<BenchmarkUnit> node) : _node(std::move(node)) {}

    // "- load: [1.50 min 30 sec 0 ms]", "-- step (x2): [1.00 ms] - [2.00 ms], total: [3.00 ms]".
    // A node without calls cannot be written (std::logic_error).
    std::string Write() const;
    static std::string FormatTimeSpan(TimeSpan span);

private:
    static void WriteNode(std::string& text, const BenchmarkUnit& node, int depth);

    std::shared_ptr<BenchmarkUnit> _node;
};

}  // namespace QF::Utils::Profiling
