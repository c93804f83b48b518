/*
 * Puts a dependency stage in front of AssetBundleLoader. A download request is first turned into a
 * list of dependency names, taken from _cache or from a manifest promise kept in _manifests. Those
 * bundles go to the plain loader, and the requested bundle or tag is asked for once they have all
 * resolved. Sizes and states of single bundles and tags are answered by _composer, which is given
 * the same _cache, while most other calls pass straight through. Continuations can run after the
 * loader is destroyed, so they check the shared _alive flag before touching members.
 */
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/bundles/assetbundles/AssetBundleDependencyCache.h"
#include "content/bundles/assetbundles/AssetBundleDependencyComposer.h"
#include "content/bundles/assetbundles/AssetBundleLoader.h"
#include "engine/bundles/AssetBundleManifest.h"
#include "foundation/logging/LogTag.h"

namespace QF::Bundles::AssetBundles {

// The bundle loader of a content track as the game sees it: before a bundle,
// or the bundles of a tag, is downloaded, every bundle it depends on (as the
// track's build manifest lists them) is downloaded first. The manifest bundle
// is fetched once, in the background, and kept for the life of the loader; a
// manifest that fails is fetched again by the next request. Everything else is
// the plain loader's. Main thread.
template <typename TTag>
class DependentAssetBundleLoader final : public IBundlesLoaderT<TTag> {
public:
    using Plain = AssetBundleLoader<TTag>;
    using WrapperPromise = engine::Promise<std::shared_ptr<IBundleWrapper>>;
    using Wrappers = std::vector<std::shared_ptr<IBundleWrapper>>;
    using Names = std::vector<std::string>;
    using ManifestPromise = engine::Promise<std::shared_ptr<engine::AssetBundleManifest>>;
    using ManifestNameGetter = std::function<std::string(BundlesType)>;

    // Members are built in the order they are declared, so the plain loader copies infoProvider
    // before _composer moves it away; with _composer declared first the plain loader would get an
    // empty pointer. Without a custom getter the manifest bundle's name is the text of the bundles
    // type.
    DependentAssetBundleLoader(AssetBundleLoaderSettings settings, std::shared_ptr<IBundleInfoProvider<TTag>> infoProvider,
                               std::shared_ptr<CDN::ICdnUtility> cdnUtility, std::shared_ptr<CDN::CdnRequest> cdnRequest,
                               Utils::EngineContext* engineContext, std::shared_ptr<BundlesHolder> bundlesHolder,
                               typename Plain::TagComparer tagComparer, std::shared_ptr<DiskSpaceResolver> diskSpaceResolver,
                               typename Plain::BundlesTypeGetter getBundlesType, Context::VersionInfo version,
                               typename Plain::CertificateHandlerGetter getCertificateHandler = nullptr,
                               ManifestNameGetter customManifestNameGetter = nullptr,
                               VersionComparison versionComparison = VersionComparison::FullVersion)
        : _bundleLoader(std::make_unique<Plain>(settings, infoProvider, std::move(cdnUtility), std::move(cdnRequest),
                                                engineContext, std::move(bundlesHolder), std::move(tagComparer),
                                                std::move(diskSpaceResolver), std::move(getBundlesType), version,
                                                std::move(getCertificateHandler), std::nullopt, versionComparison)),
          _manifestNameGetter(customManifestNameGetter
                                  ? std::move(customManifestNameGetter)
                                  : ManifestNameGetter([](BundlesType type) { return BundlesTypeFactoryExtensions::ConvertToString(type); })),
          _composer(std::move(infoProvider), _bundleLoader.get(), &_cache) {}

    // Continuations hold their own copy of the pointer, so the flag outlives the loader. It is
    // cleared before the members are destroyed, so a continuation that runs during their
    // destruction already sees false.
    ~DependentAssetBundleLoader() override { *_alive = false; }
    // The composer points into this object, so the loader must stay where it was built; declaring
    // the copy operations also leaves it without a move.
    DependentAssetBundleLoader(const DependentAssetBundleLoader&) = delete;
    DependentAssetBundleLoader& operator=(const DependentAssetBundleLoader&) = delete;

    // ---- Tags ----

