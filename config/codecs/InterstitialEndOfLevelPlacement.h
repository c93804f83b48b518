/*
 * Names the two moments, before or after the win window, at which the end-of-level interstitial
 * can show.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Common::Enum {

// When the end-of-level interstitial shows.
enum class InterstitialEndOfLevelPlacement : int32_t { BeforeWinWindow = 0, AfterWinWindow = 1 };

// A zero-initialized value means BeforeWinWindow, as there is no Unknown member to mark an unset
// placement.
constexpr auto DescribeEnum(InterstitialEndOfLevelPlacement) {
    return QF::Utils::Enums::EnumDescription<InterstitialEndOfLevelPlacement, 2>{
        "InterstitialEndOfLevelPlacement",
        {{{InterstitialEndOfLevelPlacement::BeforeWinWindow, "BeforeWinWindow"},
          {InterstitialEndOfLevelPlacement::AfterWinWindow, "AfterWinWindow"}}}};
}

}  // namespace Dozered::Common::Enum
