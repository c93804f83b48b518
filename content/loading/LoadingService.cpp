/*
 * Runs scene changes one at a time as a single long coroutine. A request is resolved to target,
 * loading and common scenes, then started, or queued while _state shows a running load. The flow
 * opens the loading scene, saves, downloads bundles and configs, prepares the other parts, opens
 * the target and common scenes and removes the loading scene. Each flow has its own cancellation
 * token, checked after awaits, so a reset flow stops without touching a newer one. Errors end up
 * in HandleLoadingException, which drops the load and shows a window.
 */
#include "content/loading/LoadingService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "content/bundles/exceptions/BundleExceptions.h"
#include "content/controller/SceneController.h"
#include "content/loading/LoadingBundlesComposer.h"
#include "content/loading/LoadingExceptions.h"
#include "core/common/InternetWatcher.h"
#include "core/events/SceneEvents.h"
#include "core/state/GameState.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/ThreadSwitch.h"
#include "engine/async/TimeoutController.h"
#include "engine/async/TimeoutException.h"
#include "engine/async/Waits.h"
#include "engine/async/WithTimeout.h"
#include "engine/core/Engine.h"
#include "foundation/engine/MemoryManager.h"
#include "foundation/events/EventManager.h"
#include "foundation/files/FileUtils.h"
#include "foundation/logging/Log.h"
#include "foundation/util/WrapperException.h"

namespace Dozered::Manager {

using Core::Common::SceneName;
using Core::Common::SceneType;
using Core::Controller::SceneController;
using QF::Events::EventManager;
using QF::Utils::Logger::Log;
using Seconds = std::chrono::duration<double>;

namespace {

constexpr int LoginLogTag = 151;
constexpr auto SilentLoginTimeout = std::chrono::seconds(5);

// Used after awaits that take no token: without it a flow cancelled meanwhile would go on and
// change the service's state.
void Check(const engine::CancellationToken& token) { token.ThrowIfCancellationRequested(); }

// Waits for the task at most that long, unless it has already finished; the
// task itself goes on.
engine::Task<> WaitAtMost(engine::Task<>& task, float seconds) {
    // A finished task returns here with its result unread, even a failure, so the caller has to
    // take the result if it matters.
    if (task.IsCompleted()) co_return;
    try {
        co_await engine::WithTimeout(task, Seconds(seconds), engine::DelayType::RealTime);
    } catch (const engine::TimeoutException&) {
    }
}

// Tested once per frame. Written as a loop: g++ 12 destroys the captures of a
// lambda made inside a co_await expression twice.
engine::Task<> WaitForOperation(std::shared_ptr<engine::SceneOperation> operation, engine::CancellationToken token) {
    while (!operation->IsDone()) co_await engine::NextFrame(token);
}

// Started without being awaited, so it deals with its own errors: a cancellation is an expected
// end and stays silent, other failures are logged. The loader is taken by value to keep it alive
// across the suspension.
engine::Task<> RunAdditionalBundles(std::shared_ptr<IBackgroundBundlesLoader> loader, engine::CancellationToken token) {
    try {
        co_await loader->DownloadAdditionalBundles(token);
    } catch (...) {
        if (!engine::IsCancellation(std::current_exception())) Log::TraceException(std::current_exception());
    }
}

std::string MessageOf(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Compares the dynamic type, so an exception derived from the given type does not match; neither
// does one not derived from std::exception.
bool IsExactly(const std::exception_ptr& exception, const std::type_info& type) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return typeid(e) == type;
    } catch (...) {
        return false;
    }
}

// A catch clause also accepts derived types, unlike IsExactly.
bool IsMissingArgument(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const ArgumentNullException&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::string FormatSeconds(float seconds) {
    // Shortest text that reads back as the same float, as the step names show it.
    for (int precision = 1; precision < 10; ++precision) {
        char buffer[32];
        // For 2.5 one digit gives "2", which reads back as another number, and two digits give
        // "2.5", which is returned.
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(seconds));
        if (std::strtof(buffer, nullptr) == seconds) return buffer;
    }
    // Nine digits are enough for a finite float; NaN gets here, since it does not compare equal to
    // itself.
    return std::to_string(seconds);
}

}  // namespace

