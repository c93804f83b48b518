/*
 * Turns a count of finished tasks into a fraction and a done flag; the total is fixed at
 * construction and the caller reports each finished task itself.
 */
#pragma once

#include <cstdint>

namespace Dozered::Manager {

// Completed-of-total counter; a total of 0 counts as completed at once (progress 1).
class IncrementalProgress {
public:
    explicit IncrementalProgress(int32_t totalTasksCount) : _totalTasksCount(totalTasksCount) {}

    int32_t TotalTasksCount() const { return _totalTasksCount; }
    int32_t CompletedTasksCount() const { return _completed; }
    void IncrementProgress() { ++_completed; }
    float Progress() const {
        // The casts keep the division fractional: 1 of 4 gives 0.25, not 0.
        return _totalTasksCount == 0 ? 1.0f : static_cast<float>(_completed) / static_cast<float>(_totalTasksCount);
    }
    bool IsCompleted() const { return _completed >= _totalTasksCount; }

private:
    int32_t _totalTasksCount;
    int32_t _completed = 0;
};

}  // namespace Dozered::Manager
