#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace QF::Utils::Logger {

// The log sinks the log settings can name.
enum class HandlerType : int32_t { None = 0, FileHandler = 1, EngineHandler = 2 };

constexpr auto DescribeEnum(HandlerType) {
    return QF::Utils::Enums::EnumDescription<HandlerType, 3>{"HandlerType",
                                                             {{{HandlerType::None, "None"},
                                                               {HandlerType::FileHandler, "FileHandler"},
                                                               {HandlerType::EngineHandler, "EngineHandler"}}}};
}

}  // namespace QF::Utils::Logger
