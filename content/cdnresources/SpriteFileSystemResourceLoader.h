#pragma once

#include <memory>
#include <string>

#include "content/cdnresources/ResourcePack.h"

namespace QF::Utils::CdnResourcesDownloadSystem {

// Loads an image file of a resource pack as a sprite, after decoding it to
// check its size.
class SpriteFileSystemResourceLoader {
public:
    static constexpr const char* LogPrefix = "Quillfern.SpriteFileSystemResourceLoader";
    static constexpr int MinTextureSize = 50;

    explicit SpriteFileSystemResourceLoader(CdnResourcesExternalSettings settings) : _settings(std::move(settings)) {}

    // The file exists and ends with ".png" or ".jpg".
    bool IsTargetResource(const std::string& path) const;
    // nullptr when the file is over the byte bound, does not read, decode or pass
    // the size check (logged).
    std::shared_ptr<engine::Sprite> LoadResource(const std::string& path) const;
    // Narrower or lower than 50 pixels is suspicious.
    bool IsTextureValid(int width, int height, const std::string& path) const;

private:
    void Log(Logger::LogType type, const std::string& message) const;

    CdnResourcesExternalSettings _settings;
};

}  // namespace QF::Utils::CdnResourcesDownloadSystem
