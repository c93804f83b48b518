#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace Dozered::Analytics {

// The latest event names sent to a service that is not linked into this
// build, for the log and tests.
class KeptEventNames {
public:
    void Add(const std::string& eventName) {
        if (_names.size() == Kept) _names.pop_front();
        _names.push_back(eventName);
    }
    const std::deque<std::string>& Names() const { return _names; }
    void Clear() { _names.clear(); }

private:
    static constexpr size_t Kept = 256;
    std::deque<std::string> _names;
};

// A service wrapper whose events carry only their names.
class NamedEventLog {
public:
    void LogEvent(const std::string& eventName) { _loggedEvents.Add(eventName); }
    const KeptEventNames& LoggedEvents() const { return _loggedEvents; }
    KeptEventNames& LoggedEvents() { return _loggedEvents; }

private:
    KeptEventNames _loggedEvents;
};

}  // namespace Dozered::Analytics
