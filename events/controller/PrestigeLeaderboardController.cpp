/*
 * Runs scheduled prestige events on top of a TournamentSystem, which supplies the bots, rows and
 * places while the controller decides when an event starts, runs out and ends. The system reaches
 * back through callbacks that read the saved record, the clock and the prestige balance at the
 * moment of each call. Loading moves old fields, hands over the record and the configuration, then
 * tries to start an event. Each update checks whether the time is over, and an event stays current
 * until FinishEvent spends the score, closes it and looks for the next one.
 */
#include "events/controller/PrestigeLeaderboardController.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <nlohmann/json.hpp>

#include "config/access/VevovivOrididOdariv.h"
#include "core/common/InternetWatcher.h"
#include "core/controller/StateJson.h"
#include "core/logging/LogInitializer.h"
#include "core/state/GameState.h"
#include "events/tournament/TournamentStateJson.h"
#include "foundation/logging/Log.h"
#include "util/controller/LocaleController.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Core::Controller::Progress {

namespace SJ = Dozered::Core::Controller::StateJson;
using Json = nlohmann::ordered_json;
using QF::Utils::Logger::LogType;

// The flag guards live progress: a second run would overwrite the tournament's current score,
// groups and places with the stale older fields.
bool PrestigeLeaderboardState::TryTournamentStateMigrate() {
    if (TournamentStateMigrated) return false;
    if (!TournamentState) TournamentState = std::make_shared<QF::Tournament::TournamentState>();
    TournamentState->CurrentPlayerScore = CurrentPlayerCups;
    // The pointer is handed over, not the contents, so right after the move both fields name the
    // same bots object. A null older field becomes an empty record instead.
    TournamentState->BotsState = BotsState ? BotsState : std::make_shared<QF::TournamentBots::BotsState>();
    TournamentState->CurrentGroup = CurrentGroup;
    TournamentState->PreviousGroup = PreviousGroup;
    TournamentState->LastPlayingTime = LastPlayingTime;
    TournamentState->LastPlaces = LastPlaces;
    TournamentStateMigrated = true;
    return true;
}

void to_json(Json& json, const PrestigeLeaderboardState& state) {
    to_json(json, static_cast<const State::BaseState&>(state));
    SJ::WriteText(json, "CurrentEventId", state.CurrentEventId);
    SJ::WriteText(json, "LastShownStartEventId", state.LastShownStartEventId);
    json["StartEventTime"] = SJ::Date(state.StartEventTime);
    json["LastEventTimeCompleted"] = state.LastEventTimeCompleted;
    // A null record is written as an explicit JSON null, which keeps the key present in the save.
    Json tournament(nullptr);
    if (state.TournamentState) QF::Tournament::to_json(tournament, *state.TournamentState);
    json["TournamentState"] = std::move(tournament);
    json["TournamentStateMigrated"] = state.TournamentStateMigrated;
    json["LeaderboardWindowShown"] = state.LeaderboardWindowShown;
    json["CurrentPlayerCups"] = state.CurrentPlayerCups;
    json["BotsState"] = QF::Tournament::BotsStateJson(state.BotsState.get());
    SJ::WriteText(json, "CurrentGroup", state.CurrentGroup);
    SJ::WriteText(json, "PreviousGroup", state.PreviousGroup);
    json["LastPlayingTime"] = SJ::Date(state.LastPlayingTime);
    json["LastPlaces"] = state.LastPlaces;
}

void from_json(const Json& json, PrestigeLeaderboardState& state) {
    using DateTime = PrestigeLeaderboardState::DateTime;
    // Starting from a default record means a key that is not found leaves the default behind, such
    // as a fresh TournamentState, and nothing survives from an earlier read.
    state = PrestigeLeaderboardState();
    from_json(json, static_cast<State::BaseState&>(state));
    state.CurrentEventId = QF::Tournament::ReadBoundedText(json, "CurrentEventId");
    state.LastShownStartEventId = QF::Tournament::ReadBoundedText(json, "LastShownStartEventId");
    state.StartEventTime = SJ::ReadDate(json, "StartEventTime").value_or(DateTime::min());
    state.LastEventTimeCompleted = SJ::ReadBool(json, "LastEventTimeCompleted").value_or(false);
    if (const Json* tournament = SJ::Find(json, "TournamentState")) {
        auto record = std::make_shared<QF::Tournament::TournamentState>();
        QF::Tournament::from_json(*tournament, *record);
        state.TournamentState = std::move(record);
    }
    // The fallback is false although a new record starts with true. Falling back to true would
    // strand the score and bots of an older save in fields that nothing else reads.
    state.TournamentStateMigrated = SJ::ReadBool(json, "TournamentStateMigrated").value_or(false);
    state.LeaderboardWindowShown = SJ::ReadBool(json, "LeaderboardWindowShown").value_or(false);
    // A damaged count never turns into prestige owed or spent.
    state.CurrentPlayerCups = std::max(0, SJ::ReadInt(json, "CurrentPlayerCups").value_or(0));
    if (const Json* bots = SJ::Find(json, "BotsState")) state.BotsState = QF::Tournament::ReadBotsState(*bots);
    state.CurrentGroup = QF::Tournament::ReadBoundedText(json, "CurrentGroup");
    state.PreviousGroup = QF::Tournament::ReadBoundedText(json, "PreviousGroup");
    state.LastPlayingTime = SJ::ReadDate(json, "LastPlayingTime").value_or(DateTime::min());
    state.LastPlaces = QF::Tournament::ReadPlaces(json, "LastPlaces");
}

