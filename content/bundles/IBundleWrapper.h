#pragma once

#include <any>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "content/bundles/exceptions/BundleExceptions.h"
#include "engine/async/Promise.h"
#include "engine/bundles/LoadedAsset.h"
#include "foundation/logging/Log.h"

namespace QF::Bundles {

// The handle of a loaded bundle through which callers load its assets. The
// typed operations are templates over the asset object the bundle hands out:
// M is an asset type (engine::Sprite, engine::TextAsset, a data asset type),
// engine::GameObject for a scene-object template, or a component type for the
// template's own component.
class IBundleWrapper {
public:
    virtual ~IBundleWrapper() = default;

    virtual const std::string& BundleName() const = 0;
    // Whatever must live as long as the wrapper (the dependent loader keeps the
    // wrappers of the bundle's dependencies here); empty by default.
    virtual const std::any& CustomHandle() const = 0;
    virtual void SetCustomHandle(std::any handle) = 0;
    virtual bool Contains(const std::string& name) const = 0;

    // The asset of that name as M; nullptr when the bundle has none of that type.
    template <typename M>
    std::shared_ptr<M> LoadAsset(const std::string& name) {
        return LoadAssetObject(name).template As<M>();
    }

    // Rejected with a logged AssetNotFoundException when the bundle has no such asset of that type.
    template <typename M>
    engine::Promise<std::shared_ptr<M>> LoadAssetAsync(const std::string& name) {
        return LoadAssetObjectAsync(name).Then([bundle = BundleName(), name](const engine::LoadedAsset& asset) {
            if (auto typed = asset.template As<M>()) return typed;
            auto error = std::make_exception_ptr(Exceptions::AssetNotFoundException(bundle, name));
            Utils::Logger::Log::TraceException(error, true);
            std::rethrow_exception(error);
        });
    }

    // Every asset that is an M, or a template with an M component, in the
    // bundle's order; never rejected.
    template <typename M>
    engine::Promise<std::vector<std::shared_ptr<M>>> LoadAllAssetAsync() {
        return LoadAllAssetObjectsAsync().Then([](const std::vector<engine::LoadedAsset>& assets) {
            std::vector<std::shared_ptr<M>> typed;
            for (const auto& asset : assets)
                if (auto m = asset.template As<M>()) typed.push_back(std::move(m));
            return typed;
        });
    }

    // The untyped loads behind the typed ones.
    virtual engine::LoadedAsset LoadAssetObject(const std::string& name) = 0;
    // Resolves with the asset, empty when the bundle has none of that name.
    virtual engine::Promise<engine::LoadedAsset> LoadAssetObjectAsync(const std::string& name) = 0;
    virtual engine::Promise<std::vector<engine::LoadedAsset>> LoadAllAssetObjectsAsync() = 0;
};

}  // namespace QF::Bundles
