#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "foundation/logging/HandlerType.h"
#include "foundation/logging/ITraceHandler.h"
#include "foundation/logging/LogSettings.h"
#include "foundation/logging/LogTagUtility.h"
#include "foundation/logging/LogType.h"

namespace QF::Utils::Logger {

// Owner of the logger's state: the settings in force, the active tag and
// type sets, the tag registry and the one active sink. It sets itself up the
// first time anything touches it, from the built-in "LogSettings" resource or
// the defaults, with the device-storage overrides of LogState. A thread that
// logs while another sets up waits; what the set-up itself logs is held and
// written once a sink is chosen. Whatever fails, at least the engine console
// sink is installed.
//
// The active sets are published as immutable snapshots, so any thread may
// test them while the main thread (the debug menu) replaces them.
class LogUtility {
public:
    // The active sets in their enumeration order. The writers save them
    // under "LogTags" / "LogTypes"; the Edit forms change them in place
    // without saving.
    static std::vector<int> ActiveTags();
    static void SetActiveTags(const std::vector<int>& tags);
    static void EditActiveTags(const std::function<void(std::vector<int>&)>& edit);
    static std::vector<LogType> ActiveTypes();
    static void SetActiveTypes(const std::vector<LogType>& types);
    static void EditActiveTypes(const std::function<void(std::vector<LogType>&)>& edit);
    static bool IsTagRequired(int tag);
    static bool IsTypeRequired(LogType type);
    // The facade's filter: Error, Assert and Warning always; other types when
    // both the type and the tag are active.
    static bool IsTraceRequired(LogType type, int tag);

    // The stored "EnableFileLogging" switch; switching it on makes a new file
    // sink the only sink, off returns to the settings' sinks. Main thread.
    static bool OverrideFileLoggingEnabled();
    static void SetOverrideFileLoggingEnabled(bool enabled);

    static std::shared_ptr<LogTagUtility> TagUtility();
    // The active sink (while the set-up runs on this thread: a holder that
    // keeps what is logged until the sink is chosen).
    static ITraceHandler& Handler();
    static std::shared_ptr<ITraceHandler> ActiveHandler();
    // Makes `handler` the active sink and returns the one it replaces, so that
    // a test can watch what is logged and put the usual sink back afterwards.
    static std::shared_ptr<ITraceHandler> ReplaceHandler(std::shared_ptr<ITraceHandler> handler);
    static std::vector<int> GetAllTags();
    static std::vector<LogType> GetAllTypes();
    static LogSettings LoadSettings();
    static std::shared_ptr<ITraceHandler> GetHandlerFrom(const std::vector<HandlerType>& types);
    static std::shared_ptr<ITraceHandler> GetHandlerByType(HandlerType type);

    // Forgets everything, so that the next use sets up again (tests).
    static void Reset();
};

}  // namespace QF::Utils::Logger
