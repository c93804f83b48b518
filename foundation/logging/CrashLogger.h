#pragma once

#include <memory>
#include <vector>

#include "foundation/logging/IExtendedLogger.h"

namespace QF::Utils {

// An extended logger over a fixed list of extended loggers, called in order.
class CrashLogger final : public Logger::Extended::IExtendedLogger {
public:
    explicit CrashLogger(std::vector<std::shared_ptr<Logger::Extended::IExtendedLogger>> loggers)
        : _loggers(std::move(loggers)) {}

    void TraceMessage(Logger::LogType type, std::string_view message) override {
        for (const auto& logger : _loggers) logger->TraceMessage(type, message);
    }
    void TraceException(std::exception_ptr exception, bool important) override {
        for (const auto& logger : _loggers) logger->TraceException(exception, important);
    }

    // The first member that is a T; null when none is.
    template <typename T>
    std::shared_ptr<T> GetLogger() const {
        for (const auto& logger : _loggers)
            if (auto typed = std::dynamic_pointer_cast<T>(logger)) return typed;
        return nullptr;
    }

private:
    const std::vector<std::shared_ptr<Logger::Extended::IExtendedLogger>> _loggers;
};

}  // namespace QF::Utils
