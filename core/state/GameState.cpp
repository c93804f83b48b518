/*
 * Runs the single game state: it makes the controllers, leads each life-cycle pass over them in
 * one order, and gathers their records into a global and a local document. Creation goes through
 * Reload, which makes and initialises the controllers before it loads saved documents or an empty
 * state. Save requests are counted until the interval passes, the app pauses, loses focus or
 * quits, or a caller forces a save. A full save runs PrepareSave, WriteSave and FinishSave in that
 * order, and only the writing may happen off the main thread.
 */
#include "core/state/GameState.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <vector>
#include <future>
#include <optional>
#include <stdexcept>

#include "core/common/LoadingWatcher.h"
#include "core/state/ControllerTable.h"
#include "core/events/AppEvents.h"
#include "core/state/GameStateSerializer.h"
#include "config/access/VevovivOrididOdariv.h"
#include "values/DarividIvuDov.h"
#include "engine/async/MainThreadDispatcher.h"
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

// A function-local static is built on first use, so a table handed in during static initialisation
// already finds it there.
ControllerTable& Table() {
    static ControllerTable table;
    return table;
}

std::function<void(GameState&)>& ExtraControllers() {
    static std::function<void(GameState&)> extra;
    return extra;
}

GameState::StateUploader& Uploader() {
    static GameState::StateUploader uploader;
    return uploader;
}

}  // namespace

std::unique_ptr<GameState> GameState::s_instance;

GameState::Clock::time_point GameState::Now() { return g_now(); }

// A null function puts the system clock back.
void GameState::SetClockForTests(Clock::time_point (*now)()) { g_now = now ? now : &SystemNow; }

void SetControllerTable(ControllerTable table) { Table() = std::move(table); }
const ControllerTable& CurrentControllerTable() { return Table(); }
// A table that has an order but no registration function counts as none.
bool HasControllerTable() { return static_cast<bool>(Table().registerControllers); }

void GameState::SetExtraControllersForTests(std::function<void(GameState&)> addControllers) {
    ExtraControllers() = std::move(addControllers);
}

GameState::GameState(std::string documentPath) : _lastSaveTime(Now()), _documentPath(std::move(documentPath)) {
    SubscribeToEngineContext();
}

// Late callbacks keep a serial instead of a pointer: one made for state 3 gets null once state 4
// has taken its place.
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
    // Stored before Reload, so that Running already finds this state while its controllers are
    // made and loaded.
    s_instance.reset(new GameState(std::string()));
    s_instance->Reload();
}

void GameState::TryCreateWithDocumentPath(std::string documentPath) {
    // The old state is reset but not saved here; a caller that needs its pending changes on disk
    // saves them first.
    if (s_instance) s_instance->Reset();
    s_instance.reset(new GameState(std::move(documentPath)));
    s_instance->Reload();
}

void GameState::DestroyInstance() { s_instance.reset(); }

void GameState::DestroyInstanceForTests() { DestroyInstance(); }

void GameState::ThrowMissing(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc buffer, hence std::free as the deleter. If it fails, the
    // message carries the raw type name.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    throw std::logic_error(std::string("GameState: no controller ") + (status == 0 && name ? name.get() : type.name()) +
                           " is registered");
}

// Makes the pending controllers named in the order first, then the rest as they were registered.
// With the order A, B, C and the registrations C, D, A, the result is A, C, D.
void GameState::MakeRegistered(const std::vector<std::string>& order) {
    std::vector<Pending> pending = std::move(_pending);
    // The list is taken over and emptied first, so a controller that registers another while being
    // made adds it to a fresh list instead of the one being walked.
    _pending.clear();
    for (const std::string& key : order) {
        const auto it = std::find_if(pending.begin(), pending.end(), [&](const Pending& p) { return p.name == key; });
        if (it == pending.end()) continue;
        // Moved out before the erase, which destroys the entry that holds it.
        const auto make = std::move(it->make);
        pending.erase(it);
        make(*this);
    }
    for (Pending& rest : pending) rest.make(*this);
}

std::shared_ptr<const GameState::PassOrder> GameState::CurrentPassOrder() {
    if (!_passOrder) _passOrder = std::make_shared<const PassOrder>(_controllers.begin(), _controllers.end());
    return _passOrder;
}

template <class Fn>
void GameState::ForEach(Fn&& fn) {
    // The local pointer keeps this order alive even if a controller's call leads to Setup, which
    // drops the cached one.
    const std::shared_ptr<const PassOrder> order = CurrentPassOrder();
    const uint64_t generation = _generation;
    for (const auto& [key, controller] : *order) {
        fn(key, *controller);
        // Setup raises the generation, so a pass ends after the call that rebuilt the state. If
        // the second of five controllers reloads the game, the remaining three of the old order
        // are not called.
        if (_generation != generation) return;
    }
}

