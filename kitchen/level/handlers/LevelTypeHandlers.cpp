/*
 * Enforces what limits a level: a countdown, a number of visitors, or several such handlers
 * combined. The time handler is driven by Update, the visitors handler by spawn and order events,
 * and both report to the display through LevelTypeProgress. When a limit runs out, the level is
 * completed if its target is met; otherwise an event announces the failed attempt. A booster can
 * then extend the limit and let play go on.
 */
#include "kitchen/level/handlers/LevelTypeHandlers.h"

#include <climits>
#include <cmath>

#include "config/controller/DefsController.h"
#include "config/model/GameplayConfig.h"
#include "core/state/GameState.h"
#include "progress/common/GameStateAccess.h"
#include "economy/manager/BoosterManager.h"
#include "progress/controller/PauseController.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/visitors/VisitorOrderController.h"
#include "kitchen/play/visitors/VisitorsManager.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Kitchen::Handlers::LevelTypeHandlers {

using ::Dozered::Common::Enum::BoosterType;
using ::Dozered::Common::LevelType;
using Core::State::GameState;
using QF::Events::EventManager;
using Utils::Sound::SoundHelper;

namespace {

using Progress::BoosterParams;

std::shared_ptr<Manager::VisitorsManager> Visitors() { return GameState::TryGetManager<Manager::VisitorsManager>(false); }

// A special visitor (a tutorial's, a booster's) is not one of the level's visitors.
bool IsSpecial(const Visitor::VisitorOrderController* seat) { return seat && seat->IsSpecial(); }

std::shared_ptr<Manager::LevelProcessManager> CurrentLevelProcess() {
    return GameState::TryGetManager<Manager::LevelProcessManager>(false);
}

float CurDeltaTime() {
    auto* pause = Core::Controller::PauseController::Instance();
    // Without a pause controller no time passes, so the level timer stands still.
    return pause ? pause->CurDeltaTime() : 0.0f;
}

// The whole seconds shown, truncated toward zero; beyond the integers the smallest one, as
// the display always showed it.
std::string WholeSeconds(float seconds) {
    // The cast below is undefined outside the int32_t range, hence the test first. Ordinary values
    // lose their fraction: 4.9 shows 4 and -0.5 shows 0.
    if (!std::isfinite(seconds) || seconds >= 2147483648.0f || seconds < -2147483648.0f)
        return std::to_string(INT_MIN);
    return std::to_string(static_cast<int32_t>(seconds));
}

}  // namespace

void CombinedLevelTypeHandler::DeInit() {
    for (const auto& handler : _handlers)
        if (handler) handler->DeInit();
}

void CombinedLevelTypeHandler::Update() {
    for (const auto& handler : _handlers)
        if (handler) handler->Update();
}

void CombinedLevelTypeHandler::FireStatus() {
    for (const auto& handler : _handlers)
        if (handler) handler->FireStatus();
}

// One inactive handler makes the whole level inactive, while an empty list counts as active.
bool CombinedLevelTypeHandler::IsLevelActive() {
    for (const auto& handler : _handlers)
        if (handler && !handler->IsLevelActive()) return false;
    return true;
}

void CombinedLevelTypeHandler::LoseByTarget() {
    // Only the first handler is told, so the order of the list decides who handles the loss.
    if (!_handlers.empty() && _handlers.front()) _handlers.front()->LoseByTarget();
}

TimeLevelTypeHandler::TimeLevelTypeHandler(float levelTimeSeconds, float spawnVisitorsBlockTimeSeconds)
    : _clockSound("Clock", "Common"), _spawnVisitorsBlockTime(spawnVisitorsBlockTimeSeconds) {
    // The timer must exist before FireTimerStatus below, which otherwise returns without
    // announcing anything.
    _levelTimer.emplace(levelTimeSeconds);
    _onBoosterActivated = QF::Events::Action<Events::BoosterActivated>::Bind(this, &TimeLevelTypeHandler::OnBoosterActivated);
    EventManager::Subscribe<Events::BoosterActivated>(this, _onBoosterActivated);
    FireTimerStatus();
}

// Repeats the unsubscription of DeInit, so a handler destroyed without DeInit leaves no callback
// to itself behind.
TimeLevelTypeHandler::~TimeLevelTypeHandler() { EventManager::Unsubscribe<Events::BoosterActivated>(_onBoosterActivated); }

void TimeLevelTypeHandler::DeInit() {
    EventManager::Unsubscribe<Events::BoosterActivated>(_onBoosterActivated);
    // From here on the time left reads as zero, and Update no longer reaches its tick.
    _levelTimer.reset();
    if (_clockSoundPlaying) StopClockSound();
}

QF::Utils::TimeDelta TimeLevelTypeHandler::LevelTimeLeft() const {
    if (!_levelTimer) return QF::Utils::TimeDelta::Zero;
    return QF::Utils::TimeDelta::FromSec(_levelTimer->Interval() - _levelTimer->Timer());
}

