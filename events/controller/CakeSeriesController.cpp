/*
 * Counts cakes won in a row of levels and decides when the series is full or lost. Two counts
 * carry the state: level results change the future one, and the shown one follows in
 * ProcessEventItems or at the next level start. Level events arrive through the event bus between
 * Init, which subscribes, and Reset or destruction, which unsubscribes. The bonus is judged on the
 * shown count, so a tenth cake has no effect until the shown count has caught up.
 */
#include "events/controller/CakeSeriesController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "config/controller/DefsController.h"
#include "core/controller/StateJson.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "progress/controller/ProgressController.h"
#include "values/DarividIvuDov.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"
#include "config/model/WindowsConfig.h"

namespace Dozered::Core::Controller::State {

namespace {
// A count outside the series' range in a stored document is pulled back into it.
int32_t ReadCount(const nlohmann::ordered_json& json, const char* name) {
    // With a limit of 10, a stored 14 reads as 10, a stored -3 as 0, and a value that cannot be
    // read as 0.
    return std::clamp(StateJson::ReadInt(json, name).value_or(0), 0, CakeSeriesController::BonusActivationItemsCount);
}
}  // namespace

void to_json(nlohmann::ordered_json& json, const CakeSeriesControllerState& state) {
    // The cast selects the overload for the base fields; without it this function would call
    // itself without end.
    to_json(json, static_cast<const BaseState&>(state));
    json["CurrentEventItemsCount"] = state.CurrentEventItemsCount;
    json["FutureEventItemsCount"] = state.FutureEventItemsCount;
    json["IsStartWindowShown"] = state.IsStartWindowShown;
    json["IsLevelPlaying"] = state.IsLevelPlaying;
}

void from_json(const nlohmann::ordered_json& json, CakeSeriesControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    state.CurrentEventItemsCount = ReadCount(json, "CurrentEventItemsCount");
    state.FutureEventItemsCount = ReadCount(json, "FutureEventItemsCount");
    state.IsStartWindowShown = StateJson::ReadBool(json, "IsStartWindowShown").value_or(false);
    state.IsLevelPlaying = StateJson::ReadBool(json, "IsLevelPlaying").value_or(false);
}

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

using QF::Events::EventManager;
using ::Dozered::Common::LevelFinishReason;

// The actions are bound once to this object and kept as members, so that Unsubscribe can hand back
// the same ones Subscribe registered. A null defs is allowed: IsEventActive then looks the
// controller up through the owner.
CakeSeriesController::CakeSeriesController(Core::State::GameState& owner, DefsController* defs)
    : BaseStateController(owner),
      _defs(defs),
      _onLevelStarted(QF::Events::Action<::Dozered::Events::LevelStarted>::Bind(this, &CakeSeriesController::OnLevelStarted)),
      _onLevelFinished(QF::Events::Action<::Dozered::Events::LevelFinished>::Bind(this, &CakeSeriesController::OnLevelFinished)) {}

// The bound actions point at this object, so they must leave the event bus before it is gone.
CakeSeriesController::~CakeSeriesController() { Unsubscribe(); }

void CakeSeriesController::Init() {
    BaseStateController::Init();
    Subscribe();
}

void CakeSeriesController::Subscribe() {
    // A repeated Init must not register the handlers twice, or one won level would add two cakes.
    if (_subscribed) return;
    _subscribed = true;
    EventManager::Subscribe<::Dozered::Events::LevelStarted>(this, _onLevelStarted);
    EventManager::Subscribe<::Dozered::Events::LevelFinished>(this, _onLevelFinished);
}

void CakeSeriesController::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    EventManager::Unsubscribe<::Dozered::Events::LevelStarted>(_onLevelStarted);
    EventManager::Unsubscribe<::Dozered::Events::LevelFinished>(_onLevelFinished);
}

