#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/util/EnumDescription.h"

namespace Firebase {

// The outcome of the crash-report service's dependency check.
enum class DependencyStatus : int32_t {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

constexpr auto DescribeEnum(DependencyStatus) {
    using S = DependencyStatus;
    return QF::Utils::Enums::EnumDescription<S, 8>{"DependencyStatus",
                                                   {{{S::Available, "Available"},
                                                     {S::UnavailableDisabled, "UnavailableDisabled"},
                                                     {S::UnavailableInvalid, "UnavailableInvalid"},
                                                     {S::UnavailableMissing, "UnavailableMissing"},
                                                     {S::UnavailablePermission, "UnavailablePermission"},
                                                     {S::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
                                                     {S::UnavailableUpdating, "UnavailableUpdating"},
                                                     {S::UnavailableOther, "UnavailableOther"}}}};
}

// Stand-in of the crash-report service: it keeps what a report would carry
// (log lines, non-fatal exceptions with the custom keys and user id in force
// when they were recorded) in memory, the newest KeptLines lines and
// KeptReports reports, as the real service keeps a bounded log per session. The
// dependency check answers on a worker thread; tests set its answer, or hold
// it until they release it.
class Crashlytics {
public:
    struct Report {
        std::string exceptionText;
        std::string userId;
        std::map<std::string, std::string> customKeys;
    };

    static constexpr size_t KeptLines = 1024;
    static constexpr size_t KeptReports = 256;

    static Crashlytics& Instance();

    // Answers `done` on a worker thread with the configured status.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    void SetVerboseLogging(bool verbose);
    void Log(const std::string& line);
    void RecordException(const std::exception_ptr& exception);
    void SetUserId(const std::string& id);
    void SetCustomKey(const std::string& key, const std::string& value);

    // Test controls and views.
    void SetDependencyStatus(DependencyStatus status);
    // While held, dependency checks wait; Release answers them.
    void HoldDependencyChecks();
    void ReleaseDependencyChecks();
    std::vector<std::string> Lines() const;
    std::vector<Report> Reports() const;
    std::string UserId() const;
    std::map<std::string, std::string> CustomKeys() const;
    bool VerboseLogging() const;
    void Reset();

private:
    mutable std::mutex _mutex;
    DependencyStatus _status = DependencyStatus::Available;
    bool _holding = false;
    std::vector<std::function<void(DependencyStatus)>> _held;
    bool _verbose = false;
    std::deque<std::string> _lines;
    std::deque<Report> _reports;
    std::string _userId;
    std::map<std::string, std::string> _customKeys;
};

}  // namespace Firebase
