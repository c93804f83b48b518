/*
 * Turns game events into runs of a popup queue, with at most one run going at a time. Subscribe
 * routes the events to Trigger, which calls TryStartQueue; CanStartQueue either refuses or lets
 * TryRunPopupRequestsInternalAsync take the _running flag. RunMainPass then walks the configured
 * entries by priority and awaits the requests their handlers supply, and only when there were none
 * does TryRunEmptyQueueHandler get its turn. Init has to come first for handlers and events to
 * take part, and DeInit closes the queue again.
 */
#include "ui/popups/MetaPopupsManager.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "config/controller/DefsController.h"
#include "core/common/InternetWatcher.h"
#include "core/context/HearthmereContext.h"
#include "core/events/SceneEvents.h"
#include "meta/manager/MetaScreenManager.h"
#include "ui/windows/WindowEvents.h"
#include "core/state/GameState.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/controller/PrestigeLeaderboardController.h"
#include "events/controller/TournamentController.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "meta/manager/MetaManagers.h"
#include "tutorial/manager/TutorialsManager.h"
#include "ui/popups/handlers/MetaPopupHandlers.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/PopupRunTrigger.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Manager::Common {

using Core::Config::PopupHandlerInfo;
using Core::Config::PopupSchedulingInfo;
using Core::State::GameState;
using QF::Events::EventManager;
using QF::Utils::Logger::Log;

