#include "core/state/GameState.h"

#include "core/events/AppEvents.h"
#include "core/state/GameStateSerializer.h"
#include "engine/core/Engine.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/events/EventManager.h"
#include "foundation/files/IDeviceStorage.h"
#include "foundation/logging/Log.h"
#include "foundation/util/ProjectContextResolver.h"

namespace Dozered::Core::State {

using QF::Utils::Logger::Log;

namespace {

GameState::Clock::time_point SystemNow() { return GameState::Clock::now(); }
GameState::Clock::time_point (*g_now)() = &SystemNow;

}  // namespace

std::unique_ptr<GameState> GameState::s_instance;

GameState::Clock::time_point GameState::Now() { return g_now(); }

void GameState::SetClockForTests(Clock::time_point (*now)()) { g_now = now ? now : &SystemNow; }

GameState::GameState(std::string documentPath) : _lastSaveTime(Now()), _documentPath(std::move(documentPath)) {
    SubscribeToEngineContext();
}

GameState* GameState::Running(uint64_t serial) {
    return s_instance && s_instance->_serial == serial ? s_instance.get() : nullptr;
}

void GameState::SubscribeToEngineContext() {
    // Headless tests of the state alone run without an engine, and so without hooks.
    if (!engine::Engine::TryCurrent()) return;
    // The subscriptions stay for the life of the process. They reach the state
    // through its serial number, so a state that was replaced or dropped is
    // never called.
    QF::Utils::EngineContext& context = QF::Utils::EngineContext::Instance();
    const uint64_t serial = _serial;
    context.OnPause.Subscribe(this, QF::Events::Action<bool>([serial](bool isPaused) {
        if (GameState* state = Running(serial)) state->OnAppPause(isPaused);
    }));
    context.OnFocus.Subscribe(this, QF::Events::Action<bool>([serial](bool inFocus) {
        if (GameState* state = Running(serial)) state->OnAppFocus(inFocus);
    }));
    context.OnQuit.Subscribe(this, QF::Events::Action<>([serial] {
        if (GameState* state = Running(serial)) state->OnAppQuit();
    }));
    context.AddUpdateCallback(QF::Events::Action<>([serial] {
        if (GameState* state = Running(serial)) state->Update();
    }));
}

GameState::~GameState() = default;

void GameState::TryCreate() {
    if (s_instance) return;
    s_instance.reset(new GameState(std::string()));
    s_instance->Reload();
}

void GameState::TryCreateWithDocumentPath(std::string documentPath) {
    if (s_instance) s_instance->Reset();
    s_instance.reset(new GameState(std::move(documentPath)));
    s_instance->Reload();
}

void GameState::DestroyInstance() { s_instance.reset(); }

void GameState::DestroyInstanceForTests() { DestroyInstance(); }

std::shared_ptr<const GameState::PassOrder> GameState::CurrentPassOrder() {
    if (!_passOrder) _passOrder = std::make_shared<const PassOrder>(_controllers.begin(), _controllers.end());
    return _passOrder;
}

template <class Fn>
void GameState::ForEach(Fn&& fn) {
    const std::shared_ptr<const PassOrder> order = CurrentPassOrder();
    const uint64_t generation = _generation;
    for (const auto& [key, controller] : *order) {
        fn(key, *controller);
        if (_generation != generation) return;
    }
}

template <class Fn>
void GameState::ForEachLogged(Fn&& fn) {
    ForEach([&](const std::string& key, BaseStateController<>& controller) {
        try {
            fn(key, controller);
        } catch (...) {
            Log::TraceException(std::current_exception(), true);
        }
    });
}

void GameState::Reset() {
    ForEachLogged([](const std::string&, BaseStateController<>& c) { c.Reset(); });
    if (_managerResolver) _managerResolver->ClearAllManagers();
}

void GameState::Setup() {
    _isFromFuture = false;
    ++_generation;
    _controllers.Clear();
    _byType.clear();
    _passOrder.reset();
    AddControllers();
    _managerResolver = std::make_unique<Manager::ManagerResolver>();
}

void GameState::Init() {
    ForEachLogged([](const std::string&, BaseStateController<>& c) { c.Init(); });
}

void GameState::PostInit() {
    ForEachLogged([](const std::string&, BaseStateController<>& c) { c.PostInit(); });
}

void GameState::Preload() {
    Reset();
    Setup();
    Init();
    PostInit();
}

void GameState::Reload() {
    _savedWithoutUpload = false;
    Preload();
    if (!GameStateSerializer::TryLoad(*this)) {
        Preload();
        GameStateSerializer::LoadEmptyState(*this);
    }
}

void GameState::Load(bool localSave, const StateData& dataHolder) {
    ForEach([&](const std::string& key, BaseStateController<>& c) {
        const auto* record = dataHolder.ControllerStates.Find(key);
        if (!record) return;
        if (localSave) {
            c.LocalLoad(*record);
        } else {
            c.Load(*record);
        }
    });
}

void GameState::PostLoad(bool localSave) {
    ForEachLogged([&](const std::string&, BaseStateController<>& c) {
        if (localSave) {
            c.PostLocalLoad();
        } else {
            c.PostLoad();
        }
    });
}

void GameState::Save(bool localSave, StateData& dataHolder) {
    ForEach([&](const std::string& key, BaseStateController<>& c) {
        if (auto record = localSave ? c.LocalSave() : c.Save()) dataHolder.ControllerStates.Add(key, std::move(record));
    });
}

void GameState::TryRefreshConfigs() {
    ForEach([](const std::string&, BaseStateController<>& c) { c.TryRefreshConfig(); });
}

void GameState::Update() {
    ForEach([](const std::string&, BaseStateController<>& c) { c.Update(); });
    if (_saveRequestCount >= 1 && Now() - _lastSaveTime > SaveInterval) Save(true);
}

void GameState::OnAppPause(bool isPaused) {
    ForEach([&](const std::string&, BaseStateController<>& c) { c.OnAppPause(isPaused); });
    if (isPaused && _saveRequestCount != 0) Save(true);
}

void GameState::OnAppFocus(bool inFocus) {
    ForEach([&](const std::string&, BaseStateController<>& c) { c.OnAppFocus(inFocus); });
    QF::Events::EventManager::Fire(Events::AppFocusChanged{inFocus});
    if (!inFocus && _saveRequestCount != 0) Save(true);
}

void GameState::OnAppQuit() {
    ForEach([](const std::string&, BaseStateController<>& c) { c.OnAppQuit(); });
    if (_saveRequestCount != 0) Save(true);
}

void GameState::ResetProfile() {
    GameStateSerializer::DeleteSaveFiles(true);
    GameStateSerializer::DeleteSaveFiles(false);
}

void GameState::ResetGame(bool complete) {
    GameStateSerializer::DeleteSaveFiles(true);
    GameStateSerializer::DeleteSaveFiles(false);
    if (complete) {
        if (engine::Engine* running = engine::Engine::TryCurrent()) {
            running->Prefs().DeleteAll();
            running->Prefs().Save();
        }
        if (const auto storage = QF::Context::ProjectContextResolver::DeviceStorage()) storage->DeleteAll();
    }
    Reload();
    Save(true);
}

bool GameState::Save(bool force) {
    if (_unsaveCount > 0) return false;
    const Clock::time_point now = Now();
    if (!force && now - _lastSaveTime < SaveInterval) {
        ++_saveRequestCount;
        return false;
    }
    const bool blocked = _isFromFuture || _unsaveCount > 0;
    const bool global = !blocked && GameStateSerializer::SaveStateWithDocument(*this, false).first;
    const bool local = !blocked && GameStateSerializer::SaveStateWithDocument(*this, true).first;
    _saveRequestCount = 0;
    _lastSaveTime = Now();
    _savedWithoutUpload = true;
    return global && local;
}

bool GameState::SaveIfNeeded() { return _saveRequestCount > 0 && Save(true); }

}  // namespace Dozered::Core::State
