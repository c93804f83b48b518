/*
 * Keeps the player's win streak within one timed event and turns finished levels into queued
 * coins. Level events move the streak, while the scheduler in _manager starts and ends events
 * through the ITimedEventController methods. Both sides share the saved state, where an empty Id
 * means that no event runs and level results change no streak. A won level queues its coins before
 * the streak moves, because the streak is also the index of the stage to pay. The list of
 * configured events is rebuilt with each new configuration, but a running event keeps the end time
 * copied at its start.
 */
#include "events/controller/WinStreakEventController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/CurrencyType.h"
#include "config/controller/DefsController.h"
#include "core/controller/StateJson.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/io/InputLimits.h"
#include "foundation/events/EventManager.h"
#include "foundation/json/JsonExceptions.h"
#include "progress/controller/ProgressController.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowController.h"
#include "values/RewardsTrack.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"
#include "config/model/WindowsConfig.h"

namespace Dozered::Core::Controller::State {

namespace {
using Limits = engine::InputLimits;

[[noreturn]] void Refused(const std::string& why) {
    throw QF::Utils::Serializers::JsonSerializationException("WinStreakEventControllerState: " + why);
}

// A missing streak reads as 0. A negative one, or one above the stage limit, refuses the whole
// state, since streaks are later used as stage indexes.
int32_t ReadStreak(const nlohmann::ordered_json& json, const char* name) {
    const int32_t value = StateJson::ReadInt(json, name).value_or(0);
    if (value < 0 || value > Limits::MaxWinStreakStages) Refused(std::string(name) + " is out of range");
    return value;
}
}  // namespace

void to_json(nlohmann::ordered_json& json, const WinStreakEventControllerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    // An idle state writes no Id, and from_json turns the missing field back into the empty string
    // that means no active event.
    if (!state.Id.empty()) json["Id"] = state.Id;
    json["CurrentWinStreak"] = state.CurrentWinStreak;
    json["EndTime"] = StateJson::Date(state.EndTime);
    json["PreviousWinStreak"] = state.PreviousWinStreak;
    json["BreakStreakOnLoad"] = state.BreakStreakOnLoad;
}

void from_json(const nlohmann::ordered_json& json, WinStreakEventControllerState& state) {
    // Starts from a fresh state so that nothing from an earlier load survives in the object.
    state = WinStreakEventControllerState();
    from_json(json, static_cast<BaseState&>(state));
    state.Id = StateJson::ReadText(json, "Id").value_or("");
    if (state.Id.size() > Limits::MaxWinStreakEventIdBytes) Refused("the event id is too long");
    state.CurrentWinStreak = ReadStreak(json, "CurrentWinStreak");
    state.EndTime = StateJson::ReadDate(json, "EndTime").value_or(StateJson::DateTime{});
    state.PreviousWinStreak = ReadStreak(json, "PreviousWinStreak");
    state.BreakStreakOnLoad = StateJson::ReadBool(json, "BreakStreakOnLoad").value_or(false);
}

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller::WinStreakEvent {

using QF::Events::EventManager;
using ::Dozered::Common::LevelFinishReason;
using ::Dozered::Core::Rewards::RewardsTrack;

// A configured event as the scheduler sees it.
class WinStreakEventController::TimedEventInfo final : public QF::TimedEventsManager::ITimedEventInfo {
public:
    // Keeps a reference into the configuration, not a copy, so the configuration must outlive this
    // object; UseConfig keeps that order.
    explicit TimedEventInfo(const WinStreakEventInfo& info) : Info(info) {}
    DateTime StartTime() const override { return Info.StartTime; }
    DateTime EndTime() const override { return Info.EndTime; }
    const WinStreakEventInfo& Info;
};

// The game clock.
class WinStreakEventController::Clock final : public QF::TimedEventsManager::IEventManagerTimeProvider {
public:
    explicit Clock(Core::State::GameState& owner) : _owner(owner) {}
    // Looks the time controller up on each call, so the clock can be built before that controller
    // is available.
    DateTime InterpolatedTime() const override { return _owner.Require<TimeController>().InterpolatedTime(); }

private:
    Core::State::GameState& _owner;
};

// The scheduler receives *_clock while it is being built, so _clock has to stay declared before
// _manager in the class.
WinStreakEventController::WinStreakEventController(Core::State::GameState& owner)
    : BaseStateController(owner),
      _clock(std::make_unique<Clock>(owner)),
      _manager(*this, *_clock),
      _onLevelStarted(QF::Events::Action<::Dozered::Events::LevelStarted>::Bind(
          this, &WinStreakEventController::OnLevelStarted)),
      _onLevelFinished(QF::Events::Action<::Dozered::Events::LevelFinished>::Bind(
          this, &WinStreakEventController::OnLevelFinished)),
      _onWindowAppear(QF::Events::Action<::Dozered::Events::WindowAppear>::Bind(
          this, &WinStreakEventController::OnWindowAppear)) {}

// The actions are bound to this object, so they must leave the event manager before it is
// destroyed. After a Reset the unsubscribing does nothing.
WinStreakEventController::~WinStreakEventController() {
    _manager.Stop();
    Unsubscribe();
}

void WinStreakEventController::Init() {
    BaseStateController::Init();
    Subscribe();
}

void WinStreakEventController::Subscribe() {
    // A second Init must not subscribe again: with two subscriptions one won level would be
    // handled twice, paying and advancing twice.
    if (_subscribed) return;
    _subscribed = true;
    EventManager::Subscribe<::Dozered::Events::LevelStarted>(this, _onLevelStarted);
    EventManager::Subscribe<::Dozered::Events::LevelFinished>(this, _onLevelFinished);
    EventManager::Subscribe<::Dozered::Events::WindowAppear>(this, _onWindowAppear);
}

void WinStreakEventController::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    EventManager::Unsubscribe<::Dozered::Events::LevelStarted>(_onLevelStarted);
    EventManager::Unsubscribe<::Dozered::Events::LevelFinished>(_onLevelFinished);
    EventManager::Unsubscribe<::Dozered::Events::WindowAppear>(_onWindowAppear);
}

void WinStreakEventController::PostLoad() {
    BaseStateController::PostLoad();
    // A level of the event that never finished: the application was closed or killed in it.
    if (_state->BreakStreakOnLoad) {
        // Cleared before the break, so that the save made by BreakWinStreak already holds the
        // cleared flag and the next load does not break the streak again.
        _state->BreakStreakOnLoad = false;
        BreakWinStreak();
    }
}

void WinStreakEventController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    auto* configs = Configs::VevovivOrididOdariv::Current();
    auto config = configs ? configs->GetLatest<WinStreakEventConfig>() : nullptr;
    // With no configuration to be had, the previous one stays in use.
    if (config) UseConfig(std::move(config));
}

