#pragma once

#include <string>
#include <vector>

#include "platform/common/StandInInstance.h"

namespace platform::device {

// How one process of this application ended, as the device records it.
struct ProcessExitRecord {
    int reason = 0;  // the device's exit-reason code (0 unknown .. 16 package updated)
    std::string description;
};

// The device's history of how processes of this application (its own package,
// any process) ended, most recent first.
class IProcessExitPlatform {
public:
    virtual ~IProcessExitPlatform() = default;
    // At most `maxCount` records; may throw std::runtime_error when the query fails.
    virtual std::vector<ProcessExitRecord> HistoricalProcessExitReasons(int maxCount) = 0;
};

// Stands in for the device on this machine, which keeps no such history: no
// record unless a test scripts some.
class SimulatedProcessExitPlatform final : public IProcessExitPlatform {
public:
    struct Script {
        std::vector<ProcessExitRecord> records;  // most recent first
        std::string failure;                     // thrown by every query when not empty
    };

    Script script;

    int Queries() const { return _queries; }
    std::vector<ProcessExitRecord> HistoricalProcessExitReasons(int maxCount) override;

private:
    int _queries = 0;
};

// The service the game talks to.
class ProcessExitPlatform : public StandInInstance<IProcessExitPlatform, SimulatedProcessExitPlatform> {};

}  // namespace platform::device
