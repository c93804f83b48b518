/*
 * Moves log lines and exceptions from the logging threads to the crash-report service. The trace
 * methods filter an entry, capture its context keys on the calling thread and put it in a locked
 * queue; a per-frame step on the main thread takes out a limited batch and sends it. Nothing
 * leaves the queue until the service start, made once per process, has reported its dependencies
 * as available. The start flags are shared by all loggers, while the queue, the filter and the
 * main thread's id belong to each one.
 */
#include "analytics/platform/CrashlyticsLogger.h"

#include <algorithm>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/Engine.h"
#include "foundation/engine/SafeCallWrapper.h"
#include "foundation/logging/EngineConsole.h"
#include "foundation/util/CompositeFormat.h"
#include "foundation/util/ExceptionText.h"

namespace QF::CrashlyticsSupport {

using Utils::Logger::EngineConsole;

// Turns true only after the dependency check answers Available, whereas the flag below is set as
// soon as a start is attempted. Any other status leaves the two different, and further start calls
// do nothing until ResetPlugin.
std::atomic<bool> CrashlyticsLogger::s_initialized{false};
std::atomic<bool> CrashlyticsLogger::s_startBegun{false};

// A missing filter is replaced by the five log types, but a filter given as an empty list lets no
// message pass. A negative maxCallsPerFrame is raised to 0 before the cast, since -1 would
// otherwise become a huge size_t; with 0 the drain takes nothing.
CrashlyticsLogger::CrashlyticsLogger(std::optional<std::vector<LogType>> traceFilter, bool recordOnlyImportantExceptions,
                                     int maxCallsPerFrame, std::string userIdKey, bool enableFirebaseVerboseLogging,
                                     InitFinished initFinished)
    : _traceFilter(traceFilter.value_or(std::vector<LogType>{LogType::Error, LogType::Assert, LogType::Warning,
                                                             LogType::Log, LogType::Exception})),
      _recordOnlyImportantExceptions(recordOnlyImportantExceptions),
      _maxCallsPerFrame(static_cast<size_t>(std::max(maxCallsPerFrame, 0))),
      _userIdKey(std::move(userIdKey)) {
    StartPlugin(enableFirebaseVerboseLogging, std::move(initFinished));
    // Must be bound before EnsureDrain, which looks for this callback and registers it; the
    // destructor removes the same one.
    _drain = Utils::EngineContext::Callback::Bind(this, &CrashlyticsLogger::ProcessOnMainThread);
    EnsureDrain();
}

// The drain is a per-frame step of the running program, made on its main
// thread. The logger is made when the application logger is, which may be
// before the engine runs, and it outlives an engine that ends: it joins the
// engine context that runs when it next hears from the main thread (it never
// makes one: the program's start does).
void CrashlyticsLogger::EnsureDrain() {
    // Enqueue also gets here from worker threads, which leave at once; the joining then waits for
    // a call from the main thread.
    if (!engine::Engine::TryCurrent() || !engine::MainThreadDispatcher::Instance().IsMainThread()) return;
    auto* context = Utils::EngineContext::SafeInstance();
    if (!context || _joined.Get() == context) return;
    _joined = context->HandleAs<Utils::EngineContext>();
    const auto& callbacks = context->Callbacks().UpdateCallbacks();
    if (std::find(callbacks.begin(), callbacks.end(), _drain) != callbacks.end()) return;
    context->AddUpdateCallback(_drain);
    _drainRegistered = true;
}

CrashlyticsLogger::~CrashlyticsLogger() {
    if (_drainRegistered) Utils::EngineContext::RemoveUpdateCallbackSafe(_drain);
}

void CrashlyticsLogger::ResetPlugin() {
    s_initialized.store(false);
    s_startBegun.store(false);
}

void CrashlyticsLogger::Init(bool enableLogging) { StartPlugin(enableLogging, nullptr); }

void CrashlyticsLogger::StartPlugin(bool enableLogging, InitFinished initFinished) {
    // The atomic exchange lets one of several racing callers through. The others return here, and
    // their initFinished is not called.
    if (s_startBegun.exchange(true)) return;
    // The program never runs inside the engine's editor, where the service would be skipped.
    EngineConsole::Log("Firebase Crashlytics: start initialization");
    if (enableLogging) Firebase::Crashlytics::Instance().SetVerboseLogging(true);
    // The lambda holds the caller's callback and nothing of the logger, so the answer may arrive
    // after the logger is destroyed.
    Firebase::Crashlytics::Instance().CheckAndFixDependenciesAsync(
        [initFinished = std::move(initFinished)](Firebase::DependencyStatus status) {
            // A failing callback must not stop the start; it is dropped without a word.
            if (initFinished) Utils::SafeCallWrapper::Call([&] { initFinished(status); }, "");
            const std::string name(Utils::Enums::MemberName(status));
            if (status != Firebase::DependencyStatus::Available) {
                EngineConsole::Log("Firebase Crashlytics: could not resolve all Firebase dependencies: " + name);
                return;
            }
            EngineConsole::Log("Firebase Crashlytics: dependency status: " + name);
            s_initialized.store(true);
        });
}

void CrashlyticsLogger::TraceMessage(LogType type, std::string_view message) {
    if (std::find(_traceFilter.begin(), _traceFilter.end(), type) == _traceFilter.end()) return;
    Enqueue(Entry{type, std::string(message), nullptr, CaptureKeys()});
}

void CrashlyticsLogger::TraceException(std::exception_ptr exception, bool important) {
    if (!exception || (_recordOnlyImportantExceptions && !important)) return;
    // The Log type is only a filler here: the drain recognises an exception by its empty message
    // and does not read the type.
    Enqueue(Entry{LogType::Log, std::string(), std::move(exception), CaptureKeys()});
}

CrashlyticsLogger::ExtendedInfo CrashlyticsLogger::UpdateInfo() { return ExtendedInfo::Empty(); }

void CrashlyticsLogger::Enqueue(Entry entry) {
    bool queued = false;
    {
        std::lock_guard lock(_queueLock);
        // When the queue is full the new entry is dropped and the older ones stay. The lock ends
        // before EnsureDrain and the console are called, so neither runs under it.
        if (_queue.size() < MaxQueueSize) {
            _queue.push_back(std::move(entry));
            queued = true;
        }
    }
    EnsureDrain();
    if (!queued) EngineConsole::LogError("Failed to enqueue last message, queue is full.");
}

size_t CrashlyticsLogger::QueuedCount() const {
    std::lock_guard lock(_queueLock);
    return _queue.size();
}

bool CrashlyticsLogger::OnMainThread() const {
    const std::thread::id main = _mainThread.load();
    // Until the first drain has stored an id no thread counts as the main one, and entries
    // captured before then get no main-thread keys applied.
    return main != std::thread::id() && main == std::this_thread::get_id();
}

CrashlyticsLogger::ExtendedInfo CrashlyticsLogger::CaptureKeys() {
    // One capture at a time per logger; a second one meanwhile gets no keys.
    if (_infoUpdating.exchange(true)) return ExtendedInfo::Empty();
    try {
        ExtendedInfo info = UpdateInfo();
        if (OnMainThread()) {
            if (s_initialized.load()) {
                info = ExtendedInfo::ApplyMainThreadKeys(info);
            } else if (auto* current = engine::Engine::TryCurrent();
                       current && current->Time().realtimeSinceStartup > 5.0) {
                EngineConsole::Log("Firebase Crashlytics: TryConvertOnMainThread: not yet initialized");
            }
        }
        _infoUpdating.store(false);
        return info;
    } catch (...) {
        // Cleared on the failure path too; left set, it would strip the keys from every later
        // entry.
        _infoUpdating.store(false);
        EngineConsole::LogError(Utils::ExceptionText::FullText(std::current_exception()));
        return ExtendedInfo::Empty();
    }
}

void CrashlyticsLogger::ProcessOnMainThread() {
    std::thread::id unset;
    // Succeeds only while the stored id is still the default, so the first thread to drain is kept
    // as the main thread for the logger's life.
    _mainThread.compare_exchange_strong(unset, std::this_thread::get_id());
    if (!s_initialized.load()) {
        EngineConsole::Log("Firebase Crashlytics: ProcessOnMainThread: not yet initialized");
        return;
    }
    _scratch.clear();
    {
        std::lock_guard lock(_queueLock);
        // Entries are moved out under the lock and sent after it is released, so a key factory
        // that logs can enqueue without deadlock. With a limit of 5 and 12 entries waiting, three
        // drains take 5, 5 and 2.
        while (!_queue.empty() && _scratch.size() < _maxCallsPerFrame) {
            _scratch.push_back(std::move(_queue.front()));
            _queue.pop_front();
        }
    }
    auto& service = Firebase::Crashlytics::Instance();
    for (const Entry& entry : _scratch) {
        if (!entry.message.empty()) {
            PushKeys(entry.keys);
            service.Log(std::string(Utils::Logger::LogTypeName(entry.type)) + ": " + entry.message);
        } else if (entry.exception) {
            service.Log(Utils::ExceptionText::FullText(entry.exception));
            // The keys go in before RecordException because the service copies the keys in force
            // at that moment into the report.
            PushKeys(entry.keys);
            service.RecordException(entry.exception);
        }
    }
    _scratch.clear();
}

void CrashlyticsLogger::PushKeys(const ExtendedInfo& keys) {
    auto& service = Firebase::Crashlytics::Instance();
    const auto push = [&](const std::string& key, const std::string& value) {
        if (key.empty()) return;
        if (key == _userIdKey) {
            // An empty user id is ignored, so the one set earlier stays in force.
            if (!value.empty()) service.SetUserId(value);
        } else {
            service.SetCustomKey(key, value);
        }
    };
    for (const auto& [key, value] : keys.IndependentKeyValues()) {
        // Each key has its own try block, so one that throws is logged and the rest are still
        // sent.
        try {
            push(key, value);
        } catch (...) {
            EngineConsole::LogError(Utils::ExceptionText::FullText(std::current_exception()));
        }
    }
    for (const auto& [key, factory] : keys.MainThreadKeyValues()) {
        try {
            // The factory runs now, during the drain, so its value is that of this frame and not
            // of the moment the entry was logged.
            push(key, factory());
        } catch (...) {
            EngineConsole::LogError(Utils::ExceptionText::FullText(std::current_exception()));
        }
    }
}

}  // namespace QF::CrashlyticsSupport