    engine::Promise<void> DownloadTag(const TTag& bundleTag) override {
        return DownloadTag(bundleTag, DownloadingTagOpts::Default());
    }
    engine::Promise<void> DownloadTag(const TTag& bundleTag, DownloadingTagOpts opts) override {
        auto alive = _alive;
        return DownloadDependencies(_composer.GetAllBundles(bundleTag), DownloadingBundleOpts::FromTagOpts(opts))
            .Then([this, alive, bundleTag, opts](const Wrappers&) {
                // The loader may have been destroyed while the dependencies were downloading; the
                // promise then resolves without the tag being asked for.
                return *alive ? _bundleLoader->DownloadTag(bundleTag, opts) : engine::Promise<void>::Resolved();
            });
    }
    // The callback serves both stages: ThenOrReport calls it when the dependencies fail, and the
    // plain loader gets it once they are there. Capturing the raw this is allowed because
    // ThenOrReport checks _alive before it runs the first lambda.
    void DownloadTagWithCallback(const TTag& bundleTag, TagDownloadCallback act) override {
        ThenOrReport(DownloadDependencies(_composer.GetAllBundles(bundleTag), DownloadingBundleOpts::Default()),
                     [this, bundleTag, act] { _bundleLoader->DownloadTagWithCallback(bundleTag, act); }, act);
    }
    void DownloadTagsWithCallback(const std::vector<TTag>& bundleTags, TagDownloadCallback act) override {
        ThenOrReport(DownloadDependencies(_composer.GetAllBundles(bundleTags), DownloadingBundleOpts::Default()),
                     [this, bundleTags, act] { _bundleLoader->DownloadTagsWithCallback(bundleTags, act); }, act);
    }
    bool IsTagDownloaded(const TTag& bundleTag) override { return _composer.IsTagDownloaded(bundleTag); }
    bool IsTagCurrentDownloading(const TTag& bundleTag) override { return _composer.IsTagCurrentDownloading(bundleTag); }
    uint64_t GetTagSize(const TTag& bundleTag, bool onlyNonDownloaded) override {
        return _composer.GetTagSize(bundleTag, onlyNonDownloaded);
    }

    // ---- Bundles ----

    BundlesType GetBundlesType() override { return _bundleLoader->GetBundlesType(); }
    // LoadManifest works out the manifest's name from the current type at each call, so a change
    // here also changes which manifest the next uncached lookup asks for.
    void SetBundlesType(BundlesType value) override { _bundleLoader->SetBundlesType(value); }
    bool CanIgnoreBundlesInfoUpdate() const override { return _bundleLoader->CanIgnoreBundlesInfoUpdate(); }
    void SetCanIgnoreBundlesInfoUpdate(bool value) override { _bundleLoader->SetCanIgnoreBundlesInfoUpdate(value); }

