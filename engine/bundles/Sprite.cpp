/*
 * Keeps an encoded image as it is and takes only its pixel size from the PNG or JPEG header,
 * without decoding. Bytes that are neither, or whose header is cut short, give a size of 0 x 0
 * rather than an error.
 */
#include "engine/bundles/Asset.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

// The caller checks that at + bytes stays within b. The bytes 00 00 01 00 give 256.
uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + i];
    return v;
}

}  // namespace

Sprite::Sprite(std::string name, std::string format, std::vector<uint8_t> bytes)
    : EncodedAsset(std::move(name), std::move(format), std::move(bytes)) {
    // Read back from the base, since `bytes` has been moved from by now.
    std::tie(_width, _height) = HeaderSize(EncodedBytes());
}

std::pair<int, int> Sprite::HeaderSize(const std::vector<uint8_t>& b) {
    // PNG: the signature, then the IHDR chunk with width and height.
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= 24 && std::equal(png, png + 8, b.begin()) && b[12] == 'I' && b[13] == 'H' && b[14] == 'D' &&
        b[15] == 'R') {
        const uint32_t w = BigEndian(b, 16, 4), h = BigEndian(b, 20, 4);
        if (w > 0 && h > 0 && w < (1u << 16) && h < (1u << 16)) return {static_cast<int>(w), static_cast<int>(h)};
        return {0, 0};
    }
    // JPEG: walk the segments to the first start-of-frame.
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        size_t at = 2;
        while (at + 9 < b.size()) {
            if (b[at] != 0xFF) return {0, 0};
            const uint8_t marker = b[at + 1];
            // The length counts its own two bytes but not the marker's: a segment at 2 with length
            // 16 puts the next one at 20.
            const uint32_t length = BigEndian(b, at + 2, 2);
            const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (startOfFrame) return {static_cast<int>(BigEndian(b, at + 7, 2)), static_cast<int>(BigEndian(b, at + 5, 2))};
            if (length < 2) return {0, 0};
            at += 2 + length;
        }
    }
    return {0, 0};
}

}  // namespace engine
