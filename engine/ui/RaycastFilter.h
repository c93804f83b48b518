#pragma once

#include "engine/core/Transform.h"

namespace engine::ui {

// Asked by the canvases' pointer raycast for every graphic under the pointer on
// its object or below it: false lets the pointer pass that graphic, to whatever
// lies under it.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

}  // namespace engine::ui