void CakeSeriesController::PostLoad() {
    BaseStateController::PostLoad();
    // A level still running when the game stopped counts as lost.
    if (_state->IsLevelPlaying && IsEventBonusActive()) {
        // Only the future count is emptied. The shown one keeps its ten until ProcessEventItems or
        // the next level start copies the zero over.
        _state->FutureEventItemsCount = 0;
        _state->IsLevelPlaying = false;
    }
}

void CakeSeriesController::Reset() {
    BaseStateController::Reset();
    // After this, level events no longer reach the controller until Init subscribes again.
    Unsubscribe();
}

bool CakeSeriesController::IsEventActive() const {
    const auto events = _defs ? _defs->EventsInfo() : Owner().Require<DefsController>().EventsInfo();
    const int32_t minLevel = events ? events->CakeSeriesMinLevel : 0;
    // The +1 stands for the level the player is about to play: with a minimum of 20, the series
    // opens at 19 finished levels. Without events info the minimum is 0.
    return Owner().Require<ProgressController>().FinishedLevelsCount() + 1 >= minLevel;
}

void CakeSeriesController::SetStartWindowShownState() {
    // Fired before the flag is set, so a handler that asks CanShowEventStartWindow still gets
    // true. Later calls only save.
    if (!_state->IsStartWindowShown) OnEventStarted.Fire();
    _state->IsStartWindowShown = true;
    Owner().Save(true);
}

void CakeSeriesController::ProcessEventItems() {
    if (_state->CurrentEventItemsCount == _state->FutureEventItemsCount) return;
    // Stored before the event fires, so that handlers reading CurrentItemsCount see the same
    // number they are passed. After a lost bonus that number is 0.
    _state->CurrentEventItemsCount = _state->FutureEventItemsCount;
    OnEvenUpdated.Fire(_state->CurrentEventItemsCount);
    Owner().Save(true);
}

void CakeSeriesController::CheatSetEventItemsCounter(int32_t value) {
    if (value < 0 || value > BonusActivationItemsCount) {
        QF::Utils::Logger::Log::TraceWarning(DarividIvuDov::State,
                                             "Cake Series items value must be: 0 <= value < " +
                                                 std::to_string(BonusActivationItemsCount) + ".");
        return;
    }
    // Both counts move together, which leaves ProcessEventItems nothing to catch up on, so
    // OnEvenUpdated does not fire.
    _state->CurrentEventItemsCount = value;
    _state->FutureEventItemsCount = value;
    Owner().Save(false);
}

void CakeSeriesController::OnLevelStarted(const ::Dozered::Events::LevelStarted&) {
    _state->IsLevelPlaying = true;
    // Catches up without firing OnEvenUpdated. The level then runs with equal counts, and its end
    // is judged on the count it began with.
    _state->CurrentEventItemsCount = _state->FutureEventItemsCount;
    Owner().Save(true);
}

void CakeSeriesController::OnLevelFinished(const ::Dozered::Events::LevelFinished& payload) {
    _state->IsLevelPlaying = false;
    // Levels finished before the start window was shown add no cake, even when the series is
    // already unlocked.
    if (!IsEventActive() || !_state->IsStartWindowShown) return;
    // A win raises the future count by one and stops at ten: 9 becomes 10, and 10 stays 10. None
    // puts the future count back to the shown one. Other reasons empty the series only while the
    // bonus is on, so a loss at 7 cakes keeps all 7.
    switch (payload.FinishReason) {
        case LevelFinishReason::None:
            _state->FutureEventItemsCount = _state->CurrentEventItemsCount;
            break;
        case LevelFinishReason::LevelWon:
            _state->FutureEventItemsCount =
                std::clamp(_state->FutureEventItemsCount + 1, 0, BonusActivationItemsCount);
            break;
        default:
            if (IsEventBonusActive()) _state->FutureEventItemsCount = 0;
            break;
    }
    Owner().Save(true);
}

}  // namespace Dozered::Core::Controller
