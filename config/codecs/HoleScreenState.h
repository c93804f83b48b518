#pragma once

#include "config/codecs/HoleAnchor.h"
#include "engine/core/Transform.h"

namespace Dozered::Common::HoleScreen {

// One hole of the tutorial's dimming overlay: where it is anchored, its scale,
// and its position on the overlay's canvas.
struct HoleScreenState {
    HoleAnchor Anchor = HoleAnchor::Center;
    engine::Vector2 Scale{0, 0};
    engine::Vector2 AnchoredPosition{0, 0};
};

}  // namespace Dozered::Common::HoleScreen