// A null game is replaced by the neutral collaborators, so _game is used without null checks; the
// bundle, batch, background and disk parts may stay null and are tested where used.
LoadingService::LoadingService(Dependencies dependencies)
    : _bundlesLoader(std::move(dependencies.bundlesLoader)),
      _batchLoader(std::move(dependencies.batchLoader)),
      _backgroundLoader(std::move(dependencies.backgroundLoader)),
      _diskSpace(std::move(dependencies.diskSpace)),
      _game(dependencies.game ? std::move(dependencies.game) : std::make_shared<ILoadingCollaborators>()),
      _scenes(std::move(dependencies.scenes)) {
    // This only binds the handler; it receives events between SubscribeBundleProgress and
    // UnsubscribeBundleProgress.
    _bundleProgressHandler = QF::Events::Action<QF::Bundles::Loading_BundleProgressChange>::Bind(
        this, &LoadingService::OnLoadingBundleProgressChange);
    // Every load frees memory through it.
    if (engine::Engine::TryCurrent() && !QF::Utils::MemoryManager::HasInstance()) QF::Utils::MemoryManager::Instance();
}

// Cancels the running flow and the background downloads, then removes the handler, which is bound
// to this object and must not be called after it.
LoadingService::~LoadingService() {
    if (_flowSource) _flowSource->Cancel();
    if (_futureBundlesSource) _futureBundlesSource->Cancel();
    UnsubscribeBundleProgress();
}

// An injected provider wins; otherwise the game state must exist and hold a SceneController.
const SceneController& LoadingService::Scenes() const {
    if (_scenes) return _scenes();
    return Core::State::GameState::Instance()->Require<Core::Controller::SceneController>();
}

// The scenes are resolved now, even if the request then waits in the queue. The data may be null,
// which the flow takes as no prestige and the current episode.
void LoadingService::LoadScene(const std::string& targetSceneName, std::shared_ptr<Manager::CustomLoadingData> data) {
    const SceneController& scenes = Scenes();
    SceneName target = scenes.GetScene(targetSceneName);
    // Looked up while target is still whole; it is moved into the request below.
    SceneName loading = scenes.GetLoading(target);
    SceneName common = scenes.GetCommon(target);
    LoadOrEnqueue(Request{std::move(target), std::move(loading), std::move(common), std::move(data)});
}

void LoadingService::GoToStart(bool forcePrestige, std::function<void()> onBundleLoadingCompleted,
                               std::optional<std::string> forcePrestigeEpisodeName, bool needShowNoInternetWindow) {
    const bool prestige = forcePrestige || _game->IsPrestigeRunning();
    // A forced prestige takes the caller's episode, and if that is empty LoadFlowAsync falls back
    // to the current one. Otherwise the current episode is fixed here, before the request can wait
    // in the queue.
    std::optional<std::string> episode =
        forcePrestige ? std::move(forcePrestigeEpisodeName) : std::optional<std::string>(_game->CurrentEpisode());
    _game->TryShowNewRegularSalesOnMeta();
    auto data = std::make_shared<Manager::CustomLoadingData>();
    data->IsStartedFromReplayWindow = false;
    data->RandomBoosterUsage = Events::RandomBoosterUsage::No;
    data->IsPrestigeRequested = prestige;
    data->OnAfterAllContentDownloadedAction = std::move(onBundleLoadingCompleted);
    data->CurrentEpisode = std::move(episode);
    data->NeedShowNoInternetWindow = needShowNoInternetWindow;
    LoadScene(StartScene, std::move(data));
}

// Only the name of the scene is passed on; LoadScene looks the scene up again by it.
void LoadingService::GoToLevel(const SceneName& sceneName, bool fromReplay,
                               Events::RandomBoosterUsage randomBoosterUsage) {
    auto data = std::make_shared<Manager::CustomLoadingData>();
    data->IsStartedFromReplayWindow = fromReplay;
    data->RandomBoosterUsage = randomBoosterUsage;
    data->IsPrestigeRequested = _game->IsPrestigeRunning();
    data->CurrentEpisode = _game->CurrentEpisode();
    data->NeedShowNoInternetWindow = false;
    LoadScene(sceneName.Value, std::move(data));
}

// Unforced, the entry point waits its turn behind a running load. Forced, it cancels that load and
// also empties the queue, or the waiting requests would open their scenes after it.
void LoadingService::GoEntryPoint(bool force) {
    if (force) {
        _queue.clear();
        ResetState();
    }
    LoadScene(EntryPointScene, nullptr);
}

// The token is cancelled before the state is dropped, so the old flow ends at its next check and
// RunFlow recognises it as stopped, not failed. No error window is shown and no life is given
// back.
void LoadingService::ResetState() {
    if (_flowSource) _flowSource->Cancel();
    _flowSource.reset();
    DropLoadState();
}

// _state is the sign of a running load: it is made once a flow has passed its guards and dropped
// at its end, on failure or on reset.
void LoadingService::LoadOrEnqueue(Request request) {
    if (!_state) StartSceneLoading(std::move(request));
    else _queue.push_back(std::move(request));
}

