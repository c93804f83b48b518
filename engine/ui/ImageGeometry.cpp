/*
 * Works out which part of a picture shows and where, as plain calculations without state. Bar
 * fills become rectangles; radial fills become fans that Sector builds by following the border of
 * the unit square, with Exit finding where the first and last rays meet it. Tiles and aspect boxes
 * are worked out in the units of the rectangle passed in. Angles are in radians from the positive
 * x axis, counter-clockwise positive, with y pointing up.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine::ui {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Where a ray from `c` at `angle` leaves the unit square.
Vector2 Exit(Vector2 c, float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    float t = 1e30f;
    // The threshold matters for centres on a side. Straight up from (0, 0) the cosine comes out
    // tiny and negative instead of 0; without the threshold the left side would be met at distance
    // 0 and the ray would end where it began.
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    if (t > 1e29f) t = 0;
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

// A sector of the unit square about `c` from `start` turning by `sweep` (radians, positive counter-clockwise).
std::vector<Vector2> Sector(Vector2 c, float start, float sweep) {
    std::vector<Vector2> fan{c, Exit(c, start)};
    const float direction = sweep < 0 ? -1.0f : 1.0f;
    const float span = std::fabs(sweep);
    std::vector<std::pair<float, Vector2>> corners;
    for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        const float dx = corner.x - c.x, dy = corner.y - c.y;
        // A corner that is the centre itself has no direction and is already the fan's first
        // point.
        if (std::fabs(dx) < 1e-6f && std::fabs(dy) < 1e-6f) continue;
        // Measured in the direction of the sweep, so sorting upwards suits both directions. fmod
        // keeps the sign, hence the full turn added to negative results.
        float turn = (std::atan2(dy, dx) - start) * direction;
        turn = std::fmod(turn, 2 * kPi);
        if (turn < 0) turn += 2 * kPi;
        // Corners at either end of the sweep are left out because Exit yields them. A full quarter
        // about (0, 0) gives (0, 0), (0, 1), (1, 1), (1, 0), with just (1, 1) added here.
        if (turn > 1e-5f && turn < span - 1e-5f) corners.emplace_back(turn, corner);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [turn, corner] : corners) fan.push_back(corner);
    fan.push_back(Exit(c, start + sweep));
    return fan;
}

}  // namespace

std::vector<Vector2> ImageGeometry::FillShape(FillMethod method, int origin, float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return {};
    // The clamp also keeps the origin a valid index into the centre tables below.
    origin = std::clamp(origin, 0, method == FillMethod::Horizontal || method == FillMethod::Vertical ? 1 : 3);
    const float k = static_cast<float>(origin);
    const float degrees = kPi / 180.0f;
    switch (method) {
        case FillMethod::Horizontal: {
            // An amount of 0.25 covers 0 to 0.25 from origin 0, and 0.75 to 1 from origin 1.
            const float x0 = origin == 0 ? 0 : 1 - amount, x1 = origin == 0 ? amount : 1;
            return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
        }
        case FillMethod::Vertical: {
            const float y0 = origin == 0 ? 0 : 1 - amount, y1 = origin == 0 ? amount : 1;
            return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
        }
        case FillMethod::Radial90: {
            static constexpr Vector2 kCentres[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // Origin 0 starts straight up at 90 degrees, and each further origin a quarter turn
            // earlier. Counter-clockwise fills start from the quarter's other end, so both
            // directions cover the same quarter when full.
            const float clockwiseStart = (90 - 90 * k) * degrees;
            const float sweep = 90 * degrees * amount;
            return clockwise ? Sector(kCentres[origin], clockwiseStart, -sweep)
                             : Sector(kCentres[origin], clockwiseStart - 90 * degrees, sweep);
        }
        case FillMethod::Radial180: {
            static constexpr Vector2 kCentres[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float clockwiseStart = (180 - 90 * k) * degrees;
            const float sweep = 180 * degrees * amount;
            return clockwise ? Sector(kCentres[origin], clockwiseStart, -sweep)
                             : Sector(kCentres[origin], clockwiseStart - 180 * degrees, sweep);
        }
        case FillMethod::Radial360: {
            // Origin 0 starts straight down. Half an amount clockwise from there gives (0.5, 0.5),
            // (0.5, 0), (0, 0), (0, 1), (0.5, 1), the left half.
            const float start = (-90 + 90 * k) * degrees;
            const float sweep = 360 * degrees * amount;
            return Sector({0.5f, 0.5f}, start, clockwise ? -sweep : sweep);
        }
    }
    return {};
}

std::vector<ImageGeometry::Tile> ImageGeometry::Tiles(Vector2 size, Vector2 tile, int maxTiles) {
    if (size.x <= 0 || size.y <= 0) return {};
    // A tile without size would never advance the loops below.
    if (tile.x <= 0 || tile.y <= 0) return {Tile{Rect{0, 0, size.x, size.y}, {1, 1}}};
    // Counted as doubles before anything is built, since the product could overflow an int for
    // tiny tiles.
    const double across = std::ceil(size.x / tile.x), up = std::ceil(size.y / tile.y);
    if (across * up > maxTiles) return {Tile{Rect{0, 0, size.x, size.y}, {1, 1}}};
    std::vector<Tile> tiles;
    // The tolerance avoids a sliver of a tile when rounding leaves the sum of steps just short of
    // the size. A width of 100 with tiles of 30 gives four, the last 10 wide with a share of a
    // third.
    for (float y = 0; y < size.y - 1e-4f; y += tile.y)
        for (float x = 0; x < size.x - 1e-4f; x += tile.x) {
            const float w = std::min(tile.x, size.x - x), h = std::min(tile.y, size.y - y);
            tiles.push_back(Tile{Rect{x, y, w, h}, {w / tile.x, h / tile.y}});
        }
    return tiles;
}

Rect ImageGeometry::PreserveAspect(Rect rect, float pictureAspect, Vector2 pivot) {
    if (pictureAspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float rectAspect = rect.width / rect.height;
    Rect fit = rect;
    // A picture of aspect 4 in a 200 by 100 box becomes 50 high, and a pivot of 0.5 raises it by
    // 25.
    if (pictureAspect > rectAspect) {
        fit.height = rect.width / pictureAspect;
        fit.y += (rect.height - fit.height) * pivot.y;
    } else {
        fit.width = rect.height * pictureAspect;
        fit.x += (rect.width - fit.width) * pivot.x;
    }
    return fit;
}

}  // namespace engine::ui
