/*
 * Measures nested steps and prints them as an indented tree. Run finds or creates a node below the
 * current one and pushes it on a static stack; disposing the runner gives the elapsed time to the
 * top node and pops it. The first node opened while there is no root becomes the root, which
 * Finish hands out and BenchmarkWriter turns into text. Steps must therefore end in the reverse
 * order of their start.
 */
#include "foundation/engine/TreeBenchmark.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "foundation/util/CompositeFormat.h"

namespace QF::Utils::Profiling {

BenchmarkUnit::BenchmarkUnit(std::string operationName, BenchmarkUnit* owner)
    : OperationName(std::move(operationName)), Owner(owner) {
    Childs.reserve(1024);
    Calls.reserve(1024);
}

std::shared_ptr<BenchmarkUnit> BenchmarkUnit::AddChild(const std::shared_ptr<BenchmarkUnit>& context,
                                                       const std::string& operationName) {
    if (!context) return std::make_shared<BenchmarkUnit>(operationName, nullptr);
    // A step repeated under the same parent reuses its node, so a loop that runs it 100 times
    // yields one child rather than 100. The search is linear in the number of children.
    for (const auto& child : context->Childs)
        if (child->OperationName == operationName) return child;
    // The parent owns the child through a shared pointer, while the child gets only a raw pointer
    // back, which avoids an ownership cycle.
    context->Childs.push_back(std::make_shared<BenchmarkUnit>(operationName, context.get()));
    return context->Childs.back();
}

std::vector<std::shared_ptr<BenchmarkUnit>>& TreeBenchmark::Open() {
    static std::vector<std::shared_ptr<BenchmarkUnit>> open;
    return open;
}

std::shared_ptr<BenchmarkUnit> TreeBenchmark::Current() { return Open().empty() ? nullptr : Open().back(); }

std::shared_ptr<BenchmarkUnit>& TreeBenchmark::Root() {
    static std::shared_ptr<BenchmarkUnit> root;
    return root;
}

TreeBenchmark::BenchmarkRunner TreeBenchmark::Run(const std::string& operationName) {
    auto node = BenchmarkUnit::AddChild(Current(), operationName);
    Open().push_back(node);
    if (!Root()) Root() = node;
    return BenchmarkRunner();
}

void TreeBenchmark::BenchmarkRunner::Dispose() {
    // Makes a second call harmless: without this check it would pop a node belonging to another
    // step.
    if (!_active) return;
    _active = false;
    // Taken before the stack is touched, so that this bookkeeping is not measured.
    const auto elapsed = std::chrono::duration_cast<TimeSpan>(std::chrono::steady_clock::now() - _start);
    // The current node takes the time and its owner becomes the current node.
    auto& open = Open();
    if (open.empty()) return;
    open.back()->Apply(elapsed);
    open.pop_back();
}

std::shared_ptr<BenchmarkUnit> TreeBenchmark::Finish(bool topLevel) {
    // The non-top-level form returns the tree as it stands, even with steps still open, and keeps
    // it as the root.
    if (!topLevel) return Root();
    if (Current())
        throw std::logic_error(
            Format("Invalid usage: unfinished steps detected (last context: '{0}')!", Current()->OperationName));
    // Emptying the root lets the next Run start a new tree.
    return std::exchange(Root(), nullptr);
}

void TreeBenchmark::Clear() { Root() = nullptr; }

std::string BenchmarkWriter::Write() const {
    std::string text;
    if (_node) WriteNode(text, *_node, 1);
    return text;
}

void BenchmarkWriter::WriteNode(std::string& text, const BenchmarkUnit& node, int depth) {
    // Minimum and maximum below need at least one call, as dereferencing the result for an empty
    // list would be undefined.
    if (node.Calls.empty()) throw std::logic_error("BenchmarkWriter: '" + node.OperationName + "' has no calls");
    text += std::string(static_cast<size_t>(depth), '-') + " " + node.OperationName;
    if (node.Calls.size() > 1) text += " (x" + std::to_string(node.Calls.size()) + ")";
    text += ": ";
    if (node.Calls.size() == 1) {
        text += FormatTimeSpan(node.Calls[0]);
    } else {
        // Two calls of 2 ms and 5 ms print as (x2): [2.00 ms] - [5.00 ms], total: [7.00 ms].
        const auto [shortest, longest] = std::minmax_element(node.Calls.begin(), node.Calls.end());
        const TimeSpan total = std::accumulate(node.Calls.begin(), node.Calls.end(), TimeSpan::zero());
        text += FormatTimeSpan(*shortest) + " - " + FormatTimeSpan(*longest) + ", total: " + FormatTimeSpan(total);
    }
    text += "\n";
    for (const auto& child : node.Childs) WriteNode(text, *child, depth + 1);
}

std::string BenchmarkWriter::FormatTimeSpan(TimeSpan span) {
    const int64_t ticks = span.count();
    const double totalMs = static_cast<double>(ticks) / TicksPerMillisecond;
    const int64_t minutes = ticks / TicksPerMinute % 60;
    const int64_t seconds = ticks / TicksPerSecond % 60;
    const int64_t milliseconds = ticks / TicksPerMillisecond % 1000;
    // The first number is the whole span in the largest fitting unit, the others are remainders:
    // 90.5 s gives [1.51 min 30 sec 500 ms]. The comparisons are strict, so exactly one minute
    // still prints as [60.00 sec 0 ms].
    if (ticks > TicksPerHour)
        return Format("[{0:F2} hr {1} min {2} sec {3} ms]", static_cast<double>(ticks) / TicksPerHour, minutes, seconds,
                      milliseconds);
    if (ticks > TicksPerMinute)
        return Format("[{0:F2} min {1} sec {2} ms]", static_cast<double>(ticks) / TicksPerMinute, seconds, milliseconds);
    if (ticks > TicksPerSecond)
        return Format("[{0:F2} sec {1} ms]", static_cast<double>(ticks) / TicksPerSecond, milliseconds);
    return Format("[{0:F2} ms]", totalMs);
}

}  // namespace QF::Utils::Profiling
