/*
 * Loads one bundle per asset setup id through the shared loader and keeps its wrapper in a map
 * keyed by the lower-case id, from which resource lookups are answered. A load has two halves that
 * meet in a shared LoadState: the promise callbacks store the wrapper or the error and mark the
 * end, while the task tests for that end once per frame and turns it into a Result. Both halves
 * check the shared alive flag before they touch the provider, which may be destroyed during a
 * download.
 */
#include "content/services/CdnBundledResourcesProvider.h"

#include <stdexcept>

#include "content/tracks/BundlesHelper.h"
#include "content/utils/ContentNames.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"

namespace QF::Scripts::Bundles {

using Utils::Logger::LogType;
using Names = Dozered::Bundles::ContentNames;

namespace {

// A cancelled wait with the message the provider logged.
class AssetSetupLoadCancelled : public engine::OperationCanceledException {
public:
    explicit AssetSetupLoadCancelled(std::string message) : _message(std::move(message)) {}
    // The pointer refers to the exception's own string, so it is valid only as long as the
    // exception object is.
    const char* what() const noexcept override { return _message.c_str(); }

private:
    std::string _message;
};

// Where step 4 leaves its outcome for the wait; shared, so a download that ends
// after the wait gave up still lands somewhere.
struct LoadState {
    // The wait ends on this flag alone, so a failed load has to set it too; error is read only
    // afterwards.
    bool complete = false;
    std::exception_ptr error;
};

// Tests once per frame whether the load is complete; true when the token fired first.
engine::Task<bool> WaitForLoad(std::shared_ptr<LoadState> state, engine::CancellationToken token) {
    bool cancelled = false;
    auto complete = [state] { return state->complete; };
    try {
        // Only cancellation becomes a return value; any other exception leaves through the task.
        co_await engine::WaitUntil(complete, token);
    } catch (const engine::OperationCanceledException&) {
        cancelled = true;
    }
    co_return cancelled;
}

}  // namespace

CdnBundledResourcesProvider::CdnBundledResourcesProvider(CdnBundledResourcesProviderExternalSettings externalDependencies)
    : _externalDependencies(std::move(externalDependencies)) {}

// An unset callback drops the message instead of being called empty.
void CdnBundledResourcesProvider::Log(LogType type, const std::string& message) const {
    if (_externalDependencies.LogCallback) _externalDependencies.LogCallback(type, message);
}

void CdnBundledResourcesProvider::ReportException(std::exception_ptr error) const {
    if (_externalDependencies.LogExceptionCallback) _externalDependencies.LogExceptionCallback(std::move(error));
}

std::string CdnBundledResourcesProvider::GetAssetSetupBundleName(const std::string& assetSetupId) const {
    // Lower-casing here lets callers pass the id in any case: with "sales_{0}", both "Summer" and
    // "summer" give "sales_summer".
    return Dozered::Bundles::BundlesHelper::Format(_externalDependencies.BundleNameFormat,
                                                   Names::ToLowerInvariant(assetSetupId));
}

engine::Task<Utils::Result<bool>> CdnBundledResourcesProvider::LoadAssetSetupResourcesAsync(
    std::string assetSetupId, engine::CancellationToken token) {
    using R = Utils::Result<bool>;
    const std::string prefix = "CdnBundledResourcesProvider.LoadAssetSetupResourcesAsync: ";
    if (assetSetupId.empty())
        co_return R(std::make_exception_ptr(std::invalid_argument(prefix + "assetSetupId is null or empty")));
    const std::string id = Names::ToLowerInvariant(assetSetupId);
    const std::string bundle = GetAssetSetupBundleName(id);
    Log(LogType::Log, prefix + "loading bundle '" + bundle + "' for asset setup id '" + id + "'");

    auto state = std::make_shared<LoadState>();
    // A copy of the pointer, not of the value: the destructor sets the shared bool to false, and
    // it can still be read here once the provider is gone.
    const std::shared_ptr<bool> alive = _alive;
    _externalDependencies.BundlesLoader->DownloadBundle(bundle)
        .Then([this, alive, state, id, bundle, prefix](const std::shared_ptr<QF::Bundles::IBundleWrapper>& wrapper) {
            if (*alive) {
                Log(LogType::Log, prefix + "bundle '" + bundle + "' for asset setup id '" + id + "' loaded successfully");
                _assetSetupBundles[id] = wrapper;
            }
            // Set even when the provider is gone; otherwise a task still waiting would go on
            // testing for ever.
            state->complete = true;
        })
        .Catch([this, alive, state, id, bundle, prefix](std::exception_ptr error) {
            if (*alive) {
                Log(LogType::Log,
                    prefix + "failed to load resources for asset setup id '" + id + "', bundle '" + bundle + "'");
                ReportException(error);
            }
            state->error = error;
            state->complete = true;
        });

    // Cancelling ends this wait only; the callbacks stay attached to the download. After this line
    // the provider may no longer exist, so only locals may be used until alive has been checked.
    const bool cancelled = co_await WaitForLoad(state, token);
    if (cancelled) {
        const std::string message = prefix + "loading resources for asset setup id '" + id + "' was cancelled";
        if (*alive) Log(LogType::Warning, message);
        co_return R(std::make_exception_ptr(AssetSetupLoadCancelled(message)));
    }
    // Tested before alive, so a failed download reports its own error even when the provider is
    // gone.
    if (state->error) co_return R(state->error);
    if (!*alive) co_return R(false);
    Log(LogType::Log, prefix + "resources for asset setup id '" + id + "' loaded successfully");
    // Looked up again rather than assumed true: a release or Reset between the callback and this
    // task's next frame test removes the entry, and the result is then false.
    co_return R(_assetSetupBundles.contains(id));
}

// Returns without waiting, so the caller has the bundle name and the cached flag before the load
// ends. An empty id is not stopped here; its failure arrives through the task.
CdnBundleRequest CdnBundledResourcesProvider::LoadAssetSetupResourcesExtendedAsync(const std::string& assetSetupId,
                                                                                   engine::CancellationToken token) {
    const std::string id = Names::ToLowerInvariant(assetSetupId);
    CdnBundleRequest request;
    request.RequestedBundleName = GetAssetSetupBundleName(id);
    // The load's first steps run at once: the bundle is already asked for.
    request.ExtendedLoadTask = LoadAssetSetupResourcesAsync(id, std::move(token));
    request.IsLoadingCachedVersion = HasValidResourcesInCache(id);
    return request;
}

bool CdnBundledResourcesProvider::HasAssetSetupResources(const std::string& assetSetupId) const {
    return _assetSetupBundles.contains(Names::ToLowerInvariant(assetSetupId));
}

// The answer is the loader's, by bundle name, and does not depend on which loads this provider
// started.
bool CdnBundledResourcesProvider::IsLoadingAssetSetupResources(const std::string& assetSetupId) const {
    return _externalDependencies.BundlesLoader->IsBundleCurrentDownloading(GetAssetSetupBundleName(assetSetupId));
}

// Can be true while HasAssetSetupResources is false, since a bundle the loader has downloaded is
// held here only after a load through this provider.
bool CdnBundledResourcesProvider::HasValidResourcesInCache(const std::string& assetSetupId) const {
    return _externalDependencies.BundlesLoader->IsBundleDownloaded(GetAssetSetupBundleName(assetSetupId));
}

std::shared_ptr<QF::Bundles::IBundleWrapper> CdnBundledResourcesProvider::FindBundle(const std::string& assetSetupId,
                                                                                     const char* method) const {
    const std::string prefix = std::string("CdnBundledResourcesProvider.") + method + ": ";
    if (assetSetupId.empty()) {
        ReportException(std::make_exception_ptr(std::invalid_argument(prefix + "assetSetupId is null or empty")));
        return nullptr;
    }
    const std::string id = Names::ToLowerInvariant(assetSetupId);
    const auto found = _assetSetupBundles.find(id);
    if (found != _assetSetupBundles.end()) return found->second;
    // The method name is more than log text: a miss is an ordinary "no" for HasResource but an
    // error for GetResource. The literal must match the one GetResource passes, or its misses go
    // unreported.
    if (std::string_view(method) == "GetResource")
        ReportException(std::make_exception_ptr(
            std::runtime_error(prefix + "asset setup id bundle not found for assetSetupId: '" + id + "'")));
    return nullptr;
}

bool CdnBundledResourcesProvider::HasResource(const std::string& assetSetupId, const std::string& resourceName) const {
    auto bundle = FindBundle(assetSetupId, "HasResource");
    return bundle && bundle->Contains(resourceName);
}

void CdnBundledResourcesProvider::ReleaseAssetSetupResources(const std::string& assetSetupId) {
    _assetSetupBundles.erase(Names::ToLowerInvariant(assetSetupId));
}

// Drops this provider's own reference first, then asks the loader to unload.
void CdnBundledResourcesProvider::UnloadAssetSetupResources(const std::string& assetSetupId) {
    const std::string id = Names::ToLowerInvariant(assetSetupId);
    _assetSetupBundles.erase(id);
    _externalDependencies.BundlesLoader->UnloadBundle(GetAssetSetupBundleName(id));
}

// Clears only the map: nothing is unloaded, and a download still running stores its wrapper here
// when it succeeds.
void CdnBundledResourcesProvider::Reset() {
    Log(LogType::Log, "CdnBundledResourcesProvider.Reset");
    _assetSetupBundles.clear();
}

}  // namespace QF::Scripts::Bundles
