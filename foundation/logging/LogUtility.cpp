#include "foundation/logging/LogUtility.h"

#include <iostream>

namespace QF::Utils::Logger {
namespace {

class StandardErrorSink final : public ITraceHandler {
public:
    void Trace(int tag, LogType type, std::string_view message) override { Trace(tag, type, nullptr, message); }
    void Trace(int tag, LogType type, LogContext, std::string_view message) override {
        std::cerr << "[" << static_cast<int>(type) << "][" << tag << "] " << message << '\n';
    }
    void TraceException(std::exception_ptr exception, bool important) override {
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception& e) {
            std::cerr << "[Exception" << (important ? "!" : "") << "] " << e.what() << '\n';
        } catch (...) {
            std::cerr << "[Exception" << (important ? "!" : "") << "] unknown\n";
        }
    }
};

}  // namespace

bool LogUtility::IsTagActive(int tag) { return tag >= 1 && tag <= 20; }

bool LogUtility::IsTypeActive(LogType type) { return type == LogType::Error || type == LogType::Exception; }

ITraceHandler& LogUtility::Handler() {
    static StandardErrorSink sink;
    return sink;
}

}  // namespace QF::Utils::Logger
