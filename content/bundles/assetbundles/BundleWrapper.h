#pragma once

#include <memory>
#include <string>

#include "content/bundles/IBundleWrapper.h"
#include "engine/bundles/AssetBundle.h"

namespace QF::Bundles::AssetBundles {

class BundlesHolder;

// The wrapper a bundles holder hands out for one loaded bundle. It keeps the
// engine bundle object (unloaded or not) and its custom handle.
class BundleWrapper : public IBundleWrapper {
public:
    BundleWrapper(BundlesHolder* owner, std::shared_ptr<engine::AssetBundle> bundle, std::string bundleName);

    // The holder that handed it out; informational, it may be gone.
    BundlesHolder* Owner() const { return _owner; }
    const std::shared_ptr<engine::AssetBundle>& Bundle() const { return _bundle; }

    const std::string& BundleName() const override { return _bundleName; }
    const std::any& CustomHandle() const override { return _customHandle; }
    void SetCustomHandle(std::any handle) override { _customHandle = std::move(handle); }
    bool Contains(const std::string& name) const override { return _bundle && _bundle->Contains(name); }

    engine::LoadedAsset LoadAssetObject(const std::string& name) override;
    engine::Promise<engine::LoadedAsset> LoadAssetObjectAsync(const std::string& name) override;
    engine::Promise<std::vector<engine::LoadedAsset>> LoadAllAssetObjectsAsync() override;

private:
    BundlesHolder* _owner;
    std::shared_ptr<engine::AssetBundle> _bundle;
    std::string _bundleName;
    std::any _customHandle;
};

}  // namespace QF::Bundles::AssetBundles