template <class Fn>
void GameState::ForEachLogged(Fn&& fn) {
    // One controller's exception is logged and the pass goes on. Passes that use ForEach directly
    // let the exception out and skip the controllers after it.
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
    // There is no resolver yet when the first Preload resets a new state.
    if (_managerResolver) _managerResolver->ClearAllManagers();
}

void GameState::Setup() {
    // A rebuilt state starts unblocked; while this flag is set, PrepareSave and SaveOnly write
    // nothing.
    _isFromFuture = false;
    ++_generation;
    _controllers.Clear();
    _byType.clear();
    _passOrder.reset();
    _pending.clear();
    const ControllerTable& table = Table();
    if (table.registerControllers) table.registerControllers(*this);
    MakeRegistered(table.order);
    // The table's controllers exist by now, so the extra ones can be given them. The empty order
    // in the next call makes whatever is still pending, in registration order.
    if (ExtraControllers()) ExtraControllers()(*this);
    MakeRegistered({});
    _managerResolver = std::make_unique<Manager::ManagerResolver>();
}

void GameState::Init() {
    ForEachLogged([](const std::string&, BaseStateController<>& c) { c.Init(); });
}

void GameState::PostInit() {
    ForEachLogged([](const std::string&, BaseStateController<>& c) { c.PostInit(); });
}

// The order matters: the old controllers and managers are reset before Setup drops them, and
// PostInit starts only after Init has been called on each controller, so it may use what the
// others set up.
void GameState::Preload() {
    Reset();
    Setup();
    Init();
    PostInit();
}

void GameState::Reload() {
    Dozered::Manager::LoadingWatcher watcher("game state reload");
    watcher.StartTotalWatch();
    _savedWithoutUpload = false;
    watcher.StartStep("Preload");
    Preload();
    watcher.StartStep("Try load saved state");
    if (!GameStateSerializer::TryLoad(*this)) {
        watcher.StartStep("Preload 2");
        // A failed load may already have filled some controllers, so they are all made again
        // before the empty state goes in.
        Preload();
        watcher.StartStep("Load empty state");
        GameStateSerializer::LoadEmptyState(*this);
    }
    _lastReloadTimeReport = watcher.FinalizeWatch();
}

void GameState::Load(bool localSave, const StateData& dataHolder) {
    ForEach([&](const std::string& key, BaseStateController<>& c) {
        const auto* record = dataHolder.ControllerStates.Find(key);
        // Leaves the lambda only: a controller without a record keeps its state from Preload, and
        // the pass moves on to the next.
        if (!record) return;
        if (localSave) {
            c.LocalLoad(*record);
        } else {
            c.Load(*record);
        }
    });
}

void GameState::PostLoad(bool localSave) {
    Dozered::Manager::LoadingWatcher watcher("game state post load");
    watcher.StartTotalWatch();
    ForEachLogged([&](const std::string& key, BaseStateController<>& c) {
        watcher.StartStep(key + " post load");
        if (localSave) {
            c.PostLocalLoad();
        } else {
            c.PostLoad();
        }
    });
    _lastPostLoadTimeReport = watcher.FinalizeWatch();
}

void GameState::Save(bool localSave, StateData& dataHolder) {
    ForEach([&](const std::string& key, BaseStateController<>& c) {
        // A null record leaves the key out of the document. An exception ends the whole pass
        // instead of skipping one record.
        if (auto record = localSave ? c.LocalSave() : c.Save()) dataHolder.ControllerStates.Add(key, std::move(record));
    });
}

void GameState::TryRefreshConfigs() {
    ForEach([](const std::string&, BaseStateController<>& c) { c.TryRefreshConfig(); });
}

void GameState::Update() {
    ForEach([](const std::string&, BaseStateController<>& c) { c.Update(); });
    // Requests held back by the interval are written together: three of them lead to one save,
    // which settles all three.
    if (_saveRequestCount >= 1 && Now() - _lastSaveTime > SaveInterval) Save(true);
}

void GameState::OnAppPause(bool isPaused) {
    ForEach([&](const std::string&, BaseStateController<>& c) { c.OnAppPause(isPaused); });
    if (isPaused && _saveRequestCount != 0) Save(true);
}

