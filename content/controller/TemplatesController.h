#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "content/services/BundleDownloadManager.h"
#include "core/state/BaseStateController.h"
#include "engine/async/Task.h"

namespace Dozered::Core::Controller {

// Key "prefabs". Kitchen template assets, cached by asset type: when a kitchen
// scene loads, the restaurant's template bundle and the bundle every kitchen
// shares are downloaded when needed and all their assets of the kitchen's
// template types are loaded, so the kitchen takes them without waiting.
// Writes nothing to the save documents.
class TemplatesController : public Core::State::BaseStateController<> {
public:
    // Which bundle a template type is cached from: the restaurant's, the one every kitchen shares, or
    // the common windows' (the pictures every scene shares).
    enum class TemplatesBundle { Restaurant, Common, Windows };
    using TypeLoader = std::function<engine::Task<>(TemplatesController&, std::vector<std::string> bundles)>;

    // Over the given loader, by default the application's Default-track loader.
    explicit TemplatesController(Core::State::GameState& owner,
                                 std::shared_ptr<Bundles::TrackBundlesLoader> defaultLoader = nullptr);

    // The kitchen's template types, in the order their tasks are made: the
    // kitchen registers its dozered-state models, dish-building models and food
    // objects (Restaurant), then its dozered timer and upgrade effect views (Common).
    template <typename T>
    static void RegisterKitchenTemplateType(TemplatesBundle bundle) {
        KitchenTemplateTypes().push_back(
            {bundle, [](TemplatesController& self, std::vector<std::string> bundles) {
                 return self.LoadAssetsAsync<T>(std::move(bundles));
             }});
    }
    static void ClearKitchenTemplateTypesForTests() { KitchenTemplateTypes().clear(); }

    void Reset() override;
    // Empties the cache, then lets the memory manager free memory (not forced).
    void ClearCache();
    // Appends one loading task per kitchen template type to the caller's list.
    void CacheTemplatesForKitchen(const std::string& kitchenName, std::vector<engine::Task<>>& tasks);
    // The pictures of the common windows' bundle, which every scene's windows, bars and the
    // kitchen's HUD share, into the sprite cache; once per clear (a second call while the first
    // loads adds nothing).
    engine::Task<> CacheSharedPictures();
    // Starts CacheSharedPictures unless it was started since the last clear.
    void RequestSharedPictures();
    // Whether the bundle's assets of type T are in the cache (its load has answered).
    template <typename T>
    bool HasCachedBundle(const std::string& bundle) const {
        const auto found = _cachedBundles.find(std::type_index(typeid(T)));
        return found != _cachedBundles.end() && found->second.contains(bundle);
    }

    // The first cached object of type T; nullptr when none.
    template <typename T>
    std::shared_ptr<T> GetTemplateFromCache() const {
        const auto found = _cachedAssets.find(std::type_index(typeid(T)));
        if (found == _cachedAssets.end() || found->second.empty()) return nullptr;
        return std::static_pointer_cast<T>(found->second.front());
    }
    // A new list of the cached objects of type T in cache order; none when T never got a list.
    template <typename T>
    std::optional<std::vector<std::shared_ptr<T>>> GetTemplatesFromCache() const {
        const auto found = _cachedAssets.find(std::type_index(typeid(T)));
        if (found == _cachedAssets.end()) return std::nullopt;
        std::vector<std::shared_ptr<T>> list;
        list.reserve(found->second.size());
        for (const auto& object : found->second) list.push_back(std::static_pointer_cast<T>(object));
        return list;
    }

    // Loads every asset of type T of the bundles into the cache. A bundle
    // already cached for T since the last clear is not added again, so caching
    // the same restaurant twice leaves the lists as they are.
    template <typename T>
    engine::Task<> LoadAssetsAsync(std::vector<std::string> bundles) {
        const std::type_index type(typeid(T));
        std::vector<std::string> fresh;
        for (auto& bundle : bundles)
            if (!_cachedBundles[type].contains(bundle)) fresh.push_back(std::move(bundle));
        auto list = std::make_shared<std::vector<std::shared_ptr<T>>>();
        const std::shared_ptr<bool> alive = _alive;
        const uint64_t generation = _generation;
        co_await BundleManager().GetAllAssetsFromBundles<T>(fresh, list);
        // A clear while loading drops what that load brought, and so does
        // another load of one of its bundles that won the race: the list cannot
        // be split by bundle, so none of them is marked and a later call loads
        // the rest again.
        if (!*alive || generation != _generation) co_return;
        auto& cached = _cachedBundles[type];
        for (const auto& bundle : fresh)
            if (cached.contains(bundle)) co_return;
        cached.insert(fresh.begin(), fresh.end());
        AddAssetsToCache<T>(*list);
    }

    template <typename T>
    void AddAssetsToCache(const std::vector<std::shared_ptr<T>>& assets) {
        const std::type_index type(typeid(T));
        auto& list = _cachedAssets[type];
        list.insert(list.end(), assets.begin(), assets.end());
        if constexpr (requires(const T& asset) { asset.Name(); }) {
            // The first cached object of a name answers for it, as a walk of the list in cache order would.
            auto& byName = _cachedByName[type];
            for (const auto& asset : assets)
                if (asset) byName.try_emplace(asset->Name(), asset);
        }
    }

    // The first cached object of type T with that name (in cache order); nullptr when none.
    template <typename T>
    std::shared_ptr<T> FindCachedByName(const std::string& name) const {
        const auto type = _cachedByName.find(std::type_index(typeid(T)));
        if (type == _cachedByName.end()) return nullptr;
        const auto found = type->second.find(name);
        return found == type->second.end() ? nullptr : std::static_pointer_cast<T>(found->second);
    }

    ~TemplatesController() override { *_alive = false; }

private:
    struct TemplateType {
        TemplatesBundle bundle;
        TypeLoader load;
    };
    static std::vector<TemplateType>& KitchenTemplateTypes();
    Utils::BundleDownloadManager& BundleManager();

    std::unordered_map<std::type_index, std::vector<std::shared_ptr<void>>> _cachedAssets;
    std::unordered_map<std::type_index, std::set<std::string>> _cachedBundles;
    // The cached objects that have a name, by type and name.
    std::unordered_map<std::type_index, std::unordered_map<std::string, std::shared_ptr<void>>> _cachedByName;
    bool _sharedPicturesRequested = false;
    std::unique_ptr<Utils::BundleDownloadManager> _bundleManager;
    uint64_t _generation = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Dozered::Core::Controller
