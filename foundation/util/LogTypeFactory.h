#pragma once

#include "foundation/logging/LogType.h"
#include "foundation/util/BaseEnumFactory.h"

namespace QF::Utils::Enums {

// Text names of the log types; failures are logged and give Error (0).
class LogTypeFactory : public BaseEnumFactory<Logger::LogType, LogTypeFactory> {
public:
    bool Equals(Logger::LogType a, Logger::LogType b) const { return a == b; }
    size_t GetHashCode(Logger::LogType value) const { return static_cast<size_t>(value); }
};

class LogTypeFactoryExtensions {
public:
    static std::string ConvertToString(Logger::LogType value) { return LogTypeFactory::ConvertToString(value); }
};

}  // namespace QF::Utils::Enums
