/*
 * Gives the prize looks of the accuracy mini-game their texts; there is no factory or codec here,
 * so EnumParsers.cpp covers it with the generic EnumTypeParser and EnumTypeSerializer.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::BrindlecourtConfigs::Config::Common::Enums {

// How the accuracy mini-game shows its prize.
enum class AccuracyGameVisualType : int32_t { Mult = 0, Percent = 1, Coin = 2, ButtonOnly = 3 };

constexpr auto DescribeEnum(AccuracyGameVisualType) {
    // The 4 is the number of pairs and grows with each new member.
    return QF::Utils::Enums::EnumDescription<AccuracyGameVisualType, 4>{
        "AccuracyGameVisualType",
        {{{AccuracyGameVisualType::Mult, "Mult"},
          {AccuracyGameVisualType::Percent, "Percent"},
          {AccuracyGameVisualType::Coin, "Coin"},
          {AccuracyGameVisualType::ButtonOnly, "ButtonOnly"}}}};
}

}  // namespace Dozered::BrindlecourtConfigs::Config::Common::Enums