namespace {

bool Online() { return ::Dozered::Common::InternetWatcher::IsInternetAvailable(); }

void LogLeaderboard(LogType type, const std::string& message) {
    QF::Utils::Logger::Log::Trace(DarividIvuDov::PrestigeLeaderboard, type, message);
}

}  // namespace

// Accepts the text only if the number uses up all of it. "12" and "-3" parse, while "12x", " 12",
// "+5", an empty text and a value too large for 32 bits give defaultValue.
int32_t SafeParseInt(std::string_view text, int32_t defaultValue) {
    int32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && !text.empty() ? value : defaultValue;
}

RandomValueRange::RandomValueRange(std::string_view text) {
    const auto comma = text.find(',');
    // The second search starts just after the first comma, so "1,2,3" is refused as well as "12".
    // Returning early leaves both bounds at 0.
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Utils,
                                           "Something wrong with random range " + std::string(text) + ". Can't parse it");
        return;
    }
    Min = SafeParseInt(text.substr(0, comma), 0);
    // Adding 1 turns the inclusive upper bound of the text into the exclusive Max: "3,7" gives Min
    // 3 and Max 8, so the values run from 3 to 7. Write the text without spaces, because
    // SafeParseInt does not accept them.
    Max = SafeParseInt(text.substr(comma + 1), 0) + 1;
}

PrestigeLeaderboardController::PrestigeLeaderboardController(Core::State::GameState& owner,
                                                             Core::Controller::TimeController& time,
                                                             Core::Controller::ProgressController& progress,
                                                             Core::Controller::CurrencyController& currency,
                                                             Core::Controller::PlayerInfoController& playerInfo)
    : BaseStateController(owner), _time(&time), _progress(&progress), _currency(&currency), _playerInfo(&playerInfo) {
    // The callbacks capture the controller and read _state when called, so a newly loaded record
    // or a newly started event needs no rewiring.
    QF::Tournament::TournamentSystemExternalDependencies d;
    // This turns false while offline, because IsEventTimeCompleted then reports true.
    d.IsActiveFunc = [this] { return IsActiveTournament(); };
    d.CurrentTimeGetter = [this] { return Now(); };
    d.StartTimeGetter = [this] { return _state->StartEventTime; };
    d.EndTimeGetter = [this] { return GetEndEventTime(); };
    d.FinishedPrestigeLevelsGetter = [this] { return _progress->FinishedPrestigeLevelsCount(); };
    // The score is the live prestige balance, not a separate counter, which is why finishing an
    // event has to spend it.
    d.PlayerScoreGetter = [this] { return _currency->GetCurrencyValue(::Dozered::Common::Enum::CurrencyType::Prestige); };
    d.SaveStateAction = [this](bool force) { RequestSave(force); };
    d.LogCallback = ::Dozered::Logging::LogInitializer::LogCallback(DarividIvuDov::PrestigeLeaderboard);
    d.PlayerDisplayNameGetter = [this] { return _playerInfo->PlayerDisplayName(); };
    // Joined, except while a round starts: the start's own refresh would make
    // bots that the start then clears, moving the player's group on twice.
    d.PlayerJoinedTournament = [this] { return !_startingRound; };
    d.FirstStageItems = [] { return 0; };
    d.TranslateFunction = [this](const std::string& id) {
        // The locale controller is looked up at each call, and without one the untranslated id is
        // shown.
        auto* locale = Owner().Get<LocaleController>();
        return locale ? locale->Translate(id) : id;
    };
    _tournament = std::make_unique<QF::Tournament::TournamentSystem>(std::move(d));
}

// The system's callbacks point into this object, so it is destroyed first, while every member they
// might touch is still alive.
PrestigeLeaderboardController::~PrestigeLeaderboardController() { _tournament.reset(); }

