#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Kitchen::Models {

// The two timers of a dozered place.
enum class TimerType : int32_t { Regular = 0, Burning = 1 };

constexpr auto DescribeEnum(TimerType) {
    return QF::Utils::Enums::EnumDescription<TimerType, 2>{
        "TimerType", {{{TimerType::Regular, "Regular"}, {TimerType::Burning, "Burning"}}}};
}

}  // namespace Dozered::Kitchen::Models
