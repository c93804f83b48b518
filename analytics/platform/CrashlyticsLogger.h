#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "analytics/platform/CrashlyticsService.h"
#include "engine/core/Handle.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/logging/ExtendedInfo.h"
#include "foundation/logging/IExtendedLogger.h"

namespace QF::CrashlyticsSupport {

// Feeds the crash-report service with log lines and exceptions. Calls come
// from any thread into a queue of at most 10240 entries; on the main thread,
// a few entries per frame go to the service, each with the context keys of
// UpdateInfo. Its own diagnostics go straight to the engine console, never
// through the logging facade, so they never come back into the queue.
class CrashlyticsLogger : public Utils::Logger::Extended::IExtendedLogger {
public:
    using LogType = Utils::Logger::LogType;
    using ExtendedInfo = Utils::Logger::Extended::ExtendedInfo;
    using InitFinished = std::function<void(Firebase::DependencyStatus)>;

    static constexpr size_t MaxQueueSize = 10240;

    // Without a trace filter every log type passes. Starts the service (once
    // per process) and, in a running program, registers the per-frame drain
    // on the engine context.
    CrashlyticsLogger(std::optional<std::vector<LogType>> traceFilter, bool recordOnlyImportantExceptions,
                      int maxCallsPerFrame, std::string userIdKey, bool enableFirebaseVerboseLogging,
                      InitFinished initFinished);
    ~CrashlyticsLogger() override;
    CrashlyticsLogger(const CrashlyticsLogger&) = delete;
    CrashlyticsLogger& operator=(const CrashlyticsLogger&) = delete;

    void TraceMessage(LogType type, std::string_view message) override;
    void TraceException(std::exception_ptr exception, bool important) override;
    // The context keys attached to each entry; none in the base.
    virtual ExtendedInfo UpdateInfo();

    // Starts the service without a finished callback.
    void Init(bool enableLogging);
    // One drain step now.
    void ForceProcessOnMainThread() { ProcessOnMainThread(); }

    size_t QueuedCount() const;
    static bool IsInitialized() { return s_initialized.load(); }
    // Forgets the process-wide service start (tests).
    static void ResetPlugin();

private:
    struct Entry {
        LogType type;
        std::string message;
        std::exception_ptr exception;
        ExtendedInfo keys;
    };

    static void StartPlugin(bool enableLogging, InitFinished initFinished);
    void Enqueue(Entry entry);
    void EnsureDrain();
    ExtendedInfo CaptureKeys();
    bool OnMainThread() const;
    void ProcessOnMainThread();
    void PushKeys(const ExtendedInfo& keys);

    std::vector<LogType> _traceFilter;
    bool _recordOnlyImportantExceptions;
    size_t _maxCallsPerFrame;
    std::string _userIdKey;

    mutable std::mutex _queueLock;
    std::deque<Entry> _queue;
    std::vector<Entry> _scratch;
    std::atomic<std::thread::id> _mainThread{};
    std::atomic<bool> _infoUpdating{false};
    Utils::EngineContext::Callback _drain;
    // The context the drain is on, so a queued line costs no search of its
    // callbacks; weak, so a new context at a freed one's address is joined too.
    engine::Handle<Utils::EngineContext> _joined;
    bool _drainRegistered = false;

    static std::atomic<bool> s_initialized;
    static std::atomic<bool> s_startBegun;
};

}  // namespace QF::CrashlyticsSupport
