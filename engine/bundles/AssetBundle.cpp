/*
 * Loads bundles from archive files and turns their entries into assets, at once or in the
 * background. A load has two halves: Decode reads an entry's bytes and parses its JSON without
 * touching the bundle, so a pool thread can run it, while Materialize builds the asset and changes
 * the bundle's cache, which the background path leaves to a posted step. Readers that meet a
 * reference come back through LoadAsset, so loading can nest. A registry of weak pointers under
 * one mutex keeps two loaded bundles from sharing a name.
 */
#include "engine/bundles/AssetBundle.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>

#include "engine/async/DispatchEpoch.h"
#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/ThreadPool.h"
#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/bundles/detail/BundleArchive.h"
#include "engine/bundles/detail/PrefabReader.h"
#include "engine/io/BoundedJson.h"

namespace engine {

using detail::AssetEntry;
using detail::AssetKind;
using detail::BundleArchive;

namespace {

// The loaded bundles by name. Bundles are made and unloaded on the main thread,
// but the last reference to one may be dropped on a worker.
std::mutex g_loadedMutex;
// Weak pointers, so being listed does not keep a bundle alive. An entry may be expired or belong
// to an unloaded bundle, and lookups have to check for both.
std::map<std::string, std::weak_ptr<AssetBundle>> g_loaded;

// Throws on a malformed document, which Materialize turns into the load's error text. A bundle
// without "dependencies" is fine and gets an empty list.
AssetBundleManifest::Entries ReadBuildManifest(const nlohmann::json& document) {
    if (!document.is_object() || !document.contains("bundles") || !document["bundles"].is_array())
        throw AssetReadError("the build manifest has no bundle list");
    AssetBundleManifest::Entries entries;
    for (const auto& bundle : document["bundles"]) {
        if (!bundle.is_object() || !bundle.contains("name") || !bundle["name"].is_string())
            throw AssetReadError("the build manifest has a bundle without a name");
        std::vector<std::string> dependencies;
        if (auto it = bundle.find("dependencies"); it != bundle.end()) {
            if (!it->is_array()) throw AssetReadError("the build manifest has a malformed dependency list");
            for (const auto& d : *it) {
                if (!d.is_string()) throw AssetReadError("the build manifest has a malformed dependency list");
                dependencies.push_back(d.get<std::string>());
            }
        }
        entries.emplace_back(bundle["name"].get<std::string>(), std::move(dependencies));
    }
    return entries;
}

}  // namespace

// What Decode hands to Materialize. A non-empty `error` means the entry is unusable, and
// `document` is filled just for the kinds stored as JSON. It serves one load, since Materialize
// moves the bytes out.
struct AssetBundle::Decoded {
    std::string error;
    std::vector<uint8_t> bytes;
    nlohmann::json document;
};

// References from one asset's document to the other assets of its bundle.
class AssetBundle::ReadContext : public AssetReadContext {
public:
    explicit ReadContext(AssetBundle& bundle) : _bundle(bundle) {}
    const std::string& BundleName() const override { return _bundle._name; }
    // Goes through the bundle's cache and its check for circular references. The reason for a
    // failure is not passed on: the reader gets an empty asset and decides what that means.
    LoadedAsset Load(const std::string& assetName) override { return _bundle.LoadAsset(assetName); }

private:
    // The context is a local of Materialize, so a reader must not keep it after it returns.
    AssetBundle& _bundle;
};

// Members are initialized in the order the class declares them, so `_name` has to be declared
// before `_archive`: the move leaves `archive` null.
AssetBundle::AssetBundle(std::shared_ptr<BundleArchive> archive) : _name(archive->Name()), _archive(std::move(archive)) {}

AssetBundle::~AssetBundle() { Unregister(); }

// Checks the name and registers the bundle under one lock, so two loads of the same name can't
// both succeed. On failure it gives nullptr and sets `error`.
std::shared_ptr<AssetBundle> AssetBundle::FromArchive(std::shared_ptr<BundleArchive> archive, std::string& error) {
    std::lock_guard lock(g_loadedMutex);
    auto& slot = g_loaded[archive->Name()];
    // An entry left by a bundle that is gone or unloaded does not block the name; its slot is
    // reused.
    if (auto existing = slot.lock(); existing && existing->IsLoaded()) {
        error = "another bundle named '" + archive->Name() + "' is already loaded";
        return nullptr;
    }
    std::shared_ptr<AssetBundle> bundle(new AssetBundle(std::move(archive)));
    slot = bundle;
    return bundle;
}

void AssetBundle::Unregister() {
    std::lock_guard lock(g_loadedMutex);
    auto it = g_loaded.find(_name);
    if (it == g_loaded.end()) return;
    auto current = it->second.lock();
    // After an Unload, a new bundle of the same name may have taken the slot, and the old one's
    // destructor must leave it there. When the destructor of a registered bundle comes here, its
    // weak pointer has already expired, which is why a null `current` is erased too.
    if (!current || current.get() == this) g_loaded.erase(it);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file, std::string* error) {
    std::string reason;
    std::shared_ptr<AssetBundle> bundle;
    if (auto archive = BundleArchive::Open(file, reason)) bundle = FromArchive(std::move(archive), reason);
    // The caller's string is written on failure alone, so it can't be used to tell success.
    if (!bundle && error) *error = "can't load the bundle '" + file.string() + "': " + reason;
    return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& file) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    // Taken at the call, not when the worker gets to run, so the result is posted for the epoch
    // the request was made in.
    const uint64_t epoch = DispatchEpoch();
    ThreadPool::Shared().Enqueue([request, file, epoch] {
        // Shared by both steps: Open may fill it on the worker, and FromArchive in the posted step
        // when the name is taken.
        auto error = std::make_shared<std::string>();
        std::shared_ptr<BundleArchive> archive = BundleArchive::Open(file, *error);
        PostInEpoch([request, file, archive = std::move(archive), error]() mutable {
            // Registering waits for the posted step; the worker does no more than open the
            // archive.
            if (archive) request->_bundle = FromArchive(std::move(archive), *error);
            request->Finish(request->_bundle ? "" : "can't load the bundle '" + file.string() + "': " + *error);
        }, epoch);
    });
    return request;
}