void WinStreakEventController::SetConfigForTests(std::shared_ptr<WinStreakEventConfig> config) {
    UseConfig(std::move(config));
}

// The view points at the wrappers, and the wrappers refer to records inside _config. Both lists
// are therefore emptied before the old configuration is released. A null configuration leaves them
// empty.
void WinStreakEventController::UseConfig(std::shared_ptr<WinStreakEventConfig> config) {
    _eventsView.clear();
    _events.clear();
    _config = std::move(config);
    if (!_config) return;
    for (const auto& info : _config->WinStreakEventsInfo) {
        _events.push_back(std::make_unique<TimedEventInfo>(info));
        _eventsView.push_back(_events.back().get());
    }
}

void WinStreakEventController::Reset() {
    _manager.Stop();
    BaseStateController::Reset();
    Unsubscribe();
}

const std::vector<const QF::TimedEventsManager::ITimedEventInfo*>* WinStreakEventController::EventsInfo() const {
    // Null means that there is no configuration yet; a configuration without events gives an empty
    // list instead.
    return _config ? &_eventsView : nullptr;
}

WinStreakEventController::DateTime WinStreakEventController::ActiveEventEndTime() const {
    // EndActiveEvent leaves EndTime in the state, so the check keeps the date of a past event from
    // being reported.
    return HasActiveEvent() ? _state->EndTime : DateTime::min();
}

