#pragma once

#include <map>
#include <memory>
#include <string>

#include "content/bundles/IBundlesLoader.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "foundation/engine/Result.h"
#include "foundation/logging/LogCallbacks.h"

namespace QF::Scripts::Bundles {

struct CdnBundledResourcesProviderExternalSettings {
    // The loader of the feature's content track.
    std::shared_ptr<QF::Bundles::IBundlesLoader> BundlesLoader;
    // One "{0}" for the lower-cased asset setup id, e.g. "sales_{0}".
    std::string BundleNameFormat;
    Init::LogCallback LogCallback;
    Init::LogExceptionCallback LogExceptionCallback;
};

// One started load of an asset setup's bundle.
struct CdnBundleRequest {
    engine::Task<Utils::Result<bool>> ExtendedLoadTask;
    std::string RequestedBundleName;
    // The bundle was on the device already when the request was made.
    bool IsLoadingCachedVersion = false;

    engine::Task<Utils::Result<bool>>& LoadTask() { return ExtendedLoadTask; }
};

// Loads the bundle of an event's, sale's or promotion's asset setup on request,
// holds it under the setup id (compared in lower case) and serves resources
// from it by name. Main thread.
class CdnBundledResourcesProvider {
public:
    explicit CdnBundledResourcesProvider(CdnBundledResourcesProviderExternalSettings externalDependencies);
    ~CdnBundledResourcesProvider() { *_alive = false; }
    CdnBundledResourcesProvider(const CdnBundledResourcesProvider&) = delete;
    CdnBundledResourcesProvider& operator=(const CdnBundledResourcesProvider&) = delete;

    const Init::LogCallback& LogCallback() const { return _externalDependencies.LogCallback; }
    const Init::LogExceptionCallback& LogExceptionCallback() const { return _externalDependencies.LogExceptionCallback; }
    const std::shared_ptr<QF::Bundles::IBundlesLoader>& BundlesLoader() const {
        return _externalDependencies.BundlesLoader;
    }

    std::string GetAssetSetupBundleName(const std::string& assetSetupId) const;
    // Fails (never throws) for an empty id, a failed download or a cancelled
    // wait; a download that succeeds after its wait was cancelled is still held.
    engine::Task<Utils::Result<bool>> LoadAssetSetupResourcesAsync(std::string assetSetupId,
                                                                  engine::CancellationToken token = {});
    CdnBundleRequest LoadAssetSetupResourcesExtendedAsync(const std::string& assetSetupId,
                                                          engine::CancellationToken token = {});
    bool HasAssetSetupResources(const std::string& assetSetupId) const;
    bool IsLoadingAssetSetupResources(const std::string& assetSetupId) const;
    bool HasValidResourcesInCache(const std::string& assetSetupId) const;
    bool HasResource(const std::string& assetSetupId, const std::string& resourceName) const;
    template <typename T>
    std::shared_ptr<T> GetResource(const std::string& assetSetupId, const std::string& resourceName) {
        auto bundle = FindBundle(assetSetupId, "GetResource");
        return bundle ? bundle->LoadAsset<T>(resourceName) : nullptr;
    }
    // Forgets the bundle; it stays loaded in the loader's holder.
    void ReleaseAssetSetupResources(const std::string& assetSetupId);
    // Forgets the bundle and unloads it; assets already taken out stay usable.
    void UnloadAssetSetupResources(const std::string& assetSetupId);
    void Reset();

private:
    std::shared_ptr<QF::Bundles::IBundleWrapper> FindBundle(const std::string& assetSetupId, const char* method) const;
    void Log(Utils::Logger::LogType type, const std::string& message) const;
    void ReportException(std::exception_ptr error) const;

    CdnBundledResourcesProviderExternalSettings _externalDependencies;
    std::map<std::string, std::shared_ptr<QF::Bundles::IBundleWrapper>> _assetSetupBundles;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QF::Scripts::Bundles
