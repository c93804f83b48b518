/*
 * Pairs the ad-break looks with their texts, which EnumParsers.cpp registers as the last entry of
 * both its lists.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Common::Enum {

// The looks of the ad-break notice.
enum class AdBreakType : int32_t { TextOnly = 0, CoffeeBreak = 1, CorgiBreak = 2 };

constexpr auto DescribeEnum(AdBreakType) {
    // A new look needs its own pair here and a count one higher than 3.
    return QF::Utils::Enums::EnumDescription<AdBreakType, 3>{"AdBreakType",
                                                             {{{AdBreakType::TextOnly, "TextOnly"},
                                                               {AdBreakType::CoffeeBreak, "CoffeeBreak"},
                                                               {AdBreakType::CorgiBreak, "CorgiBreak"}}}};
}

}  // namespace Dozered::Common::Enum