void LoadingService::StartSceneLoading(Request request) {
    // The token is passed on by value, so the flow can still see a cancellation after _flowSource
    // has been reset.
    auto source = std::make_shared<engine::CancellationTokenSource>();
    const engine::CancellationToken token = source->Token();
    // A flow that stops at its guards leaves the running one (if any) its source.
    const bool holdsNoState = !_state;
    if (holdsNoState) _flowSource = source;
    RunFlow(std::move(request), token).Forget();
}

void LoadingService::TryLoadFromQueue() {
    if (_queue.empty()) return;
    // Taken out of the queue before it starts, so the queue is already correct if starting it
    // leads back into the service.
    Request next = std::move(_queue.front());
    _queue.pop_front();
    StartSceneLoading(std::move(next));
}

engine::Task<> LoadingService::RunFlow(Request request, Token token) {
    // Copied first, because the request is moved into the flow and the type is still needed if the
    // flow fails.
    const SceneType targetType = request.target.Type;
    std::exception_ptr error;
    try {
        co_await LoadFlowAsync(std::move(request), token);
    } catch (...) {
        // Kept for after the catch block, where the token decides whether the error still concerns
        // the service.
        error = std::current_exception();
    }
    // A flow stopped by a reset leaves the service alone: a newer load may own it.
    if (!error || token.IsCancellationRequested()) co_return;
    HandleLoadingException(error, targetType);
}

// Unsubscribing first keeps the handler from being registered twice when an earlier load was cut
// off before its own unsubscribe.
void LoadingService::SubscribeBundleProgress() {
    EventManager::Unsubscribe(_bundleProgressHandler);
    EventManager::Subscribe(this, _bundleProgressHandler);
}

void LoadingService::UnsubscribeBundleProgress() { EventManager::Unsubscribe(_bundleProgressHandler); }