void GameState::OnAppFocus(bool inFocus) {
    // The controllers and then the event's subscribers run before the check, so that requests they
    // make on losing focus are part of this save.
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
        // Cached configurations may carry the old account's variants.
        if (auto* configs = Core::Configs::VevovivOrididOdariv::Current()) configs->UnloadAllConfigs();
        if (const auto storage = QF::Context::ProjectContextResolver::DeviceStorage()) storage->DeleteAll();
    }
    // Everything stored is wiped before this point, so that the reload does not pick up the old
    // profile; the save then writes the new one.
    Reload();
    Save(true);
}

// Carries one save through its three steps. The two values noted at preparation let FinishSave
// tell which requests the documents contain and whether another save was booked in between.
struct GameState::SaveBatch {
    // Nothing is written while the documents come from a newer client.
    bool blocked = false;
    std::optional<StateDocumentWrite> global;
    std::optional<StateDocumentWrite> local;
    int requestsAtPrepare = 0;
    uint64_t epochAtPrepare = 0;
};

GameState::SaveBatch GameState::PrepareSave() {
    SaveBatch batch;
    // An open save group blocks the batch too, leaving both documents empty.
    batch.blocked = _isFromFuture || _unsaveCount > 0;
    batch.requestsAtPrepare = _saveRequestCount;
    batch.epochAtPrepare = _saveEpoch;
    if (!batch.blocked) {
        batch.global = GameStateSerializer::PrepareDocument(*this, false);
        batch.local = GameStateSerializer::PrepareDocument(*this, true);
    }
    return batch;
}

// Uses nothing but the batch, which is why it can run on a worker thread. The pointers lead into
// the batch, so it must outlive the call.
void GameState::WriteSave(SaveBatch& batch) {
    std::vector<StateDocumentWrite*> documents;
    if (batch.global) documents.push_back(&*batch.global);
    if (batch.local) documents.push_back(&*batch.local);
    if (!documents.empty()) GameStateSerializer::WriteDocuments(documents);
}

bool GameState::FinishSave(const SaveBatch& batch) {
    const bool global = batch.global && GameStateSerializer::FinishDocument(*batch.global);
    // A statement of its own, so that the local document is finished even when the global one
    // failed.
    const bool local = batch.local && GameStateSerializer::FinishDocument(*batch.local);
    const bool bookedMeanwhile = _saveEpoch != batch.epochAtPrepare;
    ++_saveEpoch;
    // Moves on after a failure as well, so the periodic retry waits a full interval instead of
    // running every frame.
    _lastSaveTime = Now();
    // Only a global document actually written counts as waiting for the cloud:
    // a blocked or failed write has nothing newer to upload, and uploading the
    // state of an older client would overwrite the newer copy.
    if (global) _savedWithoutUpload = true;
    // A save booked meanwhile already settled the requests made before it.
    if (bookedMeanwhile) return global && local;
    // A blocked batch settles its requests although nothing was written. With 2 requests at
    // preparation and 3 now, 1 stays pending.
    if (batch.blocked || (global && local)) {
        // Requests made while the files were written are not in them: they stay.
        _saveRequestCount = std::max(0, _saveRequestCount - batch.requestsAtPrepare);
    } else {
        // A failed write keeps the changes pending, so the periodic check tries
        // again once the interval has passed instead of leaving them unwritten.
        _saveRequestCount = std::max(_saveRequestCount, 1);
    }
    return global && local;
}

bool GameState::Save(bool force) {
    // Within a group the call is not even counted, because the end of the group forces a save.
    if (_unsaveCount > 0) return false;
    if (!force && Now() - _lastSaveTime < SaveInterval) {
        // Too early to write: the request is only counted, and false tells the caller that nothing
        // has been written yet.
        ++_saveRequestCount;
        return false;
    }
    SaveBatch batch = PrepareSave();
    WriteSave(batch);
    return FinishSave(batch);
}

bool GameState::SaveIfNeeded() {
    if (!engine::MainThreadDispatcher::Instance().IsMainThread()) return SaveIfNeededOffMainThread();
    return _saveRequestCount > 0 && Save(true);
}

