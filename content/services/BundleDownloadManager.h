#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/tracks/BundlesLoaderInitializer.h"
#include "engine/async/Promise.h"
#include "engine/async/Task.h"
#include "engine/async/WhenAll.h"
#include "foundation/logging/Log.h"

namespace Dozered::Utils {

// A per-owner cache in front of one track loader: each named bundle is asked of
// the loader at most once while it downloads, callers of a name share that
// download (its wrapper, or its failure), and the downloaded wrappers are kept
// by name for the owner's life. Main thread.
class BundleDownloadManager {
public:
    using Wrapper = std::shared_ptr<QF::Bundles::IBundleWrapper>;
    template <typename T>
    using AssetList = std::vector<std::shared_ptr<T>>;

    explicit BundleDownloadManager(std::shared_ptr<Bundles::TrackBundlesLoader> bundlesLoader);
    ~BundleDownloadManager() { *_alive = false; }
    BundleDownloadManager(const BundleDownloadManager&) = delete;
    BundleDownloadManager& operator=(const BundleDownloadManager&) = delete;

    // The asset of the bundle, downloaded when needed; nullptr for an empty name
    // or an asset the bundle lacks.
    template <typename T>
    engine::Task<std::shared_ptr<T>> LoadAssetFromBundleAsync(std::string bundleName, std::string assetPath) {
        Wrapper bundle = co_await GetOrDownloadBundle(std::move(bundleName));
        co_return TryGetAssetFromBundle<T>(bundle, assetPath);
    }

    template <typename T>
    static std::shared_ptr<T> TryGetAssetFromBundle(const Wrapper& bundle, const std::string& assetPath) {
        return bundle ? bundle->LoadAsset<T>(assetPath) : nullptr;
    }

    // Every asset of type T in the bundle; none after a logged load failure.
    // An absent wrapper fails: "GetAllAssetsFromBundle: bundle wrapper is null".
    template <typename T>
    static engine::Task<std::optional<AssetList<T>>> GetAllAssetsFromBundleAsync(Wrapper bundle) {
        if (!bundle) throw std::invalid_argument("GetAllAssetsFromBundle: bundle wrapper is null");
        std::exception_ptr error;
        try {
            AssetList<T> assets = co_await bundle->LoadAllAssetAsync<T>();
            co_return std::optional<AssetList<T>>(std::move(assets));
        } catch (...) {
            error = std::current_exception();
        }
        QF::Utils::Logger::Log::TraceException(error, true);
        co_return std::nullopt;
    }

    // Gets or downloads every bundle at the same time and appends its assets of
    // type T to the list as each finishes (completion order). Fails at the first
    // bundle that fails; the list is shared, so steps still running stay safe.
    template <typename T>
    engine::Task<> GetAllAssetsFromBundles(std::vector<std::string> bundles, std::shared_ptr<AssetList<T>> assetsList) {
        std::vector<engine::Task<>> steps;
        steps.reserve(bundles.size());
        for (auto& name : bundles) steps.push_back(AppendAssetsOfBundle<T>(std::move(name), assetsList));
        co_await engine::WhenAll(std::move(steps));
    }

    // The kept wrapper, the shared running download, or a new download; nullptr for an empty name.
    engine::Task<Wrapper> GetOrDownloadBundle(std::string bundleName);

    bool IsDownloaded(const std::string& bundleName) const { return _downloadedBundles.contains(bundleName); }
    bool IsPending(const std::string& bundleName) const { return _pendingDownloads.contains(bundleName); }

private:
    engine::Task<Wrapper> DownloadAndSaveBundleAsync(std::string bundleName);

    template <typename T>
    engine::Task<> AppendAssetsOfBundle(std::string bundleName, std::shared_ptr<AssetList<T>> assetsList) {
        Wrapper bundle = co_await GetOrDownloadBundle(bundleName);
        std::optional<AssetList<T>> assets = co_await GetAllAssetsFromBundleAsync<T>(std::move(bundle));
        if (!assets)
            throw std::runtime_error("GetAllAssetsFromBundles: assets of bundle '" + bundleName + "' did not load");
        assetsList->insert(assetsList->end(), assets->begin(), assets->end());
    }

    std::shared_ptr<Bundles::TrackBundlesLoader> _bundleLoader;
    std::map<std::string, Wrapper> _downloadedBundles;
    // Present exactly while this manager's download of the name runs; every
    // caller of the name awaits the same promise, so all end with its outcome.
    std::map<std::string, engine::Promise<Wrapper>> _pendingDownloads;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Dozered::Utils
