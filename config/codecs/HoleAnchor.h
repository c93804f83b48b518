#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Common::HoleScreen {

// Where the highlight hole of an overlay is anchored.
enum class HoleAnchor : int32_t { Center = 0, Left = 1, Right = 2 };

constexpr auto DescribeEnum(HoleAnchor) {
    return QF::Utils::Enums::EnumDescription<HoleAnchor, 3>{
        "HoleAnchor", {{{HoleAnchor::Center, "Center"}, {HoleAnchor::Left, "Left"}, {HoleAnchor::Right, "Right"}}}};
}

}  // namespace Dozered::Common::HoleScreen