// The steps run strictly in order, and the watcher times them by name. An exception thrown here
// leaves through RunFlow; the two guards return without an error, so they show no window and give
// no life back.
engine::Task<> LoadingService::LoadFlowAsync(Request request, Token token) {
    const SceneName target = request.target;
    const SceneName loading = request.loading;
    const SceneName common = request.common;
    const auto data = request.data;

    CustomLoadingData = data;
    if (_backgroundLoader) _backgroundLoader->IgnoreBundlesInfoUpdate(true);
    auto watcher = std::make_shared<LoadingWatcher>("Loading " + target.ToString());
    watcher->StartTotalWatch();
    watcher->StartStep("prepare");

    if (!target.IsValid()) {
        Log::TraceError(LogTag, "LoadScene: target scene '" + target.ToString() + "' is invalid!");
        co_return;
    }
    // Catches a flow started while another holds the state; the running load keeps its state and
    // its token.
    if (_state) {
        Log::TraceError(LogTag, "LoadScene: already in progress! Current loading scene is " +
                                    _state->TargetScene().ToString() + ", new target is " + target.ToString());
        co_return;
    }

    _lastWatcher = watcher;
    _lastTargetScene = target;
    // From here on new requests are queued instead of started.
    _state = std::make_unique<LoadingSceneState>(target, _batchLoader);
    // An episode named in the request wins; without data or without a name the game's current
    // episode is used throughout this load.
    const std::string episode = data && data->CurrentEpisode ? *data->CurrentEpisode : _game->CurrentEpisode();
    EventManager::Fire(Events::SceneBeforeLoading{target});
    // A handler of the event may have reset the service.
    Check(token);

    watcher->StartStep("wm prepare");
    _game->PrepareForSceneLoading();
    _game->SetScreenBlock(true);
    // Subscribed ahead of the loading scene's bundle, the first download of the flow.
    SubscribeBundleProgress();

    watcher->StartStep("ad prepare");
    if (target.Type == SceneType::Kitchen || target.Type == SceneType::Start) _game->TryCreateAdvertisementProvider();

    // Transitional: the loading scene becomes active and the other scenes are unloaded. An invalid
    // loading scene is allowed and skipped.
    co_await LoadSceneAsync(loading, *watcher, true, true, false, false, token);
    _game->SetScreenBlock(false);
    co_await engine::NextFrame(token);

    watcher->StartStep("clean up after last scene");
    _game->ResetUpgradeSpriteSetup();
    _game->ResetBackgroundSprite();
    try {
        // Captures the shared pointer, not this, so the collaborators live as long as the worker
        // needs them. It is named before the await because of the compiler trouble described at
        // WaitForOperation.
        const auto save = [game = _game] { game->SaveIfNeeded(); };
        auto saving = engine::RunOnThreadPool(save);
        co_await saving;
    } catch (...) {
        // A failed save is logged and does not stop the scene change.
        Log::TraceException(std::current_exception());
    }
    Check(token);
    // Must follow the awaited save, whose result it applies.
    _game->ApplyDelayedSaveResult();
    _game->TrySafeClearMemory();

    watcher->StartStep("try restore login");
    if (target.Type == SceneType::Start) {
        engine::TimeoutController loginTimeout(engine::DelayType::RealTime);
        // Cancelled by whichever comes first, the flow's own token or the five seconds.
        auto linked = engine::CancellationTokenSource::CreateLinkedTokenSource(
            {token, loginTimeout.Timeout(SilentLoginTimeout)});
        try {
            co_await _game->RunSilentLoginFlow(linked.Token());
        } catch (const engine::OperationCanceledException&) {
            // Only a pure timeout is swallowed. If the flow was cancelled as well, the exception
            // goes on and ends it, even when the timeout has also run out.
            if (!loginTimeout.IsTimeout() || token.IsCancellationRequested()) throw;
            Log::TraceError(LoginLogTag, "silent login flow timed out and was canceled");
        }
    }

    watcher->StartStep("trigger upload state");
    // Placed after the login attempt, so permission to upload is asked once that attempt is over.
    if (target.Type == SceneType::Start && _game->SavedWithoutUpload() && _game->IsStateUploadAllowed())
        _game->UploadState();

    watcher->StartStep("target scene bundles loading");
    {
        const Utils::LoadingBundlesComposer composer(target, loading, data ? data->IsPrestigeRequested : false,
                                                     _bundlesLoader, Scenes(), *_game);
        // The list is composed here, after the loading scene is open, so a bundle fetched for that
        // scene is no longer in it.
        co_await DownloadAllRequiredBundlesAsync(composer.ComposeRequiredBundles(), target, episode);
        Check(token);
    }
    // Later downloads in this flow must not move the bar back from the full value set next.
    UnsubscribeBundleProgress();
    // Needed when nothing had to be downloaded: no event came then, and bundles count for 0.6 of
    // the total.
    UpdateBundlesProgress(1.0f);
    co_await LoadBackground(target, episode);
    Check(token);

    watcher->StartStep("config refresh");
    co_await TryDownloadConfigs(target, token);
    // Comes after the download attempt, and runs also when that attempt was skipped or timed out.
    _game->TryRefreshControllerConfigs();

    watcher->StartStep("preload bundles from cache");
    if (_backgroundLoader) {
        _backgroundLoader->IgnoreBundlesInfoUpdate(true);
        co_await _backgroundLoader->PreloadCachedEventBundlesToMemory();
        Check(token);
    }

    watcher->StartStep("preload bundles from internet");
    try {
        co_await DownloadFutureBundles(token);
    } catch (const engine::OperationCanceledException&) {
        // The future downloads have a token of their own. Its cancellation skips this step, while
        // the flow's own cancellation ends the load.
        if (token.IsCancellationRequested()) throw;
    } catch (...) {
        Log::TraceException(std::current_exception());
        // Any other failure here fails the whole load.
        throw;
    }

    watcher->StartStep("misc target scene preparation");
    // Both caches are emptied before CacheKitchenStuff fills them for the new target; clearing
    // later would throw the new contents away.
    _game->ClearVisitorCache();
    _game->ClearTemplatesCache();
    // Music never holds the scene: the sound's preparation (the first track's
    // bundle) and the first track share one wait of MusicTimeout; whatever
    // becomes of them, the scene opens, and the sound manager asks for a track
    // that failed again later.
    const double musicDeadline = engine::Engine::Current().Time().realtimeSinceStartup + MusicTimeout;
    // If the preparation used two seconds, the track gets MusicTimeout minus two; a passed
    // deadline gives 0, not a negative wait.
    const auto musicTimeLeft = [musicDeadline] {
        return static_cast<float>(std::max(0.0, musicDeadline - engine::Engine::Current().Time().realtimeSinceStartup));
    };
    engine::Task<> prepared = _game->SoundOnSceneLoad(target);
    try {
        engine::Task<> preparationWait = WaitAtMost(prepared, MusicTimeout);
        co_await preparationWait;
    } catch (...) {
        // Its outcome does not matter to the load.
    }
    Check(token);
    engine::TimeoutController musicTimeout(engine::DelayType::RealTime);
    auto musicSource = engine::CancellationTokenSource::CreateLinkedTokenSource(
        {token, musicTimeout.Timeout(Seconds(musicTimeLeft()))});
    // Awaited much later, just before the target scene opens, so the steps in between use up the
    // same waiting time.
    engine::Task<> music = _game->LoadAndPlaySceneMusic(target, musicSource.Token());

    watcher->StartStep("FB avatar load");
    co_await _game->AvatarsOnSceneLoad(target);
    Check(token);
    watcher->StartStep("scene tutorials preparation");
    co_await _game->LoadTutorials(target);
    Check(token);
    watcher->StartStep("archeology event preparation");
    co_await _game->ArcheologyOnSceneLoad(target);
    Check(token);
    watcher->StartStep("scene prefabs preparation");
    co_await CacheKitchenStuff(target, token);
    watcher->StartStep("load compensations");
    _game->UpdateCompensations();
    watcher->StartStep("show force update window");
    co_await TryShowForceUpdateWindow(token);
    watcher->StartStep("wait for user code (max " + FormatSeconds(UserCodeMaxWaitTime) + " sec)");
    co_await WaitForUserCode(token);
    watcher->StartStep("OnAfterAllContentDownloadedAction callback call");
    // Runs the caller's code, which may reset the service, hence the Check after it.
    if (data && data->OnAfterAllContentDownloadedAction) data->OnAfterAllContentDownloadedAction();
    Check(token);
    watcher->StartStep("Music loading");
    try {
        co_await music;
    } catch (...) {
        // Checked first: a cancelled flow also cancels the linked music token and would otherwise
        // be reported as late music and go on.
        Check(token);
        Log::TraceWarning(LogTag, "Loading: the music of " + target.Value + " is not ready (" +
                                      (engine::IsCancellation(std::current_exception())
                                           ? "not loaded within " + std::to_string(static_cast<int>(MusicTimeout)) + " s"
                                           : MessageOf(std::current_exception())) +
                                      "); the scene opens without it");
    }
    musicTimeout.Reset();
    Check(token);

    // The one scene that must be valid: an invalid name throws here, where the loading and common
    // scenes are just skipped.
    co_await LoadSceneAsync(target, *watcher, false, true, true, false, token);
    EventManager::Fire(Events::SceneMainSceneLoaded{});
    Check(token);
    // Loaded beside the target, which stays the active scene; its progress goes to the common key.
    co_await LoadSceneAsync(common, *watcher, false, false, false, true, token);
    co_await engine::EndOfFrame(token);

    watcher->StartStep("post scene load preparation");
    const SceneType type = SceneController::GetSceneType(target.Value);
    EventManager::Fire(Events::SceneInitialized{target.Value, type});
    EventManager::Fire(Events::SceneInitializedPost{target.Value, type});
    Check(token);
    _game->TrySafeClearMemory();
    // The loading scene is still loaded during these frames; it goes only after the target's
    // initialisation events have been fired.
    co_await engine::DelayFrame(5, token);
    // Declared outside the condition: g++ 12 mishandles a condition variable that lives across a suspension.
    std::shared_ptr<engine::SceneOperation> unload;
    // Stays null when there was no loading scene, and then there is nothing to wait for.
    if (loading.IsValid()) unload = engine::Engine::Current().Scenes().UnloadSceneAsync(loading.Value);
    if (unload) co_await WaitForOperation(unload, token);

    _game->SetCrashReportScene(target.Value);
    EventManager::Fire(Events::SceneLoadCompleted{target.Value, type});
    EventManager::Fire(Events::SceneLoadCompletedPost{target.Value, type});
    Check(token);
    // Has to happen before TryLoadFromQueue, or the next flow would stop at the "already in
    // progress" guard.
    DropLoadState();
    // Also before the queue: StartSceneLoading stores the next flow's source in this field, and a
    // later reset would drop that one.
    _flowSource.reset();
    _lastTimeReport = watcher->FinalizeWatch();
    if (target.IsValid() && target.Type == SceneType::Kitchen) _game->ProcessAllActivePreLevelBoosters();
    // A load that fails earlier leaves the flag set, so the next load still waits for configs as a
    // first one.
    IsFirstLoad = false;
    TryLoadFromQueue();
}

