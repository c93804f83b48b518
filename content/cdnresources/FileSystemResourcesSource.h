#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "content/cdnresources/ResourcePack.h"
#include "content/cdnresources/SpriteFileSystemResourceLoader.h"

namespace QF::Utils::CdnResourcesDownloadSystem {

// Packs built into the application or downloaded into the persistent data
// folder. The downloaded resources are known from a scan of the folder and from
// registrations after processing.
class FileSystemResourcesSource final : public IResourceSource {
public:
    static constexpr const char* LogPrefix = "Quillfern.FileSystemResourcesSource";

    // Scans the folder at once.
    explicit FileSystemResourcesSource(CdnResourcesExternalSettings settings);

    bool HasResourcePack(const std::string& resourcePackId) override;
    std::shared_ptr<ResourcePack> GetResourcePack(const std::string& resourcePackId) override;
    std::string Name() const override { return "FileSystemResourcesSource"; }

    bool HasResourcesOnDisk(const std::string& resourcePackId) const;
    bool HasResourceOnDisk(const std::string& resourcePackId, const std::string& resourceName) const;
    bool HasEmbeddedResources(const std::string& resourcePackId) const;
    std::string GetDownloadedResourcePath(const std::string& resourcePackId, const std::string& resourceName) const;
    std::string CacheFolder() const;
    void RegisterResourceAsAvailable(const std::string& filePath);
    void ReloadDownloadedResourcesInfo();
    std::shared_ptr<engine::Sprite> TryLoadResource(const std::string& path) const;

private:
    std::string EmbeddedPath(const std::string& resourceId) const;
    // A resource's sprite; nullptr when it does not load (required) or is not there (optional).
    using ResourceLoad = std::function<std::shared_ptr<engine::Sprite>(const std::string& name, bool required)>;
    std::shared_ptr<ResourcePack> BuildPack(const std::string& resourcePackId, const ResourceLoad& load,
                                            const char* method) const;
    std::shared_ptr<ResourcePack> TryLoadFromEmbeddedResources(const std::string& resourcePackId) const;
    std::shared_ptr<ResourcePack> TryLoadFromDisk(const std::string& resourcePackId) const;
    bool IsSafePack(const std::string& resourcePackId) const;
    void Log(Logger::LogType type, const std::string& message) const;

    CdnResourcesExternalSettings _settings;
    SpriteFileSystemResourceLoader _spriteFileSystemResourceLoader;
    std::set<std::string> _exisingResources;
};

}  // namespace QF::Utils::CdnResourcesDownloadSystem