namespace {

constexpr int NoLimit = INT_MAX;

engine::Task<void> Nothing() { co_return; }

// The windows whose closing may call for popups: the start-level window and the three event windows,
// and the windows derived from them. A window of those types that stands in by its type name counts too.
bool TriggersOnHide(const Events::WindowHide& hide) {
    // Fallback for windows that do not derive from PopupRunTrigger. The whole name must match, so
    // a derived type that reports its own name is not caught here.
    static constexpr std::array<const char*, 4> names{"CascadeEventWindow", "StartLevelWindow",
                                                      "PrestigeLeaderboardWindow", "TournamentWindow"};
    auto* window = hide.WindowController ? hide.WindowController->Window() : nullptr;
    if (!window) return false;
    if (dynamic_cast<const ::Dozered::Common::UI::PopupRunTrigger*>(window)) return true;
    const std::string name = window->WindowTypeName();
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

Core::Archeology::ArcheologyActiveEventManager* ArcheologyEvents() {
    auto* state = GameState::Instance();
    auto* controller = state ? state->Get<Core::Controller::ArcheologyEventController>() : nullptr;
    return controller ? &controller->ArcheologySystem().ActiveEventManager() : nullptr;
}

Core::Controller::TournamentController* Tournament() {
    return GameState::TryGet<Core::Controller::TournamentController>();
}

Core::Controller::Progress::PrestigeLeaderboardController* Leaderboard() {
    return GameState::TryGet<Core::Controller::Progress::PrestigeLeaderboardController>();
}

}  // namespace

// The token source exists from construction, but the handler list stays empty until Init, so a
// queue started earlier finds nothing to run.
MetaPopupsManager::MetaPopupsManager(HandlerFactory handlers, ConfigSource config)
    : _handlerFactory(std::move(handlers)), _configSource(std::move(config)) {
    _source.emplace();
}

// The stored actions capture this, so they must be detached before the object goes.
MetaPopupsManager::~MetaPopupsManager() { Unsubscribe(); }

// An injected source has the last word: if it returns null, the definitions controller is not
// tried. Nothing is cached here, and null means no entries and a budget of 0.
std::shared_ptr<PopupSchedulingInfo> MetaPopupsManager::ReadConfig() const {
    if (_configSource) return _configSource();
    auto* state = GameState::Instance();
    return state ? state->Require<Core::Controller::DefsController>().PopupSchedulingInfo() : nullptr;
}

void MetaPopupsManager::Init() {
    // Replaces a source that a scene load may have cancelled, so that new runs get a live token.
    _source.emplace();
    RegisterHandlers();
    Subscribe();
}

void MetaPopupsManager::DeInit() {
    Unsubscribe();
    // Without a source CanStartQueue refuses every trigger until the next Init.
    _source.reset();
}

void MetaPopupsManager::RegisterHandlers() { _handlers = _handlerFactory ? _handlerFactory() : PopupHandlerList{}; }

void MetaPopupsManager::Subscribe() {
    // A repeated Init must not attach the actions again, or one event would trigger twice.
    if (_subscribed) return;
    _subscribed = true;
    // The actions are members because Unsubscribe has to hand over the same ones. A publisher that
    // does not exist at this point is passed over without affecting the others.
    _onMainScreenShown = QF::Events::Action<>([this] { Trigger(PopupTrigger::Meta); });
    if (auto screens = GameState::TryGetManager<MetaScreenManager>(false))
        screens->MainScreenShown.Subscribe(this, _onMainScreenShown);
    _onWindowHide = QF::Events::Action<Events::WindowHide>([this](const Events::WindowHide& hide) {
        if (TriggersOnHide(hide)) Trigger(PopupTrigger::Meta);
    });
    EventManager::Subscribe<Events::WindowHide>(this, _onWindowHide);
    _onPause = QF::Events::Action<bool>([this](bool paused) {
        if (!paused) Trigger(PopupTrigger::Meta);
    });
    if (auto* context = QF::Utils::EngineContext::SafeInstance()) context->OnPause.Subscribe(this, _onPause);
    _onSceneBeforeLoading = QF::Events::Action<Events::SceneBeforeLoading>([this](const Events::SceneBeforeLoading&) {
        // Cancels the token the current run was given but keeps the source itself in place until
        // Init or DeInit.
        if (_source) _source->Cancel();
    });
    EventManager::Subscribe<Events::SceneBeforeLoading>(this, _onSceneBeforeLoading);
    _onArcheologyConcluded = QF::Events::Action<Core::Archeology::ArcheologyEventFinishReason>(
        [this](const Core::Archeology::ArcheologyEventFinishReason& reason) {
            if (reason == Core::Archeology::ArcheologyEventFinishReason::Time) Trigger(PopupTrigger::ArcheologyTimeCompleted);
        });
    if (auto* archeology = ArcheologyEvents()) archeology->OnEventConcluded.Subscribe(this, _onArcheologyConcluded);
    _onLeaderboardTimeCompleted = QF::Events::Action<Core::Controller::Progress::CompleteEventInfo>(
        [this](const Core::Controller::Progress::CompleteEventInfo&) { Trigger(PopupTrigger::LeaderboardTimeCompleted); });
    if (auto* leaderboard = Leaderboard()) leaderboard->OnEventTimeCompleted.Subscribe(this, _onLeaderboardTimeCompleted);
    _onTournamentTimeCompleted = QF::Events::Action<>([this] { Trigger(PopupTrigger::TournamentTimeCompleted); });
    if (auto* tournament = Tournament()) tournament->OnEventTimeCompleted.Subscribe(this, _onTournamentTimeCompleted);
}

void MetaPopupsManager::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (auto screens = GameState::TryGetManager<MetaScreenManager>(false))
        screens->MainScreenShown.Unsubscribe(_onMainScreenShown);
    EventManager::Unsubscribe<Events::WindowHide>(_onWindowHide);
    if (auto* context = QF::Utils::EngineContext::SafeInstance()) context->OnPause.Unsubscribe(_onPause);
    EventManager::Unsubscribe<Events::SceneBeforeLoading>(_onSceneBeforeLoading);
    if (auto* archeology = ArcheologyEvents()) archeology->OnEventConcluded.Unsubscribe(_onArcheologyConcluded);
    if (auto* leaderboard = Leaderboard()) leaderboard->OnEventTimeCompleted.Unsubscribe(_onLeaderboardTimeCompleted);
    if (auto* tournament = Tournament()) tournament->OnEventTimeCompleted.Unsubscribe(_onTournamentTimeCompleted);
}

void MetaPopupsManager::Trigger(PopupTrigger trigger) {
    // Ended runs are swept only here, so the list may hold finished tasks until the next trigger.
    std::erase_if(_runs, [](const engine::Task<void>& run) { return run.IsCompleted(); });
    auto run = TryStartQueue(trigger);
    if (!run.IsCompleted()) _runs.push_back(std::move(run));
}

