/*
 * Supplies the staging that scripted kitchen tutorials share: finding seats and unlocked
 * providers, bringing in visitors, placing food and pausing the level. Init waits for a kitchen
 * scene and then calls the derived InitTutorial; DeInit resumes the level, clears the staged food
 * and ends listening. Work that finishes later is tied to a shared generation counter, which
 * DeInit and the destructor raise, so a delayed step can tell that its staging is over. Listeners,
 * placed food and paused timers are recorded as they are made, and the cleanup works from those
 * records.
 */
#include "tutorial/scripted/BaseDozeredTutorialHandler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/events/SceneEvents.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "kitchen/play/models/FoodModel.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/timer/CallbackTimer.h"
#include "kitchen/play/visitors/VisitorOrderController.h"
#include "kitchen/play/visitors/VisitorsManager.h"
#include "upgrades/manager/UpgradeManager.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Tutorial::Handler::Implementation {

using Core::State::GameState;
using Kitchen::BaseDozeredPlace;
using Kitchen::FoodPlace;
using Kitchen::Visitor::VisitorOrderController;
using QF::Events::EventManager;
using QF::Utils::Logger::Log;

namespace {
// Looked up afresh on each call and null when the manager is absent, so each caller tests the
// result.
std::shared_ptr<Manager::VisitorsManager> Visitors() { return GameState::TryGetManager<Manager::VisitorsManager>(false); }
std::shared_ptr<Manager::LevelProcessManager> LevelProcess() {
    return GameState::TryGetManager<Manager::LevelProcessManager>(false);
}
}  // namespace

BaseDozeredTutorialHandler::BaseDozeredTutorialHandler() = default;

BaseDozeredTutorialHandler::~BaseDozeredTutorialHandler() {
    // The derived part is already destroyed here, so DeInitTutorial can't be reached; only what
    // the base itself holds is released.
    ++*_generation;
    UnlistenAll();
    if (_subscribedToScene)
        EventManager::Unsubscribe<Events::SceneInitializedPost>(
            QF::Events::Action<Events::SceneInitializedPost>::Bind(this, &BaseDozeredTutorialHandler::OnSceneInitializedPost));
}

// ---- life cycle

void BaseDozeredTutorialHandler::Init() {
    // The flag keeps a second Init from subscribing twice, and tells DeInit and the destructor
    // whether there is anything to unsubscribe.
    if (_subscribedToScene) return;
    EventManager::Subscribe<Events::SceneInitializedPost>(
        this, QF::Events::Action<Events::SceneInitializedPost>::Bind(this, &BaseDozeredTutorialHandler::OnSceneInitializedPost));
    _subscribedToScene = true;
}

void BaseDozeredTutorialHandler::OnSceneInitializedPost(const Events::SceneInitializedPost& e) {
    if (e.SceneType != Core::Common::SceneType::Kitchen || IsActiveAnyTutorial()) return;
    InitTutorial();
    // InitTutorial may decline, or may still be waiting for its visitor. The level is held here
    // only if a tutorial is already active; a handler that starts later must pause it itself.
    if (IsActiveAnyTutorial()) PauseUpdateLevelHandler();
}

void BaseDozeredTutorialHandler::DeInit() {
    // Goes first, while the record of paused timers is still there to resume from.
    ContinueLevel();
    FreeFoodPlaces(true);
    DeInitTutorial();
    // Steps wrapped by WhileStaged before this point no longer run, even if the same handler is
    // staged again.
    ++*_generation;
    // Catches the listeners that the derived DeInitTutorial did not remove by key.
    UnlistenAll();
    if (_subscribedToScene) {
        EventManager::Unsubscribe<Events::SceneInitializedPost>(
            QF::Events::Action<Events::SceneInitializedPost>::Bind(this, &BaseDozeredTutorialHandler::OnSceneInitializedPost));
        _subscribedToScene = false;
    }
}

