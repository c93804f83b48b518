#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "foundation/logging/LogType.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::Web {

// The log callbacks the HTTP client reports through: a formatted message with
// its log type, and an exception. (Interim: the logging library's own callback
// types take their place once they exist.)
using LogFormatCallback = std::function<void(QF::Utils::Logger::LogType type, std::string_view format,
                                             const std::vector<QF::Utils::FormatArg>& args)>;
using LogExceptionCallback = std::function<void(std::exception_ptr exception)>;

}  // namespace QF::Web
