#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/util/EnumDescription.h"

namespace QF::Utils::Logger {

// How serious a message is. Error, Assert and Warning always pass the filter.
enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

constexpr auto DescribeEnum(LogType) {
    return Enums::EnumDescription<LogType, 5>{"LogType",
                                             {{{LogType::Error, "Error"},
                                               {LogType::Assert, "Assert"},
                                               {LogType::Warning, "Warning"},
                                               {LogType::Log, "Log"},
                                               {LogType::Exception, "Exception"}}}};
}

// "Error", "Assert", "Warning", "Log", "Exception".
constexpr std::string_view LogTypeName(LogType type) { return Enums::MemberName(type); }

}  // namespace QF::Utils::Logger
