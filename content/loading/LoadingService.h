/*
 * Declares how scene loads are requested, tracked and cancelled. A private Request carries the
 * target, loading and common scene names by value into asynchronous tasks for downloading bundles,
 * loading scenes and unloading others. These tasks share one marker, _state: a load counts as
 * running exactly while it is non-null. Most of them also take a cancellation token as an
 * argument. Several getters expose pointers or references into the service, so what they return is
 * tied to its current contents.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "content/bundles/DiskSpaceResolver.h"
#include "content/loading/IBatchBundlesLoader.h"
#include "content/bundles/IBundlesLoader.h"
#include "content/loading/CustomLoadingData.h"
#include "content/loading/IBackgroundBundlesLoader.h"
#include "content/loading/ILoadingCollaborators.h"
#include "content/loading/LoadingSceneState.h"
#include "core/common/LoadingWatcher.h"
#include "core/common/SceneName.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "foundation/events/Delegate.h"

namespace Dozered::Core::Controller {
// A forward declaration is enough here because the class is only returned by reference; code that
// calls its methods needs the full header.
class SceneController;
}

namespace Dozered::Manager {

// The only way the game changes scenes: resolves a request into its target,
// loading and common scenes, runs the loading flow, or queues the request
// while a load runs. Main thread only.
class LoadingService {
public:
    static constexpr float UserCodeMaxWaitTime = 0.2f;
    // Seconds of real time the scene waits for its music at most; it opens without it then.
    static constexpr float MusicTimeout = 10.0f;
    // Compare these names by content, for example through std::string, since == on two const char*
    // values compares addresses.
    static constexpr const char* EntryPointScene = "EntryPoint";
    static constexpr const char* StartScene = "Start";
    static constexpr int LogTag = 100;

    struct Dependencies {
        std::shared_ptr<QF::Bundles::IBundlesLoader> bundlesLoader;
        std::shared_ptr<QF::Bundles::IBatchBundlesLoader> batchLoader;
        std::shared_ptr<IBackgroundBundlesLoader> backgroundLoader;
        std::shared_ptr<QF::Bundles::DiskSpaceResolver> diskSpace;
        std::shared_ptr<ILoadingCollaborators> game;
        // The scene vocabulary; the game state's controller when empty.
        std::function<const Core::Controller::SceneController&()> scenes;
    };

    explicit LoadingService(Dependencies dependencies);
    ~LoadingService();
    LoadingService(const LoadingService&) = delete;
    LoadingService& operator=(const LoadingService&) = delete;

    void LoadScene(const std::string& targetSceneName, std::shared_ptr<Manager::CustomLoadingData> data);
    // An absent episode name (nullopt) is distinct from an empty string. The callback is empty by
    // default, and calling an empty std::function throws std::bad_function_call. Argument order
    // matters: a string literal passed first converts silently to bool, so GoToStart("x") means
    // forcePrestige = true.
    void GoToStart(bool forcePrestige = false, std::function<void()> onBundleLoadingCompleted = {},
                   std::optional<std::string> forcePrestigeEpisodeName = std::nullopt,
                   bool needShowNoInternetWindow = false);
    void GoToLevel(const Core::Common::SceneName& sceneName, bool fromReplay,
                   Events::RandomBoosterUsage randomBoosterUsage);
    void GoEntryPoint(bool force);

    // There is no separate flag to keep in step: creating _state turns this true and resetting it
    // turns it false.
    bool LoadingInProcess() const { return _state != nullptr; }
    const Core::Common::SceneName& LastTargetScene() const { return _lastTargetScene; }
    // Reads through _game on each call, so that dependency must be non-null.
    std::string CurEpisodeName() const { return _game->CurrentEpisode(); }
    // Drops the load state and stops the flow that holds it.
    void ResetState();
    size_t QueuedRequests() const { return _queue.size(); }
    // Borrowed pointer, null when no load runs. It dangles once the state is reset, so do not keep
    // it across an await.
    const LoadingSceneState* State() const { return _state.get(); }
    // The step watcher of the latest flow that got past its guards.
    const LoadingWatcher* LastWatcher() const { return _lastWatcher.get(); }
    const std::string& LastTimeReport() const { return _lastTimeReport; }

    void UpdateBundlesProgress(float progress);
    void UpdateSceneProgress(float progress, bool isCommonScene);
    void OnLoadingBundleProgressChange(const QF::Bundles::Loading_BundleProgressChange& change);

    // The concrete error type shows only when the pointer is rethrown, and rethrowing a null
    // exception_ptr is undefined behaviour.
    void HandleLoadingException(const std::exception_ptr& exception, Core::Common::SceneType targetSceneType);

    bool IsFirstLoad = true;
    // The field has the same name as its type, so inside the class the type has to be written
    // Manager::CustomLoadingData.
    std::shared_ptr<Manager::CustomLoadingData> CustomLoadingData;

private:
    // Copying a Request copies the three names but shares data, so a change made through one
    // copy's data shows in the others.
    struct Request {
        Core::Common::SceneName target;
        Core::Common::SceneName loading;
        Core::Common::SceneName common;
        std::shared_ptr<Manager::CustomLoadingData> data;
    };
    using Token = engine::CancellationToken;
    using SceneName = Core::Common::SceneName;

    const Core::Controller::SceneController& Scenes() const;
    void LoadOrEnqueue(Request request);
    void StartSceneLoading(Request request);
    void TryLoadFromQueue();
    // Clears the state only: LoadingInProcess() turns false, while the queue and _flowSource stay
    // as they were.
    void DropLoadState() { _state.reset(); }

    // The request is taken by value, so the task owns its names and does not depend on the
    // caller's copy.
    engine::Task<> RunFlow(Request request, Token token);
    engine::Task<> LoadFlowAsync(Request request, Token token);
    // The name and watcher are references, which a coroutine does not keep alive; both must
    // outlive the task. The four bools sit side by side, so swapped arguments still compile.
    engine::Task<> LoadSceneAsync(const SceneName& name, LoadingWatcher& watcher, bool loadAsTransitionalState,
                                  bool setActive, bool failIfInvalid, bool isCommonScene, Token token);
    // Holding the bundle by shared_ptr value keeps the wrapper alive while the load is suspended.
    engine::Task<> LoadSceneAndTrackProgress(std::shared_ptr<QF::Bundles::IBundleWrapper> bundle,
                                             const SceneName& name, bool setActive, Token token);
    engine::Task<> UnloadOtherScenes(Token token);
    engine::Task<std::shared_ptr<QF::Bundles::IBundleWrapper>> TryDownloadBundleAsync(const std::string& bundleName);
    // A std::set holds a bundle name once, even if several scenes need it. No token is passed in,
    // so a caller that can be cancelled has to check its own token after the await.
    engine::Task<bool> DownloadAllRequiredBundlesAsync(const std::set<std::string>& bundles, const SceneName& target,
                                                      const std::string& episode);
    engine::Task<> LoadBackground(const SceneName& target, const std::string& episode);
    engine::Task<> TryDownloadConfigs(const SceneName& target, Token token);
    engine::Task<> DownloadFutureBundles(Token token);
    engine::Task<> DownloadAndWaitNearestEvents(Token token);
    engine::Task<> CacheKitchenStuff(const SceneName& target, Token token);
    engine::Task<> TryShowForceUpdateWindow(Token token);
    engine::Task<> WaitForUserCode(Token token);
    void SubscribeBundleProgress();
    void UnsubscribeBundleProgress();

    std::shared_ptr<QF::Bundles::IBundlesLoader> _bundlesLoader;
    std::shared_ptr<QF::Bundles::IBatchBundlesLoader> _batchLoader;
    std::shared_ptr<IBackgroundBundlesLoader> _backgroundLoader;
    std::shared_ptr<QF::Bundles::DiskSpaceResolver> _diskSpace;
    std::shared_ptr<ILoadingCollaborators> _game;
    std::function<const Core::Controller::SceneController&()> _scenes;

    std::unique_ptr<engine::CancellationTokenSource> _futureBundlesSource;
    // Each flow has its own source: a reset stops the flow that held the state,
    // so an older flow never touches the service again.
    std::shared_ptr<engine::CancellationTokenSource> _flowSource;
    std::unique_ptr<LoadingSceneState> _state;
    std::deque<Request> _queue;
    SceneName _lastTargetScene;
    std::shared_ptr<LoadingWatcher> _lastWatcher;
    std::string _lastTimeReport;
    // Kept as a member so that subscribing and unsubscribing can refer to the same delegate.
    QF::Events::Action<QF::Bundles::Loading_BundleProgressChange> _bundleProgressHandler;
};

}  // namespace Dozered::Manager