// Wraps a step so that it runs only in the staging that made it. A step made at generation 0 finds
// 1 after DeInit and does nothing. The weak pointer covers a destroyed handler, as the counter is
// then gone and the captured step is never called.
std::function<void()> BaseDozeredTutorialHandler::WhileStaged(std::function<void()> step) {
    std::weak_ptr<int> generation = _generation;
    const int made = *_generation;
    return [generation, made, step = std::move(step)] {
        const auto now = generation.lock();
        if (now && *now == made) step();
    };
}

bool BaseDozeredTutorialHandler::IsListening(const std::string& key) const {
    return std::any_of(_listening.begin(), _listening.end(), [&](const Listening& l) { return l.key == key; });
}

void BaseDozeredTutorialHandler::Unlisten(const std::string& key) {
    const auto it = std::find_if(_listening.begin(), _listening.end(), [&](const Listening& l) { return l.key == key; });
    if (it == _listening.end()) return;
    // The function is moved out because erasing the entry would destroy it. Erasing first also
    // means IsListening already answers false while the unsubscribing runs.
    auto unsubscribe = std::move(it->unsubscribe);
    _listening.erase(it);
    unsubscribe();
}

void BaseDozeredTutorialHandler::UnlistenAll() {
    // The list is taken over before the calls, so an unsubscribe that reaches back into _listening
    // can't upset this loop.
    auto listening = std::move(_listening);
    _listening.clear();
    for (auto& l : listening) l.unsubscribe();
}

// ---- finding things in the kitchen

std::vector<VisitorOrderController*> BaseDozeredTutorialHandler::FindVisitorOrderControllers() {
    // Callers take the front seat or hand out orders by index, so this ordering by x decides which
    // seat a visitor gets.
    auto seats = FindObjects<VisitorOrderController>();
    // Whole units of difference only: seats closer than one unit keep their order.
    std::stable_sort(seats.begin(), seats.end(), [](const VisitorOrderController* a, const VisitorOrderController* b) {
        const float ax = a->GetTransform().Position().x;
        const float bx = b->GetTransform().Position().x;
        return static_cast<long long>(ax - bx) < 0;
    });
    return seats;
}

bool BaseDozeredTutorialHandler::IsUnlockedMachineNamed(const Kitchen::Mechanics::KitchenMechanic* machine,
                                                        const std::string& name) {
    // An empty name accepts whichever machine is unlocked. Machines about to be destroyed are
    // ruled out before their name or lock is looked at.
    return machine && !machine->IsDestroyRequested() && (name.empty() || machine->MachineName.Name == name) &&
           machine->IsMachineUnlocked();
}

Kitchen::FoodProvider* BaseDozeredTutorialHandler::FindUnlockedFoodProvider(
    const std::vector<Kitchen::FoodProviderDescription>& descriptions, const std::string& foodName) {
    for (const auto& description : descriptions) {
        Kitchen::FoodProvider* provider = description.Provider.Get();
        // A locked provider with the right name doesn't end the search; a later description of the
        // same food may still match.
        if (provider && provider->FoodName == foodName && IsFoodProviderUnlocked(provider)) return provider;
    }
    return nullptr;
}

// A food counts as unlocked when its upgrade exists and is opened. No upgrade manager, an empty
// food name or a food without an upgrade all count as locked.
bool BaseDozeredTutorialHandler::IsFoodProviderUnlocked(const Kitchen::FoodProvider* provider) {
    if (!provider) return false;
    const auto upgrades = GameState::TryGetManager<Manager::UpgradeManager>(false);
    if (!upgrades || provider->FoodName.empty()) return false;
    const auto upgrade = upgrades->GetFoodUpgrade(provider->FoodName);
    return upgrade && upgrades->IsUpgradeOpened(*upgrade);
}

// ---- visitors

engine::Promise<> BaseDozeredTutorialHandler::CreateCustomers(const std::vector<std::string>& orders) {
    // Each alias becomes a visitor of its own: {a, b} turns into {{a}, {b}}, two visitors with one
    // dish each, whereas {{a, b}} would be one visitor wanting both.
    std::vector<std::vector<std::string>> list;
    for (const auto& alias : orders) list.push_back({alias});
    return CreateCustomers(list);
}

