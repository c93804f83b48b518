#pragma once

#include <cstdint>
#include <vector>

namespace engine::render {

// An image in memory: 32-bit ARGB pixels (0xAARRGGBB), rows from the top,
// without mipmaps. A new texture holds transparent black pixels.
class Texture2D {
public:
    Texture2D(int width, int height) { Resize(width, height); }

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool HasMipmaps() const { return false; }
    const std::vector<uint32_t>& Pixels() const { return _pixels; }
    uint32_t GetPixel(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }

    // Takes the size and pixels of a decoded image.
    void Replace(int width, int height, std::vector<uint32_t> argb) {
        _width = width;
        _height = height;
        _pixels = std::move(argb);
    }
    // The same, handing the old pixels back in `argb` so that a stream of
    // pictures (a video's frames) reuses its buffers.
    void Swap(int width, int height, std::vector<uint32_t>& argb) {
        _width = width;
        _height = height;
        _pixels.swap(argb);
    }

private:
    void Resize(int width, int height) {
        _width = width < 1 ? 1 : width;
        _height = height < 1 ? 1 : height;
        _pixels.assign(static_cast<size_t>(_width) * _height, 0);
    }
    int _width = 1;
    int _height = 1;
    std::vector<uint32_t> _pixels;
};

}  // namespace engine::render
