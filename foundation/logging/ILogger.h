#pragma once

#include <string_view>
#include <vector>

#include "foundation/util/CompositeFormat.h"

namespace QF::Core::Utils {

// A plain tagged logger, handed to code that should not reach the facade itself.
class ILogger {
public:
    using Args = std::vector<QF::Utils::FormatArg>;

    virtual ~ILogger() = default;
    virtual void Trace(int tag, std::string_view message) = 0;
    virtual void TraceWarning(int tag, std::string_view message) = 0;
    virtual void TraceError(int tag, std::string_view message) = 0;
    virtual void TraceFormat(int tag, std::string_view message, const Args& args) = 0;
    virtual void TraceWarningFormat(int tag, std::string_view message, const Args& args) = 0;
    virtual void TraceErrorFormat(int tag, std::string_view message, const Args& args) = 0;
};

}  // namespace QF::Core::Utils
