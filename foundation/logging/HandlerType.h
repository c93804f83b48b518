#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace QF::Utils::Logger {

// The sink kinds the log settings name. Any other value builds the empty sink.
enum class HandlerType : int32_t { None = 0, FileHandler = 1, EngineHandler = 2 };

constexpr auto DescribeEnum(HandlerType) {
    return Enums::EnumDescription<HandlerType, 3>{"HandlerType",
                                                  {{{HandlerType::None, "None"},
                                                    {HandlerType::FileHandler, "FileHandler"},
                                                    {HandlerType::EngineHandler, "EngineHandler"}}}};
}

}  // namespace QF::Utils::Logger
