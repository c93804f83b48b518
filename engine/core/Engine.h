#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Backends.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/RuntimeIdentity.h"
#include "engine/io/Preferences.h"

namespace engine {

class TaskScheduler;

struct EngineSettings {
    // Every frame advances exactly this much unscaled time (tests, scripted runs).
    std::optional<float> fixedDeltaTime;
    // A longer real frame is counted as this long, so a stall never jumps the game.
    float maximumDeltaTime = 1.0f / 3.0f;
    // Real-time runs sleep to hold this rate, unless the backend paces the
    // frames itself; 0 runs as fast as possible.
    int targetFrameRate = 0;
    Backends backends;  // empty: headless
    std::filesystem::path dataDir;           // persistent data folder
    std::filesystem::path resourcesDir;      // built-in resources
    std::filesystem::path streamingAssetsDir;
    RuntimeIdentity identity;
};

// The hooks run inside a frame at these points, in registration order:
//   BeginFrame  after the application notifications, before scene loading
//   Update      before the components' Update (task continuations)
//   LateUpdate  after the components' LateUpdate
//   Render      after the LateUpdate hooks: drawing (engine/render)
//   EndOfFrame  after rendering, before destruction
enum class FramePhase { BeginFrame, Update, LateUpdate, Render, EndOfFrame };

// The engine: clocks, the world of scenes, application notifications,
// preferences. One frame (Step) runs, in order: the backend's window events,
// application notifications, callbacks posted to the main-thread dispatcher,
// BeginFrame hooks, scene loading, Start, Update hooks, Update, LateUpdate,
// LateUpdate hooks, Render hooks (cameras in depth order, then screen-space
// canvases), EndOfFrame hooks, destruction of the objects destroyed during the
// frame, then pacing (the backend's, else targetFrameRate). One engine exists
// at a time; Current() reaches it.
class Engine {
public:
    using HookId = uint64_t;

    explicit Engine(EngineSettings settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    const EngineSettings& Settings() const { return _settings; }
    const Backends& Devices() const { return _settings.backends; }
    World& GetWorld() { return *_world; }
    SceneManager& Scenes() { return *_scenes; }
    Application& App() { return _application; }
    Preferences& Prefs() { return *_preferences; }
    DeviceInfo& Device() { return *_device; }
    const RuntimeIdentity& Identity() const { return _settings.identity; }

    const FrameTime& Time() const { return _time; }
    float TimeScale() const { return _time.timeScale; }
    void SetTimeScale(float scale);

    const std::filesystem::path& PersistentDataPath() const { return _settings.dataDir; }
    const std::filesystem::path& StreamingAssetsPath() const { return _settings.streamingAssetsDir; }

    HookId AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(HookId id);

    // Runs one frame.
    void Step();
    // Runs frames until a quit is requested or maxFrames ran, then shuts down.
    // Returns the process exit code.
    int Run(std::optional<int64_t> maxFrames = std::nullopt);
    // The quit notification goes out at the start of the next frame; the loop then ends.
    void RequestQuit() { _application.PostQuit(); }
    bool IsQuitting() const { return _quitting; }
    // Sends the quit notification (once) and destroys every object.
    void Shutdown();

private:
    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> fn;
    };
    void AdvanceClocks();
    void RunHooks(FramePhase phase);
    void OnQuitNotification();

    EngineSettings _settings;
    FrameTime _time;
    std::unique_ptr<World> _world;
    std::unique_ptr<SceneManager> _scenes;
    Application _application;
    std::unique_ptr<Preferences> _preferences;
    std::unique_ptr<DeviceInfo> _device;
    std::vector<Hook> _hooks;
    HookId _lastHookId = 0;
    std::optional<double> _lastRealTime;
    double _startRealTime = 0;
    bool _quitting = false;
    bool _shutDown = false;
    Signal<>::Id _quitConnection = 0;
    // Steps the flows (engine/async); destroyed first, so that no flow outlives the engine.
    std::unique_ptr<TaskScheduler> _tasks;
};

}  // namespace engine
