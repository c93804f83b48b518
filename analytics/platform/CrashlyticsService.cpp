/*
 * Keeps crash-report data in memory behind one mutex and answers dependency checks through the
 * shared thread pool. Log lines and reports go into bounded queues, while the user id and custom
 * keys are current state that each report copies when it is recorded. A check is either queued to
 * the pool at once or, while checks are held, stored until the release.
 */
#include "analytics/platform/CrashlyticsService.h"

#include "engine/async/ThreadPool.h"
#include "foundation/util/ExceptionText.h"

namespace Firebase {

Crashlytics& Crashlytics::Instance() {
    static Crashlytics instance;
    return instance;
}

void Crashlytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    DependencyStatus status;
    {
        std::lock_guard lock(_mutex);
        if (_holding) {
            _held.push_back(std::move(done));
            return;
        }
        status = _status;
    }
    // Queued after the lock is released, with the status copied at the time of the call; a later
    // SetDependencyStatus does not change this answer.
    engine::ThreadPool::Shared().Enqueue([done = std::move(done), status] { done(status); });
}

void Crashlytics::HoldDependencyChecks() {
    std::lock_guard lock(_mutex);
    _holding = true;
}

void Crashlytics::ReleaseDependencyChecks() {
    std::vector<std::function<void(DependencyStatus)>> held;
    DependencyStatus status;
    {
        std::lock_guard lock(_mutex);
        _holding = false;
        held.swap(_held);
        // Read at release time, so a status set during the hold applies to all the waiting checks.
        status = _status;
    }
    for (auto& done : held) engine::ThreadPool::Shared().Enqueue([done = std::move(done), status] { done(status); });
}

void Crashlytics::SetVerboseLogging(bool verbose) {
    std::lock_guard lock(_mutex);
    _verbose = verbose;
}

void Crashlytics::Log(const std::string& line) {
    std::lock_guard lock(_mutex);
    _lines.push_back(line);
    if (_lines.size() > KeptLines) _lines.pop_front();
}

void Crashlytics::RecordException(const std::exception_ptr& exception) {
    const std::string text = QF::Utils::ExceptionText::FullText(exception);
    std::lock_guard lock(_mutex);
    _reports.push_back({text, _userId, _customKeys});
    if (_reports.size() > KeptReports) _reports.pop_front();
}

void Crashlytics::SetUserId(const std::string& id) {
    std::lock_guard lock(_mutex);
    _userId = id;
}

void Crashlytics::SetCustomKey(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    // Keys stay until Reset, so one set for an earlier entry also appears in later reports unless
    // it is overwritten.
    _customKeys[key] = value;
}

void Crashlytics::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(_mutex);
    _status = status;
}

std::vector<std::string> Crashlytics::Lines() const {
    std::lock_guard lock(_mutex);
    return {_lines.begin(), _lines.end()};
}

std::vector<Crashlytics::Report> Crashlytics::Reports() const {
    std::lock_guard lock(_mutex);
    return {_reports.begin(), _reports.end()};
}

std::string Crashlytics::UserId() const {
    std::lock_guard lock(_mutex);
    return _userId;
}

std::map<std::string, std::string> Crashlytics::CustomKeys() const {
    std::lock_guard lock(_mutex);
    return _customKeys;
}

bool Crashlytics::VerboseLogging() const {
    std::lock_guard lock(_mutex);
    return _verbose;
}

void Crashlytics::Reset() {
    std::lock_guard lock(_mutex);
    _status = DependencyStatus::Available;
    _holding = false;
    // Checks still held are discarded here, and their callbacks are not called.
    _held.clear();
    _verbose = false;
    _lines.clear();
    _reports.clear();
    _userId.clear();
    _customKeys.clear();
}

}  // namespace Firebase
