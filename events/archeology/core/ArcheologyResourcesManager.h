/*
 * Declares the thin layer between the archeology core and the host's bundles provider. Each call
 * looks the provider up afresh through the dependencies, so the class works with or without one
 * and keeps only a pointer to them.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "events/archeology/core/ArcheologySystemExternalDependencies.h"
#include "foundation/engine/Result.h"

namespace QF::Archeology::Core {

// The stage art: one bundle "archeology_setups_{0}" per asset setup id (lower
// case), through the host's bundles provider. Without a provider nothing loads.
class ArcheologyResourcesManager {
public:
    // Only the address is kept, so the dependencies must outlive this object and must not move.
    explicit ArcheologyResourcesManager(const ArcheologySystemExternalDependencies& dependencies)
        : _dependencies(&dependencies) {}

    engine::Task<Utils::Result<bool>> LoadAssetSetupResourcesAsync(std::string assetSetupId,
                                                                  engine::CancellationToken token = {});
    bool HasAssetSetupResources(const std::string& assetSetupId) const;
    bool IsLoadingAssetSetupResources(const std::string& assetSetupId) const;
    bool HasResource(const std::string& assetSetupId, const std::string& resourceName) const;
    // Null without a provider, so callers must test the result before using it. T has to be named
    // in the call, as no argument reveals it.
    template <class T>
    std::shared_ptr<T> GetResource(const std::string& assetSetupId, const std::string& resourceName) const {
        auto* provider = Provider();
        return provider ? provider->GetResource<T>(assetSetupId, resourceName) : nullptr;
    }
    void ReleaseAssetSetupResources(const std::string& assetSetupId);
    void UnloadAssetSetupResources(const std::string& assetSetupId);
    void Reset();

private:
    // Gives a borrowed pointer, or null when the host supplied no provider; callers test it before
    // each use.
    Scripts::Bundles::CdnBundledResourcesProvider* Provider() const {
        return _dependencies->CdnBundledResourcesProvider.get();
    }

    const ArcheologySystemExternalDependencies* _dependencies;
};

}  // namespace QF::Archeology::Core
