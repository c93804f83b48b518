/*
 * Accepts downloaded bytes as a picture by their signature and header size, and makes placed
 * sprites from accepted pictures. Both methods answer unusable input with a null pointer, so the
 * result of DecodeTexture can go straight into CreateSpriteFromTexture.
 */
#include "adnetwork/utils/SpriteUtils.h"

#include <algorithm>
#include <iterator>

#include "engine/io/InputLimits.h"

namespace Quillfern::VelloranAdNetwork::Internal::Utils {

namespace {

const char* FormatOf(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t Png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The length is tested first, since the comparison reads eight bytes.
    if (bytes.size() >= sizeof Png && std::equal(std::begin(Png), std::end(Png), bytes.begin())) return "png";
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return "jpeg";
    return nullptr;
}

}  // namespace

std::shared_ptr<const engine::Sprite> SpriteUtils::DecodeTexture(std::string name, std::vector<uint8_t> bytes) {
    // The leading bytes alone decide the format; the name plays no part.
    const char* format = FormatOf(bytes);
    if (!format) return nullptr;
    const auto [width, height] = engine::Sprite::HeaderSize(bytes);
    if (width <= 0 || height <= 0) return nullptr;
    // Refused here rather than when it is first drawn.
    if (width > engine::InputLimits::MaxImageSide || height > engine::InputLimits::MaxImageSide) return nullptr;
    // bytes may be moved only here, after its last reading above.
    return std::make_shared<const engine::Sprite>(std::move(name), format, std::move(bytes));
}

std::shared_ptr<const engine::Sprite> SpriteUtils::CreateSpriteFromTexture(
    const std::shared_ptr<const engine::Sprite>& texture) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>(texture->Name(), texture->Format(), texture->EncodedBytes());
    // The pivot is set on a new object, because texture is const and may have other holders.
    sprite->SetPivot(0.0f, 0.0f);
    return sprite;
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils
