#pragma once

#include <atomic>
#include <cerrno>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// While it lives, the disk is full for the named files: each write of a file
// whose name is one of them (a save's temporary "save.json.tmp") fails with the
// kernel's no-space error, half written, as a full device fails it.
class FullDisk {
public:
    explicit FullDisk(std::vector<std::string> names) : _names(std::move(names)) {
        QF::Utils::FileUtils::SetFaultHookForTests([this](std::string_view step, const std::string& path) {
            if (step != "write") return 0;
            for (const std::string& name : _names)
                if (path == name || path.ends_with("/" + name)) return ENOSPC;
            return 0;
        });
    }
    ~FullDisk() { QF::Utils::FileUtils::SetFaultHookForTests(nullptr); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    std::vector<std::string> _names;
};

}  // namespace testfiles
