#include "config/mapper/detail/MapperLog.h"

#include "foundation/logging/LogTag.h"

namespace QF::Core::ConfigSerializer::Detail {

void LogError(QF::Core::Utils::ILogger* logger, std::string_view message, const QF::Core::Utils::ILogger::Args& args) {
    if (!logger) return;
    constexpr int tag = QF::Utils::Logger::LogTag::Utils;
    if (args.empty()) logger->TraceError(tag, message);
    else logger->TraceErrorFormat(tag, message, args);
}

}  // namespace QF::Core::ConfigSerializer::Detail
