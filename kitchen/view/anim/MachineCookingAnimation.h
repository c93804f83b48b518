#pragma once

#include <vector>

#include "kitchen/view/anim/DozeredAnimations.h"

namespace Dozered::Kitchen::View {

// The built-in kitchen's machine animation: a stand-in skeleton over the
// machine's body, named after the machine, whose one loop runs over the
// dozered time while any of the machine's places cooks and rests on its first
// frame otherwise.
class MachineCookingAnimation {
public:
    static constexpr const char* AnimationName = "cook";

    // Nothing for a machine without places.
    static DozeredAnimation* Attach(engine::GameObject& machine, const std::vector<DozeredPlaceHandle>& places);
};

}  // namespace Dozered::Kitchen::View
