#include "foundation/logging/FileTraceHandler.h"

#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/FileSystem.h"
#include "foundation/logging/EngineConsole.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/CompositeFormat.h"
#include "foundation/util/ExceptionText.h"

namespace QF::Utils::Logger {
namespace {

std::mutex g_clockMutex;
FileTraceHandler::Clock g_clock;

DateTime LocalNow() {
    std::lock_guard lock(g_clockMutex);
    return g_clock ? g_clock() : DateTime::Now();
}

std::filesystem::path DataFolder() {
    auto* current = engine::Engine::TryCurrent();
    return current ? current->PersistentDataPath() : std::filesystem::path();
}

// The keeper lives on a scene object, so it is made on the main thread.
void CreateKeeper(const std::shared_ptr<FileTraceHandler>& sink) {
    auto* current = engine::Engine::TryCurrent();
    if (!current) return;
    auto& object = current->GetWorld().CreateObject("[FileLogger]", &current->GetWorld().PersistentScene());
    current->GetWorld().DontDestroyOnLoad(object);
    object.AddComponent<FileTraceKeeper>([sink] { sink->Flush(); }, [sink] { sink->Close(); });
}

}  // namespace

void FileTraceHandler::SetClockForTests(Clock clock) {
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(clock);
}

FileTraceHandler::FileTraceHandler(std::shared_ptr<LogTagUtility> utility, std::string version,
                                   std::filesystem::path path)
    : _utility(std::move(utility)), _version(std::move(version)), _path(std::move(path)) {
    const DateTime now = LocalNow();
    if (_path.empty())
        _path = DataFolder() / Format("PF_Log_{0}_{1}_{2}_{3}.log", _version, now.Hour, now.Minute, now.Second);
    _sb.reserve(1000);
}

void FileTraceHandler::Init() {
    {
        std::lock_guard lock(_mutex);
        _sb += '\n';
        WriteSessionLine("START SESSION. v" + _version);
    }
    auto self = weak_from_this().lock();
    if (!self || !engine::Engine::TryCurrent()) return;
    if (engine::MainThreadDispatcher::Instance().IsMainThread()) CreateKeeper(self);
    else engine::MainThreadDispatcher::Instance().Post([self] { CreateKeeper(self); });
}

void FileTraceHandler::Trace(int tag, LogType type, std::string_view message) {
    std::lock_guard lock(_mutex);
    if (type == LogType::Log) {
        _items.push_back({tag, type, std::string(message)});
        return;
    }
    FlushLocked();
    WriteMessageLine(tag, type, message);
    Append();
}

void FileTraceHandler::Trace(int tag, LogType type, LogContext, std::string_view message) { Trace(tag, type, message); }

void FileTraceHandler::TraceException(std::exception_ptr exception, bool important) {
    const std::string text =
        Format("Exception (important: {0}): '{1}'", important, ExceptionText::FullText(exception));
    std::lock_guard lock(_mutex);
    FlushLocked();
    WriteMessageLine(LogTag::Utils, LogType::Exception, text);
    Append();
}

void FileTraceHandler::Flush() {
    std::lock_guard lock(_mutex);
    FlushLocked();
    Append();
}

void FileTraceHandler::Close() {
    std::lock_guard lock(_mutex);
    FlushLocked();
    WriteSessionLine("END SESSION");
}

uint64_t FileTraceHandler::FailedWrites() const {
    std::lock_guard lock(_mutex);
    return _failedWrites;
}

void FileTraceHandler::FlushLocked() {
    while (!_items.empty()) {
        const LogItem item = std::move(_items.front());
        _items.pop_front();
        WriteMessageLine(item.Tag, item.Type, item.Message);
    }
}

void FileTraceHandler::WriteMessageLine(int tag, LogType type, std::string_view message) {
    _sb += "[D:] ";
    _sb += LocalNow().ToString("T");
    _sb += "; [Tg:] ";
    _sb += _utility->GetName(tag);
    _sb += "; [Tp:] ";
    _sb += LogTypeName(type);
    _sb += "; [M:] ";
    _sb += message;
    _sb += '\n';
}

void FileTraceHandler::WriteSessionLine(std::string_view text) {
    _sb += "[D:] ";
    _sb += LocalNow().ToString("G");
    _sb += "; [M:] ";
    _sb += text;
    _sb += '\n';
    Append();
}

void FileTraceHandler::Append() {
    if (_sb.empty()) return;
    // Each append opens, writes and closes the file, so a log file removed
    // while the game runs is made again by the next line. Never appended
    // through a link out of the data folder (checked quietly: a line about it
    // would come back here); the failure below says so once.
    bool written = false;
    if (engine::FileSystem::FolderStaysInDataRoot(_path)) {
        std::ofstream file(_path, std::ios::binary | std::ios::app);
        if (file) file.write(_sb.data(), static_cast<std::streamsize>(_sb.size()));
        if (file) file.close();
        written = !file.fail();
    }
    if (!written && _failedWrites++ == 0)
        EngineConsole::LogError("FileTraceHandler: cannot append to the log file '" + _path.string() +
                                "'; its lines are lost until it can be written again.");
    _sb.clear();
}

void FileTraceKeeper::Update() {
    if (_timer.UnscaledDeltaTick() && _timerCallback) _timerCallback();
}

void FileTraceKeeper::OnDestroy() {
    if (_destroyCallback) _destroyCallback();
}

}  // namespace QF::Utils::Logger
