#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "foundation/logging/LogType.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::Init {

// The hooks through which the maker's packages log into the application.
using LogCallback = std::function<void(Utils::Logger::LogType type, std::string_view message)>;
using LogFormatCallback = std::function<void(Utils::Logger::LogType type, std::string_view format,
                                             const std::vector<Utils::FormatArg>& args)>;
using LogExceptionCallback = std::function<void(std::exception_ptr exception)>;

}  // namespace QF::Init
