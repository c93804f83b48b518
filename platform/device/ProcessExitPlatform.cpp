/*
 * Answers an exit-history query from the scripted records, or throws the scripted failure.
 */
#include "platform/device/ProcessExitPlatform.h"

#include <algorithm>
#include <stdexcept>

namespace platform::device {

std::vector<ProcessExitRecord> SimulatedProcessExitPlatform::HistoricalProcessExitReasons(int maxCount) {
    ++_queries;
    if (!script.failure.empty()) throw std::runtime_error(script.failure);
    // Clamped before the cast, because a negative maxCount would become a huge size_t: -1 gives 0
    // records.
    const auto count = static_cast<size_t>(std::max(0, maxCount));
    return {script.records.begin(), script.records.begin() + static_cast<std::ptrdiff_t>(std::min(count, script.records.size()))};
}

}  // namespace platform::device
