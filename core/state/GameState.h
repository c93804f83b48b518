#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/manager/ManagerResolver.h"
#include "core/state/BaseStateController.h"
#include "core/state/OrderedMap.h"
#include "core/state/StateData.h"
#include "core/state/UnsaveGroup.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Dozered::Core::State {

// The process-wide root of the player's state: the state controllers under
// their keys (a registry by class, filled by the table the game hands in), their lifecycle, the save requests and the
// scene-manager registry.
//
// Every rebuild (Reload) replaces every controller object and the registry, so
// nothing keeps a controller across one: read it through Instance() at the time
// of use, or keep a ControllerRef, which does that on every access.
class GameState {
public:
    using Clock = std::chrono::system_clock;
    using ControllerMap = OrderedMap<std::shared_ptr<BaseStateController<>>>;

    static constexpr std::chrono::seconds SaveInterval{30};

    // The single game state, or none before TryCreate.
    static GameState* Instance() { return s_instance.get(); }
    // Creates the game state and loads it, once per process.
    static void TryCreate();
    // Replaces the game state by one whose documents live in documentPath.
    static void TryCreateWithDocumentPath(std::string documentPath);
    // Tests only: drops the game state so that the next TryCreate builds a new one.
    static void DestroyInstanceForTests();
    // Ends the game state at program exit, while the services its controllers
    // unsubscribe from still exist (static destruction would come too late).
    static void DestroyInstance();
    // Tests only: the source of the UTC time that the save policy reads.
    static void SetClockForTests(Clock::time_point (*now)());
    // Tests only: controllers added after the table's, in every controller set.
    static void SetExtraControllersForTests(std::function<void(GameState&)> addControllers);

    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Controller registry. A key that is already registered is an argument error.
    template <class T>
    T* Add(std::string name, std::shared_ptr<T> controller) {
        T* raw = controller.get();
        _controllers.Add(std::move(name), controller);
        _byType[typeid(T)] = static_cast<void*>(raw);
        _passOrder.reset();
        return raw;
    }
    // Registers how the controller of class T under that key is made: the
    // controllers registered during a rebuild are made once all are
    // registered, in the controller order of the table (the rest after it, in
    // registration order), so make() can look up the controllers made before it.
    template <class T>
    void Register(std::string name, std::function<std::shared_ptr<T>(GameState&)> make) {
        _pending.push_back({name, [name, make = std::move(make)](GameState& state) { state.Add(name, make(state)); }});
    }
    // The same for a controller made from the game state and the controllers
    // of the classes Needs, in that order.
    template <class T, class... Needs>
    void Register(std::string name) {
        Register<T>(std::move(name),
                    [](GameState& state) { return std::make_shared<T>(state, state.Require<Needs>()...); });
    }
    // Makes implementation (a registered controller) the one found as
    // interface I, for the libraries below its own that know only the interface.
    template <class I>
    void Provide(I* implementation) {
        _byType[typeid(I)] = static_cast<void*>(implementation);
    }
    // A snapshot of the key-controller pairs in registration order.
    ControllerMap GetStateControllers() const { return _controllers; }
    // The controller of class T (or the one provided as interface T), or none.
    template <class T>
    T* Get() const {
        const auto it = _byType.find(typeid(T));
        return it == _byType.end() ? nullptr : static_cast<T*>(it->second);
    }
    // The controller of class T, for callers that rely on it being registered:
    // a missing one is a logic error that names the class.
    template <class T>
    T& Require() const {
        if (T* controller = Get<T>()) return *controller;
        ThrowMissing(typeid(T));
    }
    // Counts the rebuilds of the controllers; a ControllerRef-like holder can
    // tell with it that what it looked up belongs to an earlier set.
    uint64_t Generation() const { return _generation; }

    Manager::ManagerResolver* ManagerResolver() const { return _managerResolver.get(); }
    // The controller of type T of the running game state (Instance()), or none.
    template <class T>
    static T* TryGet() {
        GameState* state = Instance();
        return state ? state->Get<T>() : nullptr;
    }
    // The manager of type T from the registry of Instance(), or none.
    template <class T>
    static std::shared_ptr<T> TryGetManager(bool traceWarningIfNotFound = true) {
        GameState* state = Instance();
        if (!state || !state->_managerResolver) return nullptr;
        return state->_managerResolver->TryGetManager<T>(traceWarningIfNotFound);
    }

    // Lifecycle. Init, PostInit, PostLoad and Reset log a controller's exception
    // and go on with the others; Load, Save, TryRefreshConfigs, Update and the
    // application hooks let it end the pass and reach the caller.
    void Reset();
    void Setup();
    void Init();
    void PostInit();
    void Preload();
    void Reload();
    void Load(bool localSave, const StateData& dataHolder);
    void PostLoad(bool localSave);
    // The time reports of the last Reload and PostLoad, step by step; nothing reads them but a debugger.
    const std::string& LastReloadTimeReport() const { return _lastReloadTimeReport; }
    const std::string& LastPostLoadTimeReport() const { return _lastPostLoadTimeReport; }
    void Save(bool localSave, StateData& dataHolder);
    void TryRefreshConfigs();

    void Update();
    void OnAppPause(bool isPaused);
    void OnAppFocus(bool inFocus);
    void OnAppQuit();

    // Deletes both save documents; the running state stays as it is.
    void ResetProfile();
    // Deletes both save documents (and, when complete, every engine preference
    // and device-storage key), then starts again as a new player and saves.
    void ResetGame(bool complete);

