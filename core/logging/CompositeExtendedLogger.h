#pragma once

#include <memory>
#include <vector>

#include "foundation/logging/IExtendedLogger.h"

namespace Dozered::Logging {

// The application logger: hands every message and exception to its inner
// loggers in order. Filled at start-up on the main thread, read afterwards from
// any thread; an inner logger that throws stops the fan-out at that logger.
class CompositeExtendedLogger : public QF::Utils::Logger::Extended::IExtendedLogger {
public:
    using Logger = std::shared_ptr<QF::Utils::Logger::Extended::IExtendedLogger>;

    CompositeExtendedLogger() = default;
    explicit CompositeExtendedLogger(std::vector<Logger> loggers);

    void AddLogger(Logger logger);

    void TraceMessage(QF::Utils::Logger::LogType type, std::string_view message) override;
    void TraceException(std::exception_ptr exception, bool important) override;

    // The first inner logger that is a T, or none.
    template <class T>
    std::shared_ptr<T> TryGetLogger() const {
        for (const Logger& logger : _loggers) {
            if (auto typed = std::dynamic_pointer_cast<T>(logger)) return typed;
        }
        return nullptr;
    }

private:
    std::vector<Logger> _loggers;
};

}  // namespace Dozered::Logging
