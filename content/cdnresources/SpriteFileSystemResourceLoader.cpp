/*
 * Turns a PNG or JPEG file into a sprite, rejecting it at the first check that fails: byte size,
 * reading, decoding, then pixel size. Each rejection is logged with its path and gives nullptr, so
 * callers need no exception handling for a bad image. The pack name check used before ids become
 * file names is also defined here.
 */
#include "content/cdnresources/SpriteFileSystemResourceLoader.h"

#include <filesystem>
#include <system_error>

#include "content/utils/ContentNames.h"
#include "engine/io/FileSystem.h"
#include "engine/io/InputLimits.h"
#include "engine/sdl/SdlPlatform.h"

namespace QF::Utils::CdnResourcesDownloadSystem {

using Logger::LogType;

bool ResourceNaming::IsSafe(const std::string& packId, const std::string& name) {
    return Dozered::Bundles::ContentNames::IsSafeName(packId) && Dozered::Bundles::ContentNames::IsSafeName(name);
}

void SpriteFileSystemResourceLoader::Log(LogType type, const std::string& message) const {
    if (_settings.LogCallback) _settings.LogCallback(type, message);
}

// The extension test is case-sensitive: "icon.PNG" is refused.
bool SpriteFileSystemResourceLoader::IsTargetResource(const std::string& path) const {
    if (!engine::FileSystem::Exists(path)) return false;
    return path.ends_with(".png") || path.ends_with(".jpg");
}

// Both sides must reach the minimum: 50x50 passes, 200x49 is logged and refused.
bool SpriteFileSystemResourceLoader::IsTextureValid(int width, int height, const std::string& path) const {
    if (width >= MinTextureSize && height >= MinTextureSize) return true;
    Log(LogType::Error, std::string(LogPrefix) + ".IsSpriteValid: texture size is suspicious at '" + path +
                            "': " + std::to_string(width) + "x" + std::to_string(height));
    return false;
}

std::shared_ptr<engine::Sprite> SpriteFileSystemResourceLoader::LoadResource(const std::string& path) const {
    const std::string prefix(LogPrefix);
    std::error_code sizeError;
    // The size is tested before reading so that an oversized file is never pulled into memory; a
    // file exactly at the bound passes. The error_code overload does not throw, and when the size
    // cannot be read the code goes on to the read below, which reports the failure.
    const auto fileSize = std::filesystem::file_size(path, sizeError);
    if (!sizeError && fileSize > engine::InputLimits::MaxResourcePackImageBytes) {
        Log(LogType::Error, prefix + ".LoadResource: Failed to load sprite from '" + path + "': the file is larger than " +
                                std::to_string(engine::InputLimits::MaxResourcePackImageBytes) + " bytes");
        return nullptr;
    }
    const auto bytes = engine::FileSystem::ReadAllBytes(path);
    if (!bytes || bytes->empty()) {
        Log(LogType::Error, prefix + ".LoadResource: Failed to load sprite from '" + path + "': the file does not read");
        return nullptr;
    }
    std::string reason;
    const auto size = engine::sdl::DecodedImageSize(*bytes, &reason);
    if (!size) {
        Log(LogType::Error, prefix + ".LoadResource: Failed to load sprite from '" + path + "': " + reason);
        return nullptr;
    }
    const auto [width, height] = *size;
    if (!IsTextureValid(width, height, path)) return nullptr;
    const std::string name = std::filesystem::path(path).stem().string();
    // The sprite is given the file's encoded bytes with a format name taken from the extension;
    // the decoding above served only to check the image. Its name is the file name without
    // extension, such as "promo_icon".
    return std::make_shared<engine::Sprite>(name, path.ends_with(".jpg") ? "jpeg" : "png", *bytes);
}

}  // namespace QF::Utils::CdnResourcesDownloadSystem
