/*
 * Runs the game frame by frame on a single engine, reached through a file-level pointer. The
 * constructor points the shared services at this engine's folders and thread, then builds the
 * world before the parts that refer to it. Step advances the clocks, delivers notifications and
 * takes the world through its phases with hooks in between; Run repeats it until a quit or a frame
 * limit. A quit arrives through the application's signal and sets a flag that both test.
 */
#include "engine/core/Engine.h"

#include <chrono>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/ThreadPool.h"
#include "engine/async/TaskScheduler.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

// The steady clock never jumps back, but its zero point is arbitrary, so only differences between
// two readings mean anything.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Engine::Engine(EngineSettings settings) : _settings(std::move(settings)) {
    if (g_current) throw std::logic_error("only one Engine may exist at a time");
    g_current = this;
    _startRealTime = WallSeconds();
    MainThreadDispatcher::Instance().SetMainThread(std::this_thread::get_id());
    MainThreadDispatcher::Instance().Clear();
    MainThreadDispatcher::Instance().Open();
    if (!_settings.resourcesDir.empty()) Resources::SetRoot(_settings.resourcesDir);
    FileSystem::SetDataRoot(_settings.dataDir);
    _world = std::make_unique<World>();
    _world->UnhandledException = [](std::exception_ptr error) {
        try {
            // An exception_ptr can't be inspected directly; rethrowing it here lets the handlers
            // pick out the message.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            std::cerr << "Unhandled exception in a component: " << e.what() << '\n';
        } catch (...) {
            std::cerr << "Unhandled exception in a component\n";
        }
    };
    _scenes = std::make_unique<SceneManager>(*_world);
    _preferences = std::make_unique<Preferences>(_settings.dataDir / "prefs.json");
    _device = std::make_unique<DeviceInfo>(_settings.dataDir);
    _quitConnection = _application.Quitting.Connect([this] { OnQuitNotification(); });
    _tasks = std::make_unique<TaskScheduler>(*this);
}

Engine::~Engine() {
    // Returns at once when Run has already shut down. The scheduler goes next, while Current()
    // still works.
    Shutdown();
    _tasks.reset();
    // No frame runs what is posted from here on.
    MainThreadDispatcher::Instance().Close();
    FileSystem::SetDataRoot({});
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no Engine exists");
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::SetTimeScale(float scale) { _time.timeScale = scale < 0 ? 0 : scale; }

Engine::HookId Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    // Ids start at 1, so 0 never names a hook.
    _hooks.push_back(Hook{++_lastHookId, phase, std::move(hook)});
    return _lastHookId;
}

void Engine::RemoveFrameHook(HookId id) {
    std::erase_if(_hooks, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
    // Hooks may add or remove hooks while running, so the loop walks copies: a new hook waits for
    // the phase's next run, and one removed by an earlier hook is skipped.
    std::vector<std::pair<HookId, std::function<void()>>> snapshot;
    for (const auto& h : _hooks)
        if (h.phase == phase) snapshot.emplace_back(h.id, h.fn);
    for (auto& [id, fn] : snapshot) {
        const bool stillThere = std::any_of(_hooks.begin(), _hooks.end(), [id = id](const Hook& h) { return h.id == id; });
        if (stillThere) fn();
    }
}

void Engine::AdvanceClocks() {
    const double now = WallSeconds();
    float unscaled;
    if (_settings.fixedDeltaTime) {
        unscaled = *_settings.fixedDeltaTime;
    } else {
        // The first frame has no earlier reading and counts as 0. With a cap of 0.25 s and a time
        // scale of 0.5, a 2 s stall gives unscaled 0.25 and delta 0.125.
        unscaled = _lastRealTime ? static_cast<float>(now - *_lastRealTime) : 0.0f;
        if (unscaled > _settings.maximumDeltaTime) unscaled = _settings.maximumDeltaTime;
    }
    _lastRealTime = now;
    _time.unscaledDeltaTime = unscaled;
    _time.deltaTime = unscaled * _time.timeScale;
    _time.unscaledTime += unscaled;
    _time.time += _time.deltaTime;
    _time.realtimeSinceStartup = now - _startRealTime;
    ++_time.frameCount;
}

void Engine::Step() {
    if (_shutDown) return;
    const double frameStart = WallSeconds();
    AdvanceClocks();
    if (_settings.backends.events) _settings.backends.events->PumpEvents(_application);
    _application.Deliver();
    // A quit delivered just above ends the frame here, before any hook or component update runs.
    if (_quitting) return;
    MainThreadDispatcher::Instance().Drain();
    RunHooks(FramePhase::BeginFrame);
    _scenes->Step();
    _world->RunStarts();
    RunHooks(FramePhase::Update);
    _world->RunUpdates();
    _world->RunLateUpdates();
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::EndOfFrame);
    _world->RunDestruction();
    const bool paced = _settings.backends.events && _settings.backends.events->PacesFrames();
    // At 50 frames per second the budget is 0.02 s, so a frame that took 0.005 s sleeps 0.015 s. A
    // fixed step never sleeps here.
    if (!paced && _settings.targetFrameRate > 0 && !_settings.fixedDeltaTime) {
        const double budget = 1.0 / _settings.targetFrameRate;
        const double spent = WallSeconds() - frameStart;
        if (spent < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
    }
}

int Engine::Run(std::optional<int64_t> maxFrames) {
    int64_t frames = 0;
    while (!_quitting && (!maxFrames || frames < *maxFrames)) {
        Step();
        // At a fixed step frames run faster than the worker threads load: a frame
        // stepped while they still work does not count, so that a run of N frames
        // plays as far however busy the machine is.
        if (maxFrames && _settings.fixedDeltaTime && ThreadPool::Shared().IsBusy()) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            continue;
        }
        ++frames;
    }
    Shutdown();
    return 0;
}

void Engine::OnQuitNotification() { _quitting = true; }

void Engine::Shutdown() {
    if (_shutDown) return;
    // Quit listeners run while the world still exists, and preferences are saved last, so changes
    // those listeners make are kept.
    _application.DeliverQuitOnce();
    _shutDown = true;
    _world->DestroyAll();
    _preferences->Save();
}

}  // namespace engine
