#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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

// An image ("png" or "jpeg"); the renderer decodes it when drawn.
class Sprite : public EncodedAsset {
public:
    Sprite(std::string name, std::string format, std::vector<uint8_t> bytes)
        : EncodedAsset(std::move(name), std::move(format), std::move(bytes)) {}
};

// A sound ("wav", "ogg" or "mp3"); the audio backend decodes it.
class AudioClip : public EncodedAsset {
public:
    AudioClip(std::string name, std::string format, std::vector<uint8_t> bytes)
        : EncodedAsset(std::move(name), std::move(format), std::move(bytes)) {}
};

}  // namespace engine
