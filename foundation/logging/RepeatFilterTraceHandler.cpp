/*
 * Turns each error or exception into a text key, counts it under a lock, and forwards it only
 * after the lock is released, so a slow sink doesn't hold up counting on other threads.
 */
#include "foundation/logging/RepeatFilterTraceHandler.h"

#include "foundation/util/ExceptionText.h"

namespace QF::Utils::Logger {

namespace {

bool IsPowerOfTen(uint64_t n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    // 1000 comes down to 1 and passes, 20 stops at 2, and 0 stays 0 and fails.
    return n == 1;
}

}  // namespace

uint64_t RepeatFilterTraceHandler::Count(const std::string& key) {
    std::lock_guard lock(_mutex);
    // Only a new key clears a full table, so known keys keep counting.
    if (_counts.size() >= MaxKept && !_counts.count(key)) _counts.clear();
    return _counts[key]++;
}

std::string RepeatFilterTraceHandler::RepeatLine(uint64_t count, std::string_view message) {
    std::string_view first = message.substr(0, message.find('\n'));
    if (first.size() > MaxLineBytes) first = first.substr(0, MaxLineBytes);
    return "(repeated " + std::to_string(count) + " times) " + std::string(first);
}

void RepeatFilterTraceHandler::Trace(int tag, LogType type, LogContext context, std::string_view message) {
    if (type != LogType::Error && type != LogType::Exception) {
        _inner->Trace(tag, type, context, message);
        return;
    }
    const uint64_t before = Count(std::to_string(static_cast<int>(type)) + ':' + std::to_string(tag) + ':' + std::string(message));
    if (before == 0) _inner->Trace(tag, type, context, message);
    else if (IsPowerOfTen(before + 1)) _inner->Trace(tag, type, context, RepeatLine(before + 1, message));
}

void RepeatFilterTraceHandler::TraceException(std::exception_ptr exception, bool important) {
    const std::string text = ExceptionText::FullText(exception);
    // Neither prefix starts like the number that opens a Trace key, so the two kinds never share a
    // count.
    const uint64_t before = Count(std::string(important ? "!:" : "?:") + text);
    if (before == 0) _inner->TraceException(exception, important);
    else if (IsPowerOfTen(before + 1)) _inner->Trace(0, LogType::Exception, nullptr, RepeatLine(before + 1, text));
}

}  // namespace QF::Utils::Logger
