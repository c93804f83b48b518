#pragma once

#include "foundation/logging/ILogger.h"

namespace QF::Core::Utils {

// Passes only errors on to the facade; the configuration mapper logs through it.
class EngineLogger final : public ILogger {
public:
    void Trace(int, std::string_view) override {}
    void TraceWarning(int, std::string_view) override {}
    void TraceError(int tag, std::string_view message) override;
    void TraceFormat(int, std::string_view, const Args&) override {}
    void TraceWarningFormat(int, std::string_view, const Args&) override {}
    void TraceErrorFormat(int tag, std::string_view message, const Args& args) override;
};

}  // namespace QF::Core::Utils
