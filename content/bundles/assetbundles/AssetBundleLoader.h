/*
 * Turns requests for tags and bundles into promises and carries them through one chain: for a
 * remote bundle, wait for the engine's cache, then for the bundles-info document, compare the
 * listed size with the disk, run the download routine, hold the bundle and settle the promise. A
 * tag download is made of bundle downloads, so both rely on the same bundle records, which also
 * join duplicate requests. Progress travels the other way, from the routine into the bundle's
 * record and from there into the average of its tag.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/bundles/DiskSpaceResolver.h"
#include "content/bundles/IBundleInfoProvider.h"
#include "content/bundles/IBundlesLoader.h"
#include "content/bundles/LoadingEvents.h"
#include "content/bundles/assetbundles/AssetBundleLoaderSettings.h"
#include "content/bundles/assetbundles/BundleLoaderUtils.h"
#include "content/bundles/assetbundles/BundlesHolder.h"
#include "content/bundles/assetbundles/BundlesInfoState.h"
#include "content/bundles/assetbundles/CacheCleanUtility.h"
#include "content/bundles/assetbundles/DownloadingInfo.h"
#include "content/bundles/exceptions/BundleExceptions.h"
#include "content/cdn/CdnRequest.h"
#include "foundation/logging/LogTag.h"
#include "content/cdn/ICdnUtility.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleWebRequest.h"
#include "engine/io/InputLimits.h"
#include "engine/net/HttpRequest.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/events/EventManager.h"
#include "foundation/files/FileUtils.h"
#include "foundation/logging/Log.h"
#include "foundation/util/PlatformDetector.h"

namespace QF::Bundles::AssetBundles {

// The plain bundle loader of one content track. It keeps the track's
// bundles-info document current from the CDN, downloads bundles through the
// engine's versioned cache (the document's hash is the version) with fallback
// over the base CDNs, a stall time-out in game time and further passes over the
// list, loads built-in bundles from files, hands every loaded bundle to the
// bundles holder and reports foreground progress through the loading events.
// A second request for a bundle or tag that is downloading joins the running
// download. Main thread; its routines are flows stepped by the frame loop and
// end with the loader, so a loader is never destroyed from its own callbacks.
template <typename TTag>
class AssetBundleLoader final : public IBundlesLoaderT<TTag> {
public:
    using TagComparer = std::function<bool(const TTag&, const TTag&)>;
    using BundlesTypeGetter = std::function<BundlesType()>;
    using CertificateHandlerGetter = std::function<engine::CertificateValidator()>;
    using WrapperPromise = engine::Promise<std::shared_ptr<IBundleWrapper>>;
    using BundlePromise = engine::Promise<std::shared_ptr<engine::AssetBundle>>;

    // An empty comparer falls back to ==. The type getter and the certificate getter may be empty
    // too and are tested before use. An override list, when given, takes the place of the base CDN
    // hosts for bundle downloads.
    AssetBundleLoader(AssetBundleLoaderSettings settings, std::shared_ptr<IBundleInfoProvider<TTag>> infoProvider,
                      std::shared_ptr<CDN::ICdnUtility> cdnUtility, std::shared_ptr<CDN::CdnRequest> cdnRequest,
                      Utils::EngineContext* engineContext, std::shared_ptr<BundlesHolder> bundlesHolder,
                      TagComparer tagComparer, std::shared_ptr<DiskSpaceResolver> diskSpaceResolver,
                      BundlesTypeGetter getBundlesType, Context::VersionInfo version,
                      CertificateHandlerGetter getCertificateHandler = nullptr,
                      std::optional<std::vector<std::string>> cdnOverride = std::nullopt,
                      VersionComparison versionComparison = VersionComparison::FullVersion)
        : _settings(settings),
          _infoProvider(std::move(infoProvider)),
          _cdnUtility(std::move(cdnUtility)),
          _cdnRequest(std::move(cdnRequest)),
          _engineContext(engineContext),
          _bundlesHolder(std::move(bundlesHolder)),
          _diskSpaceResolver(std::move(diskSpaceResolver)),
          _getBundlesType(std::move(getBundlesType)),
          _version(version),
          _cacheCleanUtility(settings.EnableRemoteBundles(), version),
          _getCertificateHandler(std::move(getCertificateHandler)),
          _cdnOverride(std::move(cdnOverride)),
          _tagComparer(tagComparer ? std::move(tagComparer) : TagComparer(std::equal_to<TTag>())),
          // Reads and checks the saved document; it stays stale until the next download.
          _info(settings, version, versionComparison) {
        // These four lists are scratch buffers, kept as members so that frequent queries reuse
        // their memory. Each one belongs to a single method; sharing one would let a nested query
        // overwrite the names its caller is still walking through.
        for (auto* list : {&_downloadTagBundles, &_isTagDownloadedBundles, &_findTagSizeBundles, &_changeBundleProgressBundles})
            list->reserve(10);
    }

    // The body runs before any member is destroyed, so a handler that tests its copy of the flag
    // from then on returns without touching the loader.
    ~AssetBundleLoader() override { *_alive = false; }
    AssetBundleLoader(const AssetBundleLoader&) = delete;
    AssetBundleLoader& operator=(const AssetBundleLoader&) = delete;

    // ---- Bundle quality and the bundles-info document ----

    BundlesType GetBundlesType() override {
        // The getter is asked on first use and its answer kept. As long as it answers None, it is
        // asked again at the next call.
        if (_bundlesType == BundlesType::None && _getBundlesType) _bundlesType = _getBundlesType();
        return _bundlesType;
    }
    // Setting None makes the next GetBundlesType ask the getter again.
    void SetBundlesType(BundlesType value) override { _bundlesType = value; }
    bool CanIgnoreBundlesInfoUpdate() const override { return _info.CanIgnoreBundlesInfoUpdate(); }
    void SetCanIgnoreBundlesInfoUpdate(bool value) override { _info.SetCanIgnoreBundlesInfoUpdate(value); }

    // Resolved once the engine's bundle cache is ready; one wait shared by all callers.
    engine::Promise<void> WaitCachingReady() {
        // Only a pending wait is shared. After it has settled, the next call starts a new routine,
        // which takes at least one frame even when the cache is ready.
        if (_waitCachingReadyPromise && _waitCachingReadyPromise->IsPending()) return *_waitCachingReadyPromise;
        engine::Promise<void> promise;
        _waitCachingReadyPromise = promise;
        StartRoutine(WaitCachingReadyRoutine(promise));
        return *_waitCachingReadyPromise;
    }

    // Tries the cheapest answer first: join a running fetch, accept the document in memory, answer
    // from the last failure during its pause, and only then fetch.
    engine::Promise<void> WaitBundlesInfo() override {
        if (_waitBundlesInfoPromise && _waitBundlesInfoPromise->IsPending()) return *_waitBundlesInfoPromise;
        // A usable document is enough when it is recent, or when the loader has been told that its
        // age may be ignored.
        if (_info.CheckBundlesInfo(false) && (_info.CheckBundlesInfoLastUpdateTime() || _info.CanIgnoreBundlesInfoUpdate()))
            return engine::Promise<void>::Resolved();
        // A server whose last fetches failed is not asked again before its pause
        // is over; until then the answer of a failed fetch stands: the saved
        // document, else the last fetch's error.
        if (_settings.EnableRemoteBundles() && _infoFetchFailures > 0 && BundleLoaderUtils::UnscaledTime() < _nextInfoFetchTime) {
            if (_info.CheckBundlesInfo(false)) return engine::Promise<void>::Resolved();
            return engine::Promise<void>::Rejected(_lastInfoFetchError);
        }
        engine::Promise<void> promise;
        // Stored before the fetch starts, so a request made from within it joins this wait instead
        // of sending a second one.
        _waitBundlesInfoPromise = promise;
        GetBundlesInfo(promise);
        return promise;
    }

    void MarkBundlesInfoExpired() override { _info.MarkBundlesInfoExpired(); }
    // A saved document is on the device, usable or not: this player has been
    // here before (a fresh install has none until its first fetch).
    bool HasSavedBundlesInfo() const { return Utils::FileUtils::Exists(_info.GetBundleInfoPath()); }
    // Where the application's own copy of a bundle is (it may have none).
    std::string BuiltInBundlePath(const std::string& bundleName) {
        return _infoProvider->GetBundleUrl(GetBundlesType(), BundlesSource::Client, bundleName);
    }

    // ---- Bundles ----

    WrapperPromise DownloadBundle(const std::string& bundleName) override {
        return DownloadBundle(bundleName, DownloadingBundleOpts::Default());
    }

    // A running download is joined and a held bundle is answered at once; otherwise a new download
    // is recorded and started. A foreground request for a held bundle still gets a full progress
    // event and a finish event, so a listener sees the same ending as after a real download.
    WrapperPromise DownloadBundle(const std::string& bundleName, DownloadingBundleOpts opts) override {
        if (auto running = _downloadingBundles.find(bundleName); running != _downloadingBundles.end()) {
            // A foreground request makes a background download foreground.
            running->second.Opts.Background(running->second.Opts.BackgroundOpt() && opts.BackgroundOpt());
            return running->second.Promise;
        }
        if (auto held = _bundlesHolder->Find(bundleName)) {
            if (!opts.BackgroundOpt()) {
                Events::EventManager::Fire(Loading_BundleProgressChange(bundleName, 1));
                Events::EventManager::Fire(Loading_BundleFinish(bundleName, ""));
            }
            return WrapperPromise::Resolved(std::move(held));
        }
        WrapperPromise promise;
        // The record goes in before the first asynchronous step. A second request made in the
        // meantime finds it and joins, and the progress updates of the routine need it to have any
        // effect.
        _downloadingBundles.emplace(bundleName, DownloadingBundleInfo{promise, opts, 0});
        auto alive = _alive;
        CheckDiskSpaceForBundle(bundleName)
            .Then([this, bundleName](const CheckDiskSpaceResult& result) {
                // Thrown inside the chain, this reaches the Catch below, so a full disk ends like
                // a failed download: the record goes, the finish event carries the message and the
                // promise is rejected.
                if (!result.IsEnough()) throw Exceptions::CheckDiskSpaceException(result);
                return WaitBundleDownloading(bundleName);
            })
            .Then([this, alive, bundleName, promise](const std::shared_ptr<engine::AssetBundle>& bundle) mutable {
                if (!*alive) return;
                // The order matters to whoever reacts to the event or the promise: the bundle is
                // already held and its record gone, so asking for it again at that point finds the
                // held bundle and doesn't join a download that is ending.
                auto wrapper = _bundlesHolder->Hold(bundleName, bundle);
                _downloadingBundles.erase(bundleName);
                Events::EventManager::Fire(Loading_BundleFinish(bundleName, ""));
                promise.Resolve(std::move(wrapper));
            })
            .Catch([this, alive, bundleName, promise](std::exception_ptr error) mutable {
                // This Catch also receives what the success handler above throws. If that handler
                // had already settled the promise, nothing is left to report and the error ends
                // here.
                if (!*alive || !promise.IsPending()) return;
                _downloadingBundles.erase(bundleName);
                Events::EventManager::Fire(Loading_BundleFinish(bundleName, BundleLoaderUtils::Message(error)));
                promise.Reject(error);
            });
        return promise;
    }

    void DownloadBundle(const std::string& bundleName, BundleDownloadCallback act) override {
        DownloadBundle(bundleName, DownloadingBundleOpts::Default(), std::move(act));
    }

    // Only the holder is touched: a running download of the bundle goes on and holds it when it
    // ends.
    void UnloadBundle(const std::string& bundleName) override { _bundlesHolder->UnloadBundle(bundleName); }
    void UnloadBundles() override { _bundlesHolder->UnloadBundles(); }

    // Downloaded means held in memory, built in, or cached under the hash the document lists now.
    // When a new document brings another hash for a bundle, the copy cached under the old one no
    // longer counts.
    bool IsBundleDownloaded(const std::string& bundleName) override {
        if (_bundlesHolder->Contains(bundleName)) return true;
        // A built-in bundle counts without a look at its file. With remote bundles turned off,
        // that is the answer for any name.
        if (GetBundleSource(bundleName) == BundlesSource::Client) return true;
        const auto info = _info.FindBundleInfo(bundleName);
        if (!info || !info->Hash().IsValid()) return false;
        const std::string path = _infoProvider->GetBundleUrl(GetBundlesType(), BundlesSource::CDN, bundleName);
        return engine::BundleCache::Default()->IsVersionCached(path, info->Hash());
    }
    bool IsBundleCurrentDownloading(const std::string& bundleName) override { return _downloadingBundles.contains(bundleName); }
    bool IsDownloadingAnyBundles(bool onlyForeground) override { return GetDownloadingBundleCount(onlyForeground) > 0; }
    int32_t GetDownloadingBundleCount(bool onlyForeground) override {
        return static_cast<int32_t>(std::count_if(_downloadingBundles.begin(), _downloadingBundles.end(), [&](const auto& entry) {
            return !onlyForeground || !entry.second.Opts.BackgroundOpt();
        }));
    }

    // Zero can mean "nothing left to download" as well as "not listed". Callers that must notice
    // an unlisted bundle pass false for onlyNonDownloaded.
    uint64_t GetBundleSize(const std::string& bundleName, bool onlyNonDownloaded) override {
        if (onlyNonDownloaded && IsBundleDownloaded(bundleName)) return 0;
        const auto info = _info.FindBundleInfo(bundleName);
        return info ? info->Size() : 0;
    }
    uint64_t GetBundlesSize(const std::vector<std::string>& bundleNames, bool onlyNonDownloaded) override {
        uint64_t size = 0;
        // A name that occurs twice in the list is counted twice.
        for (const auto& name : bundleNames) size += GetBundleSize(name, onlyNonDownloaded);
        return size;
    }

    // ---- Tags ----

    engine::Promise<void> DownloadTag(const TTag& bundleTag) override {
        return DownloadTag(bundleTag, DownloadingTagOpts::Default());
    }

    engine::Promise<void> DownloadTag(const TTag& bundleTag, DownloadingTagOpts opts) override {
        // Done before the record is looked up, so a foreground request that joins a running tag
        // download fires a start event too: a tag with a record counts as not downloaded.
        TryFireStartEvent(bundleTag, opts);
        if (DownloadingTagInfo* running = FindTagRecord(bundleTag)) {
            running->Opts.Background(running->Opts.BackgroundOpt() && opts.BackgroundOpt());
            return running->Promise;
        }
        // A tag without bundles also passes this test and resolves at once, before any disk check.
        if (IsTagDownloaded(bundleTag)) {
            if (!opts.BackgroundOpt()) {
                Events::EventManager::Fire(Loading_TagProgressChange<TTag>(bundleTag, 1));
                Events::EventManager::Fire(Loading_TagFinish<TTag>(bundleTag, ""));
            }
            return engine::Promise<void>::Resolved();
        }
        engine::Promise<void> promise;
        // From here until the record is removed, IsTagDownloaded answers false for the tag, even
        // once its last bundle has arrived.
        _downloadingTags.emplace_back(bundleTag, DownloadingTagInfo{promise, opts, 0});
        auto alive = _alive;
        CheckDiskSpaceForTag(bundleTag)
            .Then([this, bundleTag, opts](const CheckDiskSpaceResult& result) {
                if (!result.IsEnough()) throw Exceptions::CheckDiskSpaceException(result);
                return DownloadTagBundles(bundleTag, opts);
            })
            .Then([this, alive, bundleTag, promise]() mutable {
                if (!*alive) return;
                // The record must go before the event and the promise: while it exists, the tag
                // counts as not downloaded, and a listener that asks for the tag would join the
                // download that is just ending.
                RemoveTagRecord(bundleTag);
                Events::EventManager::Fire(Loading_TagFinish<TTag>(bundleTag, ""));
                promise.Resolve();
            })
            .Catch([this, alive, bundleTag, promise](std::exception_ptr error) mutable {
                // As for a single bundle, an error thrown after the promise has settled is dropped
                // here.
                if (!*alive || !promise.IsPending()) return;
                RemoveTagRecord(bundleTag);
                Events::EventManager::Fire(Loading_TagFinish<TTag>(bundleTag, BundleLoaderUtils::Message(error)));
                promise.Reject(error);
            });
        return promise;
    }

    void DownloadTagWithCallback(const TTag& bundleTag, TagDownloadCallback act) override {
        DownloadTagWithCallback(bundleTag, DownloadingTagOpts::Default(), std::move(act));
    }
    void DownloadTagsWithCallback(const std::vector<TTag>& bundleTags, TagDownloadCallback act) override {
        DownloadTagsWithCallback(bundleTags, DownloadingTagOpts::Default(), std::move(act));
    }

    // A tag with a running download is not downloaded, whatever its bundles say. Without a record,
    // the answer is that of its bundles taken together, which is true for a tag that has none.
    bool IsTagDownloaded(const TTag& bundleTag) override {
        if (FindTagRecord(bundleTag)) return false;
        FillTagBundles(bundleTag, _isTagDownloadedBundles);
        return std::all_of(_isTagDownloadedBundles.begin(), _isTagDownloadedBundles.end(),
                           [this](const std::string& name) { return IsBundleDownloaded(name); });
    }
    bool IsTagCurrentDownloading(const TTag& bundleTag) override { return FindTagRecord(bundleTag) != nullptr; }
    bool IsDownloadingAnyTags(bool onlyForeground) override { return GetDownloadingTagCount(onlyForeground) > 0; }
    int32_t GetDownloadingTagCount(bool onlyForeground) override {
        return static_cast<int32_t>(std::count_if(_downloadingTags.begin(), _downloadingTags.end(), [&](const auto& entry) {
            return !onlyForeground || !entry.second.Opts.BackgroundOpt();
        }));
    }
    uint64_t GetTagSize(const TTag& bundleTag, bool onlyNonDownloaded) override {
        FillTagBundles(bundleTag, _findTagSizeBundles);
        // Copied: the size queries may ask the provider again.
        const std::vector<std::string> names = _findTagSizeBundles;
        return GetBundlesSize(names, onlyNonDownloaded);
    }

    // ---- Callback forms with options ----

    void DownloadTagWithCallback(const TTag& bundleTag, DownloadingTagOpts opts, TagDownloadCallback act) {
        Report(DownloadTag(bundleTag, opts), std::move(act));
    }
    void DownloadTagsWithCallback(const std::vector<TTag>& bundleTags, DownloadingTagOpts opts, TagDownloadCallback act) {
        Report(DownloadTags(bundleTags, opts), std::move(act));
    }
    void DownloadBundle(const std::string& bundleName, DownloadingBundleOpts opts, BundleDownloadCallback act) {
        // Two handlers need the same callback, hence the shared pointer. Catch is chained ahead of
        // Then, so it sees failures of the download and none that arise in the success handler.
        auto shared = std::make_shared<BundleDownloadCallback>(std::move(act));
        // Each callback runs once: what the success callback throws is logged, not reported as a failure.
        DownloadBundle(bundleName, opts)
            .Catch([shared](std::exception_ptr error) {
                BundleLoaderUtils::RunExceptionCallback(
                    error, [shared](const std::string& message, uint64_t mb) { (*shared)(nullptr, message, mb); });
            })
            .Then([shared](const std::shared_ptr<IBundleWrapper>& wrapper) {
                BundleLoaderUtils::InvokeSafe([&] { (*shared)(wrapper, "", 0); });
            });
    }

    // Several tags one after another, after one disk check for all that are not downloaded.
    engine::Promise<void> DownloadTags(const std::vector<TTag>& bundleTags, DownloadingTagOpts opts) {
        // Announces the list as a whole. When DownloadTag later reaches a foreground tag that is
        // still missing, it announces that tag on its own as well.
        TryFireStartEvent(bundleTags, opts);
        const std::vector<TTag> tags = bundleTags;
        auto alive = _alive;
        return WaitCachingReady()
            .Then([this] { return WaitBundlesInfo(); })
            .Then([this, alive, tags, opts] {
                if (!*alive) return engine::Promise<void>::Resolved();
                // Missing tags count with their full size, even if some of their bundles are
                // cached. With tags of 30 MB and 20 MB, the second one downloaded, the check asks
                // for 30 MB. DownloadTag then checks its own tag again when its turn comes.
                uint64_t needed = 0;
                for (const auto& tag : tags)
                    if (!IsTagDownloaded(tag)) needed += GetTagSize(tag, false);
                const auto result = _diskSpaceResolver->GetResult(needed);
                if (!result.IsEnough()) throw Exceptions::CheckDiskSpaceException(result);
                // The steps are functions and not promises, because calling DownloadTag already
                // starts the download.
                std::vector<std::function<engine::Promise<void>()>> steps;
                for (const auto& tag : tags)
                    steps.push_back([this, alive, tag, opts] {
                        return *alive ? DownloadTag(tag, opts) : engine::Promise<void>::Resolved();
                    });
                return engine::Promise<void>::Sequence(std::move(steps));
            });
    }

    // With remote bundles off, every bundle is built in whatever the provider would say. This one
    // answer makes bundles count as downloaded, skips the disk check for them and sends them down
    // the built-in path of the download routine.
    BundlesSource GetBundleSource(const std::string& bundleName) {
        return _settings.EnableRemoteBundles() ? _infoProvider->GetBundleSource(bundleName) : BundlesSource::Client;
    }

    const AssetBundleLoaderSettings& Settings() const { return _settings; }
    Utils::EngineContext* GetEngineContext() const { return _engineContext; }

private:
    // ---- Routines ----

    void StartRoutine(engine::Task<void> routine) {
        // Finished routines are cleared out when the next one starts, not at the moment they end,
        // so a few completed tasks may stay in the list for a while. A routine that has already
        // run to its end is not stored.
        std::erase_if(_routines, [](const engine::Task<void>& task) { return task.IsCompleted(); });
        if (!routine.IsCompleted()) _routines.push_back(std::move(routine));
    }

    engine::Task<void> WaitCachingReadyRoutine(engine::Promise<void> promise) {
        // One frame passes even when the cache is ready, so callers have their promise in hand and
        // their handlers attached before it settles.
        co_await engine::NextFrame();
        while (!engine::BundleCache::Default()->Ready()) co_await engine::NextFrame();
        promise.Resolve();
    }

    // ---- The bundles-info document ----

    void GetBundlesInfo(engine::Promise<void> promise) {
        // Without remote bundles no document is needed, and the wait succeeds without a request.
        if (!_settings.EnableRemoteBundles()) {
            promise.Resolve();
            return;
        }
        const std::string path = _infoProvider->GetBundlesInfoUrl(GetBundlesType());
        auto alive = _alive;
        CreateBundlesInfoPromise(path, _cdnOverride, BundlesInfoRequestInit())
            .Then([this, alive, promise](const Web::WebResponse& response) {
                if (!*alive) return;
                OnBundlesInfoLoaded(response, promise);
            })
            .Catch([this, alive, promise](std::exception_ptr error) {
                Utils::Logger::Log::TraceException(error, true);
                if (!*alive || !promise.IsPending()) return;
                // A rejected request is turned into an invalid response, so it takes the same way
                // as an answer with an error status: fall back on the saved document, count the
                // failure and start the pause. The pending test keeps an error thrown after
                // settling from being handled a second time.
                OnBundlesInfoLoaded(Web::WebResponse::Invalid, promise);
            });
    }

    engine::Promise<Web::WebResponse> CreateBundlesInfoPromise(const std::string& path,
                                                               const std::optional<std::vector<std::string>>& overrideCdn,
                                                               Web::RequestInit init) {
        // On the web platform the path goes to the request manager as it is, without the override
        // list. The promise there resolves with whatever response comes, failed ones included; the
        // reader of the answer tells them apart.
        if (!Utils::PlatformDetector::IsWebRuntimePlatform()) return _cdnRequest->Get(path, false, std::move(init), overrideCdn);
        engine::Promise<Web::WebResponse> promise;
        _cdnRequest->RequestManager().Get(
            path, [promise](const Web::WebResponse& response) mutable { promise.Resolve(response); }, std::move(init));
        return promise;
    }

    // The document is small, so a request for it that runs long is a server
    // that misbehaves: with a usable saved document the player goes on on it
    // after a short wait, without one the no-connection window comes soon.
    Web::RequestInit BundlesInfoRequestInit() const {
        // The setting is in seconds. A general HTTP time-out above zero can shorten it but not
        // lengthen it: 10 s here and 4 s there give 4 s, while 10 s and 30 s give 10 s.
        auto timeout = std::chrono::milliseconds(static_cast<int64_t>(_settings.InfoRequestTimeout() * 1000));
        if (const auto general = engine::HttpRequest::DefaultTimeout(); general.count() > 0) timeout = std::min(timeout, general);
        return [timeout](Web::WebRequestSettings settings) {
            settings.SetTimeout(timeout);
            // Bounded as it arrives: an answer that never ends fails at the document's bound.
            settings.SetMaxBodyBytes(engine::InputLimits::MaxBundlesInfoBytes);
            return settings;
        };
    }

    void OnBundlesInfoLoaded(const Web::WebResponse& response, engine::Promise<void> promise) {
        std::exception_ptr error;
        // The return value and the error answer different questions. False without an error means
        // that the fetch failed but a saved document is usable: the wait resolves, yet the failure
        // is counted and the pause begins.
        if (ReadBundlesInfoAnswer(response, error)) {
            _infoFetchFailures = 0;
        } else {
            // Asked again only after a pause that grows with each failure in a row.
            ++_infoFetchFailures;
            const double delay = BundleLoaderUtils::RetryDelay(_infoFetchFailures);
            _nextInfoFetchTime = BundleLoaderUtils::UnscaledTime() + delay;
            // Even when this wait resolves on the saved document, an error is kept. If that
            // document stops being usable during the pause, later waits are rejected with it.
            _lastInfoFetchError = error ? error : std::make_exception_ptr(Exceptions::BundlesInfoXmlException(response));
            Utils::Logger::Log::TraceWarningFormat(Utils::Logger::LogTag::Bundles,
                                                   "The bundles-info fetch failed {0} time(s) in a row; the next one waits {1} s",
                                                   _infoFetchFailures, static_cast<int>(std::ceil(delay)));
        }
        // Settled last: whatever its callers ask of the loader at once already sees the pause.
        if (error)
            promise.Reject(error);
        else
            promise.Resolve();
    }

    // Reads the answer to a fetch of the document: true when a new document came
    // and is in use; `error` is what the wait fails with (none when a usable
    // document, new or saved, is in memory).
    bool ReadBundlesInfoAnswer(const Web::WebResponse& response, std::exception_ptr& error) {
        using Utils::Logger::Log;
        // A downloaded document replaces the saved one only once it has been
        // read and checked: a web page, a cut file or another client's list
        // never overwrites a good saved document.
        bool downloaded = response.IsSuccess();
        if (downloaded) {
            const std::string text = response.DataAsText();
            // A value here is the reason why the text can't be used; an empty result means the
            // text is good.
            if (const auto unusable = _info.CheckDownloaded(text)) {
                Log::TraceErrorFormat(Utils::Logger::LogTag::Bundles,
                                      "The download '{0}' is not a bundles-info document ({1}); the saved one stays in use",
                                      response.Url(), *unusable);
                // From here on an unusable text is handled like a failed download, including the
                // fallback and the pause.
                downloaded = false;
            } else {
                try {
                    // Written beside and swapped in: a failed write never leaves the saved document empty.
                    Utils::FileUtils::WriteAllText(_info.GetBundleInfoPath(), text, false);
                } catch (...) {
                    // The wait fails although the text was good. As the update mark below is not
                    // reached, the document keeps its old age and is not taken for a fresh one.
                    error = Log::TraceException(Exceptions::BundlesInfoSaveException(std::current_exception()), true);
                    return false;
                }
                _info.MarkBundlesInfoUpdated();
            }
        } else if (_info.CheckBundlesInfo(false)) {
            Log::TraceErrorFormat(Utils::Logger::LogTag::Bundles,
                                  "The bundles-info download failed ({0}); the saved one stays in use", response.ToString());
        }
        if (!downloaded && !_info.CheckBundlesInfo(false)) {
            error = Log::TraceException(Exceptions::BundlesInfoXmlException(response), true);
            return false;
        }
        // A failed fetch falls back on the saved document, whose age is not renewed.
        if (_info.CheckBundlesInfo(true)) {
            // Reached with a new document and with a saved one alike, so the cache clean-up gets
            // the entries of whichever list is in use. The return value alone tells the caller
            // which case it was.
            const std::vector<AssetBundleInfo> entries = _info.BundlesInfo()->AssetBundles();
            _cacheCleanUtility.TryCleanCache(entries);
            return downloaded;
        }
        error = Log::TraceException(Exceptions::BundlesInfoXmlException(response), true);
        return false;
    }

    // ---- Disk space and sizes ----

    engine::Promise<CheckDiskSpaceResult> CheckDiskSpaceForBundle(const std::string& bundleName) {
        // A built-in bundle passes at once, without waiting for the cache or the document.
        if (GetBundleSource(bundleName) == BundlesSource::Client)
            return engine::Promise<CheckDiskSpaceResult>::Resolved(DiskSpaceResolver::GetAlwaysEnough());
        auto resolver = _diskSpaceResolver;
        return RequestBundleSize(bundleName).Then([resolver](uint64_t size) { return resolver->GetResult(size); });
    }

    // A tag has no such shortcut, since its bundles may come from different sources. A tag made up
    // of built-in bundles alone doesn't get this far, because DownloadTag has already found it
    // downloaded.
    engine::Promise<CheckDiskSpaceResult> CheckDiskSpaceForTag(const TTag& bundleTag) {
        auto resolver = _diskSpaceResolver;
        return RequestTagSize(bundleTag).Then([resolver](uint64_t size) { return resolver->GetResult(size); });
    }

    // The full size, even when the cache already holds the bundle.
    engine::Promise<uint64_t> RequestBundleSize(const std::string& bundleName) {
        auto alive = _alive;
        return WaitCachingReady().Then([this] { return WaitBundlesInfo(); }).Then([this, alive, bundleName]() -> uint64_t {
            const uint64_t size = *alive ? GetBundleSize(bundleName, false) : 0;
            // Zero covers a bundle that is not listed, one listed without a size and a loader that
            // is gone. In each case the download fails here, before a request is sent.
            if (size == 0)
                std::rethrow_exception(
                    Utils::Logger::Log::TraceException(Exceptions::BundleSizeNotFoundException(bundleName), true));
            return size;
        });
    }

    engine::Promise<uint64_t> RequestTagSize(const TTag& bundleTag) {
        auto alive = _alive;
        return WaitCachingReady().Then([this] { return WaitBundlesInfo(); }).Then([this, alive, bundleTag]() -> uint64_t {
            const uint64_t size = *alive ? GetTagSize(bundleTag, false) : 0;
            // Only a sum of zero fails. Of two remote bundles, one listed with 5 bytes and one not
            // listed, the sum is 5 and the tag passes; the download then fails at the second
            // bundle's own size check.
            if (size == 0)
                std::rethrow_exception(Utils::Logger::Log::TraceException(
                    Exceptions::BundleTagSizeNotFoundException(BundleLoaderUtils::TagText(bundleTag)), true));
            return size;
        });
    }

    // ---- Tags ----

    engine::Promise<void> DownloadTagBundles(const TTag& bundleTag, DownloadingTagOpts opts) {
        FillTagBundles(bundleTag, _downloadTagBundles);
        // Copied because the scratch list is refilled for each tag, and starting a download can
        // run listeners that ask for another one.
        const std::vector<std::string> names = _downloadTagBundles;
        if (_settings.EnableParallelTagDownload()) {
            std::vector<engine::Promise<void>> downloads;
            for (const auto& name : names) downloads.push_back(DownloadBundle(name).Then([](const auto&) {}));
            return engine::Promise<void>::All(std::move(downloads));
        }
        // Each step requests its bundle when its turn comes. A bundle that someone else is
        // downloading by then is joined, and one that is held is answered at once, so the names
        // need no filtering here.
        std::vector<std::function<engine::Promise<void>()>> steps;
        auto alive = _alive;
        for (const auto& name : names)
            steps.push_back([this, alive, name, opts] {
                if (!*alive) return engine::Promise<void>::Resolved();
                return DownloadBundle(name, DownloadingBundleOpts::FromTagOpts(opts)).Then([](const auto&) {});
            });
        return engine::Promise<void>::Sequence(std::move(steps));
    }

    void TryFireStartEvent(const TTag& bundleTag, DownloadingTagOpts opts) {
        if (!opts.BackgroundOpt() && !IsTagDownloaded(bundleTag)) Events::EventManager::Fire(Loading_Started<TTag>(bundleTag));
    }
    void TryFireStartEvent(const std::vector<TTag>& bundleTags, DownloadingTagOpts opts) {
        if (opts.BackgroundOpt()) return;
        for (const auto& tag : bundleTags) {
            if (IsTagDownloaded(tag)) continue;
            // One missing tag is enough to fire, and the event carries the list as given,
            // including tags that are already downloaded. If none is missing, no event is sent.
            Events::EventManager::Fire(Loading_Started<TTag>(bundleTags));
            return;
        }
    }

    void FillTagBundles(const TTag& bundleTag, std::vector<std::string>& list) {
        list.clear();
        _infoProvider->GetBundlesForTag(bundleTag, list);
    }

    // The pointer leads into the vector, so adding or removing a tag record invalidates it. Use it
    // before firing events, whose listeners may request tags.
    DownloadingTagInfo* FindTagRecord(const TTag& bundleTag) {
        for (auto& [tag, info] : _downloadingTags)
            if (_tagComparer(tag, bundleTag)) return &info;
        return nullptr;
    }
    void RemoveTagRecord(const TTag& bundleTag) {
        std::erase_if(_downloadingTags, [&](const auto& entry) { return _tagComparer(entry.first, bundleTag); });
    }

    // Each callback runs once: what the success callback throws is logged, not reported as a failure.
    static void Report(engine::Promise<void> download, TagDownloadCallback act) {
        auto shared = std::make_shared<TagDownloadCallback>(std::move(act));
        download.Catch([shared](std::exception_ptr error) { BundleLoaderUtils::RunExceptionCallback(error, *shared); })
            .Then([shared] { BundleLoaderUtils::InvokeSafe([&] { (*shared)("", 0); }); });
    }

    // ---- Downloading one bundle ----

    BundlePromise WaitBundleDownloading(const std::string& bundleName) {
        BundlePromise promise;
        // The bundle's record must exist by now: ChangeBundleProgress ignores a bundle without
        // one. The routine reports its end through the promise and leaves the record to
        // DownloadBundle.
        StartRoutine(WaitBundleDownloadingRoutine(bundleName, promise));
        return promise;
    }

    // The arguments are taken by value because the coroutine outlives the call that starts it; a
    // reference would dangle after the first suspension.
    engine::Task<void> WaitBundleDownloadingRoutine(std::string bundleName, BundlePromise promise) {
        const BundlesSource source = GetBundleSource(bundleName);
        const std::string path = _infoProvider->GetBundleUrl(GetBundlesType(), source, bundleName);
        if (source == BundlesSource::CDN) {
            const auto info = FindBundleInfoOrReject(bundleName, promise);
            if (!info) co_return;
            co_await WaitCdnBundleDownloadRoutine(bundleName, path, false, *info, promise);
        } else if (Utils::PlatformDetector::IsWebRuntimePlatform()) {
            // On the web platform a built-in bundle is fetched by web request as well, so it needs
            // a document entry for its hash and size. On other platforms it is read from a file
            // and the document isn't consulted.
            const auto info = FindBundleInfoOrReject(bundleName, promise);
            if (!info) co_return;
            co_await WaitCdnBundleDownloadRoutine(bundleName, path, true, *info, promise);
        } else {
            co_await WaitClientBundleDownloadRoutine(bundleName, path, promise);
        }
    }

    // Rejects the promise itself when the name is not listed, so a caller that gets nothing back
    // just ends its routine.
    std::optional<AssetBundleInfo> FindBundleInfoOrReject(const std::string& bundleName, BundlePromise& promise) {
        auto info = _info.FindBundleInfo(bundleName);
        if (!info)
            promise.Reject(Utils::Logger::Log::TraceException(Exceptions::BundleNotFoundException(bundleName), true));
        return info;
    }

    engine::Task<void> WaitClientBundleDownloadRoutine(std::string bundleName, std::string url, BundlePromise promise) {
        const auto request = engine::AssetBundle::LoadFromFileAsync(url);
        while (!request->IsDone()) {
            ChangeBundleProgress(bundleName, request->Progress(), false);
            co_await engine::NextFrame();
        }
        if (const auto& bundle = request->GetBundle()) {
            // Must come before the promise is resolved: resolving can lead to the removal of the
            // record, and an update without a record is ignored.
            ChangeBundleProgress(bundleName, 1, false);
            promise.Resolve(bundle);
        } else {
            promise.Reject(
                Utils::Logger::Log::TraceException(Exceptions::BundleUnknownStreamingAssetsException(bundleName), true));
        }
    }

    // The attempts at one bundle: host after host of the base CDN list (or the
    // same absolute URL), then further passes, each after a growing pause. A
    // stalled request is aborted and the next host asked; a stall on the last
    // host ends the download.
    engine::Task<void> WaitCdnBundleDownloadRoutine(std::string bundleName, std::string url, bool absolute,
                                                    AssetBundleInfo info, BundlePromise promise) {
        // With two hosts and RetryAttempts at 2, a bundle that fails everywhere without stalling
        // is requested six times: hosts 0 and 1, a pause, 0 and 1, a longer pause, 0 and 1, then
        // the rejection.
        int baseCdnIndex = 0;
        int attemptNum = 0;
        std::shared_ptr<engine::BundleWebRequest> request;
        while (true) {
            const std::string baseUrl = absolute ? std::string() : GetRelativeCdn(baseCdnIndex);
            const std::string fullUrl = absolute ? url : _cdnUtility->GetUrlFromCache(baseUrl, url);
            // The request of the attempt before goes now; the last one stays for the error's details.
            request = engine::BundleWebRequest::GetAssetBundle(fullUrl, info.Hash());
            // No answer is taken beyond the listed size: a longer one is not this bundle.
            request->SetMaxDownloadBytes(info.Size());
            TryAddCertificateHandler(*request);
            request->SendWebRequest();

            // Starts at a value that a first reading of 0 differs from, so that reading already
            // counts as progress and sets the stall clock.
            float lastProgress = -1;
            double lastProgressTime = BundleLoaderUtils::GameTime();
            double lastProgressRealTime = BundleLoaderUtils::RealTime();
            // Each attempt starts again from 0. It is forced because the record of a first attempt
            // already stands at 0, and the unchanged value would otherwise be swallowed.
            ChangeBundleProgress(bundleName, 0, true);
            bool timedOut = false;
            while (!request->IsDone()) {
                const float progress = request->DownloadProgress();
                const double now = BundleLoaderUtils::GameTime();
                const double realNow = BundleLoaderUtils::RealTime();
                if (!BundleLoaderUtils::Approximately(progress, lastProgress)) {
                    // Any change restarts both clocks, even one too small for ChangeBundleProgress
                    // to report. With a time-out of 30 s, a download that creeps forward every 20
                    // s is not cut, however long it takes in total.
                    lastProgress = progress;
                    lastProgressTime = now;
                    lastProgressRealTime = realNow;
                    ChangeBundleProgress(bundleName, progress, false);
                } else if (now - lastProgressTime > _settings.DownloadTimeout() &&
                           // Under a fixed frame step game time runs as fast as frames are
                           // made, far ahead of the network: a sound download would be cut as
                           // stalled within a second of real time. There the stall must also
                           // last as long in real time.
                           (!BundleLoaderUtils::FixedFrameStep() ||
                            realNow - lastProgressRealTime > _settings.DownloadTimeout())) {
                    request->Abort();
                    // Remembered because a stall is treated differently from an error below: the
                    // next host is still asked, but no further pass is started for it.
                    timedOut = true;
                    break;
                }
                co_await engine::NextFrame();
            }

            if (!request->DroppedCachedCopyError().empty())
                Utils::Logger::Log::TraceErrorFormat(Utils::Logger::LogTag::Bundles,
                                                     "The cached bundle '{0}' is unusable ({1}); it is downloaded again",
                                                     bundleName, request->DroppedCachedCopyError());
            if (auto bundle = TryGetAssetBundleFromWebRequest(*request)) {
                ChangeBundleProgress(bundleName, 1, false);
                promise.Resolve(std::move(bundle));
                co_return;
            }
            // An absolute URL has no other host to turn to, so a single stall ends the download.
            // Other failures are repeated up to RetryAttempts times: a value of 2 allows three
            // requests.
            if (absolute) {
                if (!timedOut && attemptNum < _settings.RetryAttempts()) {
                    ++attemptNum;
                    auto pause = WaitBeforePass(attemptNum);
                    co_await pause;
                    continue;
                }
                promise.Reject(std::make_exception_ptr(Exceptions::BundleRequestException(url, bundleName, request.get())));
                co_return;
            }
            // An empty host for the next index marks the end of the list. Moving on to the next
            // host takes no pause; that comes between passes.
            if (!GetRelativeCdn(baseCdnIndex + 1).empty()) {
                ++baseCdnIndex;
                continue;
            }
            // The flag belongs to the latest request alone, so a stall on an earlier host doesn't
            // prevent a further pass if the last host failed in another way.
            if (timedOut || attemptNum >= _settings.RetryAttempts()) {
                promise.Reject(
                    std::make_exception_ptr(Exceptions::BundleRequestException(baseUrl, url, bundleName, request.get())));
                co_return;
            }
            baseCdnIndex = 0;
            ++attemptNum;
            auto pause = WaitBeforePass(attemptNum);
            co_await pause;
        }
    }

    // A further pass over the hosts waits a while first, longer for each pass,
    // so that a host that fails at once is not asked again at once.
    static engine::Task<void> WaitBeforePass(int pass) {
        // The end is fixed once and then compared each frame, so the pause holds up this routine
        // and not the frame loop.
        const double until = BundleLoaderUtils::UnscaledTime() + BundleLoaderUtils::RetryDelay(pass);
        while (BundleLoaderUtils::UnscaledTime() < until) co_await engine::NextFrame();
    }

    // An override list replaces the base hosts completely; the two are not mixed. The download
    // routine walks the index up from 0 until it gets an empty string.
    std::string GetRelativeCdn(int nextCdnIndex) const {
        return _cdnOverride ? _cdnUtility->GetCustomCdn(nextCdnIndex, *_cdnOverride) : _cdnUtility->GetBaseCdn(nextCdnIndex);
    }

    void TryAddCertificateHandler(engine::BundleWebRequest& request) const {
        // The getter is called for each request, so a changed validator takes effect from the next
        // attempt on.
        if (_getCertificateHandler) request.SetCertificateValidator(_getCertificateHandler());
    }

    static std::shared_ptr<engine::AssetBundle> TryGetAssetBundleFromWebRequest(const engine::BundleWebRequest& request) {
        // Null stands for an unfinished request, a failed one and one whose answer held no bundle.
        // The download routine treats them alike, as a failed attempt.
        if (!request.IsDone() || !request.Error().empty()) return nullptr;
        return request.DownloadHandler().GetBundle();
    }

    // ---- Progress ----

    void ChangeBundleProgress(const std::string& bundleName, float newBundleProgress, bool force) {
        const auto record = _downloadingBundles.find(bundleName);
        if (record == _downloadingBundles.end()) return;
        // Compared with the last value recorded, not the last one read, so small steps add up:
        // from 0.50 a reading of 0.505 is dropped, and a later 0.512 is recorded and reported.
        if (!force && std::fabs(newBundleProgress - record->second.Progress) < 0.01f) return;
        record->second.Progress = newBundleProgress;
        if (!record->second.Opts.BackgroundOpt())
            Events::EventManager::Fire(Loading_BundleProgressChange(bundleName, newBundleProgress));
        // Done for background bundles too: whether the tag's progress is reported depends on the
        // tag's own options.
        ChangeBundleTagProgress(_infoProvider->GetTagForBundle(bundleName));
    }

    // The tag's progress is the plain mean over its bundles, whatever their sizes. With four
    // bundles, one held, one at 0.5 and two not started, it is (1 + 0.5 + 0 + 0) / 4 = 0.375. A
    // tag without a running download is left alone, even while one of its bundles is being
    // fetched.
    void ChangeBundleTagProgress(const TTag& bundleTag) {
        DownloadingTagInfo* record = FindTagRecord(bundleTag);
        if (!record) return;
        FillTagBundles(bundleTag, _changeBundleProgressBundles);
        // Avoids a division by zero for a tag without bundles.
        if (_changeBundleProgressBundles.empty()) return;
        float sum = 0;
        for (const auto& name : _changeBundleProgressBundles) sum += GetBundleDownloadProgress(name);
        const float progress = sum / static_cast<float>(_changeBundleProgressBundles.size());
        record->Progress = progress;
        if (!record->Opts.BackgroundOpt()) Events::EventManager::Fire(Loading_TagProgressChange<TTag>(bundleTag, progress));
    }

    float GetBundleDownloadProgress(const std::string& bundleName) {
        // Tested first, so a bundle that is already cached counts as whole even if its running
        // load shows less. A bundle without a record, such as one not started or one that failed,
        // counts as 0.
        if (IsBundleDownloaded(bundleName)) return 1;
        const auto record = _downloadingBundles.find(bundleName);
        return record != _downloadingBundles.end() ? record->second.Progress : 0;
    }

    std::vector<std::string> _downloadTagBundles;
    std::vector<std::string> _isTagDownloadedBundles;
    std::vector<std::string> _findTagSizeBundles;
    std::vector<std::string> _changeBundleProgressBundles;
    AssetBundleLoaderSettings _settings;
    std::shared_ptr<IBundleInfoProvider<TTag>> _infoProvider;
    std::shared_ptr<CDN::ICdnUtility> _cdnUtility;
    std::shared_ptr<CDN::CdnRequest> _cdnRequest;
    // Not owned; the loader just hands it out through GetEngineContext.
    Utils::EngineContext* _engineContext;
    std::shared_ptr<BundlesHolder> _bundlesHolder;
    std::shared_ptr<DiskSpaceResolver> _diskSpaceResolver;
    BundlesTypeGetter _getBundlesType;
    Context::VersionInfo _version;
    CacheCleanUtility _cacheCleanUtility;
    CertificateHandlerGetter _getCertificateHandler;
    std::optional<std::vector<std::string>> _cdnOverride;
    // None means that the getter has not given an answer yet.
    BundlesType _bundlesType = BundlesType::None;
    TagComparer _tagComparer;
    // Few tags run at once; the comparer decides which are one.
    std::vector<std::pair<TTag, DownloadingTagInfo>> _downloadingTags;
    // A record lives from the request until just before its promise settles, and its presence is
    // what "currently downloading" means. A second download under the same name can't exist beside
    // it.
    std::map<std::string, DownloadingBundleInfo> _downloadingBundles;
    BundlesInfoState _info;
    // Both stay set after they settle, so they must be tested with IsPending before being shared.
    std::optional<engine::Promise<void>> _waitCachingReadyPromise;
    std::optional<engine::Promise<void>> _waitBundlesInfoPromise;
    // Failed fetches of the document in a row, when the next may start (unscaled
    // seconds) and what a wait fails with until then.
    int _infoFetchFailures = 0;
    // This has an effect only while the failure count above is not zero; a successful fetch resets
    // the count and leaves the time as it is.
    double _nextInfoFetchTime = 0;
    std::exception_ptr _lastInfoFetchError;
    // Tells promise handlers that outlive the loader that it is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // Declared last and so destroyed first: the coroutine frames go while the members they work
    // with still exist. Keep new members above it.
    std::vector<engine::Task<void>> _routines;
};

}  // namespace QF::Bundles::AssetBundles