bool WinStreakEventController::IsUnlocked() const {
    const auto events = Owner().Require<DefsController>().EventsInfo();
    // Without event definitions the required level count falls to 0.
    const int32_t minLevel = events ? events->WinStreakMinLevel : 0;
    return Owner().Require<ProgressController>().FinishedLevelsCount() >= minLevel;
}

bool WinStreakEventController::TryStartEvent(const QF::TimedEventsManager::ITimedEventInfo& info) {
    if (HasActiveEvent()) return false;
    // The scheduler knows only the interface. A record of another type carries no configured event
    // and is refused without touching the state.
    const auto* event = dynamic_cast<const TimedEventInfo*>(&info);
    if (!event) return false;
    _state->Id = event->Info.Id;
    _state->EndTime = event->Info.EndTime;
    _state->CurrentWinStreak = 0;
    _state->PreviousWinStreak = 0;
    // Fired after the state is filled, so listeners already see an active event with a streak of
    // 0.
    OnEventStarted.Fire();
    Owner().Save(false);
    return true;
}

void WinStreakEventController::EndActiveEvent() {
    // Listeners run while the id and streaks are still set, so they can still query the ending
    // event. This method does not check that an event is active; OnWindowAppear does so before
    // calling it.
    OnEventFinished.Fire();
    _state->Id.clear();
    _state->PreviousWinStreak = 0;
    _state->CurrentWinStreak = 0;
    Owner().Save(false);
}

// The result points into the current configuration, so don't keep it across a configuration
// change. If two records share an id, the first one is returned.
const WinStreakEventInfo* WinStreakEventController::ActiveEventInfo() const {
    if (!HasActiveEvent() || !_config) return nullptr;
    for (const auto& info : _config->WinStreakEventsInfo)
        if (info.Id == _state->Id) return &info;
    return nullptr;
}

int32_t WinStreakEventController::StagesCount() const {
    const auto* info = ActiveEventInfo();
    // The cap is the same limit that ReadStreak enforces, so a streak that climbed to the last
    // stage can still be loaded from a save.
    return info ? static_cast<int32_t>(std::min<size_t>(info->StagesInfo.size(), engine::InputLimits::MaxWinStreakStages))
                : 0;
}

Config::RewardItemInfoList WinStreakEventController::GetRewardsForStage(int32_t stageNumber) const {
    const int32_t stages = StagesCount();
    if (stageNumber < 0 || stageNumber > stages || stages == 0) return {};
    // A full streak equals the stage count, one past the last index, and is paid as the last
    // stage. With 5 stages, numbers 4 and 5 both give index 4, while 6 was refused above. The
    // record can't be null here, because stages is above 0.
    const auto& stage = ActiveEventInfo()->StagesInfo[static_cast<size_t>(std::min(stageNumber, stages - 1))];
    if (stage.HardReward <= 0) return {};
    return {std::make_shared<Config::RewardItemInfo>(
        ::Dozered::Common::CurrencyTypeFactory::ConvertToString(::Dozered::Common::Enum::CurrencyType::Soft),
        Config::RewardItemType::Currency, stage.HardReward)};
}

Config::RewardItemInfoList WinStreakEventController::GetRewardsForIncreasingWinStreak() const {
    if (!HasActiveEvent()) return {};
    // At a full streak this stays on the last stage. When the event's record is gone the count is
    // 0, so the argument becomes -1 and the list comes back empty.
    return GetRewardsForStage(std::min(_state->CurrentWinStreak, StagesCount() - 1));
}

Config::RewardItemInfoList WinStreakEventController::GetRewardsForPreviousWinStreak() const {
    // A win from 2 to 3 was paid with stage index 2 and left 2 as the previous streak, so this
    // finds the same stage again until UpdatePreviousWinStreak evens the two.
    return GetRewardsForStage(_state->PreviousWinStreak);
}

void WinStreakEventController::UpdatePreviousWinStreak() {
    _state->PreviousWinStreak = _state->CurrentWinStreak;
    Owner().Save(false);
}

void WinStreakEventController::UpdateEventData(bool andStartTracking) {
    _manager.Update();
    if (andStartTracking) _manager.Start();
}

