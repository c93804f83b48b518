#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "foundation/engine/CustomTimer.h"
#include "foundation/logging/ITraceHandler.h"
#include "foundation/logging/LogTagUtility.h"
#include "foundation/util/DateTime.h"

namespace QF::Utils::Logger {

// Writes the log file "PF_Log_{version}_{hour}_{minute}_{second}.log" in the
// persistent data folder, one line per message:
//   [D:] 14:05:07; [Tg:] Configs; [Tp:] Error; [M:] text
// between a "START SESSION. v..." and an "END SESSION" line. Log-type
// messages wait in memory and are written in batches (by the keeper every 3 s
// of real time, or just before any other message), so that ordinary messages
// cost no file access. Calls from any thread are serialised; a failing write
// never reaches the code that logged: it is counted and reported once.
class FileTraceHandler final : public ITraceHandler, public std::enable_shared_from_this<FileTraceHandler> {
public:
    using Clock = std::function<DateTime()>;

    // A path, when given, names the file instead of the data folder's pattern.
    FileTraceHandler(std::shared_ptr<LogTagUtility> utility, std::string version, std::filesystem::path path = {});

    void Init() override;
    void Trace(int tag, LogType type, std::string_view message) override;
    void Trace(int tag, LogType type, LogContext context, std::string_view message) override;
    void TraceException(std::exception_ptr exception, bool important) override;
    std::string ToString() const override { return "FileLogger"; }

    // Writes the waiting Log-type messages.
    void Flush();
    // Flushes and writes the end line.
    void Close();

    const std::filesystem::path& Path() const { return _path; }
    // Writes that failed so far.
    uint64_t FailedWrites() const;

    // The local clock of file names and line stamps (tests fix it).
    static void SetClockForTests(Clock clock);

private:
    struct LogItem {
        int Tag;
        LogType Type;
        std::string Message;
    };

    void FlushLocked();
    // Stamped with the time the line is written: queued lines carry the flush time.
    void WriteMessageLine(int tag, LogType type, std::string_view message);
    void WriteSessionLine(std::string_view text);
    void Append();

    std::shared_ptr<LogTagUtility> _utility;
    std::string _version;
    std::filesystem::path _path;
    mutable std::mutex _mutex;
    std::deque<LogItem> _items;
    std::string _sb;  // the pending text of the lines being written
    uint64_t _failedWrites = 0;
};

// Drives a file sink from a scene object that survives scene changes: flushes
// it every 3 s of real time and closes it when the object is destroyed (at the
// latest when the application ends).
class FileTraceKeeper final : public engine::Component {
public:
    FileTraceKeeper(std::function<void()> timerCallback, std::function<void()> destroyCallback)
        : _timerCallback(std::move(timerCallback)), _destroyCallback(std::move(destroyCallback)) {}

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::function<void()> _timerCallback;
    std::function<void()> _destroyCallback;
    CustomTimer _timer{3.0f};
};

}  // namespace QF::Utils::Logger