bool GameState::SaveIfNeededOffMainThread() {
    // The records belong to the main thread, which keeps running frames while
    // this thread waits: they are made into text there, in the next frame, and
    // only the files are written here. Only the posted job holds the promise:
    // when the engine goes before a frame runs it, the promise breaks and the
    // wait ends at once (the quit's own save, on the main thread, writes them).
    std::future<std::shared_ptr<SaveBatch>> batchReady;
    const uint64_t serial = _serial;
    {
        auto prepared = std::make_shared<std::promise<std::shared_ptr<SaveBatch>>>();
        batchReady = prepared->get_future();
        engine::MainThreadDispatcher::Instance().Post([serial, prepared] {
            GameState* self = Running(serial);
            // Checked here and not on the waiting thread, because the counts belong to the main
            // thread. A null batch means there is nothing to write.
            if (!self || self->_saveRequestCount <= 0 || self->_unsaveCount > 0) {
                prepared->set_value(nullptr);
                return;
            }
            prepared->set_value(std::make_shared<SaveBatch>(self->PrepareSave()));
        });
    }
    if (batchReady.wait_for(MainThreadWaitLimit) != std::future_status::ready) {
        // Nothing is lost: preparing a save changes nothing, so the requests stay
        // pending for the periodic check or the quit.
        Log::TraceWarningFormat(DarividIvuDov::GameState,
                                "GameState.SaveIfNeeded: the main thread did not run for {0} s; the changes stay pending "
                                "for the next save",
                                MainThreadWaitLimit.count());
        return false;
    }
    std::shared_ptr<SaveBatch> batch;
    try {
        batch = batchReady.get();
    } catch (const std::future_error&) {
        Log::Trace(DarividIvuDov::GameState,
                   "GameState.SaveIfNeeded: the engine stopped before its next frame; the save is left to the quit");
        return false;
    }
    if (!batch) return false;
    WriteSave(*batch);
    // Read before the batch is posted, since the main thread may work on it from then on. A
    // blocked batch has no documents and gives false.
    const bool written = batch->global && batch->global->written && batch->local && batch->local->written;
    // The outcome is booked (and failures logged) on the main thread.
    engine::MainThreadDispatcher::Instance().Post([serial, batch] {
        if (GameState* self = Running(serial)) self->FinishSave(*batch);
    });
    return written;
}

// Writes one document without touching the request count, the epoch or the last save time, so
// pending requests still lead to a full save.
bool GameState::SaveOnly(bool localSave) {
    if (_isFromFuture || _unsaveCount > 0) return false;
    return GameStateSerializer::SaveState(*this, localSave);
}

bool GameState::SaveLocalOnly() { return SaveOnly(true); }

bool GameState::SaveGlobalOnly() { return SaveOnly(false); }

// Groups nest by count, and the returned group carries the serial rather than a pointer to this
// state.
UnsaveGroup GameState::BeginGroupSave() {
    ++_unsaveCount;
    return UnsaveGroup(_serial);
}

void GameState::EndGroupSave() {
    if (_unsaveCount <= 0) return;
    const bool last = _unsaveCount == 1;
    // Lowered before saving, because Save refuses while the count is above zero. With two nested
    // groups, the first end takes 2 to 1 and writes nothing; the second takes 1 to 0 and saves.
    --_unsaveCount;
    if (last) Save(true);
}

void GameState::SetStateUploader(StateUploader uploader) { Uploader() = std::move(uploader); }
bool GameState::HasStateUploader() { return static_cast<bool>(Uploader()); }

void GameState::SaveAndUpload(bool important) { SaveAndUploadAsync(important).Forget(); }

engine::Task<void> GameState::SaveAndUploadAsync(bool important, engine::CancellationToken cancellationToken) {
    if (!important) co_return;
    if (!Save(true)) co_return;
    // A copy, so that replacing the uploader during the upload does not destroy the function in
    // use.
    const StateUploader uploader = Uploader();
    if (!uploader) throw std::logic_error("GameState.SaveAndUploadAsync: no cloud upload is set up");
    const uint64_t serial = _serial;
    // The serial and epoch are copied before the wait because this state may be gone afterwards.
    // If the upload starts at epoch 7 and a save books 8 meanwhile, the state still counts as not
    // uploaded.
    const uint64_t epoch = _saveEpoch;
    co_await uploader(cancellationToken);
    // A save booked while the upload ran is not in the cloud copy yet.
    GameState* self = Running(serial);
    if (self && self->_saveEpoch == epoch) self->_savedWithoutUpload = false;
}

bool GameState::ReplaceSave(const std::shared_ptr<StateData>& newState) {
    StateDocumentWrite write = GameStateSerializer::PrepareDocument(*this, false, newState);
    GameStateSerializer::WriteDocument(write);
    if (!GameStateSerializer::FinishDocument(write)) {
        // The new document did not get in, so the current state is saved again and stays in use.
        Save(true);
        return false;
    }
    // The local files go only once the new global document is safely in place.
    GameStateSerializer::DeleteSaveFiles(true);
    // The open group holds back saves while the controllers are rebuilt and loaded, so that a
    // half-loaded state is not written over the new document.
    UnsaveGroup group = BeginGroupSave();
    Reload();
    return true;
}

std::string GameState::GetStateString() { return GameStateSerializer::CreateStateString(*this); }

}  // namespace Dozered::Core::State
