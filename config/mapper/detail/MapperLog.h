#pragma once

#include <string_view>

#include "foundation/logging/ILogger.h"

namespace QF::Core::ConfigSerializer::Detail {

// The mapper's errors go to its logger under the framework tag Utils.
void LogError(QF::Core::Utils::ILogger* logger, std::string_view message, const QF::Core::Utils::ILogger::Args& args = {});

}  // namespace QF::Core::ConfigSerializer::Detail