    // The save request of every controller: forced for changes that must reach
    // the disk at once, unforced ones at most once per SaveInterval. True when
    // both documents were written. A write that fails leaves the request
    // pending (retried with the next request, SaveInterval later, or on pause,
    // focus loss and quit).
    bool Save(bool force);
    // A forced save when requests are pending. The loading flow runs it on a
    // worker thread while frames go on: then the documents are made into text
    // on the main thread (in the next frame, while the worker waits) and only
    // the files are written on the worker, so the frames meanwhile can't change
    // what is written; the outcome is booked on the main thread afterwards, and
    // the save-result preference waits for GameStateLogger::ApplyDelayedSaveResult.
    bool SaveIfNeeded();
    // Write one document only, without the save bookkeeping; false (nothing
    // written) while a group is open or the documents come from a newer client.
    bool SaveLocalOnly();
    bool SaveGlobalOnly();
    // Opens a group save: see UnsaveGroup.
    [[nodiscard]] UnsaveGroup BeginGroupSave();
    // A forced save followed by the cloud upload of the global document; only
    // for important changes (false does nothing).
    void SaveAndUpload(bool important = false);
    engine::Task<void> SaveAndUploadAsync(bool important = false,
                                          engine::CancellationToken cancellationToken = engine::CancellationToken::None());
    // The cloud upload of the running state; set by the cloud side. Without it
    // SaveAndUploadAsync saves and then fails.
    using StateUploader = std::function<engine::Task<void>(engine::CancellationToken)>;
    static void SetStateUploader(StateUploader uploader);
    static bool HasStateUploader();
    // Makes a document (the cloud copy) the player's state: writes it as the
    // global document (safely, the old one kept as ".bac"), and only then
    // deletes the local document and rebuilds the state from the files inside
    // a group save. False, with the running state saved again, when the write fails.
    bool ReplaceSave(const std::shared_ptr<StateData>& newState);
    // The text of the global document of the running state.
    std::string GetStateString();
    int SaveRequestCount() const { return _saveRequestCount; }
    Clock::time_point LastSaveTime() const { return _lastSaveTime; }

    const std::string& DocumentPath() const { return _documentPath; }
    bool IsFirstSession() const { return _isFirstSession; }
    void SetIsFirstSession(bool value) { _isFirstSession = value; }
    int UnsaveCount() const { return _unsaveCount; }
    bool IsUnsaveMode() const { return _unsaveCount > 0; }
    bool SavedWithoutUpload() const { return _savedWithoutUpload; }
    void SetSavedWithoutUpload(bool value) { _savedWithoutUpload = value; }
    bool IsFromFuture() const { return _isFromFuture; }
    void SetIsFromFuture(bool value) { _isFromFuture = value; }
    bool IsCheatAction() const { return _isCheatAction; }
    void SetIsCheatAction(bool value) { _isCheatAction = value; }

private:
    friend class UnsaveGroup;
    explicit GameState(std::string documentPath);
    static Clock::time_point Now();
    // The engine context's pause, focus, quit and per-frame hooks reach this
    // state for as long as it is the running one.
    void SubscribeToEngineContext();
    static GameState* Running(uint64_t serial);
    [[noreturn]] static void ThrowMissing(const std::type_info& type);
    // Makes the registered controllers, in the table's order.
    void MakeRegistered(const std::vector<std::string>& order);

    // One save of both documents, in its three steps.
    struct SaveBatch;
    SaveBatch PrepareSave();
    static void WriteSave(SaveBatch& batch);
    bool FinishSave(const SaveBatch& batch);
    bool SaveIfNeededOffMainThread();
    bool SaveOnly(bool localSave);
    // How long a worker waits for the main thread to make the texts.
    static constexpr std::chrono::seconds MainThreadWaitLimit{10};
    void EndGroupSave();

    using PassOrder = std::vector<ControllerMap::Entry>;
    // The controllers of one pass. A pass keeps them alive, and stops when a
    // controller rebuilt the state meanwhile: the rest belong to a dropped set.
    std::shared_ptr<const PassOrder> CurrentPassOrder();
    template <class Fn>
    void ForEach(Fn&& fn);
    template <class Fn>
    void ForEachLogged(Fn&& fn);

    static std::unique_ptr<GameState> s_instance;
    static inline uint64_t s_lastSerial = 0;

    const uint64_t _serial = ++s_lastSerial;
    ControllerMap _controllers;
    std::shared_ptr<const PassOrder> _passOrder;
    // The controllers by class, and the interfaces provided by them.
    std::unordered_map<std::type_index, void*> _byType;
    struct Pending {
        std::string name;
        std::function<void(GameState&)> make;
    };
    std::vector<Pending> _pending;
    std::unique_ptr<Manager::ManagerResolver> _managerResolver;
    uint64_t _generation = 0;
    Clock::time_point _lastSaveTime;
    int _saveRequestCount = 0;
    std::string _documentPath;
    bool _isFirstSession = false;
    int _unsaveCount = 0;
    bool _savedWithoutUpload = false;
    bool _isFromFuture = false;
    std::string _lastReloadTimeReport;
    std::string _lastPostLoadTimeReport;
    bool _isCheatAction = false;
    // Counts the bookings of saves, so that a save whose files were written on
    // a worker can tell whether another save was booked meanwhile.
    uint64_t _saveEpoch = 0;
};

// A controller of the running game state, looked up at every access, so that it
// always refers to the controller of the current set (or to none).
template <class T>
class ControllerRef {
public:
    T* Get() const { return GameState::TryGet<T>(); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
};

}  // namespace Dozered::Core::State
