#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Common {

// How a level is run. Only the normal kind exists; other values may still
// arrive in stored ids and keep their number.
enum class LevelHandlerType : int32_t { Normal = 0 };

constexpr auto DescribeEnum(LevelHandlerType) {
    return QF::Utils::Enums::EnumDescription<LevelHandlerType, 1>{"LevelHandlerType", {{{LevelHandlerType::Normal, "Normal"}}}};
}

// The member name, or the number in decimal for a value without one.
std::string ToString(LevelHandlerType type);
// A member name in any case, or a decimal number; white space around it is ignored.
std::optional<LevelHandlerType> TryParseLevelHandlerType(std::string_view text);

}  // namespace Dozered::Common
