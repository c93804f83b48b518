/*
 * Names the tabs of the upgrades window, with None at 0 so that a zero-initialized value selects
 * no tab.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Manager::Common {

// The tabs of the upgrades window.
enum class UpgradesGroup : int32_t { None = 0, Recommended = 1, Money = 2, Time = 3 };

constexpr auto DescribeEnum(UpgradesGroup) {
    // Four rows, None included; the index of a row equals its number, which holds only while the
    // numbers stay consecutive from 0.
    return QF::Utils::Enums::EnumDescription<UpgradesGroup, 4>{"UpgradesGroup",
                                                               {{{UpgradesGroup::None, "None"},
                                                                 {UpgradesGroup::Recommended, "Recommended"},
                                                                 {UpgradesGroup::Money, "Money"},
                                                                 {UpgradesGroup::Time, "Time"}}}};
}

}  // namespace Dozered::Manager::Common
