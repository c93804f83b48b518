#pragma once

#include <vector>

#include "foundation/logging/LogType.h"

namespace QF::Utils::Logger {

// The logger's overrides in the project context's device storage: "LogTags"
// (tag numbers joined by "|"), "LogTypes" (type names joined by "|") and
// "EnableFileLogging". An absent or empty text means no override; a stored
// set replaces the settings' set completely.
class LogState {
public:
    static constexpr const char* TagsKey = "LogTags";
    static constexpr const char* TypesKey = "LogTypes";
    static constexpr const char* FileLoggingKey = "EnableFileLogging";

    // A piece that is not a number is skipped and reported; when no piece is
    // a number the stored text counts as no override.
    static std::vector<int> LoadTags(const std::vector<int>& current);
    // A piece that names no type is reported and read as Error.
    static std::vector<LogType> LoadTypes(const std::vector<LogType>& current);
    static void SaveTags(const std::vector<int>& tags);
    static void SaveTypes(const std::vector<LogType>& types);
    static bool LoadFileLoggingEnabled();
    static void SaveFileLoggingEnabled(bool value);
};

}  // namespace QF::Utils::Logger
