#pragma once

#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"

namespace engine::ui {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins by method: Horizontal Left 0, Right 1; Vertical Bottom 0, Top 1;
// Radial90 BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3;
// Radial180 Bottom 0, Left 1, Top 2, Right 3; Radial360 Bottom 0, Right 1, Top 2, Left 3.

// The shapes an image draws, in fractions of its rectangle (0..1 both ways,
// which are also the picture's texture coordinates).
class ImageGeometry {
public:
    // The filled share as a fan: the first point is the fan's centre for the
    // radial methods (a corner for the bar methods); triangles (0, i, i + 1).
    // Empty when nothing shows. Radial fills sweep their angle in these
    // fractions, so half the amount covers half the picture.
    static std::vector<Vector2> FillShape(FillMethod method, int origin, float amount, bool clockwise);
    // Tiles of `tile` size from the lower left corner over `size`, the last
    // row and column cut: each a box in the rectangle's units and the share of
    // the tile it shows (width and height fractions). At most `maxTiles`; more
    // and the whole is one stretched tile.
    struct Tile {
        Rect box;
        Vector2 share;
    };
    static std::vector<Tile> Tiles(Vector2 size, Vector2 tile, int maxTiles = 4096);
    // The box of a picture of this aspect kept inside `rect`, placed by `pivot`.
    static Rect PreserveAspect(Rect rect, float pictureAspect, Vector2 pivot);
};

}  // namespace engine::ui
