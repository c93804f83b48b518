/*
 * Builds the world a loading test runs in and steps it frame by frame. SetUp recreates the game
 * state, lists scenes under bundles and joins a LoadingService to the fixture's fakes. The
 * handlers it subscribes turn scene, download and failure events into lines of text in events,
 * while progress changes go to progress as numbers. RunUntilIdle steps through Run until the
 * service reports no load. TearDown drops the service first, then the handlers, the reachability
 * source and the game state, so that these shared pieces do not carry over into the next test.
 */
#include "tests/content/LoadingTestSupport.h"

#include <chrono>
#include <thread>

#include "core/common/InternetWatcher.h"
#include "core/events/SceneEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "foundation/events/EventManager.h"

namespace loadingtest {

using namespace Dozered;
using QF::Events::Action;
using QF::Events::EventManager;

void LoadingFixture::SetUp() {
    EngineFixture::SetUp();
    // Loads see a LAN connection whatever network the test machine really has.
    Common::InternetWatcher::SetReachabilitySource(
        [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
    Core::State::GameState::DestroyInstanceForTests();
    Core::State::GameState::TryCreate();
    auto config = std::make_shared<Core::Config::BundleConfig>();
    // The scene Mystery is listed here under unknown_kind but is not among the names registered
    // with the engine below, so the configuration knows a scene that the engine was not given.
    for (const auto& [bundle, scene] : std::initializer_list<std::pair<const char*, const char*>>{
             {"loading", "Loading"}, {"meta", "Start"}, {"meta_common", "Start_Common"},
             {"kitchen_italy", "Kitchen_Italy"}, {"kitchens_common", "Kitchen_Common"}, {"unknown_kind", "Mystery"}})
        config->Bundles[bundle] = Core::Config::BundleInfo(bundle, Bundles::BundleTag(), false, {scene});
    Scenes().SetConfig(config);
    for (const char* name : {"EntryPoint", "Loading", "Start", "Start_Common", "Kitchen_Italy", "Kitchen_Common"})
        GetEngine().Scenes().Register(name, [](engine::Scene&) {});

    // The disk space lambda reads _freeSpace each time it is called, so SetFreeSpace still takes
    // effect after SetUp. It points at the fixture, so the service must not outlive it.
    service = std::make_unique<Manager::LoadingService>(Manager::LoadingService::Dependencies{
        loader, batch, nullptr,
        std::make_shared<QF::Bundles::DiskSpaceResolver>([this] { return _freeSpace; }, 20 * 1024 * 1024), game,
        {}});

    // Entries keep the order in which the events fired, with the detail after a space: a load
    // whose next scene is Start adds "SceneBeforeLoading Start".
    const auto record = [this](std::string name) { events.push_back(std::move(name)); };
    EventManager::Subscribe<Events::SceneBeforeLoading>(this, Action<Events::SceneBeforeLoading>(
        [record](const Events::SceneBeforeLoading& e) { record("SceneBeforeLoading " + e.NextScene.Value); }));
    EventManager::Subscribe<Events::StartDownloadBundles>(this, Action<Events::StartDownloadBundles>(
        [record](const Events::StartDownloadBundles& e) { record("StartDownloadBundles " + std::to_string(e.DownloadSize)); }));
    EventManager::Subscribe<Events::SceneMainSceneLoaded>(this, Action<Events::SceneMainSceneLoaded>(
        [record](const Events::SceneMainSceneLoaded&) { record("SceneMainSceneLoaded"); }));
    EventManager::Subscribe<Events::SceneInitialized>(this, Action<Events::SceneInitialized>(
        [record](const Events::SceneInitialized& e) { record("SceneInitialized " + e.SceneName); }));
    EventManager::Subscribe<Events::SceneInitializedPost>(this, Action<Events::SceneInitializedPost>(
        [record](const Events::SceneInitializedPost& e) { record("SceneInitializedPost " + e.SceneName); }));
    EventManager::Subscribe<Events::SceneLoadCompleted>(this, Action<Events::SceneLoadCompleted>(
        [record](const Events::SceneLoadCompleted& e) { record("SceneLoadCompleted " + e.SceneName); }));
    EventManager::Subscribe<Events::SceneLoadCompletedPost>(this, Action<Events::SceneLoadCompletedPost>(
        [record](const Events::SceneLoadCompletedPost& e) { record("SceneLoadCompletedPost " + e.SceneName); }));
    EventManager::Subscribe<Events::LoadFailed>(
        this, Action<Events::LoadFailed>([record](const Events::LoadFailed&) { record("LoadFailed"); }));
    // Kept apart from events, so the number of progress ticks does not change the recorded
    // sequence.
    EventManager::Subscribe<Events::LoadingProgressChanged>(this, Action<Events::LoadingProgressChanged>(
        [this](const Events::LoadingProgressChanged& e) { progress.push_back(e.NormalizedProgress); }));
}

void LoadingFixture::TearDown() {
    service.reset();
    EventManager::Instance().ClearEventHandlers();
    Common::InternetWatcher::SetReachabilitySource({});
    Core::State::GameState::DestroyInstanceForTests();
    EngineFixture::TearDown();
}

bool LoadingFixture::RunUntilIdle(int maxFrames) {
    const bool idle = Run([this] { return !service->LoadingInProcess(); }, maxFrames);
    // A timeout is reported as a test failure that names the last step started, and the test body
    // goes on. When the service has no watcher, the false result is the only sign.
    if (!idle && service->LastWatcher())
        ADD_FAILURE() << "still at step: " << service->LastWatcher()->StartedSteps().back();
    return idle;
}

}  // namespace loadingtest

namespace loadingtest {

bool LoadingFixture::Run(const std::function<bool()>& predicate, int maxFrames) {
    // The pending save runs on a worker: frames must leave it time to come back.
    return RunUntil(
        [&] {
            // Testing before the sleep means a condition that already holds costs no wait. At one
            // check per frame, the default 2000 frames sleep for at least 0.4 s in total.
            if (predicate()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            return false;
        },
        maxFrames);
}

}  // namespace loadingtest