    WrapperPromise DownloadBundle(const std::string& bundleName) override {
        return DownloadBundle(bundleName, DownloadingBundleOpts::Default());
    }
    // Resolves with a wrapper whose custom handle holds the dependencies'
    // wrappers in manifest order, so they stay in use as long as it lives.
    WrapperPromise DownloadBundle(const std::string& bundleName, DownloadingBundleOpts opts) override {
        auto alive = _alive;
        return DownloadDependencies(bundleName, opts).Then([this, alive, bundleName, opts](const Wrappers& dependencies) {
            // With the loader gone there is no wrapper to give, so the caller's promise stays
            // pending instead of resolving with null.
            if (!*alive) return WrapperPromise();
            // The capture holds the dependencies' wrappers while the bundle itself downloads; a
            // dependency that nobody holds could be unloaded automatically in that time.
            return _bundleLoader->DownloadBundle(bundleName, opts).Then([dependencies](const std::shared_ptr<IBundleWrapper>& wrapper) {
                wrapper->SetCustomHandle(dependencies);
                return wrapper;
            });
        });
    }
    void DownloadBundle(const std::string& bundleName, BundleDownloadCallback act) override {
        ThenOrReport(
            DownloadDependencies(bundleName, DownloadingBundleOpts::Default()),
            [this, bundleName, act](const Wrappers& dependencies) {
                _bundleLoader->DownloadBundle(bundleName, [dependencies, act](std::shared_ptr<IBundleWrapper> wrapper,
                                                                              const std::string& error, uint64_t neededMb) {
                    // A failed download comes without a wrapper, and its error and needed space
                    // are passed on unchanged. The handle is set before the callback runs, so the
                    // caller receives a wrapper that already holds its dependencies.
                    if (wrapper) wrapper->SetCustomHandle(dependencies);
                    act(std::move(wrapper), error, neededMb);
                });
            },
            [act](const std::string& error, uint64_t neededMb) { act(nullptr, error, neededMb); });
    }
    // Only the named bundle is passed on; its dependencies are not looked up.
    void UnloadBundle(const std::string& bundleName) override { _bundleLoader->UnloadBundle(bundleName); }
    void UnloadBundles() override { _bundleLoader->UnloadBundles(); }
    // The plain loader learns of a tag only after its dependencies have arrived, so a tag still in
    // the dependency stage is not counted here, though the bundles it waits for are requested as
    // bundle downloads.
    bool IsDownloadingAnyTags(bool onlyForeground) override { return _bundleLoader->IsDownloadingAnyTags(onlyForeground); }
    int32_t GetDownloadingTagCount(bool onlyForeground) override { return _bundleLoader->GetDownloadingTagCount(onlyForeground); }
    bool IsBundleDownloaded(const std::string& bundleName) override { return _composer.IsBundleDownloaded(bundleName); }
    bool IsBundleCurrentDownloading(const std::string& bundleName) override {
        return _composer.IsBundleCurrentDownloading(bundleName);
    }
    bool IsDownloadingAnyBundles(bool onlyForeground) override { return _bundleLoader->IsDownloadingAnyBundles(onlyForeground); }
    int32_t GetDownloadingBundleCount(bool onlyForeground) override {
        return _bundleLoader->GetDownloadingBundleCount(onlyForeground);
    }
    uint64_t GetBundleSize(const std::string& bundleName, bool onlyNonDownloaded) override {
        return _composer.GetBundleSize(bundleName, onlyNonDownloaded);
    }
    uint64_t GetBundlesSize(const std::vector<std::string>& bundleNames, bool onlyNonDownloaded) override {
        return _composer.GetBundlesSize(bundleNames, onlyNonDownloaded);
    }
    engine::Promise<void> WaitBundlesInfo() override { return _bundleLoader->WaitBundlesInfo(); }
    void MarkBundlesInfoExpired() override { _bundleLoader->MarkBundlesInfoExpired(); }

    // Downloads started directly on the plain loader skip the dependency stage.
    Plain& BundleLoader() { return *_bundleLoader; }
    const AssetBundleDependencyCache& Cache() const { return _cache; }

private:
    // ---- Dependencies ----

    engine::Promise<Names> GetDependencies(const std::string& bundleName) {
        Names cached;
        if (_cache.TryGetDependencies(bundleName, cached)) return engine::Promise<Names>::Resolved(std::move(cached));
        auto alive = _alive;
        return LoadManifest().Then([this, alive, bundleName](const std::shared_ptr<engine::AssetBundleManifest>& manifest) {
            Names dependencies = manifest->GetAllDependencies(bundleName);
            // A destroyed loader has no cache to fill, but the names are still returned because
            // the manifest is held by the promise, not by the loader.
            if (*alive) _cache.AddOrUpdate(bundleName, dependencies);
            return dependencies;
        });
    }

    engine::Promise<Names> GetDependencies(const Names& bundleNames) {
        // The cache is used only when it covers the whole list. With A cached and B not, both are
        // looked up in the manifest and A's entry is written again.
        if (_cache.HasAllDependencies(bundleNames))
            return engine::Promise<Names>::Resolved(_cache.GetAllDependencies(bundleNames));
        auto alive = _alive;
        return LoadManifest().Then([this, alive, bundleNames](const std::shared_ptr<engine::AssetBundleManifest>& manifest) {
            Names all;
            for (const auto& name : bundleNames) {
                Names dependencies = manifest->GetAllDependencies(name);
                // Shared dependencies are not merged: if A needs S, and B needs S and T, the list
                // is S, S, T, and the plain loader is asked for S twice.
                all.insert(all.end(), dependencies.begin(), dependencies.end());
                // The move empties the list, so it must come after the copy into the combined one.
                if (*alive) _cache.AddOrUpdate(name, std::move(dependencies));
            }
            return all;
        });
    }

