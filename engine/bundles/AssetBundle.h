#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/bundles/BundleOperation.h"
#include "engine/bundles/LoadedAsset.h"

namespace engine {

namespace detail {
class BundleArchive;
struct AssetEntry;
}  // namespace detail

class AssetBundleCreateRequest;
class AssetBundleRequest;

// A loaded asset bundle: a ZIP archive with a manifest and its assets (prefab
// documents that become scene-object templates through the ComponentRegistry,
// sprites, sounds, text and data assets, the build manifest). Asset names are
// matched regardless of case. A name is loaded once at a time: a second bundle
// of a name that is loaded fails to load. Main thread only, except where noted.
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Loads a bundle file now; nullptr with the reason in `error`.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file, std::string* error = nullptr);
    // Loads a bundle file on a worker thread.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& file);
    // The loaded bundle of that name, or nullptr.
    static std::shared_ptr<AssetBundle> FindLoaded(const std::string& name);
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    // Unloads every loaded bundle; assets taken out of them stay usable.
    static void UnloadAllAssetBundles();

    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _archive != nullptr; }
    bool Contains(const std::string& assetName) const;
    std::vector<std::string> GetAllAssetNames() const;

    // The asset; empty (with the reason in `error`) when the bundle has none of
    // that name, is unloaded, or the asset's document can't be read. Loading an
    // asset again gives the same object.
    LoadedAsset LoadAsset(const std::string& assetName, std::string* error = nullptr);
    template <typename T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName) {
        return LoadAsset(assetName).As<T>();
    }
    // Every asset, in the bundle's order; assets that can't be read are left out.
    std::vector<LoadedAsset> LoadAllAssets();

    // Reads the asset's data on a worker thread; the asset is made on the main thread.
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& assetName);
    std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync();

    // Closes the bundle. Assets already loaded from it stay usable; later loads
    // find nothing, and the name can be loaded again.
    void Unload();

    // "AssetBundle 'name'", for diagnostics.
    std::string ToString() const;

    // Makes the bundle of an opened archive; nullptr with the reason in `error`.
    // Used by the loads from files and from the web.
    static std::shared_ptr<AssetBundle> FromArchive(std::shared_ptr<detail::BundleArchive> archive, std::string& error);

private:
    class ReadContext;
    struct Decoded;
    explicit AssetBundle(std::shared_ptr<detail::BundleArchive> archive);

    // Worker-safe: the entry's bytes, JSON parsed.
    static Decoded Decode(detail::BundleArchive& archive, const detail::AssetEntry& entry);
    LoadedAsset Materialize(const detail::AssetEntry& entry, Decoded& decoded, std::string& error);
    std::shared_ptr<AssetBundleRequest> StartAsyncLoad(std::vector<std::string> assetNames, bool all);
    void Unregister();

    std::string _name;
    std::shared_ptr<detail::BundleArchive> _archive;
    std::unordered_map<std::string, LoadedAsset> _loaded;  // by lower-case name
    std::set<std::string> _reading;                        // documents being read, against reference cycles
};

// Loading a bundle file asynchronously.
class AssetBundleCreateRequest : public BundleOperation {
public:
    // The loaded bundle once done; nullptr when the load failed.
    const std::shared_ptr<AssetBundle>& GetBundle() const { return _bundle; }

private:
    friend class AssetBundle;
    std::shared_ptr<AssetBundle> _bundle;
};

// Loading one asset, or all of them, asynchronously.
class AssetBundleRequest : public BundleOperation {
public:
    // The asset (the first one for a load of all); empty when missing or failed.
    LoadedAsset GetAsset() const { return _assets.empty() ? LoadedAsset() : _assets.front(); }
    template <typename T>
    std::shared_ptr<T> GetAssetAs() const {
        return GetAsset().As<T>();
    }
    // Every loaded asset, in the bundle's order.
    const std::vector<LoadedAsset>& GetAllAssets() const { return _assets; }

private:
    friend class AssetBundle;
    std::vector<LoadedAsset> _assets;
};

}  // namespace engine
