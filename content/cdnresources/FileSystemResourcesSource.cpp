/*
 * Builds resource packs from image files, either the ones built into the application or the ones
 * downloaded into the cache folder. The downloaded resources are tracked as a set of ids, filled
 * by a folder scan on construction and by later registrations, and the disk checks ask that set,
 * not the file system. A request first checks that every required image is known in one place,
 * then BuildPack collects the sprites through a loader for that place. Built-in images are tried
 * first; downloaded ones serve when the built-in set is incomplete or does not load.
 */
#include "content/cdnresources/FileSystemResourcesSource.h"

#include <filesystem>

#include "content/utils/ContentNames.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "foundation/files/XmlUtils.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::Utils::CdnResourcesDownloadSystem {

using Logger::LogType;

// The parameter is moved into _settings, so the loader has to be built from the member. This
// relies on _settings being declared before the loader in the class, since members are initialized
// in declaration order.
FileSystemResourcesSource::FileSystemResourcesSource(CdnResourcesExternalSettings settings)
    : _settings(std::move(settings)), _spriteFileSystemResourceLoader(_settings) {
    ReloadDownloadedResourcesInfo();
}

void FileSystemResourcesSource::Log(LogType type, const std::string& message) const {
    if (_settings.LogCallback) _settings.LogCallback(type, message);
}

// The id is checked on its own first because the loop checks nothing when ResourceNames is empty.
// Optional names are not covered here; BuildPack checks them one by one.
bool FileSystemResourcesSource::IsSafePack(const std::string& resourcePackId) const {
    if (!Dozered::Bundles::ContentNames::IsSafeName(resourcePackId)) return false;
    for (const auto& name : _settings.ResourceNames)
        if (!ResourceNaming::IsSafe(resourcePackId, name)) return false;
    return true;
}

std::string FileSystemResourcesSource::CacheFolder() const {
    return Format(_settings.CachedResourcePathFormat, Xml::XmlUtils::GetDefaultDataDirectory(), "");
}

std::string FileSystemResourcesSource::GetDownloadedResourcePath(const std::string& resourcePackId,
                                                                 const std::string& resourceName) const {
    return Format(_settings.CachedResourcePathFormat, Xml::XmlUtils::GetDefaultDataDirectory(),
                  ResourceNaming::FileName(ResourceNaming::ResourceId(resourcePackId, resourceName)));
}

// Tries ".png" before ".jpg", so the PNG wins when both exist. An empty string means that neither
// file is there, and callers test for that.
std::string FileSystemResourcesSource::EmbeddedPath(const std::string& resourceId) const {
    const std::string relative = Format(_settings.EmbeddedResourcePathFormat, resourceId);
    for (const char* extension : {".png", ".jpg"}) {
        const auto file = engine::Resources::Root() / (relative + extension);
        if (engine::FileSystem::Exists(file)) return file.string();
    }
    return {};
}

// Answers from the set alone. A file deleted after the scan still counts as present until
// ReloadDownloadedResourcesInfo runs again.
bool FileSystemResourcesSource::HasResourceOnDisk(const std::string& resourcePackId,
                                                  const std::string& resourceName) const {
    return _exisingResources.contains(ResourceNaming::ResourceId(resourcePackId, resourceName));
}

// One missing required image makes the whole pack count as absent; missing optional images do not
// matter. With no required names configured, every id that passes IsSafePack counts as present.
bool FileSystemResourcesSource::HasResourcesOnDisk(const std::string& resourcePackId) const {
    if (!IsSafePack(resourcePackId)) return false;
    for (const auto& name : _settings.ResourceNames)
        if (!HasResourceOnDisk(resourcePackId, name)) return false;
    return true;
}

bool FileSystemResourcesSource::HasEmbeddedResources(const std::string& resourcePackId) const {
    if (!IsSafePack(resourcePackId)) return false;
    for (const auto& name : _settings.ResourceNames)
        if (EmbeddedPath(ResourceNaming::ResourceId(resourcePackId, name)).empty()) return false;
    return true;
}

bool FileSystemResourcesSource::HasResourcePack(const std::string& resourcePackId) {
    return HasResourcesOnDisk(resourcePackId) || HasEmbeddedResources(resourcePackId);
}

// The id is the file name without folder and extension: "cache/promo_icon.png" gives "promo_icon",
// the same string ResourceId builds from pack "promo" and name "icon". The file itself is not
// looked at, so call this once it is in its final place. Registering an id twice changes nothing.
void FileSystemResourcesSource::RegisterResourceAsAvailable(const std::string& filePath) {
    const std::string id = std::filesystem::path(filePath).stem().string();
    _exisingResources.insert(id);
    Log(LogType::Log, std::string(LogPrefix) + ".RegisterResourceAsAvailable: resource '" + id + "' is now available");
}

