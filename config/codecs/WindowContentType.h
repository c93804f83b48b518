/*
 * Fixes the integer values of the window content sources and pairs each with its text name in a
 * constexpr table.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Common::UI::WindowManagement {

// Where a window's content comes from.
enum class WindowContentType : int32_t { Embedded = 0, Kitchen = 1, Prestige = 2 };

// Chosen by the argument's type alone; the value passed in is not read.
constexpr auto DescribeEnum(WindowContentType) {
    // A new source needs its own pair and a 4 here.
    return QF::Utils::Enums::EnumDescription<WindowContentType, 3>{"WindowContentType",
                                                                   {{{WindowContentType::Embedded, "Embedded"},
                                                                     {WindowContentType::Kitchen, "Kitchen"},
                                                                     {WindowContentType::Prestige, "Prestige"}}}};
}

}  // namespace Dozered::Common::UI::WindowManagement
