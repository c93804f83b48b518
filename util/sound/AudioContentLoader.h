#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/mapper/BundleTag.h"
#include "config/model/SoundInfo.h"
#include "content/tracks/BundlesLoaderInitializer.h"
#include "engine/async/Promise.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "foundation/util/WrapperException.h"

namespace Dozered::Utils::Sound {

// A clip that could not be had: its bundle never came, or failed.
class AudioClipLoadException : public QF::Utils::WrapperException {
public:
    using WrapperException::WrapperException;
};

// Loads the clip of one sound variant from its bundle of the default content
// track. Requests for the same variant (by object) share one load; only one
// load at a time waits for a given bundle, the others queue behind it; a
// bundle nobody fetches is downloaded; a bundle that does not arrive within
// WaitTimeout seconds of game time fails the load. Main thread.
class AudioContentLoader : public std::enable_shared_from_this<AudioContentLoader> {
public:
    using ClipPtr = std::shared_ptr<engine::audio::AudioClip>;
    using CompleteHandler = std::function<void(const ::Dozered::Common::SoundInfo&, ClipPtr)>;
    using ExceptionHandler = std::function<void(std::exception_ptr)>;
    // The bundle configuration's tag of a bundle.
    using TagLookup = std::function<Bundles::BundleTag(const std::string& bundle)>;

    static constexpr float WaitTimeout = 10.0f;

    AudioContentLoader(TagLookup bundleTags, std::shared_ptr<Bundles::TrackBundlesLoader> bundlesLoader);

    // The routine of one request; either handler may be empty. A request that
    // joins a running load ends at once (its handler is called by that load);
    // otherwise the routine ends once the clip is opened or the load failed.
    // A failure goes to the first requester's exception handler only, and the
    // other requesters' handlers are dropped; a bundle without the asset calls
    // no handler at all. Never throws.
    engine::Task<> AsyncLoad(const ::Dozered::Common::SoundInfo& info, CompleteHandler onComplete, ExceptionHandler onException);

    bool IsLoading(const ::Dozered::Common::SoundInfo& info) const { return _loadingInfos.count(&info) != 0; }
    bool IsBundleInProgress(const std::string& bundle) const { return _inProgressBundles.count(bundle) != 0; }
    bool IsBundleDownloaded(const std::string& bundle) const;
    const std::shared_ptr<Bundles::TrackBundlesLoader>& BundlesLoader() const { return _bundlesLoader; }

private:
    // Logs "Can't load clip" for the info and reason and rejects the promise with it.
    static void RejectClip(const ::Dozered::Common::SoundInfo& info, const std::string& reason,
                           engine::Promise<ClipPtr>& promise);
    engine::Task<> LoadClipCoro(const ::Dozered::Common::SoundInfo& info, engine::Promise<ClipPtr> promise);
    void OnBundle(const ::Dozered::Common::SoundInfo& info, const std::shared_ptr<QF::Bundles::IBundleWrapper>& bundle,
                  const std::string& error, engine::Promise<ClipPtr>& promise);
    void Complete(const ::Dozered::Common::SoundInfo& info, const ClipPtr& clip);

    TagLookup _bundleTags;
    std::shared_ptr<Bundles::TrackBundlesLoader> _bundlesLoader;
    std::map<const ::Dozered::Common::SoundInfo*, std::vector<CompleteHandler>> _loadingInfos;
    std::set<std::string> _inProgressBundles;
};

}  // namespace Dozered::Utils::Sound
