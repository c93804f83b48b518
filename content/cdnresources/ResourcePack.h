#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/cdnresources/DownloadIntervalSet.h"
#include "engine/bundles/Asset.h"
#include "foundation/logging/LogCallbacks.h"

namespace QF::Utils::CdnResourcesDownloadSystem {

// A set of named images of one pack id (for example one promotion's art).
struct ResourcePack {
    std::string ResourcePackId;
    std::map<std::string, std::shared_ptr<engine::Sprite>> Resources;
};

// Lists the packs whose images should be on the device.
class ICdnResourcesInfoProvider {
public:
    virtual ~ICdnResourcesInfoProvider() = default;
    virtual std::optional<std::vector<std::string>> GetResourcePackIds() = 0;
};

class IResourceSource {
public:
    virtual ~IResourceSource() = default;
    virtual bool HasResourcePack(const std::string& resourcePackId) = 0;
    virtual std::shared_ptr<ResourcePack> GetResourcePack(const std::string& resourcePackId) = 0;
    // How logs name the source.
    virtual std::string Name() const = 0;
};

// The packs served so far.
class MemoryResourceSource final : public IResourceSource {
public:
    bool HasResourcePack(const std::string& resourcePackId) override { return _cache.contains(resourcePackId); }
    std::shared_ptr<ResourcePack> GetResourcePack(const std::string& resourcePackId) override {
        const auto found = _cache.find(resourcePackId);
        return found == _cache.end() ? nullptr : found->second;
    }
    std::string Name() const override { return "MemoryResourceSource"; }
    void AddResourcePack(const std::shared_ptr<ResourcePack>& pack) {
        if (pack) _cache[pack->ResourcePackId] = pack;
    }
    void Clear() { _cache.clear(); }

private:
    std::map<std::string, std::shared_ptr<ResourcePack>> _cache;
};

struct CdnResourcesExternalSettings {
    // Every pack must have these; it may have the optional ones.
    std::vector<std::string> ResourceNames;
    std::optional<std::vector<std::string>> OptionalResourceNames;
    std::function<std::string()> BaseResourcesDownloadUrlGetter;
    DownloadIntervalSet ResourcesDownloadIntervalSet;
    Init::LogCallback LogCallback;
    // {0} base address, {1} pack id, {2} resource name.
    std::string RemoteResourcePathFormat;
    // {0} the resource file name without extension, below the built-in resources.
    std::string EmbeddedResourcePathFormat;
    // {0} the persistent data folder, {1} the resource file name (empty: the folder itself).
    std::string CachedResourcePathFormat;
    bool RestartDownloadsForReadyResourcePacks = false;
    int MaxActiveWebRequestsCount = 15;
    bool ManuallyTriggerDownloadsProcessing = false;
    // Whether any connection is up; none: the engine's reachability.
    std::function<bool()> IsInternetReachable;
};

// Names of a pack's files: the resource id is the pack id, "_" and the
// resource name; its file the id and ".png".
class ResourceNaming {
public:
    static std::string ResourceId(const std::string& packId, const std::string& name) { return packId + "_" + name; }
    static std::string FileName(const std::string& resourceId) { return resourceId + ".png"; }
    // Pack ids and resource names arrive with downloaded data and become file
    // names: only [A-Za-z0-9_-] is accepted.
    static bool IsSafe(const std::string& packId, const std::string& name);
};

}  // namespace QF::Utils::CdnResourcesDownloadSystem
