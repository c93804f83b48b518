#pragma once

namespace engine {

// A rectangle in pixels or units: the corner with the smallest coordinates, then the size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
