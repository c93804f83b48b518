#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/logging/LogTagTable.h"

namespace QF::Utils::Logger {

// The names of every log tag: the framework's LogTag constants and those of
// the application's tag table (named by the project context). Filled once on
// first use; afterwards read from any thread.
class LogTagUtility {
public:
    LogTagUtility() = default;
    // A registry over given tables instead of the framework's and the project context's.
    explicit LogTagUtility(std::vector<LogTagTable> tables) : _tables(std::move(tables)) {}

    void TryInit();
    // The tag values ordered by display name, and the display names.
    const std::vector<int>& IntKeys();
    const std::vector<std::string>& Names();
    bool Contains(int key);
    // The constant's plain name; empty for a value no table defines.
    std::string_view GetName(int key);

private:
    struct Entry {
        std::string Name;
        std::string Source;
    };
    void Fill();

    std::optional<std::vector<LogTagTable>> _tables;
    std::once_flag _once;
    std::unordered_map<int, Entry> _valueToName;
    std::vector<int> _keys;
    std::vector<std::string> _values;
};

}  // namespace QF::Utils::Logger
