#pragma once

#include <atomic>
#include <cerrno>
#include <string>
#include <string_view>

#include "foundation/files/FileUtils.h"

namespace testfiles {

// While it lives, fails the file step number `failAt` (counting from 1) of
// those the program's file functions take, with the errno given; it counts
// every step either way. 0 fails none.
class FaultPlan {
public:
    explicit FaultPlan(int failAt = 0, int error = ENOSPC) : _failAt(failAt), _error(error) {
        QF::Utils::FileUtils::SetFaultHookForTests(
            [this](std::string_view, const std::string&) { return ++_steps == _failAt ? _error : 0; });
    }
    ~FaultPlan() { QF::Utils::FileUtils::SetFaultHookForTests(nullptr); }
    FaultPlan(const FaultPlan&) = delete;
    FaultPlan& operator=(const FaultPlan&) = delete;
    int Steps() const { return _steps; }

    // The errors a disk gives, in turn for step after step.
    static int ErrorFor(int step) {
        constexpr int errors[] = {ENOSPC, EIO, EDQUOT};
        return errors[step % 3];
    }

private:
    std::atomic<int> _steps{0};
    int _failAt;
    int _error;
};

}  // namespace testfiles
