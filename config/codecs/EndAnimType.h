/*
 * Gives the ways a window closes their texts, which EnumParsers.cpp registers for reading and
 * writing beside those of StartAnimType.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Common::UI {

// How a window leaves.
enum class EndAnimType : int32_t {
    // Zero, so a value-initialized field means no animation.
    NoAnim = 0,
    ScaleDown = 1,
    ToLeft = 2,
    ToRight = 3,
    ToTop = 4,
    ToDown = 5,
    FadeDown = 6
};

constexpr auto DescribeEnum(EndAnimType) {
    // Seven pairs in value order, from 0 to 6. A new member needs a pair here and a higher count.
    return QF::Utils::Enums::EnumDescription<EndAnimType, 7>{"EndAnimType",
                                                             {{{EndAnimType::NoAnim, "NoAnim"},
                                                               {EndAnimType::ScaleDown, "ScaleDown"},
                                                               {EndAnimType::ToLeft, "ToLeft"},
                                                               {EndAnimType::ToRight, "ToRight"},
                                                               {EndAnimType::ToTop, "ToTop"},
                                                               {EndAnimType::ToDown, "ToDown"},
                                                               {EndAnimType::FadeDown, "FadeDown"}}}};
}

}  // namespace Dozered::Common::UI
