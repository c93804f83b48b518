#pragma once

#include <span>
#include <string_view>

namespace QF::Utils::Logger {

struct LogTagEntry {
    std::string_view Name;
    int Value;
};

// A class of named log-tag constants as the tag registry reads it: the class
// name and its constants in declaration order.
struct LogTagTable {
    std::string_view ClassName;
    std::span<const LogTagEntry> Entries;
};

}  // namespace QF::Utils::Logger
