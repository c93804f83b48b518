#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Dozered::Economy::UI::Rewards {

// Icons fly between canvases drawn by different cameras (the window canvas
// and the meta screen's): a world point of one is carried over to the other
// through the screen.
class RewardsSpaces {
public:
    // The point `world` of `from`'s canvas as a world point of `to`'s canvas (z kept).
    static engine::Vector3 Convert(engine::Vector3 world, const engine::GameObject& from, const engine::GameObject& to);
};

}  // namespace Dozered::Economy::UI::Rewards
