#include "content/controller/TemplatesController.h"

#include "content/tracks/BundlesHelper.h"
#include "content/tracks/TrackLoaders.h"
#include "engine/core/Engine.h"
#include "foundation/engine/MemoryManager.h"

namespace Dozered::Core::Controller {

TemplatesController::TemplatesController(Core::State::GameState& owner,
                                         std::shared_ptr<Bundles::TrackBundlesLoader> defaultLoader)
    : BaseStateController(owner) {
    if (!defaultLoader) defaultLoader = Bundles::TrackLoaders::Get(Bundles::BundleTrack::Default);
    if (defaultLoader) _bundleManager = std::make_unique<Utils::BundleDownloadManager>(std::move(defaultLoader));
}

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
    _cachedAssets.clear();
    _cachedBundles.clear();
    ++_generation;
    if (engine::Engine::TryCurrent()) QF::Utils::MemoryManager::Instance().TrySafeClearMemory(false);
}

void TemplatesController::CacheTemplatesForKitchen(const std::string& kitchenName, std::vector<engine::Task<>>& tasks) {
    const std::string restaurantBundle = Bundles::BundlesHelper::KitchenTemplatesBundle(kitchenName);
    const std::string commonBundle(Bundles::BundlesHelper::KitchenCommonBundle);
    for (const auto& type : KitchenTemplateTypes())
        tasks.push_back(type.load(*this, {type.bundle == TemplatesBundle::Restaurant ? restaurantBundle : commonBundle}));
}

}  // namespace Dozered::Core::Controller
