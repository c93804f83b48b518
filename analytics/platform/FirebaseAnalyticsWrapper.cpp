/*
 * Records analytics events in memory, in one process-wide record shared by the static methods.
 * Logging adds an event to a bounded queue and its name to a separate list, SentEvents copies the
 * queue out, and clearing empties both.
 */
#include "analytics/platform/FirebaseAnalyticsWrapper.h"

#include <deque>

namespace Dozered::Analytics {

namespace {

struct SentRecord {
    std::mutex lock;
    std::deque<FirebaseAnalyticsWrapper::SentEvent> events;
    KeptEventNames names;
};

SentRecord& Record() {
    static SentRecord record;
    return record;
}

}  // namespace

FirebaseAnalyticsWrapper& FirebaseAnalyticsWrapper::Instance() {
    static FirebaseAnalyticsWrapper instance;
    return instance;
}

void FirebaseAnalyticsWrapper::LogEvent(const std::string& eventName) { LogEvent(eventName, {}); }

void FirebaseAnalyticsWrapper::LogEvent(const std::string& eventName, const std::vector<FirebaseAnalyticsParameter>& parameters) {
    auto& record = Record();
    std::lock_guard lock(record.lock);
    // At 256 kept events the oldest leaves before the new one enters, so the queue stays within
    // KeptEvents.
    if (record.events.size() >= KeptEvents) record.events.pop_front();
    // Each parameter goes as its own type, in the caller's order.
    record.events.push_back(SentEvent{eventName, parameters});
    record.names.Add(eventName);
}

KeptEventNames& FirebaseAnalyticsWrapper::LoggedEvents() { return Record().names; }

std::vector<FirebaseAnalyticsWrapper::SentEvent> FirebaseAnalyticsWrapper::SentEvents() {
    auto& record = Record();
    std::lock_guard lock(record.lock);
    // The copy is made under the lock, so the caller can walk it while other threads log.
    return {record.events.begin(), record.events.end()};
}

void FirebaseAnalyticsWrapper::ClearForTests() {
    auto& record = Record();
    std::lock_guard lock(record.lock);
    record.events.clear();
    record.names.Clear();
}

}  // namespace Dozered::Analytics
