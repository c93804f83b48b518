/*
 * Forwards each request for stage art to the host's bundles provider and supplies the answer when
 * there is none: a failed result for a load, false for a query, nothing for a release. It holds no
 * resources or loading state of its own.
 */
#include "events/archeology/core/ArcheologyResourcesManager.h"

#include <stdexcept>

namespace QF::Archeology::Core {

// The id and the token are taken by value because the coroutine may suspend: its frame then owns
// them, while a reference could outlive the caller's string.
engine::Task<Utils::Result<bool>> ArcheologyResourcesManager::LoadAssetSetupResourcesAsync(
    std::string assetSetupId, engine::CancellationToken token) {
    // The provider outlives the wait: the host keeps the system (and its dependencies) for the game state's life.
    const auto provider = _dependencies->CdnBundledResourcesProvider;
    // A missing provider comes back as a failed result, not as a throw, so the awaiting code has
    // one place to look for it.
    if (!provider)
        co_return Utils::Result<bool>::Of(
            std::make_exception_ptr(std::logic_error("ArcheologyResourcesManager: no bundles provider")));
    auto load = provider->LoadAssetSetupResourcesAsync(std::move(assetSetupId), std::move(token));
    co_return co_await load;
}

bool ArcheologyResourcesManager::HasAssetSetupResources(const std::string& assetSetupId) const {
    return Provider() && Provider()->HasAssetSetupResources(assetSetupId);
}

bool ArcheologyResourcesManager::IsLoadingAssetSetupResources(const std::string& assetSetupId) const {
    return Provider() && Provider()->IsLoadingAssetSetupResources(assetSetupId);
}

bool ArcheologyResourcesManager::HasResource(const std::string& assetSetupId, const std::string& resourceName) const {
    return Provider() && Provider()->HasResource(assetSetupId, resourceName);
}

void ArcheologyResourcesManager::ReleaseAssetSetupResources(const std::string& assetSetupId) {
    if (Provider()) Provider()->ReleaseAssetSetupResources(assetSetupId);
}

void ArcheologyResourcesManager::UnloadAssetSetupResources(const std::string& assetSetupId) {
    if (Provider()) Provider()->UnloadAssetSetupResources(assetSetupId);
}

void ArcheologyResourcesManager::Reset() {
    if (_dependencies->LogCallback) _dependencies->LogCallback(Utils::Logger::LogType::Log, "ArcheologyResourcesManager.Reset");
    // The provider itself stays in place, so loading can begin again after a reset.
    if (Provider()) Provider()->Reset();
}

}  // namespace QF::Archeology::Core