// Gets the scene's bundle, then the scene itself, then, for a transitional scene, removes the
// others. That order means a loaded scene is there before the old ones go.
engine::Task<> LoadingService::LoadSceneAsync(const SceneName& name, LoadingWatcher& watcher,
                                              bool loadAsTransitionalState, bool setActive, bool failIfInvalid,
                                              bool isCommonScene, Token token) {
    if (!name.IsValid()) {
        if (failIfInvalid)
            throw QF::Utils::Exceptions::WrapperException("Can't load scene " + name.ToString() +
                                                          " - scene name is invalid!");
        // A skipped scene counts as finished, otherwise the total could not reach 1 for targets
        // without a common scene.
        UpdateSceneProgress(1.0f, isCommonScene);
        co_return;
    }
    // A copy in the coroutine's own frame, so the steps after a suspension do not depend on the
    // caller's object.
    const SceneName scene = name;
    watcher.StartStep("load " + scene.ToString() + " bundles");
    auto bundle = co_await TryDownloadBundleAsync(Scenes().GetBundleForScene(scene));
    Check(token);
    watcher.StartStep("load " + scene.ToString() + " scene");
    co_await LoadSceneAndTrackProgress(std::move(bundle), scene, setActive || loadAsTransitionalState, token);
    if (loadAsTransitionalState) co_await UnloadOtherScenes(token);
    watcher.EndCurrentStep();
}

