/*
 * Captures log messages for as long as an object of the class lives, by swapping the process-wide
 * log handler and widening the active types and tags. The constructor saves the previous settings
 * and the destructor puts them back, so recorders that overlap must end in the reverse order of
 * their creation. Messages land in a shared sink under a mutex, and the query methods work on a
 * copy of its lines.
 */
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/logging/ITraceHandler.h"
#include "foundation/logging/LogUtility.h"
#include "foundation/util/ExceptionText.h"

namespace testkit {

// Records every message that passes the log filter while it lives: errors
// and exceptions, and the information messages too. The previous sink and
// filter come back afterwards.
class LogRecorder {
public:
    LogRecorder()
        : _sink(std::make_shared<Sink>()),
          _types(QF::Utils::Logger::LogUtility::ActiveTypes()),
          _tags(QF::Utils::Logger::LogUtility::ActiveTags()) {
        using QF::Utils::Logger::LogUtility;
        // The sink is swapped in before the filters are widened, so the previous handler doesn't
        // receive the extra messages.
        _previous = LogUtility::ReplaceHandler(_sink);
        LogUtility::EditActiveTypes([](auto& types) { types = LogUtility::GetAllTypes(); });
        // The framework's tags and the game's (all below 256).
        LogUtility::EditActiveTags([](auto& tags) {
            tags.clear();
            for (int tag = 0; tag < 256; ++tag) tags.push_back(tag);
        });
    }
    ~LogRecorder() {
        using QF::Utils::Logger::LogUtility;
        // The filters are narrowed again before the old handler returns, for the same reason as in
        // the constructor.
        LogUtility::EditActiveTypes([this](auto& types) { types = _types; });
        LogUtility::EditActiveTags([this](auto& tags) { tags = _tags; });
        LogUtility::ReplaceHandler(_previous);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // Returns a copy made under the lock, so callers can walk through it while other code goes on
    // logging.
    std::vector<std::string> Lines() const {
        std::lock_guard lock(_sink->mutex);
        return _sink->lines;
    }
    // How many lines hold `part`.
    int Count(const std::string& part) const {
        int n = 0;
        // Adds one for each line that matches, so a line holding the text twice still counts once.
        for (const auto& line : Lines()) n += line.find(part) != std::string::npos;
        return n;
    }
    bool Has(const std::string& part) const { return Count(part) > 0; }

private:
    struct Sink final : QF::Utils::Logger::ITraceHandler {
        void Init() override {}
        void Trace(int tag, QF::Utils::Logger::LogType type, std::string_view message) override {
            Trace(tag, type, nullptr, message);
        }
        // Only the text is kept; tag, type and context are dropped, so a test can't tell an error
        // from an information line by its type.
        void Trace(int, QF::Utils::Logger::LogType, QF::Utils::Logger::LogContext, std::string_view message) override {
            std::lock_guard lock(mutex);
            lines.emplace_back(message);
        }
        void TraceException(std::exception_ptr exception, bool) override {
            std::lock_guard lock(mutex);
            lines.push_back(QF::Utils::ExceptionText::Message(exception));
        }
        std::string ToString() const override { return "Recorder"; }
        mutable std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<Sink> _sink;
    std::vector<QF::Utils::Logger::LogType> _types;
    std::vector<int> _tags;
    std::shared_ptr<QF::Utils::Logger::ITraceHandler> _previous;
};

}  // namespace testkit