// A trigger that fails one of these checks is dropped, not postponed. A missing window or tutorial
// manager does not block, but a missing screen manager does. The pause flag is not consulted: a
// paused flow still lets a run start, which then holds _running while it waits in RunMainPass.
bool MetaPopupsManager::CanStartQueue() const {
    if (!_source || _running || _forceBlock) return false;
    auto windows = Context::HearthmereContext::Instance().Get<::Dozered::Common::UI::WindowManager>();
    if (windows && windows->HasWindows()) return false;
    auto tutorials = GameState::TryGetManager<TutorialsManager>(false);
    if (tutorials && tutorials->IsActiveTutorial()) return false;
    auto screens = GameState::TryGetManager<MetaScreenManager>(false);
    return screens && screens->IsMainScreenShown();
}

std::vector<PopupHandlerInfo> MetaPopupsManager::GetOrderedPopupInfos() const {
    const auto config = ReadConfig();
    std::vector<PopupHandlerInfo> infos = config ? config->PopupInfos : std::vector<PopupHandlerInfo>{};
    // Entries of equal priority keep their configured order: priorities 5, 10, 5 come out as 10,
    // first 5, second 5. The sort works on a copy, so the shared configuration stays as it is.
    std::stable_sort(infos.begin(), infos.end(),
                     [](const PopupHandlerInfo& a, const PopupHandlerInfo& b) { return a.ShowPriority > b.ShowPriority; });
    return infos;
}

int MetaPopupsManager::MaxWindowsCount() const {
    const auto config = ReadConfig();
    return config ? config->MaxWindowsCount : 0;
}

// Each entry belongs to one of two passes: the main one asks with false, the empty-queue one with
// true, so no entry fits both. An entry that names an unregistered handler is skipped without a
// log line.
bool MetaPopupsManager::CanRunPopup(const PopupHandlerInfo& info, PopupTrigger trigger,
                                    bool onlyIfNoWindowsScheduled) const {
    return info.Trigger == trigger && info.ShowIfNoOtherWindowsScheduled == onlyIfNoWindowsScheduled &&
           GetHandler(info) != nullptr;
}

std::shared_ptr<PopupHandler> MetaPopupsManager::GetHandler(const PopupHandlerInfo& info) const {
    // The first handler with the name wins; a duplicate further down the list is not reached.
    for (const auto& handler : _handlers)
        if (handler && handler->HandlerName() == info.HandlerName) return handler;
    return nullptr;
}

std::vector<PopupHandler::Request> MetaPopupsManager::GetRequests(PopupHandler& handler, const PopupsRequestArgs& args,
                                                                  int maxCount) {
    auto requests = handler.GetRequests(args);
    // Three requests with a limit of 2 leave the first two, and a limit of 0 leaves none. A
    // negative limit means no cut at all, so RunMainPass must keep its budget from falling below
    // 0.
    if (maxCount >= 0 && requests.size() > static_cast<size_t>(maxCount)) requests.resize(static_cast<size_t>(maxCount));
    return requests;
}

// Collects real requests from the handlers and discards them unrun, so GetRequests must not open
// or mark anything. The window budget is not applied here.
bool MetaPopupsManager::HasPossibleRequests(const PopupsRequestArgs& args, bool onEmptyQueue) const {
    for (const auto& info : GetOrderedPopupInfos()) {
        if (!CanRunPopup(info, args.Trigger, onEmptyQueue)) continue;
        if (!GetRequests(*GetHandler(info), args, NoLimit).empty()) return true;
    }
    return false;
}

bool MetaPopupsManager::WillShowAnyWindowOnRequest(PopupTrigger trigger) {
    if (!CanStartQueue()) return false;
    const PopupsRequestArgs args{_source->Token(), trigger};
    return HasPossibleRequests(args, false) || HasPossibleRequests(args, true);
}

engine::Task<void> MetaPopupsManager::TryStartQueue(PopupTrigger trigger) {
    // Recorded before the check, so refused triggers are listed too.
    _started.push_back(trigger);
    if (!CanStartQueue()) return Nothing();
    return TryRunPopupRequestsInternalAsync(trigger);
}

// The list is taken by value so that it lives in the coroutine's frame and the callables stay
// valid while their popups are awaited. An exception from one request ends the loop and drops the
// rest of the list.
engine::Task<void> MetaPopupsManager::RunAllRequests(std::vector<PopupHandler::Request> requests) {
    for (auto& request : requests) {
        // The request runs whether or not the no-internet window had to show first.
        auto internet = ::Dozered::Common::InternetWatcher::TryShowPlayOnlyWithInternetAsync();
        const bool shown = co_await internet;
        (void)shown;
        if (!request) continue;
        auto popup = request();
        co_await popup;
    }
}