float TimeLevelTypeHandler::FireTimerStatus() {
    if (!_levelTimer) return 0;
    // With an interval of 60 and the timer at 49.5, 10.5 seconds are left: the text is 10, the
    // first flag (below 11) is set and the second (below 5) is not.
    const float left = _levelTimer->Interval() - _levelTimer->Timer();
    EventManager::Fire(Events::LevelTypeProgress(WholeSeconds(left), _levelTimer->Interval(), left, left < 11.0f,
                                                 left < 5.0f, LevelType::Time));
    return left;
}

void TimeLevelTypeHandler::StopClockSound() {
    SoundHelper::StopByIdInPool(_clockSound, 0);
    _clockSoundPlaying = false;
}

void TimeLevelTypeHandler::Update() {
    const float left = FireTimerStatus();
    // Closes the entrance near the end of the level. Testing SpawnActive avoids stopping it again
    // on every update.
    if (auto visitors = Visitors(); visitors && visitors->SpawnActive() && left < _spawnVisitorsBlockTime)
        visitors->StopSpawnVisitor();
    auto process = CurrentLevelProcess();
    if (!process) return;
    // The flag lets the clock start once per countdown instead of on every update. It stops when
    // the time is up, and a time extension lets it start again later.
    if (left > 0 && left <= StartClockSound && !_clockSoundPlaying) {
        SoundHelper::PlayByIdInPool(_clockSound, true);
        _clockSoundPlaying = true;
    } else if (left <= 0 && _clockSoundPlaying) {
        StopClockSound();
    }
    // The status above is announced even while the level is inactive, but the timer advances only
    // while it is active.
    if (!process->IsLevelActive() || !_levelTimer) return;
    if (!_levelTimer->Tick(CurDeltaTime())) return;
    _isLevelActive = false;
    // Running out of time is not yet a loss: a target that is already met completes the level.
    if (process->IsCompleteLevelTarget()) {
        process->StartCompleteLevel(false);
        return;
    }
    UpdateTimer(0);
    // Only announces that the time is up. The level is not ended here, since a time booster can
    // still set this handler active again.
    EventManager::Fire(Events::LevelAttemptTimeLeft{});
}

void TimeLevelTypeHandler::OnBoosterActivated(const Events::BoosterActivated& e) {
    if (e.BoosterType != BoosterType::AdditionalTime && e.BoosterType != BoosterType::AdTime) return;
    // Undoes the flag that Update cleared when the time ran out.
    _isLevelActive = true;
    const auto params = BoosterParams();
    const auto* info = params ? params->AdditionalTime.get() : nullptr;
    // The bought booster and the ad booster have separate lengths. Without booster parameters,
    // both this extension and the visitor freeze below are zero.
    const QF::Utils::TimeDelta extra =
        !info ? QF::Utils::TimeDelta::Zero
              : (e.BoosterType == BoosterType::AdditionalTime ? info->TimeForMoneyBooster : info->TimeForAdBooster);
    UpdateTimer(extra.Sec());
    if (auto boosters = GameState::TryGetManager<Manager::BoosterManager>(false))
        boosters->ActivateTemporaryBooster(BoosterType::OrlaneLevel, info ? info->VisitorFreezeTime.Sec() : 0.0f);
    // Reopens the entrance that Update closed. If the extended time is still under the block time,
    // the next Update closes it again.
    if (auto visitors = Visitors()) visitors->ResumeSpawnVisitor();
}

// Tracks two numbers: the visitors still to be served, and those spawned but not yet served. Their
// difference is the number still to spawn.
VisitorsLevelTypeHandler::VisitorsLevelTypeHandler(int32_t visitorsAmount)
    : _initAmount(visitorsAmount), _visitorsRemaining(visitorsAmount) {
    _onBooster = QF::Events::Action<Events::BoosterActivated>::Bind(this, &VisitorsLevelTypeHandler::OnBoosterAdditionalVisitors);
    _onSpawned = QF::Events::Action<Events::VisitorSpawned>::Bind(this, &VisitorsLevelTypeHandler::OnVisitorSpawned);
    _onCompleted = QF::Events::Action<Events::OrderCompleted>::Bind(this, &VisitorsLevelTypeHandler::OnOrderCompleted);
    // Bound here but not subscribed yet; OnVisitorSpawned does that once no more visitors are to
    // come.
    _onLastLeft = QF::Events::Action<Events::VisitorLastVisitorLeft>::Bind(this, &VisitorsLevelTypeHandler::OnLastVisitorLeft);
    EventManager::Subscribe<Events::BoosterActivated>(this, _onBooster);
    EventManager::Subscribe<Events::VisitorSpawned>(this, _onSpawned);
    EventManager::Subscribe<Events::OrderCompleted>(this, _onCompleted);
    FireVisitorStatus();
}