void PrestigeLeaderboardController::PostLoad() {
    BaseStateController::PostLoad();
    // The move has to come before LoadState, so that the system receives the migrated score and
    // bots.
    if (_state->TryTournamentStateMigrate()) {
        LogLeaderboard(LogType::Log, "PrestigeLeaderboardController.PostLoad: the older leaderboard fields moved into "
                                     "the tournament state");
        RequestSave(true);
    }
    // The move creates a record itself when it runs; this covers a record that needed no move.
    if (!_state->TournamentState) _state->TournamentState = std::make_shared<QF::Tournament::TournamentState>();
    _tournament->LoadState(_state->TournamentState);
    // Configuration has to be in place before TryStartNewEvent, which gives up without it.
    // CheckTime comes last so that an event which ran out while the game was closed is announced
    // at load.
    LoadConfigs();
    GiveConfigToBoard();
    TryStartNewEvent();
    CheckTime();
}

void PrestigeLeaderboardController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    LoadConfigs();
    GiveConfigToBoard();
}

// A configuration that cannot be had now leaves the previous one in use instead of clearing it.
void PrestigeLeaderboardController::LoadConfigs() {
    auto* configs = Configs::VevovivOrididOdariv::Current();
    if (!configs) return;
    if (auto config = configs->GetLatest<Config::PrestigeLeaderboardConfig>()) _config = std::move(config);
    if (auto names = configs->GetLatest<Config::BotNamesConfig>()) _names = std::move(names);
}

void PrestigeLeaderboardController::GiveConfigToBoard() {
    // The board needs both the bot settings and the names, so nothing is passed on until both have
    // been loaded.
    if (!_config || !_names) return;
    _tournament->UpdateConfig(_config->BotsSettingsInfo, _names->BotNames);
}

void PrestigeLeaderboardController::Update() {
    BaseStateController::Update();
    CheckTime();
}

void PrestigeLeaderboardController::Reset() {
    BaseStateController::Reset();
    _tournament->Reset();
}

// ---- queries --------------------------------------------------------------------

PrestigeLeaderboardController::DateTime PrestigeLeaderboardController::Now() const { return _time->InterpolatedTime(); }

PrestigeLeaderboardController::DateTime PrestigeLeaderboardController::GetEndEventTime() const {
    const auto* info = GetEventInfo(_state->CurrentEventId);
    return info ? info->EndTime : DateTime::min();
}

QF::Utils::TimeDelta PrestigeLeaderboardController::GetRemainingTime() const {
    // Zero covers several cases alike: no running event, an unavailable clock, an id absent from
    // the configuration and an end time already passed. IsEventTimeCompleted does not tell them
    // apart.
    const auto* info = IsActiveEvent() && _time->IsAvailable() ? GetEventInfo(_state->CurrentEventId) : nullptr;
    if (!info) return QF::Utils::TimeDelta::Zero;
    const DateTime now = Now();
    if (now > info->EndTime) return QF::Utils::TimeDelta::Zero;
    return QF::Utils::TimeDelta::FromSpan(std::chrono::duration_cast<QF::Utils::TimeSpan>(info->EndTime - now));
}

bool PrestigeLeaderboardController::IsEventTimeCompleted() const {
    // Being offline counts as completed, which pauses the tournament. CheckTime tests the
    // connection itself first, so this answer alone does not announce an end.
    if (!Online()) return true;
    if (!IsActiveEvent()) return false;
    return GetRemainingTime().IsZero();
}

bool PrestigeLeaderboardController::IsEventInTime(const Config::PrestigeEventInfo& eventInfo) const {
    if (!_time->IsAvailable()) return false;
    const DateTime now = Now();
    // Both ends are inclusive: an event from 10:00 to 12:00 is in time at exactly 10:00 and at
    // exactly 12:00.
    return eventInfo.StartTime <= now && now <= eventInfo.EndTime;
}

// The result points into the current configuration object. LoadConfigs may replace that object, so
// look the event up again instead of keeping the pointer.
const Config::PrestigeEventInfo* PrestigeLeaderboardController::GetEventInfo(const std::optional<std::string>& id) const {
    if (!id || id->empty() || !_config) return nullptr;
    for (const auto& info : _config->Events)
        if (info.Id == *id) return &info;
    return nullptr;
}

// Works from the running event, so fetch the reward before FinishEvent, which clears the id and
// may at once start another event with a different table.
const Config::RewardItemInfoList* PrestigeLeaderboardController::GetLeaderboardReward(int32_t playerPlace) const {
    const auto* info = GetEventInfo(_state->CurrentEventId);
    const auto table = info && _config ? _config->GetRewardsInfo(*info) : nullptr;
    return table ? table->GetRewards(playerPlace) : nullptr;
}

bool PrestigeLeaderboardController::ShouldShowStartWindow() const {
    return IsActiveEvent() && IsPrestigeRunning() &&
           (!_state->LastShownStartEventId || _state->LastShownStartEventId->empty()) && !_state->LeaderboardWindowShown;
}

