/*
 * Runs one leaderboard of the player against generated bots, with the host supplying clock, score,
 * names and saving through callbacks. A ticker calls Refresh, which copies the player's score into
 * the state, lets the bots advance and records the playing time. If a joined player has no bots
 * yet, that same pass chooses a difficulty group and generates them. The saved state is shared
 * with the bots system, so LoadState comes before everything else; without a state, getters return
 * defaults and log an error. Finishing records the player's place, which steers the next choice of
 * group.
 */
#include "events/tournament/TournamentSystem.h"

#include <algorithm>
#include <cmath>

#include "events/tournament/BotTime.h"
#include "foundation/util/CultureCompare.h"

namespace QF::Tournament {

namespace {

using Utils::Logger::LogType;
using G = GroupAssigner::Groups;

constexpr auto LongAbsence = std::chrono::hours(24 * 10);

// The bounds lie inside int32 (about 2.147e9), so the cast is defined. Positive infinity gives the
// largest integer; NaN and negative infinity give 0.
int32_t WholeScore(float score) {
    if (!std::isfinite(score)) return score > 0 ? INT32_MAX : 0;
    return static_cast<int32_t>(std::clamp(score, -2.0e9f, 2.0e9f));
}

}  // namespace

// Works as a small state machine over the group names. The checks run in order: no group yet, then
// long absence, which overrides places and the current group, then the step from the current
// group. An unknown group name is kept.
std::string GroupAssigner::GetNextGroup(DateTime lastPlayingTime, DateTime now, const std::vector<int32_t>& lastPlaces,
                                        const std::optional<std::string>& currentGroup,
                                        const std::optional<std::string>& previousGroup) {
    if (!currentGroup || currentGroup->empty()) return G::First;
    // Strictly more than 10 days, without reaching below the clock's range.
    if (now > DateTime::min() + LongAbsence && now - LongAbsence > lastPlayingTime) return G::WelcomeBack;
    const std::string& current = *currentGroup;
    if (current == G::First) return G::Easy;
    // GenerateBots stores the group being left as the previous one, so Hard followed by a long
    // absence gives WelcomeBack and then Medium. Any other history returns to Easy.
    if (current == G::WelcomeBack) return previousGroup == std::string(G::Hard) ? G::Medium : G::Easy;
    if (current == G::Easy || current == G::Medium) {
        if (lastPlaces.empty()) return current;
        const int32_t last = lastPlaces.back();
        // Only the newest place counts here: second place in Easy leads to Medium, and fourth
        // place stays in Easy.
        if (last >= 1 && last <= 3) return current == G::Easy ? G::Medium : G::Hard;
        return current;
    }
    if (current == G::Hard) {
        if (lastPlaces.size() < 3) return G::Hard;
        // Dropping out of Hard takes three bad results in a row: 12, 15, 11 leads to Medium, while
        // 12, 10, 15 stays. The size check above keeps end() - 3 inside the list.
        const bool allOutside = std::all_of(lastPlaces.end() - 3, lastPlaces.end(), [](int32_t p) { return p >= 11; });
        return allOutside ? G::Medium : G::Hard;
    }
    return current;
}

TournamentSystem::TournamentSystem(TournamentSystemExternalDependencies dependencies)
    : _dependencies(std::move(dependencies)),
      _bots(_dependencies.LogCallback),
      _ticker(Events::Action<>::Bind(this, &TournamentSystem::Refresh), 1.0f, -1.0f) {}

// The ticker's callback is bound to this object, so it must not fire once the object is gone.
TournamentSystem::~TournamentSystem() { _ticker.Stop(); }

void TournamentSystem::Log(LogType type, const std::string& message) const {
    if (_dependencies.LogCallback) _dependencies.LogCallback(type, message);
}

// Serves as guard and report in one: each call without a state logs an error.
bool TournamentSystem::HasState() const {
    if (_state) return true;
    Log(LogType::Error, "TournamentSystem: _tournamentState is null");
    return false;
}

void TournamentSystem::Save(bool force) const {
    if (_dependencies.SaveStateAction) _dependencies.SaveStateAction(force);
}

std::optional<std::string> TournamentSystem::CurrentGroup() const {
    return HasState() ? _state->CurrentGroup : std::nullopt;
}
void TournamentSystem::SetCurrentGroup(std::optional<std::string> group) {
    if (HasState()) _state->CurrentGroup = std::move(group);
}
std::optional<std::string> TournamentSystem::PreviousGroup() const {
    return HasState() ? _state->PreviousGroup : std::nullopt;
}
void TournamentSystem::SetPreviousGroup(std::optional<std::string> group) {
    if (HasState()) _state->PreviousGroup = std::move(group);
}
int32_t TournamentSystem::CurrentPlayerScore() const { return HasState() ? _state->CurrentPlayerScore : 0; }
DateTime TournamentSystem::LastPlayingTime() const {
    return HasState() ? _state->LastPlayingTime : TournamentBots::MinDate;
}
std::vector<int32_t> TournamentSystem::LastPlaces() const {
    return HasState() ? _state->LastPlaces : std::vector<int32_t>{};
}

bool TournamentSystem::IsActive() const { return _dependencies.IsActiveFunc && _dependencies.IsActiveFunc(); }
// Cut to the 100-ns grid of saved dates, so a time compares equal before and after a save.
DateTime TournamentSystem::CurrentTime() const {
    return _dependencies.CurrentTimeGetter ? TournamentBots::BotTime::ToTicks(_dependencies.CurrentTimeGetter())
                                           : TournamentBots::MinDate;
}
DateTime TournamentSystem::StartTime() const {
    return _dependencies.StartTimeGetter ? _dependencies.StartTimeGetter() : TournamentBots::MinDate;
}
DateTime TournamentSystem::EndTime() const {
    return _dependencies.EndTimeGetter ? TournamentBots::BotTime::ToTicks(_dependencies.EndTimeGetter())
                                       : TournamentBots::MinDate;
}
int32_t TournamentSystem::FinishedPrestigeLevelsCount() const {
    return _dependencies.FinishedPrestigeLevelsGetter ? _dependencies.FinishedPrestigeLevelsGetter() : 0;
}
int32_t TournamentSystem::PlayerScore() const {
    return _dependencies.PlayerScoreGetter ? _dependencies.PlayerScoreGetter() : 0;
}
std::string TournamentSystem::PlayerDisplayName() const {
    return _dependencies.PlayerDisplayNameGetter ? _dependencies.PlayerDisplayNameGetter() : std::string();
}
// Can build the bot objects from the saved records, which is why it is not const.
bool TournamentSystem::BotsGenerated() { return !_bots.ActiveBots().empty(); }

void TournamentSystem::UpdateConfig(std::shared_ptr<const TournamentBots::Configs::BotsSettingsInfo> settings,
                                    std::shared_ptr<const TournamentBots::Configs::BotNamesInfo> names) {
    _bots.UpdateConfig(std::move(settings), std::move(names));
}

// Both systems hold the same BotsState, so whatever generation writes is part of the next save.
void TournamentSystem::LoadState(std::shared_ptr<TournamentState> state) {
    _state = std::move(state);
    _bots.LoadState(_state ? _state->BotsState : nullptr);
    _ticker.Start();
}

void TournamentSystem::Reset() { _ticker.Stop(); }

// The playing time comes last on purpose. UpdateBots may choose a group from the previous
// LastPlayingTime, and writing the current time first would hide a long absence.
void TournamentSystem::Refresh() {
    TryRefreshPlayerProgress();
    UpdateBots();
    TrySavePlayingTime(false);
}

void TournamentSystem::TryRefreshPlayerProgress() {
    if (!IsActive() || !HasState()) return;
    const int32_t before = _state->CurrentPlayerScore;
    _state->CurrentPlayerScore = PlayerScore();
    // An unchanged score ends here, so the ticker does not cause an event and a save on each pass.
    if (_state->CurrentPlayerScore == before) return;
    OnChangedPlayerScore.Fire();
    Save(false);
}

// Without force the time is written once in this object's lifetime, so LastPlayingTime marks the
// first active refresh and not the latest one.
void TournamentSystem::TrySavePlayingTime(bool force) {
    if (!IsActive() || (_playingTimeSaved && !force) || !HasState()) return;
    _state->LastPlayingTime = CurrentTime();
    Save(false);
    _playingTimeSaved = true;
}

void TournamentSystem::UpdateBots() {
    if (!IsActive()) return;
    if (_bots.ActiveBots().empty()) {
        const bool joined = _dependencies.PlayerJoinedTournament && _dependencies.PlayerJoinedTournament();
        // GenerateBots calls Refresh, which leads back here; _generating stops a second generation
        // when the first one produced no bots.
        if (joined && !_generating) GenerateBots();
        if (_bots.ActiveBots().empty()) return;
    }
    const DateTime now = CurrentTime();
    const int32_t prestige = FinishedPrestigeLevelsCount();
    bool anyRose = false;
    for (const auto& bot : _bots.ActiveBots()) {
        float previous = 0;
        // The call stands outside the condition below, so each bot is advanced even after one has
        // already risen.
        const float score = bot->GetScoreCount(now, prestige, previous);
        anyRose = anyRose || score > previous;
    }
    if (anyRose) OnChangedAnyBotScore.Fire();
}

void TournamentSystem::GenerateBots(const std::optional<std::string>& forcedGroup) {
    // MinDate stands for a time that is not known, and bots are not scheduled against it.
    if (!IsActive() || StartTime() == TournamentBots::MinDate || EndTime() == TournamentBots::MinDate) return;
    if (_generating) return;
    _generating = true;
    // Read before SetCurrentGroup overwrites it; it feeds both the choice and the new previous
    // group.
    const auto previous = CurrentGroup();
    const std::string group = forcedGroup && !forcedGroup->empty()
                                  ? *forcedGroup
                                  : GroupAssigner::GetNextGroup(LastPlayingTime(), CurrentTime(), LastPlaces(),
                                                                previous, PreviousGroup());
    SetCurrentGroup(group);
    SetPreviousGroup(previous);
    const int32_t firstStage = _dependencies.FirstStageItems ? _dependencies.FirstStageItems() : 0;
    // The bots' event starts now and not at StartTime, so for a late joiner their schedule covers
    // the time that is left.
    _bots.GenerateBots(group, NeedBotsAmount, CurrentTime(), EndTime(), FinishedPrestigeLevelsCount(), firstStage);
    Refresh();
    _generating = false;
    Save(true);
}

// The forced call is needed because the refresh skips the time once it has been written. With the
// saved bots cleared, the next refresh of a joined player generates a new group.
void TournamentSystem::StartTournament() {
    Refresh();
    TrySavePlayingTime(true);
    _bots.ClearBots();
}

int32_t TournamentSystem::FinishTournament() {
    // The place has to be taken before the score is zeroed, because the player's row is built from
    // that score.
    const int32_t place = GetPlayerPlaceInLeaderboard();
    if (_state) {
        _state->CurrentPlayerScore = 0;
        _state->LogPlace(place);
    } else {
        // Called just for its error message.
        HasState();
    }
    Save(false);
    return place;
}

// Builds one row per bot plus the player's row, then sorts keys that point to rows by index.
std::vector<LeaderboardViewInfo> TournamentSystem::GetLeaderboard() {
    std::vector<LeaderboardViewInfo> rows;
    const DateTime now = CurrentTime();
    const int32_t prestige = FinishedPrestigeLevelsCount();
    for (const auto& bot : _bots.ActiveBots()) {
        const int32_t score = WholeScore(bot->GetScoreCount(now, prestige));
        TournamentBots::LeaderboardEntityName name;
        // Ids and player names may contain braces, which the formatter would otherwise read as
        // placeholders.
        if (CheatDisplayScheduleId) name.BaseFormat = TournamentBots::LeaderboardEntityName::LiteralFormat(bot->ScheduleId().value_or(""));
        else if (bot->Name()) name = *bot->Name();
        rows.emplace_back(std::move(name), score, false, bot->LastPlayTime());
    }
    TournamentBots::LeaderboardEntityName player;
    const std::string display = PlayerDisplayName();
    player.BaseFormat = display.empty() ? PlayerFallbackName : TournamentBots::LeaderboardEntityName::LiteralFormat(display);
    rows.emplace_back(std::move(player), CurrentPlayerScore(), true, LastPlayingTime());

    // The sort compares the shown names: translated once per row, cut to 10 characters.
    std::vector<std::pair<std::string, size_t>> keys;
    for (size_t i = 0; i < rows.size(); ++i)
        keys.emplace_back(rows[i].Name.GetFullName(_dependencies.TranslateFunction, SortNameCharacters), i);
    // Equal scores put the player above the bots, then the later play time wins, then the shown
    // name. Rows equal in all of these keep the order in which they were added.
    std::stable_sort(keys.begin(), keys.end(), [&rows](const auto& a, const auto& b) {
        const LeaderboardViewInfo& x = rows[a.second];
        const LeaderboardViewInfo& y = rows[b.second];
        if (x.Score != y.Score) return x.Score > y.Score;
        if (x.IsPlayer != y.IsPlayer) return x.IsPlayer;
        if (x.LastPlayTime != y.LastPlayTime) return x.LastPlayTime > y.LastPlayTime;
        return Utils::CultureCompare(a.first, b.first) < 0;
    });
    std::vector<LeaderboardViewInfo> sorted;
    sorted.reserve(rows.size());
    for (const auto& key : keys) sorted.push_back(rows[key.second]);
    return sorted;
}

// Places count from 1, so index 2 is third place. GetLeaderboard adds a player row on each call,
// so the loop finds one.
int32_t TournamentSystem::GetPlayerPlaceInLeaderboard() {
    const auto rows = GetLeaderboard();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].IsPlayer) return static_cast<int32_t>(i) + 1;
    return -1;
}

}  // namespace QF::Tournament