engine::Promise<> BaseDozeredTutorialHandler::CreateCustomers(const std::vector<std::vector<std::string>>& orders) {
    // Replaces the previous list, which GetCustomerWithOrder and SetVisitorsTimer read. Visitors
    // sent straight through SpawnVisitors are not entered in it.
    _spawnedVisitors = std::make_unique<std::vector<DozeredTutorialVisitorInfo>>();
    const auto seats = FindVisitorOrderControllers();
    // Orders beyond the number of seats are dropped: three orders and two seats give two visitors.
    // With no seats the list stays empty and SpawnVisitors rejects.
    for (size_t i = 0; i < orders.size() && i < seats.size(); ++i) _spawnedVisitors->push_back({seats[i], orders[i]});
    return SpawnVisitors(*_spawnedVisitors);
}

engine::Promise<> BaseDozeredTutorialHandler::SpawnVisitors(const std::vector<DozeredTutorialVisitorInfo>& visitors) {
    // Copied now because the callbacks below may run after this handler is gone and still need the
    // name for their messages.
    const std::string name = TutorialName();
    if (visitors.empty()) {
        const std::string message = "[" + name + "] visitors is empty";
        Log::TraceError(DarividIvuDov::Tutorial, message);
        return engine::Promise<>::Rejected(std::make_exception_ptr(std::runtime_error(message)));
    }
    // The seats are kept by handle: the kitchen may be left while the visitors walk out.
    std::vector<std::pair<engine::Handle<VisitorOrderController>, std::vector<std::string>>> seats;
    // A null seat becomes an empty handle. It fails later in SpawnSpecialVisitor, in the same way
    // as a seat destroyed during the wait.
    for (const auto& visitor : visitors)
        seats.emplace_back(visitor.OrderController ? visitor.OrderController->HandleAs<VisitorOrderController>()
                                                   : engine::Handle<VisitorOrderController>(),
                           visitor.Aliases);
    engine::Promise<> done;
    FinishVisitors()
        .Then([this, name, seats, done, alive = std::weak_ptr<int>(_generation)]() mutable {
            // Must precede any use of the handler. If the handler is gone, the promise is neither
            // resolved nor rejected, so steps chained to it don't run.
            if (alive.expired()) return;
            for (const auto& [seat, aliases] : seats) {
                // The first failure rejects and stops the loop: if the second of three can't be
                // seated, the first stays and the third isn't tried.
                if (!SpawnSpecialVisitor(seat.Get(), aliases)) {
                    const std::string message = "[" + name + "] visitors spawn error";
                    Log::TraceError(DarividIvuDov::Tutorial, message);
                    done.Reject(std::make_exception_ptr(std::runtime_error(message)));
                    return;
                }
            }
            done.Resolve();
        })
        .Catch([name, done](std::exception_ptr error) mutable {
            // Rethrowing is the way to read the text of an exception_ptr. Something not derived
            // from std::exception keeps this default text, and the caller receives the original
            // error either way.
            std::string what = "unknown error";
            try {
                if (error) std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log::TraceError(DarividIvuDov::Tutorial, "[" + name + "] " + what);
            done.Reject(error);
        });
    return done;
}

engine::Promise<> BaseDozeredTutorialHandler::FinishVisitors() {
    const auto visitors = Visitors();
    // A rejected promise rather than an exception, so SpawnVisitors handles it in its Catch like
    // other failures.
    if (!visitors) return engine::Promise<>::Rejected(std::make_exception_ptr(std::runtime_error("VisitorsManager is null")));
    return visitors->FinishVisitors();
}

bool BaseDozeredTutorialHandler::SpawnSpecialVisitor(VisitorOrderController* orderController,
                                                     const std::vector<std::string>& aliases) {
    const auto visitors = Visitors();
    return visitors && orderController && visitors->SpawnSpecialOrderVisitor(true, true, orderController, aliases);
}

VisitorOrderController* BaseDozeredTutorialHandler::GetCustomerWithOrder(const std::string& order) const {
    // Empty until CreateCustomers has run. If several visitors want the dish, the first in seat
    // order is returned.
    if (!_spawnedVisitors) return nullptr;
    for (const auto& visitor : *_spawnedVisitors)
        if (std::find(visitor.Aliases.begin(), visitor.Aliases.end(), order) != visitor.Aliases.end())
            return visitor.OrderController;
    return nullptr;
}

void BaseDozeredTutorialHandler::SetVisitorsTimer(float leftTimeNormalized) {
    if (!_spawnedVisitors) return;
    // All visitors are checked before a timer is touched, so one missing seat or timer leaves the
    // others as they were.
    for (const auto& visitor : *_spawnedVisitors)
        if (!visitor.OrderController || !visitor.OrderController->Timer()) return;
    for (const auto& visitor : *_spawnedVisitors) {
        auto* timer = visitor.OrderController->Timer();
        const float duration = timer->TimerState().Interval;
        // The argument is the share of time left, while Reset is given the share already used:
        // with 0.25 left of an interval of 40, it gets 30 and 40.
        timer->Reset((1.0f - leftTimeNormalized) * duration, duration);
        timer->PauseTimer();
    }
}

// ---- level pause and resume

void BaseDozeredTutorialHandler::PauseUpdateLevelHandler() {
    if (const auto process = LevelProcess()) process->PauseUpdateLevelHandler();
}

void BaseDozeredTutorialHandler::PauseVisitorsTimers() {
    if (const auto visitors = Visitors()) visitors->PauseVisitors();
}

void BaseDozeredTutorialHandler::ResumeVisitorsTimers() {
    if (const auto visitors = Visitors()) visitors->ResumeVisitors();
}

// Cooking goes on; its timers are held separately through PauseAllDozeredTimers or
// PauseDozeredTimers. ContinueLevel resumes both kinds.
void BaseDozeredTutorialHandler::PauseLevel() {
    PauseUpdateLevelHandler();
    PauseVisitorsTimers();
    if (const auto visitors = Visitors()) visitors->PauseSpawnVisitor();
}

void BaseDozeredTutorialHandler::ContinueLevel() {
    const auto process = LevelProcess();
    // Without an active level nothing is resumed, and the held cooking timers stay in their list.
    if (!process || !process->IsLevelActive()) return;
    ResumeDozeredTimers();
    ResumeVisitorsTimers();
    if (const auto visitors = Visitors()) visitors->ResumeSpawnVisitor();
    process->ContinueUpdateLevelHandler();
}

// ---- dozered timers

void BaseDozeredTutorialHandler::PauseAllDozeredTimers() {
    for (BaseDozeredPlace* place : FindObjects<BaseDozeredPlace>()) {
        auto* timer = place->Timer();
        // Skipping timers already held keeps one entry for each, so pausing twice needs only one
        // resume.
        if (!timer || HoldsDozeredTimer(place)) continue;
        _pausedDozeredTimers.push_back({place->HandleAs<BaseDozeredPlace>(), timer});
        timer->PauseTimer();
    }
}

void BaseDozeredTutorialHandler::PauseDozeredTimers(const std::vector<BaseDozeredPlace*>& dozeredPlaces) {
    for (BaseDozeredPlace* place : dozeredPlaces) {
        auto* timer = place ? place->Timer() : nullptr;
        if (!timer || HoldsDozeredTimer(place)) continue;
        _pausedDozeredTimers.push_back({place->HandleAs<BaseDozeredPlace>(), timer});
        // Unlike PauseAllDozeredTimers, this also resets each timer before holding it.
        timer->Reset();
        timer->PauseTimer();
    }
}

void BaseDozeredTutorialHandler::ResumeDozeredTimers() {
    // The list is emptied before timers play, so a callback from PlayTimer finds none held. A
    // stored timer pointer may be stale by now, so it is followed only after its place confirms
    // that it still owns that timer.
    auto paused = std::move(_pausedDozeredTimers);
    _pausedDozeredTimers.clear();
    // Only a timer its place still owns: a place that started a new stage made a new one.
    for (const auto& held : paused)
        if (auto* place = held.place.Get(); place && place->Timer() == held.timer && held.timer->IsActive())
            held.timer->PlayTimer();
}

// Place and timer must both match. A place that has since received a new timer counts as not held,
// so the new one can be paused too.
bool BaseDozeredTutorialHandler::HoldsDozeredTimer(const BaseDozeredPlace* place) const {
    if (!place || !place->Timer()) return false;
    return std::any_of(_pausedDozeredTimers.begin(), _pausedDozeredTimers.end(), [&](const PausedTimer& held) {
        return held.place.Get() == place && held.timer == place->Timer();
    });
}

// ---- food on places

bool BaseDozeredTutorialHandler::TrySpawnFood(const std::string& foodName, FoodPlace* foodPlace) {
    return foodPlace && foodPlace->TryCombine(Kitchen::Models::FoodModel(foodName));
}

namespace {
// The address gives each place its own key, so ending one listener leaves those of other places
// alone.
std::string FreedKey(const FoodPlace* place) {
    return "spawned-place-freed:" + std::to_string(reinterpret_cast<uintptr_t>(place));
}
}  // namespace

bool BaseDozeredTutorialHandler::TrySpawnFoods(const std::vector<TutorialSpawnFoodInfo>& foodInfos) {
    for (const auto& info : foodInfos) {
        // An entry without a place is skipped and doesn't count as a failure.
        if (!info.FoodPlace) continue;
        Listen<FoodPlace*>(FreedKey(info.FoodPlace), info.FoodPlace, info.FoodPlace->OnPlaceFreed,
                           [this](FoodPlace* const& place) { OnSpawnedPlaceFreed(place); });
        // Recorded before the food goes in, so that if the second of three foods is refused, the
        // cleanup below also finds this half-filled place.
        _spawnedFoodInfos.push_back({info, info.FoodPlace->HandleAs<FoodPlace>()});
        for (const auto& food : info.Foods) {
            if (!TrySpawnFood(food, info.FoodPlace)) {
                // Passing false empties each recorded place, including those from earlier calls,
                // whatever its FreeAfterTutorialCompleted says.
                FreeFoodPlaces(false);
                return false;
            }
        }
    }
    return true;
}

void BaseDozeredTutorialHandler::OnSpawnedPlaceFreed(FoodPlace* place) {
    // Our own emptying forgets the place before it frees it.
    if (!IsListening(FreedKey(place))) return;
    // Once the place has been emptied, what lands on it next isn't the tutorial's food, so
    // FreeFoodPlaces must no longer clear it.
    std::erase_if(_spawnedFoodInfos, [&](const SpawnedFood& s) { return s.info.FoodPlace == place; });
    Unlisten(FreedKey(place));
}

void BaseDozeredTutorialHandler::FreeFoodPlaces(bool isTutorialCompleted) {
    auto spawned = std::move(_spawnedFoodInfos);
    _spawnedFoodInfos.clear();
    for (const auto& s : spawned) {
        // The handle gives null for a place destroyed in the meantime; the raw pointer in the info
        // would not show that.
        FoodPlace* place = s.place.Get();
        if (!place) continue;
        // After completion, food without this flag stays on its place, though it is no longer
        // tracked.
        if (isTutorialCompleted && !s.info.FreeAfterTutorialCompleted) continue;
        // Must come before FreePlace, or the tutorial's own emptying would be reported back to
        // OnSpawnedPlaceFreed.
        Unlisten(FreedKey(place));
        place->FreePlace(true);
    }
}

}  // namespace Dozered::Tutorial::Handler::Implementation
