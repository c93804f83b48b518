#pragma once

#include <cstdint>

namespace QF::Utils::Logger {

// How serious a message is. Error, Assert and Warning always pass the filter.
enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

}  // namespace QF::Utils::Logger
