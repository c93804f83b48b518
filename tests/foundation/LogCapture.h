/*
 * Puts a recording sink in front of the logger's active trace handler for as long as one scoped
 * object lives. The constructor swaps the sink in and keeps the handler it displaced as next, and
 * the destructor puts that handler back, so nested captures must end in reverse order of creation.
 * A traced line or exception is appended to one text buffer under a mutex and then passed on to
 * next. Readers search a copy of that buffer, so a check sees one consistent moment even while
 * other threads log.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "foundation/logging/ITraceHandler.h"
#include "foundation/logging/LogUtility.h"
#include "foundation/util/ExceptionText.h"

namespace testlog {

// What the program logged while the object lived, one line per call that
// reached the active sink: "[Error] [Configs] message", and for exceptions
// "[Exception!] <full text>" ("[Exception]" when not important). The usual
// sink still receives everything.
class LogCapture {
public:
    LogCapture() {
        _sink = std::make_shared<Sink>();
        _sink->next = QF::Utils::Logger::LogUtility::ReplaceHandler(_sink);
    }
    ~LogCapture() { QF::Utils::Logger::LogUtility::ReplaceHandler(_sink->next); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Text() {
        std::lock_guard lock(_sink->mutex);
        return _sink->text;
    }
    bool Contains(const std::string& part) { return Text().find(part) != std::string::npos; }
    int Count(const std::string& part) {
        const std::string text = Text();
        int count = 0;
        // Matches do not overlap: "aa" is counted twice in "aaaa". The part must not be empty,
        // because the search advances by its length.
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
        return count;
    }

private:
    struct Sink final : QF::Utils::Logger::ITraceHandler {
        void Init() override {}
        void Trace(int tag, QF::Utils::Logger::LogType type, std::string_view message) override {
            // The missing context becomes null, so both overloads record and forward through one
            // path.
            Trace(tag, type, nullptr, message);
        }
        void Trace(int tag, QF::Utils::Logger::LogType type, QF::Utils::Logger::LogContext context,
                   std::string_view message) override {
            {
                std::lock_guard lock(mutex);
                // The tag goes in as its number, so searches must look for "[99]" and not for a
                // tag name.
                text += "[" + std::string(QF::Utils::Logger::LogTypeName(type)) + "] [" + std::to_string(tag) + "] ";
                text += message;
                text += '\n';
            }
            // The lock is already released here, so a next sink that logs again does not block on
            // this non-recursive mutex.
            if (next) next->Trace(tag, type, context, message);
        }
        void TraceException(std::exception_ptr exception, bool important) override {
            {
                std::lock_guard lock(mutex);
                text += important ? "[Exception!] " : "[Exception] ";
                text += QF::Utils::ExceptionText::FullText(exception);
                text += '\n';
            }
            if (next) next->TraceException(exception, important);
        }
        std::string ToString() const override { return "LogCapture"; }

        std::mutex mutex;
        std::string text;
        std::shared_ptr<QF::Utils::Logger::ITraceHandler> next;
    };
    std::shared_ptr<Sink> _sink;
};

}  // namespace testlog