VisitorsLevelTypeHandler::~VisitorsLevelTypeHandler() {
    Unsubscribe();
    // The last-visitor subscription is not part of Unsubscribe, so it is removed separately.
    EventManager::Unsubscribe<Events::VisitorLastVisitorLeft>(_onLastLeft);
}

void VisitorsLevelTypeHandler::Unsubscribe() {
    EventManager::Unsubscribe<Events::BoosterActivated>(_onBooster);
    EventManager::Unsubscribe<Events::VisitorSpawned>(_onSpawned);
    EventManager::Unsubscribe<Events::OrderCompleted>(_onCompleted);
}

void VisitorsLevelTypeHandler::DeInit() { Unsubscribe(); }

std::string VisitorsLevelTypeHandler::FormTextForVisitorView() const {
    return "<color=#695ce2>" + std::to_string(_visitorsRemaining) + "</color>";
}

void VisitorsLevelTypeHandler::FireVisitorStatus() {
    // Keeps the display from showing a negative count, and corrects the field itself, not just the
    // text.
    if (_visitorsRemaining < 0) _visitorsRemaining = 0;
    // With 3 visitors remaining only the first flag is set; with 0 both are.
    EventManager::Fire(Events::LevelTypeProgress(FormTextForVisitorView(), static_cast<float>(_initAmount),
                                                 static_cast<float>(_visitorsRemaining), _visitorsRemaining < 4,
                                                 _visitorsRemaining < 1, LevelType::Visitors));
}

void VisitorsLevelTypeHandler::OnVisitorSpawned(const Events::VisitorSpawned& e) {
    if (IsSpecial(e.VisitorOrderController)) return;
    ++_visitorsSpawnedAndUnserved;
    // For a level of 3, the first spawn gives 3 - 1 = 2, serving that visitor gives 2 - 0 = 2, the
    // second spawn gives 2 - 1 = 1 and the third 2 - 2 = 0. Only then does spawning stop and the
    // wait for the last visitor begin.
    if (_visitorsRemaining - _visitorsSpawnedAndUnserved > 0) return;
    if (auto visitors = Visitors()) visitors->StopSpawnVisitor();
    EventManager::Subscribe<Events::VisitorLastVisitorLeft>(this, _onLastLeft);
}

void VisitorsLevelTypeHandler::OnOrderCompleted(const Events::OrderCompleted& e) {
    if (IsSpecial(e.VisitorOrderController)) return;
    // Both counters fall together, so serving a visitor does not change how many are still to
    // spawn.
    --_visitorsSpawnedAndUnserved;
    --_visitorsRemaining;
    FireVisitorStatus();
}

void VisitorsLevelTypeHandler::OnLastVisitorLeft(const Events::VisitorLastVisitorLeft&) {
    // Makes the callback fire once per round. After a visitor booster, the spawn that uses up the
    // new count subscribes it again.
    EventManager::Unsubscribe<Events::VisitorLastVisitorLeft>(_onLastLeft);
    auto process = CurrentLevelProcess();
    if (!process) return;
    if (process->IsCompleteLevelTarget()) {
        process->StartCompleteLevel(false);
    } else {
        EventManager::Fire(Events::LevelAttemptVisitorsLeft{});
    }
}

// Ends the visitors' part at once: nobody remains, spawning stops and the present visitors are
// finished. It then takes the same path as a normal last departure, so a target already met still
// completes the level.
void VisitorsLevelTypeHandler::LoseByTarget() {
    _visitorsRemaining = 0;
    if (auto visitors = Visitors()) {
        visitors->StopSpawnVisitor();
        visitors->FinishVisitors();
    }
    OnLastVisitorLeft({});
}

void VisitorsLevelTypeHandler::OnBoosterAdditionalVisitors(const Events::BoosterActivated& e) {
    if (e.BoosterType != BoosterType::AdditionalVisitors && e.BoosterType != BoosterType::AdVisitor) return;
    auto visitors = Visitors();
    if (!visitors) return;
    constexpr int32_t dishes = 5;
    // Replaces the old count instead of adding to it, and is asked for before any new visitors are
    // generated.
    _visitorsRemaining = visitors->GetNeededVisitorsAmountForBooster(dishes);
    // If no visitors could be generated, the configured amount for the booster's kind is added on
    // top: 3 needed and 2 configured make 5.
    if (!visitors->TryGenerateRandomVisitors(dishes)) {
        const auto params = BoosterParams();
        const auto* info = params ? params->AdditionalVisitors.get() : nullptr;
        if (info)
            _visitorsRemaining += e.BoosterType == BoosterType::AdditionalVisitors ? info->VisitorsForMoneyBooster
                                                                                   : info->VisitorsForAdBooster;
    }
    // The HUD counts the new visitors from now on, not the zero the level ran out at.
    FireVisitorStatus();
}

}  // namespace Dozered::Kitchen::Handlers::LevelTypeHandlers
