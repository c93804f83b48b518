/*
 * Fixes the integer values of the window states and lists their text names in a constexpr table.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Common::UI {

// The states of a window.
enum class WindowState : int32_t { Hidden = 0, Appear = 1, Shown = 2, Disappear = 3, Suspended = 4 };

// Only the argument's type matters, so any state passed in gives the whole table.
constexpr auto DescribeEnum(WindowState) {
    // The count and the pairs must change together: a sixth state makes this 6.
    return QF::Utils::Enums::EnumDescription<WindowState, 5>{"WindowState",
                                                             {{{WindowState::Hidden, "Hidden"},
                                                               {WindowState::Appear, "Appear"},
                                                               {WindowState::Shown, "Shown"},
                                                               {WindowState::Disappear, "Disappear"},
                                                               {WindowState::Suspended, "Suspended"}}}};
}

}  // namespace Dozered::Common::UI