std::shared_ptr<AssetBundle> AssetBundle::FindLoaded(const std::string& name) {
    std::lock_guard lock(g_loadedMutex);
    // Uses find because the index operator would add an empty entry for an unknown name.
    auto it = g_loaded.find(name);
    if (it == g_loaded.end()) return nullptr;
    auto bundle = it->second.lock();
    return bundle && bundle->IsLoaded() ? bundle : nullptr;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    std::lock_guard lock(g_loadedMutex);
    std::vector<std::shared_ptr<AssetBundle>> result;
    for (const auto& [name, weak] : g_loaded)
        if (auto bundle = weak.lock(); bundle && bundle->IsLoaded()) result.push_back(std::move(bundle));
    return result;
}

void AssetBundle::UnloadAllAssetBundles() {
    // Walks a list of strong references made under the lock and released from it, because Unload
    // takes the same mutex and erases from the registry.
    for (auto& bundle : GetAllLoadedAssetBundles()) bundle->Unload();
}

bool AssetBundle::Contains(const std::string& assetName) const { return _archive && _archive->Find(assetName); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (!_archive) return names;
    for (const auto& asset : _archive->Contents().assets) names.push_back(asset.name);
    return names;
}

void AssetBundle::Unload() {
    // A second call does nothing, so it can't touch a newer bundle registered under this name.
    if (!_archive) return;
    // Requests under way hold their own reference to the archive and can finish reading; they
    // notice the unload by comparing it with this pointer. Assets already handed out live on
    // through their own references.
    _archive.reset();
    _loaded.clear();
    Unregister();
}

