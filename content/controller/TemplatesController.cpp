/*
 * Fills and empties a cache of loaded assets that a kitchen scene takes its templates from.
 * Registered template types are turned into loading tasks, which go through one bundle manager
 * that is made on first need. ClearCache raises a generation number, so a load still under way
 * when the cache is emptied cannot put its old results back.
 */
#include "content/controller/TemplatesController.h"

#include "content/tracks/BundlesHelper.h"
#include "content/tracks/TrackLoaders.h"
#include "engine/bundles/Asset.h"
#include "engine/core/Engine.h"
#include "foundation/engine/MemoryManager.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Core::Controller {

TemplatesController::TemplatesController(Core::State::GameState& owner,
                                         std::shared_ptr<Bundles::TrackBundlesLoader> defaultLoader)
    : BaseStateController(owner) {
    // Both steps may leave the pointer null; then no manager is made here and BundleManager()
    // looks the loader up again at first use.
    if (!defaultLoader) defaultLoader = Bundles::TrackLoaders::Get(Bundles::BundleTrack::Default);
    if (defaultLoader) _bundleManager = std::make_unique<Utils::BundleDownloadManager>(std::move(defaultLoader));
}

// The list is a function-local static, so it exists at the first registration, whatever the order
// of static initialisation, and all controllers share it.
std::vector<TemplatesController::TemplateType>& TemplatesController::KitchenTemplateTypes() {
    static std::vector<TemplateType> types;
    return types;
}

Utils::BundleDownloadManager& TemplatesController::BundleManager() {
    // The application's loaders may be registered after the game state was made.
    if (!_bundleManager) {
        auto loader = Bundles::TrackLoaders::Get(Bundles::BundleTrack::Default);
        if (!loader) throw std::logic_error("TemplatesController: no bundle loader of the default track");
        _bundleManager = std::make_unique<Utils::BundleDownloadManager>(std::move(loader));
    }
    return *_bundleManager;
}

void TemplatesController::Reset() {
    BaseStateController::Reset();
    ClearCache();
}

void TemplatesController::ClearCache() {
    // The three maps go together: a bundle still marked in _cachedBundles after its assets are
    // gone would not be loaded again.
    _cachedAssets.clear();
    _cachedBundles.clear();
    _cachedByName.clear();
    _sharedPicturesRequested = false;
    // LoadAssetsAsync compares the number it started with; a load begun at 4 that resumes at 5
    // drops its list.
    ++_generation;
    if (engine::Engine::TryCurrent()) QF::Utils::MemoryManager::Instance().TrySafeClearMemory(false);
}

void TemplatesController::CacheTemplatesForKitchen(const std::string& kitchenName, std::vector<engine::Task<>>& tasks) {
    const std::string restaurantBundle = Bundles::BundlesHelper::KitchenTemplatesBundle(kitchenName);
    const std::string commonBundle(Bundles::BundlesHelper::KitchenCommonBundle);
    const std::string windowsBundle(Bundles::BundlesHelper::CommonWindowsBundle);
    for (const auto& type : KitchenTemplateTypes()) {
        // A value other than Restaurant and Common falls to the windows bundle.
        const std::string& bundle = type.bundle == TemplatesBundle::Restaurant ? restaurantBundle
                                    : type.bundle == TemplatesBundle::Common   ? commonBundle
                                                                               : windowsBundle;
        tasks.push_back(type.load(*this, {bundle}));
    }
}

void TemplatesController::RequestSharedPictures() {
    if (_sharedPicturesRequested) return;
    // Nothing to load them from before the content service is set up: asked again later.
    if (!_bundleManager && !Bundles::TrackLoaders::Get(Bundles::BundleTrack::Default)) return;
    // Set before the load starts, so calls made while it runs add nothing; a failed load leaves it
    // set until ClearCache.
    _sharedPicturesRequested = true;
    CacheSharedPictures().Forget();  // it logs its own failure
}

engine::Task<> TemplatesController::CacheSharedPictures() {
    // Without them the windows and bars draw their plain looks: a kitchen still loads.
    std::string failure;
    try {
        auto load = LoadAssetsAsync<engine::Sprite>({std::string(Bundles::BundlesHelper::CommonWindowsBundle)});
        co_await load;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty())
        QF::Utils::Logger::Log::TraceWarning(DarividIvuDov::Bundles,
                                             "TemplatesController.CacheSharedPictures: " + failure + "; plain looks are drawn");
}

}  // namespace Dozered::Core::Controller
