/*
 * Forwards asset loads to the engine bundle and turns its completion callbacks into promises. With
 * a null bundle the loads yield an empty asset or an empty list instead of failing, so callers
 * must check the result.
 */
#include "content/bundles/assetbundles/BundleWrapper.h"

namespace QF::Bundles::AssetBundles {

BundleWrapper::BundleWrapper(BundlesHolder* owner, std::shared_ptr<engine::AssetBundle> bundle, std::string bundleName)
    : _owner(owner), _bundle(std::move(bundle)), _bundleName(std::move(bundleName)) {}

engine::LoadedAsset BundleWrapper::LoadAssetObject(const std::string& name) {
    return _bundle ? _bundle->LoadAsset(name) : engine::LoadedAsset();
}

engine::Promise<engine::LoadedAsset> BundleWrapper::LoadAssetObjectAsync(const std::string& name) {
    engine::Promise<engine::LoadedAsset> promise;
    if (!_bundle) {
        // Resolved before it is returned, so the caller gets a promise that is already complete
        // rather than one that would never finish.
        promise.Resolve(engine::LoadedAsset());
        return promise;
    }
    auto request = _bundle->LoadAssetAsync(name);
    // The request lives until it completes; the callback needs no hold on it.
    request->OnCompleted([promise, done = request.get()]() mutable { promise.Resolve(done->GetAsset()); });
    return promise;
}

engine::Promise<std::vector<engine::LoadedAsset>> BundleWrapper::LoadAllAssetObjectsAsync() {
    engine::Promise<std::vector<engine::LoadedAsset>> promise;
    if (!_bundle) {
        promise.Resolve(std::vector<engine::LoadedAsset>());
        return promise;
    }
    auto request = _bundle->LoadAllAssetsAsync();
    // The callback resolves its own copy of the promise, which shares its outcome with the one
    // returned below; mutable lets that copy be changed.
    request->OnCompleted([promise, done = request.get()]() mutable { promise.Resolve(done->GetAllAssets()); });
    return promise;
}

}  // namespace QF::Bundles::AssetBundles
