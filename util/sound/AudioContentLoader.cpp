/*
 * Turns a sound description into a clip and hands it to everyone who asked for it. AsyncLoad files
 * the handlers under the address of the description and starts LoadClipCoro, which marks the
 * bundle as in progress, waits until it is downloaded and then opens it. OnBundle settles the
 * promise with the clip or an error. The promise's callbacks then remove the entry and either pass
 * the clip on through Complete or report the failure.
 */
#include "util/sound/AudioContentLoader.h"

#include <optional>

#include "foundation/util/ExceptionText.h"

#include "values/DarividIvuDov.h"
#include "engine/async/Waits.h"
#include "engine/bundles/Asset.h"
#include "engine/bundles/BundleName.h"
#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"
#include "foundation/util/CompositeFormat.h"

namespace Dozered::Utils::Sound {

using ::Dozered::Common::SoundInfo;
using QF::Utils::Logger::Log;

namespace {
double GameTime() { return engine::Engine::Current().Time().time; }
}  // namespace

AudioContentLoader::AudioContentLoader(TagLookup bundleTags, std::shared_ptr<Bundles::TrackBundlesLoader> bundlesLoader)
    : _bundleTags(std::move(bundleTags)), _bundlesLoader(std::move(bundlesLoader)) {}

bool AudioContentLoader::IsBundleDownloaded(const std::string& bundle) const {
    return _bundlesLoader && _bundlesLoader->IsBundleDownloaded(bundle);
}

engine::Task<> AudioContentLoader::AsyncLoad(const SoundInfo& info, CompleteHandler onComplete,
                                             ExceptionHandler onException) {
    // The key is the address of the description, not its contents: two equal copies load
    // separately, and the object must stay alive until its load ends.
    if (auto running = _loadingInfos.find(&info); running != _loadingInfos.end()) {
        if (onComplete) running->second.push_back(std::move(onComplete));
        co_return;
    }
    // An empty handler is stored too, because the entry itself marks the load as running and
    // Complete looks for it.
    _loadingInfos[&info].push_back(std::move(onComplete));
    engine::Promise<ClipPtr> promise;
    // The callbacks hold the loader weakly, so a pending load doesn't keep it alive; once it is
    // gone no complete handler is called, though the exception handler still is.
    std::weak_ptr<AudioContentLoader> weak = weak_from_this();
    const SoundInfo* key = &info;
    promise
        .Then([weak, key](const ClipPtr& clip) {
            if (auto self = weak.lock()) self->Complete(*key, clip);
        })
        .Catch([weak, key, onException = std::move(onException)](std::exception_ptr error) {
            Log::TraceException(error, true);
            // Removed before the handler runs, so a handler that asks for the same sound again
            // starts a new load instead of joining the failed one.
            if (auto self = weak.lock()) self->_loadingInfos.erase(key);
            if (onException) onException(error);
        });
    auto load = LoadClipCoro(info, promise);
    co_await load;
}

void AudioContentLoader::RejectClip(const SoundInfo& info, const std::string& reason,
                                    engine::Promise<ClipPtr>& promise) {
    const std::string message =
        QF::Utils::Format("Can't load clip: '{0}' from '{1}' ({2})", info.AssetName, info.BundleName, reason);
    Log::TraceError(DarividIvuDov::Audio, message);
    promise.Reject(std::make_exception_ptr(AudioClipLoadException(message)));
}

engine::Task<> AudioContentLoader::LoadClipCoro(const SoundInfo& info, engine::Promise<ClipPtr> promise) {
    const std::string bundle = info.BundleName;
    if (!engine::IsSafeBundleName(bundle)) {
        // The name comes from configuration and would key the bundle cache: refused, never fetched.
        RejectClip(info, "not a plain bundle name", promise);
        co_return;
    }
    // When several loads queue, the first to resume marks the bundle again; the others find the
    // mark in their nested call and go on waiting.
    if (_inProgressBundles.count(bundle)) {
        // Another load waits for this bundle; queue behind it, then look again.
        auto queued = engine::WaitWhile([this, bundle] { return _inProgressBundles.count(bundle) != 0; });
        co_await queued;
        auto again = LoadClipCoro(info, promise);
        co_await again;
        co_return;
    }
    // No suspension lies between the check above and this mark, so two loads on the main thread
    // can't both pass. Each way out below has to erase it, or later loads of the bundle would wait
    // forever.
    _inProgressBundles.insert(bundle);
    const Bundles::BundleTag tag = _bundleTags ? _bundleTags(bundle) : Bundles::BundleTag();
    // The clock starts after the queueing, so time spent behind another load doesn't count towards
    // the time-out.
    const double start = GameTime();
    // The error of the download this load started, once it failed: the bundle won't come, so the
    // load fails at once with it rather than at the time-out.
    auto downloadError = std::make_shared<std::optional<std::string>>();
    // A bundle that is already being fetched, by itself or through its tag, is only waited for.
    if (_bundlesLoader && !_bundlesLoader->IsTagDownloaded(tag) && !_bundlesLoader->IsTagCurrentDownloading(tag) &&
        !_bundlesLoader->IsBundleDownloaded(bundle) && !_bundlesLoader->IsBundleCurrentDownloading(bundle)) {
        // Not awaited: the wait below watches the cache and this download's outcome.
        _bundlesLoader->DownloadBundle(bundle).Catch([bundle, downloadError](std::exception_ptr error) {
            Log::TraceError(DarividIvuDov::Audio, "Can't download the sound bundle '" + bundle +
                                                      "': " + QF::Utils::ExceptionText::FullText(error));
            *downloadError = QF::Utils::ExceptionText::Message(error);
        });
    }
    // Without a bundles loader this condition stays true, so the load ends by time-out and the
    // call after the loop has a loader to use.
    while (!_bundlesLoader || !_bundlesLoader->IsBundleDownloaded(bundle)) {
        if (*downloadError) {
            _inProgressBundles.erase(bundle);
            RejectClip(info, **downloadError, promise);
            co_return;
        }
        // Checked once a frame: a load started at 20 s fails on the first frame later than 30 s.
        if (GameTime() - start > WaitTimeout) {
            _inProgressBundles.erase(bundle);
            promise.Reject(std::make_exception_ptr(AudioClipLoadException(
                "Clip loading timed out (clip: '" + info.AssetName + "' bundle: '" + bundle + "')")));
            co_return;
        }
        auto frame = engine::NextFrame();
        co_await frame;
    }
    // The routine ends once the bundle answered, so that a caller awaiting it finds the clip cached.
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<AudioContentLoader> weak = weak_from_this();
    const SoundInfo* key = &info;
    // The bundle is downloaded by now; this second request is made to get its wrapper.
    _bundlesLoader->DownloadBundle(
        bundle, [weak, key, promise, answered](std::shared_ptr<QF::Bundles::IBundleWrapper> wrapper,
                                               const std::string& error, uint64_t) mutable {
            *answered = true;
            if (auto self = weak.lock()) self->OnBundle(*key, wrapper, error, promise);
        });
    // The flag is shared with the callback, which sets it even if the loader has gone, so this
    // wait doesn't depend on OnBundle running.
    auto wait = engine::WaitUntil([answered] { return *answered; });
    co_await wait;
}

void AudioContentLoader::OnBundle(const SoundInfo& info, const std::shared_ptr<QF::Bundles::IBundleWrapper>& bundle,
                                  const std::string& error, engine::Promise<ClipPtr>& promise) {
    const std::string bundleName = info.BundleName;
    if (!error.empty()) {
        _inProgressBundles.erase(bundleName);
        RejectClip(info, error, promise);
        return;
    }
    const auto asset = bundle ? bundle->LoadAsset<engine::AudioClip>(info.AssetName) : nullptr;
    // A missing bundle object or asset resolves with a null clip instead of rejecting, so Complete
    // still clears the entry and logs it.
    promise.Resolve(asset ? engine::audio::ClipFromAsset(*asset) : ClipPtr());
    _inProgressBundles.erase(bundleName);
}

void AudioContentLoader::Complete(const SoundInfo& info, const ClipPtr& clip) {
    auto entry = _loadingInfos.find(&info);
    if (entry == _loadingInfos.end()) {
        Log::TraceError(DarividIvuDov::Audio, "AudioContentLoader: LoadingInfo " + info.Id + " not found");
        return;
    }
    // The handlers are moved out and the entry erased before any is called, so a handler may
    // request the same sound again without changing the list being walked.
    auto handlers = std::move(entry->second);
    _loadingInfos.erase(entry);
    if (!clip) {
        Log::TraceError(DarividIvuDov::Audio,
                        "AudioContentLoader: Clip " + info.AssetName + " (" + info.BundleName + ") not found");
        return;
    }
    for (auto& handler : handlers)
        if (handler) handler(info, clip);
}

}  // namespace Dozered::Utils::Sound