// Takes over the bundle and holds it until the scene operation is done, since the scene may be
// built from it.
engine::Task<> LoadingService::LoadSceneAndTrackProgress(std::shared_ptr<QF::Bundles::IBundleWrapper> bundle,
                                                         const SceneName& name, bool setActive, Token token) {
    const SceneName scene = name;
    const bool isCommon = scene.Type == SceneType::Common;
    auto operation = engine::Engine::Current().Scenes().LoadSceneAsync(scene.Value, engine::LoadSceneMode::Additive);
    if (!operation)
        throw QF::Utils::Exceptions::WrapperException("Can't load scene " + scene.Value + " - no such scene!");
    // Below any real progress, so the first value is reported even when it is 0; after that only
    // changes fire an event.
    float reported = -1;
    while (!operation->IsDone()) {
        if (operation->Progress() != reported) {
            reported = operation->Progress();
            UpdateSceneProgress(reported, isCommon);
        }
        co_await engine::NextFrame(token);
    }
    // The loop ends as soon as the operation is done, without reporting its last value.
    UpdateSceneProgress(1.0f, isCommon);
    bundle.reset();  // the scene is built; its bundle may go
    if (!setActive) co_return;
    engine::World& world = engine::Engine::Current().GetWorld();
    // If no scene of that name is found, the active scene stays as it was.
    if (engine::Scene* loaded = world.FindScene(scene.Value)) world.SetActiveScene(*loaded);
}

// Keeps the persistent scene and the last one in the list of loaded scenes, and relies on the
// scene just loaded being that last one.
engine::Task<> LoadingService::UnloadOtherScenes(Token token) {
    engine::Engine& engine = engine::Engine::Current();
    // Collected into a list of its own first, because unloading may change the world's list during
    // the walk.
    std::vector<engine::Scene*> scenes;
    for (engine::Scene* scene : engine.GetWorld().LoadedScenes())
        if (scene != &engine.GetWorld().PersistentScene()) scenes.push_back(scene);
    std::vector<std::shared_ptr<engine::SceneOperation>> unloads;
    // With scenes A, B and Loading, A and B are unloaded. Writing i + 1 < size also keeps an empty
    // list from wrapping around, as size() - 1 would.
    for (size_t i = 0; i + 1 < scenes.size(); ++i)
        if (auto unload = engine.Scenes().UnloadSceneAsync(scenes[i]->Name())) unloads.push_back(std::move(unload));
    // Waited for after all have been started, so the unloads can overlap.
    for (const auto& unload : unloads)
        co_await WaitForOperation(unload, token);
}

// A null result is a normal answer, and the scene is then loaded without a bundle.
engine::Task<std::shared_ptr<QF::Bundles::IBundleWrapper>> LoadingService::TryDownloadBundleAsync(
    const std::string& bundleName) {
    // Scenes built into the application need no bundle.
    if (bundleName.empty() || !_bundlesLoader) co_return nullptr;
    co_return co_await _bundlesLoader->DownloadBundle(bundleName);
}

// Returns false when there was nothing to download or no batch loader, and true after a complete
// batch. A failed batch throws, so the finished event is sent for successes only.
engine::Task<bool> LoadingService::DownloadAllRequiredBundlesAsync(const std::set<std::string>& bundles,
                                                                   const SceneName& target,
                                                                   const std::string& episode) {
    if (bundles.empty() || !_batchLoader) co_return false;
    const std::vector<std::string> names(bundles.begin(), bundles.end());
    // The names are copied because they are used again after the wait.
    const std::string episodeName = episode;
    const bool isMeta = target.Value == StartScene;
    _game->DownloadEvent(false, episodeName, isMeta);
    auto batch = _batchLoader->DownloadBundles(names);
    // Read after the batch has been started, since the size is 0 while none runs.
    if (_state) _state->OnStartDownloadBundles(_batchLoader->CurrentTotalSize());
    co_await batch;
    _game->DownloadEvent(true, episodeName, isMeta);
    co_return true;
}

// On the last level of an episode the next episode's background is loaded already; if there is no
// next episode the current one is used.
engine::Task<> LoadingService::LoadBackground(const SceneName& target, const std::string& episode) {
    const std::string current = episode;
    std::optional<std::string> next;
    if (target.Type == SceneType::Kitchen && _game->IsOnLastLevelOfEpisode()) next = _game->GetNextEpisodeName(current);
    co_await _game->LoadBackground(next ? *next : current);
}

