#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/Asset.h"

namespace Quillfern::VelloranAdNetwork::Internal::Utils {

// The network's pictures are kept in their downloaded encoding; the renderer
// decodes them when drawn.
class SpriteUtils {
public:
    // A picture of PNG or JPEG bytes whose header gives its size; none for
    // anything else (an error page, a truncated file, an unknown format).
    static std::shared_ptr<const engine::Sprite> DecodeTexture(std::string name, std::vector<uint8_t> bytes);
    // A sprite over the whole picture, placed by its bottom-left corner.
    static std::shared_ptr<const engine::Sprite> CreateSpriteFromTexture(const std::shared_ptr<const engine::Sprite>& texture);
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils
