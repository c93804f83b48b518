/*
 * Names the ways a food source can answer a tap.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Kitchen::Views {

// How a food source answers a tap.
enum class ProviderAnimationType : int32_t { None = 0, Punch = 1, Custom = 2 };

constexpr auto DescribeEnum(ProviderAnimationType) {
    // The numbers start at 0 without gaps, so here a row's index equals its value: Custom is 2 and
    // stands at index 2. Keep the count at 3 in step with the rows.
    return QF::Utils::Enums::EnumDescription<ProviderAnimationType, 3>{"ProviderAnimationType",
                                                                       {{{ProviderAnimationType::None, "None"},
                                                                         {ProviderAnimationType::Punch, "Punch"},
                                                                         {ProviderAnimationType::Custom, "Custom"}}}};
}

}  // namespace Dozered::Kitchen::Views
