#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Something loaded from an asset bundle that is not a scene-object template:
// text, an image, a sound, a data asset or the build manifest. Assets are shared;
// they stay usable after the bundle they came from is unloaded.
class Asset {
public:
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& Name() const { return _name; }

protected:
    explicit Asset(std::string name) : _name(std::move(name)) {}

private:
    std::string _name;
};

// A text or raw data file of a bundle.
class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::vector<uint8_t> bytes) : Asset(std::move(name)), _bytes(std::move(bytes)) {}

    std::string Text() const { return {_bytes.begin(), _bytes.end()}; }
    const std::vector<uint8_t>& Bytes() const { return _bytes; }

private:
    std::vector<uint8_t> _bytes;
};

// A file kept in its own encoding, decoded by whoever presents it.
class EncodedAsset : public Asset {
public:
    const std::string& Format() const { return _format; }
    const std::vector<uint8_t>& EncodedBytes() const { return _bytes; }

protected:
    EncodedAsset(std::string name, std::string format, std::vector<uint8_t> bytes)
        : Asset(std::move(name)), _format(std::move(format)), _bytes(std::move(bytes)) {}

private:
    std::string _format;
    std::vector<uint8_t> _bytes;
};

// An image ("png" or "jpeg"); the renderer decodes it when drawn. Its size
// comes from the file's header; 0 when the header does not read.
class Sprite : public EncodedAsset {
public:
    Sprite(std::string name, std::string format, std::vector<uint8_t> bytes);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // The point the sprite is placed by, as fractions of its size from the bottom left.
    float PivotX() const { return _pivotX; }
    float PivotY() const { return _pivotY; }
    void SetPivot(float x, float y) {
        _pivotX = x;
        _pivotY = y;
    }
    // Image pixels to one world unit.
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    void SetPixelsPerUnit(float ppu) { _pixelsPerUnit = ppu > 0 ? ppu : 100; }
    // Nine-slice borders in image pixels: left, bottom, right, top.
    const float* Border() const { return _border; }
    void SetBorder(float left, float bottom, float right, float top) {
        _border[0] = left;
        _border[1] = bottom;
        _border[2] = right;
        _border[3] = top;
    }

    // The pixel size a PNG or JPEG header gives, or {0, 0}.
    static std::pair<int, int> HeaderSize(const std::vector<uint8_t>& bytes);

private:
    int _width = 0;
    int _height = 0;
    float _pivotX = 0.5f;
    float _pivotY = 0.5f;
    float _pixelsPerUnit = 100;
    float _border[4] = {0, 0, 0, 0};
};

// A sound ("wav", "ogg" or "mp3"); the audio backend decodes it.
class AudioClip : public EncodedAsset {
public:
    AudioClip(std::string name, std::string format, std::vector<uint8_t> bytes)
        : EncodedAsset(std::move(name), std::move(format), std::move(bytes)) {}
};

}  // namespace engine
