/*
 * Names the units a time text can use. Each value doubles as an index into the six-slot arrays of
 * TimeDeltaExtensions, so a smaller number means a larger unit.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace QF::Localization::Utils {

// The units of a time text, largest first.
enum class TimePrecision : int32_t { Month = 0, Week = 1, Days = 2, Hours = 3, Minutes = 4, Seconds = 5 };

constexpr auto DescribeEnum(TimePrecision) {
    // The 6 counts the pairs below; a unit added to the enum needs its own pair and a larger size
    // here.
    return QF::Utils::Enums::EnumDescription<TimePrecision, 6>{"TimePrecision",
                                                               {{{TimePrecision::Month, "Month"},
                                                                 {TimePrecision::Week, "Week"},
                                                                 {TimePrecision::Days, "Days"},
                                                                 {TimePrecision::Hours, "Hours"},
                                                                 {TimePrecision::Minutes, "Minutes"},
                                                                 {TimePrecision::Seconds, "Seconds"}}}};
}

}  // namespace QF::Localization::Utils