std::string AssetBundle::ToString() const { return "AssetBundle '" + _name + "'"; }

// Uses the archive and the entry, no member of the bundle. Failures are returned in `error`
// instead of thrown.
AssetBundle::Decoded AssetBundle::Decode(BundleArchive& archive, const AssetEntry& entry) {
    Decoded decoded;
    auto bytes = archive.Read(entry.entry, decoded.error);
    if (!bytes) return decoded;
    decoded.bytes = std::move(*bytes);
    // Other kinds keep their raw bytes: text is handed out as it is, and images and sounds are
    // decoded by whoever presents them.
    if (entry.kind == AssetKind::Prefab || entry.kind == AssetKind::Data || entry.kind == AssetKind::BuildManifest) {
        std::string why;
        if (auto document = BoundedJson<nlohmann::json>::TryParse(decoded.bytes, why))
            decoded.document = std::move(*document);
        else
            decoded.error = "its document is not valid JSON (" + why + ")";
    }
    return decoded;
}

// Gives the asset for decoded data, from the cache when it is there. It changes `_loaded` and
// `_reading` without a lock, so it must not run on the pool thread.
LoadedAsset AssetBundle::Materialize(const AssetEntry& entry, Decoded& decoded, std::string& error) {
    if (!decoded.error.empty()) {
        error = decoded.error;
        return {};
    }
    const std::string key = detail::LowerAscii(entry.name);
    // A background load may have decoded an asset that another load finished meanwhile. The
    // earlier object wins, so callers share one and the new data is dropped.
    if (auto it = _loaded.find(key); it != _loaded.end()) return it->second;
    // `_reading` holds the assets being built further up the call stack. If A refers to B and B to
    // A, the second request for A finds its key here and fails instead of recursing without end.
    if (!_reading.insert(key).second) {
        error = "it refers to itself through other assets";
        return {};
    }
    LoadedAsset asset;
    ReadContext context(*this);
    try {
        switch (entry.kind) {
            case AssetKind::Text:
                asset = LoadedAsset(std::make_shared<TextAsset>(entry.name, std::move(decoded.bytes)));
                break;
            case AssetKind::Sprite:
                asset = LoadedAsset(std::make_shared<Sprite>(entry.name, entry.format, std::move(decoded.bytes)));
                break;
            case AssetKind::Audio:
                asset = LoadedAsset(std::make_shared<AudioClip>(entry.name, entry.format, std::move(decoded.bytes)));
                break;
            case AssetKind::BuildManifest:
                asset = LoadedAsset(std::make_shared<AssetBundleManifest>(ReadBuildManifest(decoded.document)));
                break;
            case AssetKind::Prefab:
                asset = LoadedAsset(detail::ReadPrefab(decoded.document, entry.name, context));
                break;
            case AssetKind::Data: {
                const auto& document = decoded.document;
                if (!document.is_object() || !document.contains("$type") || !document["$type"].is_string())
                    throw AssetReadError("the data asset has no \"$type\"");
                const std::string type = document["$type"].get<std::string>();
                // A type with a registered reader becomes that reader's asset; another type is
                // kept as its plain JSON document under the type's name.
                if (const auto* reader = AssetReaders::Instance().FindData(type))
                    asset = LoadedAsset((*reader)(entry.name, document, context));
                else
                    asset = LoadedAsset(std::make_shared<JsonAsset>(entry.name, type, document));
                break;
            }
        }
    } catch (const std::exception& e) {
        // Covers malformed documents and whatever standard exceptions the readers throw, so one
        // bad asset fails its own load and control still reaches the erase below.
        error = e.what();
        asset = {};
    }
    // Must happen after a failure too, or later loads of this asset would be refused as circular.
    _reading.erase(key);
    // Failures are not cached, so the next load reads the entry again.
    if (asset) _loaded.emplace(key, asset);
    return asset;
}

