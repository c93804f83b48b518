/*
 * Adds a set of context keys to the crash logger. SetKey changes the set under a lock, and
 * UpdateInfo hands the current one to the base class when it captures keys for an entry.
 */
#include "analytics/platform/CustomCrashlyticsLogger.h"

#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace Dozered::Context {

using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

CustomCrashlyticsLogger::CustomCrashlyticsLogger(InitFinished initFinished)
    : CrashlyticsLogger(std::nullopt, true, 5, UserIdKey, false, std::move(initFinished)) {}

void CustomCrashlyticsLogger::SetKey(const std::string& key, const std::string& value) {
    if (key.empty()) {
        Log::TraceError(LogTag::Crashlytics, "CustomCrashlyticsLogger.SetKey: Key cannot be null");
        return;
    }
    if (value.empty()) {
        Log::TraceError(LogTag::Crashlytics, "CustomCrashlyticsLogger.SetKey: Value cannot be null [Key: " + key + "]");
        return;
    }
    std::lock_guard lock(_keysLock);
    // A changed copy replaces the dictionary instead of an edit in place, so entries already
    // queued keep the values they were logged with.
    auto keys = std::make_shared<ExtendedInfo::StrDict>(*_keys);
    (*keys)[key] = value;
    _keys = std::move(keys);
}

CustomCrashlyticsLogger::ExtendedInfo CustomCrashlyticsLogger::UpdateInfo() {
    std::lock_guard lock(_keysLock);
    return ExtendedInfo(_keys, std::make_shared<const ExtendedInfo::FuncDict>());
}

}  // namespace Dozered::Context