engine::Task<> LoadingService::TryDownloadConfigs(const SceneName& target, Token token) {
    if (!target.IsValid()) co_return;
    // Kitchens and other scenes refresh the configs only while IsFirstLoad is still set.
    const bool reloadNeeded = target.Type == SceneType::Start || target.Type == SceneType::EntryPoint || IsFirstLoad;
    if (!reloadNeeded) co_return;
    engine::Task<> download = _game->DownloadNewestConfigs();
    // With a timeout of 3 seconds a first load waits up to 3; later loads get 0 and do not wait.
    const Seconds wait = IsFirstLoad ? _game->GetConfigLoadingWaitTimeout() : Seconds(0);
    // A download that is already finished has its result read, so that its failure is not lost.
    if (wait <= Seconds(0) || download.IsCompleted()) {
        // Later loads don't wait; the download goes on by itself.
        if (download.IsCompleted()) download.GetResult();
        else std::move(download).Forget();
        co_return;
    }
    try {
        // Running out of time just ends the wait, and the load goes on with the configs it has.
        co_await engine::WithTimeout(std::move(download), wait, engine::DelayType::RealTime);
    } catch (const engine::TimeoutException&) {
    }
    Check(token);
}

// Waits a limited time for bundles of coming events, puts the cached ones into memory and leaves
// the additional ones downloading. Does nothing when offline or when the loader does not allow a
// preload.
engine::Task<> LoadingService::DownloadFutureBundles(Token token) {
    if (!_backgroundLoader || !Common::InternetWatcher::IsInternetAvailable() ||
        !_backgroundLoader->CanStartBundlesPreload())
        co_return;
    // Stops what an earlier load left running, including its additional bundles, before new
    // downloads begin.
    if (_futureBundlesSource) _futureBundlesSource->Cancel();
    _futureBundlesSource = std::make_unique<engine::CancellationTokenSource>();
    const engine::CancellationToken futureToken = _futureBundlesSource->Token();
    auto loader = _backgroundLoader;

    // Updates of the bundle info are let through for the download and ignored again before the
    // preload.
    loader->IgnoreBundlesInfoUpdate(false);
    co_await DownloadAndWaitNearestEvents(futureToken);
    Check(token);
    loader->IgnoreBundlesInfoUpdate(true);
    co_await loader->PreloadCachedEventBundlesToMemory();
    Check(token);
    // Not awaited, and tied to the future token: it goes on after this load ends, until the next
    // call here or the destructor cancels it.
    RunAdditionalBundles(loader, futureToken).Forget();
}

// Waits in up to three windows and, after each of the first two, decides from the speed so far
// whether another one is worth it. The task may still be running on return.
engine::Task<> LoadingService::DownloadAndWaitNearestEvents(Token token) {
    const BackgroundLoadingInfo info = _game->GetBackgroundLoadingInfo();
    const float windows[] = {info.StartDownloadTimeout, info.SecondTimeout, info.FinalTimeout};
    auto loader = _backgroundLoader;
    engine::Task<> download = loader->DownloadFutureBundles(token);
    float passed = 0;
    for (size_t i = 0; i < std::size(windows); ++i) {
        co_await WaitAtMost(download, windows[i]);
        // Nothing is left to wait for after the last window or a complete download.
        if (i + 1 == std::size(windows) || loader->IsProgressCompleted()) break;
        const float progress = loader->Progress();
        // Nothing arriving after the first window: not worth waiting for.
        if (i == 0 && std::fabs(progress) < 1e-6f) break;
        passed += windows[i];
        // Assumes the speed stays the same. With windows of 2 and 3 seconds and progress 0.5 after
        // the first, the forecast is 0.5 / 2 * 5 = 1.25 and the wait goes on; progress 0.3 gives
        // 0.75 and ends it.
        const float forecast = progress / passed * (passed + windows[i + 1]);
        if (forecast < 1) break;
    }
    // The priority download is never stopped by these waits.
    if (download.IsCompleted()) download.GetResult();
    else std::move(download).Forget();
}

// Scenes without a restaurant name have nothing to cache and return at once.
engine::Task<> LoadingService::CacheKitchenStuff(const SceneName& target, Token token) {
    if (!target.IsValid()) co_return;
    const std::string restaurant = target.GetRestaurantName();
    if (restaurant.empty()) co_return;
    // The waits use this copy of the pointer, not the service's member.
    auto game = _game;
    while (!game->HasFocus()) co_await engine::NextFrame(token);
    // Both tasks are made before either is awaited, so the second need not wait for the first to
    // end.
    engine::Task<> templates = game->CacheTemplatesForKitchen(restaurant);
    engine::Task<> visitors = game->CacheVisitors(restaurant);
    co_await templates;
    co_await visitors;
    Check(token);
}