// Spends a budget of windows across the entries. With a maximum of 2, a handler giving 1 request
// leaves 1; a second that may exceed the limit gives 3 and leaves 0; ordinary entries after that
// are skipped, while those allowed past the limit still run. The cancelled flag lives in the
// caller's frame, so the caller must await this task before leaving.
engine::Task<void> MetaPopupsManager::RunMainPass(PopupsRequestArgs args, bool& cancelled) {
    int needed = MaxWindowsCount();
    int completed = 0;
    for (const auto& info : GetOrderedPopupInfos()) {
        const auto paused = [this] { return _forcePauseFlow; };
        // Pausing takes effect between handlers; the requests of a handler already under way are
        // not held up by it.
        if (_forcePauseFlow) co_await engine::WaitWhile(paused, args.Token);
        if (!CanRunPopup(info, args.Trigger, false)) continue;
        auto handler = GetHandler(info);
        const int limit = info.ShowEvenIfWindowsLimitReached ? NoLimit : needed;
        if (limit == 0) continue;
        std::vector<PopupHandler::Request> requests;
        try {
            requests = GetRequests(*handler, args, limit);
        } catch (const engine::OperationCanceledException&) {
            // Cancellation does not count as a handler failure: it goes up to
            // TryRunPopupRequestsInternalAsync, which ends the run.
            throw;
        } catch (...) {
            // One failing handler must not take the others' popups with it.
            Log::TraceError(DarividIvuDov::Window, "MetaPopupsManager: handler '" + info.HandlerName + "' failed; skipped");
            Log::TraceException(std::current_exception(), true);
            continue;
        }
        const int count = static_cast<int>(requests.size());
        // Charged before the requests run, so the budget stays spent even if one of them fails.
        needed = std::max(0, needed - count);
        try {
            auto run = RunAllRequests(std::move(requests));
            co_await run;
        } catch (const engine::OperationCanceledException&) {
            cancelled = true;
            co_return;
        } catch (...) {
            Log::TraceError(DarividIvuDov::Window, "MetaPopupsManager: a request of '" + info.HandlerName + "' failed; skipped");
            Log::TraceException(std::current_exception(), true);
        }
        // Reached after a failed request as well, so that handler's requests still count and keep
        // the empty-queue pass from starting.
        completed += count;
    }
    if (completed == 0) {
        auto empty = TryRunEmptyQueueHandler(args);
        co_await empty;
    }
}

engine::Task<void> MetaPopupsManager::TryRunEmptyQueueHandler(PopupsRequestArgs args) {
    for (const auto& info : GetOrderedPopupInfos()) {
        if (!CanRunPopup(info, args.Trigger, true)) continue;
        try {
            auto run = RunAllRequests(GetRequests(*GetHandler(info), args, MaxWindowsCount()));
            co_await run;
        } catch (const engine::OperationCanceledException&) {
        } catch (...) {
            Log::TraceError(DarividIvuDov::Window, "MetaPopupsManager: handler '" + info.HandlerName + "' failed; skipped");
            Log::TraceException(std::current_exception(), true);
        }
        // Only the first fitting entry gets a turn, even if it had no requests or failed.
        co_return;
    }
}

engine::Task<void> MetaPopupsManager::TryRunPopupRequestsInternalAsync(PopupTrigger trigger) {
    // Checked again right before the flag is taken; no await lies between the two, so another
    // trigger cannot slip in there on the same thread.
    if (!CanStartQueue()) co_return;
    _running = true;
    const PopupsRequestArgs args{_source->Token(), trigger};
    bool cancelled = false;
    try {
        auto pass = RunMainPass(args, cancelled);
        co_await pass;
    } catch (const engine::OperationCanceledException&) {
        cancelled = true;
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
        cancelled = true;
    }
    // Whatever ended the run, the next trigger must find the queue free.
    _running = false;
    if (cancelled) co_return;
    // _running is already false here, so a listener is not refused on its account when it starts
    // the next queue. A run that ended with the cancelled flag set sends neither notice.
    EventManager::Fire(MetaPopupQueueEnded{});
    QueueEnded.Fire();
}

}  // namespace Dozered::Manager::Common
