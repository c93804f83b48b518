#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "foundation/logging/LogType.h"
#include "foundation/util/CompositeFormat.h"

namespace Dozered::Logging {

using PackageLogCallback = std::function<void(QF::Utils::Logger::LogType type, std::string_view message)>;
using PackageLogFormatCallback = std::function<void(QF::Utils::Logger::LogType type, std::string_view format,
                                                    const std::vector<QF::Utils::FormatArg>& args)>;
using PackageLogExceptionCallback = std::function<void(std::exception_ptr exception)>;

// The log hooks that the maker's packages accept, each bound to a tag. Only
// errors pass; a package's warnings and information are dropped.
class LogInitializer {
public:
    static PackageLogCallback LogCallback(int logTag);
    static PackageLogFormatCallback LogFormatCallback(int logTag);
    // One callback for every package, made on first request.
    static const PackageLogExceptionCallback& LogExceptionCallback();
};

}  // namespace Dozered::Logging
