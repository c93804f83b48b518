#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "foundation/logging/ITraceHandler.h"

namespace QF::Utils::Logger {

// Passes every call to the inner sink, except errors and exceptions already
// passed once: those are counted, and only the 10th, 100th, 1000th ... of each
// is told, as one line "(repeated N times) " and the first line of the message.
// A flow that fails the same way over and over (a retry loop against a server
// that is down) says so once instead of filling the log. At most MaxKept texts
// are counted; past that the counts start again.
class RepeatFilterTraceHandler final : public ITraceHandler {
public:
    static constexpr size_t MaxKept = 512;
    static constexpr size_t MaxLineBytes = 200;

    explicit RepeatFilterTraceHandler(std::shared_ptr<ITraceHandler> inner) : _inner(std::move(inner)) {}

    void Init() override { _inner->Init(); }
    void Trace(int tag, LogType type, std::string_view message) override { Trace(tag, type, nullptr, message); }
    void Trace(int tag, LogType type, LogContext context, std::string_view message) override;
    void TraceException(std::exception_ptr exception, bool important) override;
    std::string ToString() const override { return _inner->ToString(); }

    const std::shared_ptr<ITraceHandler>& Inner() const { return _inner; }

private:
    // 0 when the text is new (pass it on), else how often it came so far.
    uint64_t Count(const std::string& key);
    static std::string RepeatLine(uint64_t count, std::string_view message);

    std::shared_ptr<ITraceHandler> _inner;
    std::mutex _mutex;
    std::unordered_map<std::string, uint64_t> _counts;
};

}  // namespace QF::Utils::Logger