engine::Task<> LoadingService::TryShowForceUpdateWindow(Token token) {
    if (!_game->NeedShowForceUpdateWindow()) co_return;
    // Shared with the window's callback, which may be called after this coroutine has been
    // cancelled and its frame is gone.
    auto closed = std::make_shared<bool>(false);
    _game->ShowForceUpdateWindow([closed] { *closed = true; });
    while (!*closed) co_await engine::NextFrame(token);
    // A short pause in game time after the window closes, before the load goes on.
    co_await engine::Delay(std::chrono::milliseconds(200), engine::DelayType::GameTime, token);
}

engine::Task<> LoadingService::WaitForUserCode(Token token) {
    auto game = _game;
    if (game->HasUserCode()) co_return;
    // At most UserCodeMaxWaitTime of real (unscaled) time; running out only ends the wait.
    const engine::Engine& engine = engine::Engine::Current();
    const double deadline = engine.Time().unscaledTime + UserCodeMaxWaitTime;
    // The test comes after the wait, so a missing code costs at least one frame.
    do {
        co_await engine::NextFrame(token);
    } while (!game->HasUserCode() && engine.Time().unscaledTime < deadline);
}

void LoadingService::UpdateBundlesProgress(float progress) {
    // Without a running load there is no state, and the report is dropped.
    if (_state) _state->OnUpdateBundlesProgress(progress);
}

void LoadingService::UpdateSceneProgress(float progress, bool isCommonScene) {
    if (_state)
        _state->OnUpdateSceneProgress(progress, isCommonScene ? LoadingSceneState::CommonSceneKey
                                                              : LoadingSceneState::TargetSceneKey);
}

void LoadingService::OnLoadingBundleProgressChange(const QF::Bundles::Loading_BundleProgressChange& change) {
    // An event can arrive when the load is already over; it then has no progress to update.
    if (!_state) return;
    const float progress = _batchLoader ? _batchLoader->UpdateProgress(change) : 1.0f;
    _state->OnUpdateBundlesProgress(progress);
}

// Cleans up after a failed flow and tells the player. The steps depend on their order: the service
// is free again before listeners and windows hear of the failure, so a load they ask for starts at
// once.
void LoadingService::HandleLoadingException(const std::exception_ptr& exception, SceneType targetSceneType) {
    _flowSource.reset();
    // A failed way into a kitchen returns the life to the player; other targets give nothing back.
    if (targetSceneType == SceneType::Kitchen) _game->GiveBackLife();

    const bool online = Common::InternetWatcher::IsInternetAvailable();
    const std::string message = MessageOf(exception);
    // Matches these two types exactly; an exception derived from them is handled as a general
    // error.
    const bool isBundleError = IsExactly(exception, typeid(QF::Bundles::Exceptions::BundleRequestException)) ||
                               IsExactly(exception, typeid(QF::Bundles::Exceptions::BundlesInfoXmlException));
    const bool isDiskSpaceError = IsExactly(exception, typeid(QF::Bundles::Exceptions::CheckDiskSpaceException));
    // A missing argument, or a bundle error while offline, is logged by message alone; the rest
    // are logged as full exceptions.
    if (IsMissingArgument(exception) || (isBundleError && !online)) Log::TraceError(LogTag, message);
    else Log::TraceException(exception);

    // Has to precede the windows: with _state still set, goToStart would only join the queue,
    // which is emptied below.
    DropLoadState();
    EventManager::Fire(Events::LoadFailed{});

    // Looks for 2 MB of room whatever the exception was, as a full disk can show up as another
    // error. Without a resolver the space counts as enough.
    const auto space = _diskSpace ? _diskSpace->GetResult(static_cast<uint64_t>(QF::Utils::FileUtils::GetBytesFromMb(2)))
                                  : QF::Bundles::DiskSpaceResolver::GetAlwaysEnough();
    // Holds this, so the service must outlive the window that calls it.
    const auto goToStart = [this] { GoToStart(false, {}, std::nullopt, false); };
    // Lack of space comes first, then the connection: a bundle error on a full disk shows the disk
    // window even when offline.
    if (isDiskSpaceError || !space.IsEnough()) _game->ShowNoDiskSpaceErrorWindow(goToStart);
    else if (isBundleError || !online) _game->ShowNoInternetConnectionErrorWindow(goToStart);
    else _game->TryShowLoadingErrorWindow(message);
    // Requests that waited behind the failed load are dropped, so none of them opens a scene under
    // the error window.
    _queue.clear();
}

}  // namespace Dozered::Manager