// Call this while the event is running. It copies the current id, and one stored id keeps the
// start window from being offered for later events too.
void PrestigeLeaderboardController::MarkCurrentEventAsShown() {
    _state->LastShownStartEventId = _state->CurrentEventId;
    RequestSave(false);
}

void PrestigeLeaderboardController::MarkLeaderboardWindowAsShown() {
    _state->LeaderboardWindowShown = true;
    RequestSave(false);
}

bool PrestigeLeaderboardController::IsEndGame() const { return _progress->IsAllEpisodesCompleted(false); }

// ---- the event's steps ----------------------------------------------------------

void PrestigeLeaderboardController::TryStartNewEvent() {
    // An event whose time is over still counts as active, so no new one starts until FinishEvent
    // has closed it.
    if (!Online() || IsActiveEvent() || !IsPrestigeRunning() || !_config) return;
    for (const auto& info : _config->Events) {
        if (!IsEventInTime(info)) continue;
        // The id and start time are set before StartTournament because the system reads them
        // through its callbacks. StartEventTime is the moment the player joined, not the scheduled
        // start.
        _state->CurrentEventId = info.Id;
        _state->StartEventTime = Now();
        _state->LastEventTimeCompleted = false;
        _state->LeaderboardWindowShown = false;
        _startingRound = true;
        _tournament->StartTournament();
        _startingRound = false;
        // With _startingRound lowered, the player counts as joined again, so this call can fill
        // the board before the rows are counted and OnEventStarted fires.
        _tournament->UpdateBots();
        LogLeaderboard(LogType::Log, "PrestigeLeaderboardController.TryStartNewEvent: event '" + info.Id +
                                         "' started, " + std::to_string(GetLeaderboard().size()) + " rows");
        OnEventStarted.Fire(info.Id);
        RequestSave(false);
        return;
    }
}

void PrestigeLeaderboardController::CheckTime() {
    if (!Online() || !IsActiveEvent() || _state->LastEventTimeCompleted || !IsEventTimeCompleted()) return;
    // Set before the event is fired, so a handler that leads back here does not announce the same
    // end twice. The event itself stays current.
    _state->LastEventTimeCompleted = true;
    const auto rows = GetLeaderboard();
    const auto player = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.IsPlayer; });
    // Places count from 1: a player in the third row has index 2 and gets place 3.
    const int32_t place = player == rows.end() ? 0 : static_cast<int32_t>(player - rows.begin()) + 1;
    LogLeaderboard(LogType::Log, "PrestigeLeaderboardController.CheckTime: the time of event '" +
                                     _state->CurrentEventId.value_or("") + "' is over, place " + std::to_string(place));
    OnEventTimeCompleted.Fire(CompleteEventInfo{_state->CurrentEventId.value_or(""), place});
    RequestSave(false);
}

// The clock is not checked here. If called before the end time, the same event would still be in
// time and could start over in the last step.
void PrestigeLeaderboardController::FinishEvent() {
    if (!IsActiveEvent()) return;
    // Read before the tournament is finished, and clamped so that a negative score never reaches
    // SpendCurrency. With a score of 250, exactly 250 prestige is spent.
    const int32_t score = std::max(0, _tournament->CurrentPlayerScore());
    _currency->SpendCurrency(::Dozered::Common::Enum::CurrencyType::Prestige, score, SpendSource);
    // Copied because the next line clears the id, which the log line and OnEventFinished still
    // need.
    const std::string eventId = *_state->CurrentEventId;
    _state->CurrentEventId.reset();
    _state->StartEventTime = DateTime::min();
    _state->LastEventTimeCompleted = false;
    _state->LeaderboardWindowShown = false;
    // The event is already cleared at this point, so the system sees an inactive tournament while
    // it works out the final place.
    const int32_t place = _tournament->FinishTournament();
    LogLeaderboard(LogType::Log, "PrestigeLeaderboardController.FinishEvent: event '" + eventId + "' finished, place " +
                                     std::to_string(place) + ", " + std::to_string(score) + " prestige spent");
    OnEventFinished.Fire(CompleteEventInfo{eventId, place});
    RequestSave(false);
    // Comes after the finish is announced and saved, so listeners hear the end of the old event
    // before the start of the next.
    TryStartNewEvent();
}

void PrestigeLeaderboardController::RequestSave(bool force) { Owner().Save(force); }

void PrestigeLeaderboardController::CheatSwitchScheduleIdDisplay() {
    _tournament->CheatDisplayScheduleId = !_tournament->CheatDisplayScheduleId;
    // No score changes here; firing the event tells listeners of the board that the display
    // setting has switched.
    _tournament->OnChangedPlayerScore.Fire();
}

}  // namespace Dozered::Core::Controller::Progress