    // Accepts one bundle name or a list, which picks the GetDependencies overload. The wrappers
    // come back in the order of the names, repeats included. After destruction nothing is
    // requested and the list is empty, so the continuations of the callers check _alive once more.
    template <typename NamesOrName>
    engine::Promise<Wrappers> DownloadDependencies(const NamesOrName& bundles, DownloadingBundleOpts opts) {
        auto alive = _alive;
        return GetDependencies(bundles).Then([this, alive, opts](const Names& dependencies) {
            std::vector<WrapperPromise> downloads;
            if (*alive)
                for (const auto& dependency : dependencies) downloads.push_back(_bundleLoader->DownloadBundle(dependency, opts));
            return WrapperPromise::All(std::move(downloads));
        });
    }

    // ---- The build manifest ----

    ManifestPromise LoadManifest() {
        const std::string name = _manifestNameGetter(_bundleLoader->GetBundlesType());
        // The stored promise may still be pending, so requests that arrive during the download
        // share it instead of starting another.
        if (const auto it = _manifests.find(name); it != _manifests.end()) return it->second;
        ManifestPromise promise = CreateManifestPromise(name);
        _manifests.emplace(name, promise);
        auto alive = _alive;
        // A failed manifest is fetched again by the next request.
        promise.Catch([this, alive, name](std::exception_ptr) {
            if (*alive) _manifests.erase(name);
        });
        return promise;
    }

    ManifestPromise CreateManifestPromise(const std::string& name) {
        auto alive = _alive;
        // A promise of its own, because a failed download can still end well. It resolves with the
        // downloaded manifest or the built-in one, and is rejected only when there is neither.
        // Standing in counts as success, so the Catch in LoadManifest doesn't run for it and the
        // entry has to be erased here.
        ManifestPromise result;
        DownloadManifest(name)
            .Then([result](const std::shared_ptr<engine::AssetBundleManifest>& manifest) mutable { result.Resolve(manifest); })
            .Catch([this, alive, name, result](std::exception_ptr error) mutable {
                auto builtIn = *alive ? BuiltInManifest(name) : nullptr;
                if (!builtIn) {
                    // The caller gets the error of the download, not the reason why no built-in
                    // manifest was found.
                    result.Reject(error);
                    return;
                }
                // Not kept: the next request asks for the track's own manifest again.
                _manifests.erase(name);
                result.Resolve(std::move(builtIn));
            });
        return result;
    }

    // A player who has been here before plays on what the application holds
    // when the track's manifest can't be had (its server down, its saved list
    // unusable): the manifest built into the application stands in, so that
    // built-in bundles load with their dependencies while the others fail. A
    // fresh install gets none: without its server it has never had the game's
    // content, and the no-connection window tells so.
    std::shared_ptr<engine::AssetBundleManifest> BuiltInManifest(const std::string& name) {
        // Once loaded, the built-in manifest is reused, so its file is read and the warning logged
        // only once. A failed attempt is not remembered and is made again the next time.
        if (_builtInManifest) return _builtInManifest;
        if (!_bundleLoader->HasSavedBundlesInfo()) return nullptr;
        const std::string path = _bundleLoader->BuiltInBundlePath(name);
        if (path.empty() || !Utils::FileUtils::Exists(path)) return nullptr;
        std::string error;
        const auto bundle = engine::AssetBundle::LoadFromFile(path, &error);
        // The manifest must be taken out before the bundle is unloaded below. A file that didn't
        // open gives a null manifest too, so both failures meet in one check.
        auto manifest = bundle ? bundle->LoadAsset<engine::AssetBundleManifest>(engine::AssetBundleManifest::AssetName) : nullptr;
        // The name is free again for the track's own manifest.
        if (bundle) bundle->Unload();
        if (!manifest) {
            Utils::Logger::Log::TraceErrorFormat(Utils::Logger::LogTag::Bundles,
                                                 "The built-in manifest '{0}' is unusable ({1})", path,
                                                 error.empty() ? std::string("no manifest in it") : error);
            return nullptr;
        }
        Utils::Logger::Log::TraceWarningFormat(Utils::Logger::LogTag::Bundles,
                                               "The manifest '{0}' can't be had; the built-in one stands in, so only "
                                               "built-in bundles load",
                                               name);
        // Set only after the manifest has proved usable, since a value here skips all the checks
        // above.
        _builtInManifest = manifest;
        return manifest;
    }