void FileSystemResourcesSource::ReloadDownloadedResourcesInfo() {
    // Cleared before the folder check, so ids of vanished files drop out and a missing folder
    // leaves the set empty.
    _exisingResources.clear();
    const std::string folder = CacheFolder();
    if (!engine::FileSystem::DirectoryExists(folder)) return;
    for (const auto& file : engine::FileSystem::ListFiles(folder)) {
        const std::string name = file.filename().string();
        // Only ".png" files count, the extension FileName gives every download. A partial file
        // such as "promo_icon.png.tmp" is passed over.
        if (!name.ends_with(".png") || name.ends_with(".tmp")) continue;
        const std::string id = file.stem().string();
        _exisingResources.insert(id);
        Log(LogType::Log, std::string(LogPrefix) + ".CacheInfoAboutDownloadedResources: found resource '" + id + "'");
    }
}

// Checks existence and extension before loading, so an id whose file has since gone ends in a
// logged error and nullptr, not in a pack with an empty sprite.
std::shared_ptr<engine::Sprite> FileSystemResourcesSource::TryLoadResource(const std::string& path) const {
    const std::string prefix(LogPrefix);
    if (!_spriteFileSystemResourceLoader.IsTargetResource(path)) {
        Log(LogType::Error, prefix + ".TryLoadResource: resource loader does not support the resource at path '" + path + "'");
        return nullptr;
    }
    auto sprite = _spriteFileSystemResourceLoader.LoadResource(path);
    if (!sprite) Log(LogType::Error, prefix + ".TryLoadResource: failed to load resource from path '" + path + "'");
    return sprite;
}

// Shared by both places; the load callback decides where an image comes from. A required image
// that fails drops the whole pack, while an optional one is just left out, so callers get either
// nullptr or a pack with every required image.
std::shared_ptr<ResourcePack> FileSystemResourcesSource::BuildPack(const std::string& resourcePackId,
                                                                   const ResourceLoad& load, const char* method) const {
    auto pack = std::make_shared<ResourcePack>();
    pack->ResourcePackId = resourcePackId;
    for (const auto& name : _settings.ResourceNames) {
        auto sprite = load(name, true);
        if (!sprite) return nullptr;
        pack->Resources[name] = std::move(sprite);
    }
    // An unset optional list is treated like an empty one.
    for (const auto& name : _settings.OptionalResourceNames.value_or(std::vector<std::string>())) {
        // IsSafePack looked only at the required names, so an optional name must pass here before
        // it becomes part of a path. A rejected name is skipped and the pack is still built.
        if (!ResourceNaming::IsSafe(resourcePackId, name)) continue;
        auto sprite = load(name, false);
        if (!sprite) continue;
        // emplace keeps the entry that is already there: a name listed as both required and
        // optional keeps the required sprite, and the repeat is logged.
        if (!pack->Resources.emplace(name, std::move(sprite)).second)
            Log(LogType::Error, std::string(LogPrefix) + "." + method + ": duplicate resource name '" + name +
                                    "' in resource pack '" + resourcePackId + "'");
    }
    return pack;
}

// The required flag is ignored because a missing file gives nullptr either way, and BuildPack
// decides what that means. EmbeddedPath has already checked existence and extension, so the sprite
// loader is called directly.
std::shared_ptr<ResourcePack> FileSystemResourcesSource::TryLoadFromEmbeddedResources(const std::string& resourcePackId) const {
    return BuildPack(
        resourcePackId,
        [&](const std::string& name, bool) -> std::shared_ptr<engine::Sprite> {
            const std::string path = EmbeddedPath(ResourceNaming::ResourceId(resourcePackId, name));
            return path.empty() ? nullptr : _spriteFileSystemResourceLoader.LoadResource(path);
        },
        "TryLoadFromEmbeddedResources");
}

std::shared_ptr<ResourcePack> FileSystemResourcesSource::TryLoadFromDisk(const std::string& resourcePackId) const {
    return BuildPack(
        resourcePackId,
        [&](const std::string& name, bool required) -> std::shared_ptr<engine::Sprite> {
            // A missing optional image is normal, so it is skipped before TryLoadResource would
            // log an error. A required one goes on, so that its failure is logged.
            if (!required && !HasResourceOnDisk(resourcePackId, name)) return nullptr;
            return TryLoadResource(GetDownloadedResourcePath(resourcePackId, name));
        },
        "TryLoadFromDisk");
}

std::shared_ptr<ResourcePack> FileSystemResourcesSource::GetResourcePack(const std::string& resourcePackId) {
    const std::string prefix(LogPrefix);
    Log(LogType::Log, prefix + ".GetResourcePack: Trying to load resource pack '" + resourcePackId + "' from disk or resources");
    // A built-in pack that is complete but fails to load is only a warning here, as the downloaded
    // copy may still serve the request.
    if (HasEmbeddedResources(resourcePackId)) {
        if (auto pack = TryLoadFromEmbeddedResources(resourcePackId)) return pack;
        Log(LogType::Warning,
            prefix + ".GetResourcePack: Failed to load resources from embedded resources for id " + resourcePackId);
    }
    if (!HasResourcesOnDisk(resourcePackId)) return nullptr;
    if (auto pack = TryLoadFromDisk(resourcePackId)) return pack;
    Log(LogType::Warning,
        prefix + ".GetResourcePack: Failed to load resources from resources for id " + resourcePackId + " from disk");
    return nullptr;
}

}  // namespace QF::Utils::CdnResourcesDownloadSystem