void WinStreakEventController::StopTrackingEvents() { _manager.Stop(); }

void WinStreakEventController::OnLevelStarted(const ::Dozered::Events::LevelStarted&) {
    if (!HasActiveEvent()) return;
    // Saved at the start of the level, because an application that is killed gets no later chance
    // to record it. OnLevelFinished clears the flag.
    _state->BreakStreakOnLoad = true;
    Owner().Save(false);
}

void WinStreakEventController::OnLevelFinished(const ::Dozered::Events::LevelFinished& payload) {
    // A level finished by a cheat, or after the event's time ran out, neither pays nor moves the
    // streak.
    if (payload.FinishReason == LevelFinishReason::Cheat || _manager.ActiveEventShouldEnd()) return;
    _state->BreakStreakOnLoad = false;
    if (payload.FinishReason == LevelFinishReason::LevelWon) {
        // Must come before AdvanceWinStreak, which changes the index being paid. With 5 stages and
        // a streak of 2, the win queues index 2, the third stage, and then the streak becomes 3.
        Owner().Require<RewardsController>().AddPendingRewards(GetRewardsForIncreasingWinStreak(), RewardSource,
                                                               RewardsTrack::WinStreakEvent);
        AdvanceWinStreak();
    } else {
        BreakWinStreak();
    }
}

void WinStreakEventController::BreakWinStreak() {
    if (!HasActiveEvent()) return;
    const int32_t old = _state->CurrentWinStreak;
    // Keeps the lost streak as the previous one, so the drop can still be shown. A break at 0 also
    // notifies, with the pair (0, 0).
    _state->PreviousWinStreak = old;
    _state->CurrentWinStreak = 0;
    OnWinStreakChanged.Fire(std::make_pair(old, 0));
    Owner().Save(false);
}

void WinStreakEventController::AdvanceWinStreak() {
    if (!HasActiveEvent()) return;
    const int32_t stages = StagesCount();
    // A full streak stays where it is and notifies nobody, although the win itself has already
    // queued the last stage's coins again.
    if (_state->CurrentWinStreak >= stages) return;
    _state->PreviousWinStreak = _state->CurrentWinStreak;
    _state->CurrentWinStreak = std::min(_state->CurrentWinStreak + 1, stages);
    OnWinStreakChanged.Fire(std::make_pair(_state->PreviousWinStreak, _state->CurrentWinStreak));
    Owner().Save(true);
}

void WinStreakEventController::OnWindowAppear(const ::Dozered::Events::WindowAppear& payload) {
    auto* window = payload.WindowController ? payload.WindowController->Window() : nullptr;
    if (!window || window->WindowTypeName() != "StartLevelWindow") return;
    if (HasActiveEvent() && _manager.ActiveEventShouldEnd()) {
        auto& rewards = Owner().Require<RewardsController>();
        if (rewards.HasPendingRewards(RewardsTrack::WinStreakEvent)) {
            // The window's view hands the last rewards out first.
            if (ActiveEventInfo()) return;
            // Without a configured record the rewards are collected here, so they don't stay
            // queued after the event has ended.
            rewards.CollectAllPendingRewards(RewardsTrack::WinStreakEvent);
        }
        EndActiveEvent();
    }
    _manager.Start();
}

void WinStreakEventController::CheatAdvanceWinStreak() {
    if (!HasActiveEvent()) return;
    // The same order as for a real win: pay for the current streak, then advance.
    Owner().Require<RewardsController>().AddPendingRewards(GetRewardsForIncreasingWinStreak(), RewardSource,
                                                           RewardsTrack::WinStreakEvent);
    AdvanceWinStreak();
    Owner().Save(false);
}

void WinStreakEventController::CheatSetWinStreak(int32_t winStreak) {
    // Without an active event the stage count is 0, so every value is refused.
    if (winStreak < 1 || winStreak > StagesCount()) return;
    _state->CurrentWinStreak = winStreak;
    // Both streaks get the same value, so no step is left to show, and OnWinStreakChanged is not
    // fired.
    _state->PreviousWinStreak = winStreak;
    Owner().Save(false);
}

}  // namespace Dozered::Core::Controller::WinStreakEvent
