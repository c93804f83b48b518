#pragma once

#include "engine/core/Rect.h"
#include "engine/device/Screen.h"

namespace Quillfern::AdCommon {

// The screen's current resolution as a rectangle at the origin.
class ResolutionProvider {
public:
    virtual ~ResolutionProvider() = default;
    virtual engine::Rect CurrentResolution() const {
        return engine::Rect{0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    }
};

}  // namespace Quillfern::AdCommon