// Reads and builds on the calling thread. Asset readers re-enter it through ReadContext::Load
// while an outer load is still in Materialize.
LoadedAsset AssetBundle::LoadAsset(const std::string& assetName, std::string* error) {
    std::string reason;
    LoadedAsset asset;
    const AssetEntry* entry = _archive ? _archive->Find(assetName) : nullptr;
    if (!_archive) {
        reason = "the bundle is unloaded";
    } else if (!entry) {
        // The cache is checked before decoding, so a repeated load costs no read of the archive.
        reason = "the bundle has no such asset";
    } else if (auto it = _loaded.find(detail::LowerAscii(assetName)); it != _loaded.end()) {
        return it->second;
    } else {
        Decoded decoded = Decode(*_archive, *entry);
        asset = Materialize(*entry, decoded, reason);
    }
    if (!asset && error) *error = "can't load '" + assetName + "' from bundle '" + _name + "': " + reason;
    return asset;
}

std::vector<LoadedAsset> AssetBundle::LoadAllAssets() {
    std::vector<LoadedAsset> assets;
    // Unreadable assets are left out without a word; the result can be shorter than the list of
    // names.
    for (const auto& name : GetAllAssetNames())
        if (auto asset = LoadAsset(name)) assets.push_back(std::move(asset));
    return assets;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& assetName) {
    return StartAsyncLoad({assetName}, false);
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync() { return StartAsyncLoad(GetAllAssetNames(), true); }

// Decodes on a pool thread, then builds the assets in a posted step. `all` tells a load of the
// whole bundle, where failures are tolerated, from a load of one name, where they are the result.
std::shared_ptr<AssetBundleRequest> AssetBundle::StartAsyncLoad(std::vector<std::string> assetNames, bool all) {
    auto request = std::make_shared<AssetBundleRequest>();
    // The strong reference keeps the archive, and the entries `decoded` points into, alive through
    // an Unload. The bundle itself is held weakly, so a pending request does not prolong its life.
    auto archive = _archive;
    std::weak_ptr<AssetBundle> weakSelf = weak_from_this();
    const uint64_t epoch = DispatchEpoch();
    ThreadPool::Shared().Enqueue([request, archive, weakSelf, assetNames = std::move(assetNames), all, epoch] {
        auto decoded = std::make_shared<std::vector<std::pair<const AssetEntry*, Decoded>>>();
        // Names the archive does not know add nothing to `decoded`, which the posted step relies
        // on to spot a missing asset.
        if (archive)
            for (const auto& name : assetNames)
                if (const AssetEntry* entry = archive->Find(name)) decoded->emplace_back(entry, Decode(*archive, *entry));
        PostInEpoch([request, archive, weakSelf, decoded, assetNames, all] {
            auto self = weakSelf.lock();
            // Covers a bundle that was destroyed, one already unloaded at the call, and one
            // unloaded while the worker was reading.
            if (!self || !archive || self->_archive != archive) {
                request->Finish("the bundle was unloaded before its assets were read");
                return;
            }
            std::string firstError;
            for (auto& [entry, data] : *decoded) {
                std::string error;
                // References met here are loaded through LoadAsset, so they are read and decoded
                // within this step, not on the pool.
                if (auto asset = self->Materialize(*entry, data, error))
                    request->_assets.push_back(std::move(asset));
                else if (firstError.empty())
                    firstError = "can't load '" + entry->name + "' from bundle '" + self->_name + "': " + error;
            }
            // With one name asked for, an empty list means it was not found. Testing `all` first
            // also keeps front() away from the empty name list of a bundle without assets.
            if (!all && decoded->empty())
                firstError = "can't load '" + assetNames.front() + "' from bundle '" + self->_name + "': the bundle has no such asset";
            // A load of all assets leaves out the unreadable ones and still succeeds.
            request->Finish(all ? "" : firstError);
        }, epoch);
    });
    return request;
}

}  // namespace engine