    ManifestPromise DownloadManifest(const std::string& name) {
        auto alive = _alive;
        // On the web platform the manifest is requested only after the bundles-info wait has
        // resolved; elsewhere the request starts at once.
        auto start = Utils::PlatformDetector::IsWebRuntimePlatform() ? _bundleLoader->WaitBundlesInfo()
                                                                     : engine::Promise<void>::Resolved();
        // The last handler only logs. CreateManifestPromise counts on still receiving the failure,
        // since it chooses between the built-in manifest and a rejection.
        return start
            .Then([this, alive, name] {
                // In the background: no progress events, not counted as a foreground download.
                return *alive ? _bundleLoader->DownloadBundle(name, DownloadingBundleOpts::Default().Background(true))
                              : WrapperPromise();
            })
            .Then([name](const std::shared_ptr<IBundleWrapper>& wrapper) {
                // Only the manifest is kept, not the wrapper. The bundle may then be unloaded
                // automatically, which leaves assets already taken out of it loaded.
                auto manifest = wrapper->LoadAsset<engine::AssetBundleManifest>(engine::AssetBundleManifest::AssetName);
                // A manifest bundle without its manifest would fail every later lookup: retried like a failed download.
                if (!manifest) throw Exceptions::AssetNotFoundException(name, engine::AssetBundleManifest::AssetName);
                return manifest;
            })
            .Catch([](std::exception_ptr error) { BundleLoaderUtils::TraceException(error, Utils::Logger::LogTag::Common); });
    }

    // The callback forms: a failure before the plain loader is asked is logged
    // and reported through the caller's callback, so no caller waits forever.
    template <typename Value, typename OnLoaded>
    void ThenOrReport(engine::Promise<Value> dependencies, OnLoaded onLoaded, TagDownloadCallback report) {
        auto alive = _alive;
        // Catch stands before Then, so it sees failures of the dependency stage only; once
        // onLoaded has been called, reporting is up to the plain loader. The handler uses no
        // members and therefore needs no check of _alive.
        dependencies
            .Catch([report](std::exception_ptr error) {
                BundleLoaderUtils::TraceException(error, Utils::Logger::LogTag::Common);
                BundleLoaderUtils::RunExceptionCallback(error, report);
            })
            .Then([alive, onLoaded](const Value& value) {
                // onLoaded captures the raw loader pointer, so it must not run once the loader is
                // gone.
                if (!*alive) return;
                // The bundle form takes the wrappers to attach them to its result. The tag forms
                // take no argument, so they don't hold on to the wrappers.
                if constexpr (std::is_invocable_v<OnLoaded, const Value&>) {
                    onLoaded(value);
                } else {
                    onLoaded();
                }
            });
    }

    std::unique_ptr<Plain> _bundleLoader;
    // Dependency names by bundle, filled by both forms of GetDependencies; a hit there needs no
    // manifest at all.
    AssetBundleDependencyCache _cache;
    ManifestNameGetter _manifestNameGetter;
    // Pending and resolved manifests by manifest name. Entries that failed, or that the built-in
    // manifest stood in for, are erased so that the next request downloads again.
    std::map<std::string, ManifestPromise> _manifests;
    // The application's own manifest, once it stood in (see BuiltInManifest).
    std::shared_ptr<engine::AssetBundleManifest> _builtInManifest;
    // Holds plain pointers to _bundleLoader and _cache, so it must stay declared after them: it is
    // then built after both and destroyed before them.
    AssetBundleDependencyComposer<TTag> _composer;
    // Captured by value in continuations together with this; this may be used only while the flag
    // is true.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QF::Bundles::AssetBundles
