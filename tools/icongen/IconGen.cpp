// hm_icongen <file.png> [size]: draws the program's icon (a burger on a round
// plate under a chef's steam curl, on a warm rounded tile) and writes it as an
// RGBA PNG. The shapes are measured in the unit square, so any size is drawn
// anew rather than scaled; every edge is smoothed over one pixel.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Color {
    float r, g, b, a;
};

// The part of a pixel a shape covers, from its signed distance (negative inside) in pixels.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    const float qx = std::fabs(x - cx) - hw + radius, qy = std::fabs(y - cy) - hh + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Circle(float x, float y, float cx, float cy, float radius) { return std::hypot(x - cx, y - cy) - radius; }

float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1.0f) * std::min(rx, ry);
}

void Over(Color& dst, const Color& src, float coverage) {
    const float a = src.a * coverage;
    const float out = a + dst.a * (1 - a);
    if (out <= 0) return;
    dst.r = (src.r * a + dst.r * dst.a * (1 - a)) / out;
    dst.g = (src.g * a + dst.g * dst.a * (1 - a)) / out;
    dst.b = (src.b * a + dst.b * dst.a * (1 - a)) / out;
    dst.a = out;
}

Color Pixel(float x, float y, float size) {
    // Distances below are in the unit square; times `size` they are pixels.
    Color c{0, 0, 0, 0};
    const auto layer = [&](float unitDistance, Color color) { Over(c, color, Coverage(unitDistance * size)); };
    layer(RoundedBox(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.16f), {0.96f, 0.62f, 0.22f, 1});  // the tile
    layer(RoundedBox(x, y, 0.5f, 0.44f, 0.44f, 0.40f, 0.14f), {0.99f, 0.74f, 0.33f, 1});  // its light top
    layer(Ellipse(x, y, 0.5f, 0.76f, 0.38f, 0.11f), {0.93f, 0.93f, 0.90f, 1});          // the plate
    layer(Ellipse(x, y, 0.5f, 0.74f, 0.30f, 0.07f), {1.0f, 1.0f, 0.98f, 1});
    layer(RoundedBox(x, y, 0.5f, 0.68f, 0.25f, 0.045f, 0.04f), {0.80f, 0.50f, 0.22f, 1});  // the bottom bun
    layer(RoundedBox(x, y, 0.5f, 0.61f, 0.27f, 0.045f, 0.045f), {0.42f, 0.22f, 0.12f, 1}); // the patty
    layer(RoundedBox(x, y, 0.5f, 0.565f, 0.28f, 0.022f, 0.02f), {0.35f, 0.72f, 0.25f, 1}); // the lettuce
    layer(RoundedBox(x, y, 0.5f, 0.545f, 0.26f, 0.02f, 0.02f), {0.98f, 0.80f, 0.15f, 1});  // the cheese
    // The top bun: the upper half of an ellipse.
    const float bun = std::max(Ellipse(x, y, 0.5f, 0.53f, 0.27f, 0.19f), y - 0.53f);
    layer(bun, {0.86f, 0.55f, 0.24f, 1});
    for (const auto& [sx, sy] : std::array<std::pair<float, float>, 5>{
             {{0.40f, 0.44f}, {0.50f, 0.41f}, {0.60f, 0.44f}, {0.45f, 0.48f}, {0.56f, 0.48f}}})
        layer(Ellipse(x, y, sx, sy, 0.018f, 0.010f), {1.0f, 0.95f, 0.80f, 1});  // sesame
    // Steam: three small rising circles.
    for (const auto& [sx, sy, r] : std::array<std::array<float, 3>, 3>{{{0.38f, 0.24f, 0.035f}, {0.50f, 0.18f, 0.045f}, {0.62f, 0.24f, 0.035f}}})
        layer(Circle(x, y, sx, sy, r), {1, 1, 1, 0.85f});
    return c;
}

void PutU32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void Chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hm_icongen <file.png> [size]\n");
        return 2;
    }
    const int size = argc > 2 ? std::atoi(argv[2]) : 128;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "hm_icongen: the size must lie between 16 and 1024\n");
        return 2;
    }
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<size_t>(size) * (size * 4 + 1));
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < size; ++x) {
            const Color c = Pixel((x + 0.5f) / size, (y + 0.5f) / size, static_cast<float>(size));
            for (float channel : {c.r, c.g, c.b, c.a})
                raw.push_back(static_cast<unsigned char>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
        std::fprintf(stderr, "hm_icongen: compression failed\n");
        return 1;
    }
    packed.resize(packedSize);
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    PutU32(header, static_cast<uint32_t>(size));
    PutU32(header, static_cast<uint32_t>(size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    FILE* file = std::fopen(argv[1], "wb");
    if (!file || std::fwrite(png.data(), 1, png.size(), file) != png.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "hm_icongen: can't write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
