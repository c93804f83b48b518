/*
 * Moves the player through the restaurants, in linear play and in prestige rounds, and stores the
 * result in the progress record. A won level goes from FinishLevel to IncreaseLevel; the last
 * level of a restaurant leads on to CompleteEpisode, which opens the next one through OpenEpisode.
 * Queries, cheats and config migration work on the same _state, largely through
 * ActiveEpisodesState and CurrentTypeCurrentEpisode, so one path serves both modes.
 * _prestigeController views that record and must be rebound whenever _state is replaced.
 * _restaurantsList caches the play order and is rebuilt when the config or the mode changes.
 */
#include "progress/controller/ProgressController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "analytics/client/GameAnalytics.h"
#include "analytics/controller/AchievementsController.h"
#include "analytics/controller/ExternalLeaderboardsController.h"
#include "config/controller/AbTestController.h"
#include "config/controller/DefsController.h"
#include "config/controller/PayerStatus.h"
#include "core/context/CrashReportKeys.h"
#include "core/controller/LevelProgress.h"
#include "content/loading/LoadingService.h"
#include "core/context/HearthmereContext.h"
#include "economy/controller/RewardsController.h"
#include "core/events/LevelEvents.h"
#include "core/state/RecordText.h"
#include "progress/controller/LevelStarted.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "foundation/logging/Log.h"
#include "progress/controller/DifficultyController.h"
#include "progress/controller/KitchenController.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"
#include "config/model/WindowsConfig.h"

namespace Dozered::Core::Controller {

namespace {

using QF::Events::EventManager;
using QF::Utils::Logger::Log;
using State::EpisodeState;

constexpr std::string_view UnlockPrestigeAchievement = "unlock_prestige";

// A cheated finish advances progress like a real win. NormalLevelProcessor compares with LevelWon
// alone, so the cheat brings no life.
bool IsWin(::Dozered::Common::LevelFinishReason reason) {
    return reason == ::Dozered::Common::LevelFinishReason::LevelWon || reason == ::Dozered::Common::LevelFinishReason::Cheat;
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

ProgressController::ProgressController(Core::State::GameState& owner) : BaseStateController(owner) {
    Core::State::RecordText::Register<State::ProgressControllerState>();
    // The three callbacks capture this, so the destructor has to unregister them before the
    // controller goes away.
    LevelProgress::Register(owner, this,
                            {[this] { return FinishedLevelsCount(); }, [this] { return CurrentEpisode(); },
                             [this](const std::string& episode) { return GetCurrentEpisodeLevel(episode).LevelIndex; }});
    _prestigeController.UpdateState(_state);
}

ProgressController::~ProgressController() {
    LevelProgress::Unregister(Owner(), this);
    if (_onLevelStarted) EventManager::Unsubscribe<Events::LevelStarted>(_onLevelStarted);
}

KitchenController* ProgressController::Kitchen() const { return Owner().Get<KitchenController>(); }

// Gives 0 when there is no kitchen controller. OpenEpisode and IncreaseLevel take 0 as a reason to
// leave the record alone.
int32_t ProgressController::LevelsAmount(const std::string& episodeName) const {
    KitchenController* kitchen = Kitchen();
    return kitchen ? kitchen->GetLevelsAmount(episodeName) : 0;
}

std::vector<std::string> ProgressController::ConfiguredRestaurants() const {
    std::vector<std::string> names;
    if (const auto* defs = Owner().Get<DefsController>())
        for (const auto& restaurant : defs->RestaurantInfos())
            if (restaurant) names.push_back(restaurant->Name);
    return names;
}

// Looks at the FinishedEpisodes list, not at the IsCompleted flag of a record. The two can differ:
// StartNewPrestigeRound empties the list while the linear records keep their flags.
bool ProgressController::IsFinished(std::string_view name) const { return Contains(_state->FinishedEpisodes, name); }

void ProgressController::ForceSave() { Owner().Save(true); }

// ---- queries ----

int32_t ProgressController::FinishedCurrentTypeLevelsCount() const {
    return IsPrestigeRunning() ? FinishedPrestigeLevelsCount() : FinishedLevelsCount();
}

::Dozered::Common::LevelId ProgressController::MaxProgressLevel() const {
    // Reads the stored name as it is, without the fallback that CurrentEpisode fills in, and so
    // stays const. A missing name or a missing record both give the Empty id, which callers must
    // expect.
    const std::string& current = _state->CurrentTypeCurrentEpisode();
    if (current.empty()) return ::Dozered::Common::LevelId::Empty;
    const EpisodeState* episode = _state->ActiveEpisodesState().Find(current);
    if (!episode) return ::Dozered::Common::LevelId::Empty;
    return ::Dozered::Common::LevelId(current, episode->LevelIndex, ::Dozered::Common::LevelHandlerType::Normal);
}

// Fills in an empty stored name on first use, so this query can change the record. The result
// refers to the stored string itself: code that goes on to change the current restaurant needs its
// own copy, as DecreaseLevel takes.
const std::string& ProgressController::CurrentEpisode() {
    std::string& current = _state->CurrentTypeCurrentEpisode();
    if (current.empty()) current = GetCurrentEpisode();
    return current;
}

// The first restaurant in play order that is open and not completed. When there is none, for
// example after the last one was finished, the most recently finished restaurant is used, and an
// empty name is left for a record with neither.
std::string ProgressController::GetCurrentEpisode() {
    for (const std::string& name : RestaurantsList()) {
        if (IsFinished(name)) continue;
        const EpisodeState* episode = _state->ActiveEpisodesState().Find(name);
        if (episode && !episode->IsCompleted) return name;
    }
    return _state->FinishedEpisodes.empty() ? std::string() : _state->FinishedEpisodes.back();
}

std::string ProgressController::FirstEpisodeName() {
    if (!_state->FinishedEpisodes.empty()) return _state->FinishedEpisodes.front();
    if (const std::string& current = CurrentEpisode(); !current.empty()) return current;
    const auto& list = RestaurantsList();
    return list.empty() ? std::string() : list.front();
}

::Dozered::Common::LevelId ProgressController::DefaultFirstLevelId() {
    const auto& list = RestaurantsList();
    return ::Dozered::Common::LevelId(list.empty() ? std::string() : list.front(), 0, ::Dozered::Common::LevelHandlerType::Normal);
}

// An empty cache is the sign to build it: Load and Reset clear it, and the next call fills it from
// the record then in use. The reference points into the cache, so it must not be kept across
// UpdateRestaurantsList.
const std::vector<std::string>& ProgressController::RestaurantsList() {
    if (_restaurantsList.empty()) UpdateRestaurantsList();
    return _restaurantsList;
}

int32_t ProgressController::MinimalLevelAttemptsForBoosterRecommendation() const {
    const auto* defs = Owner().Get<DefsController>();
    auto balance = defs ? defs->BalanceInfo() : nullptr;
    return balance && balance->ReplayBoosterRecommendation
               ? balance->ReplayBoosterRecommendation->MinLevelAttemptsToShowWindow
               : 0;
}

// Counts the starts of a level since it was last won: RegisterLevelAttempt adds to the entry and
// FinishLevel erases it on a win. An invalid id or a level without an entry gives 0.
int32_t ProgressController::GetLevelTryCount(const ::Dozered::Common::LevelId& levelId) const {
    if (!levelId.IsValid()) return 0;
    const std::string key = levelId.ToString();
    for (const auto& [level, starts] : _state->UnfinishedLevels)
        if (level == key) return starts;
    return 0;
}

::Dozered::Common::LevelId ProgressController::GetCurrentEpisodeLevel(const std::string& episodeName) const {
    if (episodeName.empty()) return ::Dozered::Common::LevelId::Empty;
    const EpisodeState* episode = _state->ActiveEpisodesState().Find(episodeName);
    return ::Dozered::Common::LevelId(episodeName, episode ? episode->LevelIndex : 0, ::Dozered::Common::LevelHandlerType::Normal);
}

// With forceLinearContent the linear records are read even while a prestige round runs; otherwise
// the records of the active mode are used. An empty name or an unopened restaurant counts as not
// completed.
bool ProgressController::IsEpisodeCompleted(const std::string& episodeName, bool forceLinearContent) const {
    if (episodeName.empty()) return false;
    const State::EpisodeMap& episodes = forceLinearContent ? _state->Episodes : _state->ActiveEpisodesState();
    const EpisodeState* episode = episodes.Find(episodeName);
    return episode && episode->IsCompleted;
}

// Goes by the configuration and not by the records, so a newly configured restaurant makes the
// answer false until it has a completed record.
bool ProgressController::IsAllEpisodesCompleted(bool forceCheckOnLinearProgress) const {
    for (const std::string& name : ConfiguredRestaurants())
        if (!IsEpisodeCompleted(name, forceCheckOnLinearProgress)) return false;
    return true;
}

bool ProgressController::IsAllAvailableEpisodesCompleted() const {
    if (IsPrestigeRunning()) return _prestigeController.IsAllAvailablePrestigeEpisodesCompleted(Kitchen());
    return IsAllEpisodesCompleted(true);
}

bool ProgressController::IsOnLastLevelOfEpisode() {
    const std::string& current = CurrentEpisode();
    const EpisodeState* episode = _state->ActiveEpisodesState().Find(current);
    // LevelIndex counts from 0: in a restaurant of 40 levels, index 39 is the last.
    return episode && episode->LevelIndex + 1 == LevelsAmount(current);
}

std::optional<std::string> ProgressController::GetNextEpisodeName(const std::string& currentEpisode) {
    const auto& list = RestaurantsList();
    auto found = std::find(list.begin(), list.end(), currentEpisode);
    if (found == list.end() || found + 1 == list.end()) return std::nullopt;
    return *(found + 1);
}

// Picks the record with the highest OpenOrder, whether or not it is completed. The test for an
// empty result lets the first record in even when its order is 0; on equal orders the one met
// first stays.
std::optional<std::string> ProgressController::GetRecentlyFinishedEpisode() const {
    std::optional<std::string> result;
    int32_t highest = 0;
    for (const auto& [name, episode] : _state->ActiveEpisodesState()) {
        if (!result || episode.OpenOrder > highest) {
            result = name;
            highest = episode.OpenOrder;
        }
    }
    return result;
}

// Text counted from 1: index 4 in a restaurant of 40 levels gives "5/40". Without a record for the
// current restaurant it falls back to the number of the next level overall, with no total.
std::string ProgressController::GetCurrentEpisodeProgress() {
    const std::string& current = CurrentEpisode();
    const EpisodeState* episode = current.empty() ? nullptr : _state->ActiveEpisodesState().Find(current);
    if (!episode) return std::to_string(FinishedLevelsCount() + 1);
    return std::to_string(episode->LevelIndex + 1) + "/" + std::to_string(LevelsAmount(current));
}

// Adds the level counts of the restaurants that come earlier in the play order. With 20 and 30
// levels in the first two, index 4 of the third gives 54.
int32_t ProgressController::GetLevelIndex(const ::Dozered::Common::LevelId& levelId) {
    int32_t index = levelId.LevelIndex;
    for (const std::string& name : RestaurantsList()) {
        if (name == levelId.KitchenId.KitchenName) break;
        index += LevelsAmount(name);
    }
    return index;
}

// Finished restaurants count by the levels actually won there, or by their configured size when no
// completed record exists. The last step corrects for a current restaurant whose won count and
// index differ: with 20 levels won before, 7 won here and index 5, levelIndex 5 gives 5 + 20 + 2 =
// 27.
int32_t ProgressController::GetGlobalIndexForCurrentEpisodeLevel(int32_t levelIndex) {
    int32_t index = levelIndex;
    const State::EpisodeMap& active = _state->ActiveEpisodesState();
    for (const std::string& name : _state->FinishedEpisodes) {
        const EpisodeState* episode = active.Find(name);
        index += episode && episode->IsCompleted ? episode->CompletedLevelsCount : LevelsAmount(name);
    }
    if (const EpisodeState* current = active.Find(CurrentEpisode()))
        index += current->CompletedLevelsCount - current->LevelIndex;
    return index;
}

// The total this player will have won at the end, which can differ from the configured sum. An
// unopened restaurant counts in full, an open one as won plus remaining levels: 12 won and index
// 10 of 30 gives 12 + 20 = 32. Cheat_SetupLevel uses it as its upper limit.
int32_t ProgressController::TotalGameLevels() {
    int32_t total = 0;
    for (const std::string& name : RestaurantsList()) {
        const EpisodeState* episode = _state->ActiveEpisodesState().Find(name);
        if (!episode) {
            total += LevelsAmount(name);
            continue;
        }
        total += episode->CompletedLevelsCount;
        if (!episode->IsCompleted) total += LevelsAmount(name) - episode->LevelIndex;
    }
    return total;
}

int32_t ProgressController::GetRealGlobalIndex() const {
    int32_t sum = 0;
    for (const auto& [name, episode] : _state->ActiveEpisodesState()) sum += episode.CompletedLevelsCountByLevelIndex();
    return sum;
}

int32_t ProgressController::GetCompletedLevelsCount(const std::string& episodeName) const {
    const EpisodeState* episode = _state->ActiveEpisodesState().Find(episodeName);
    return episode ? episode->CompletedLevelsCount : 0;
}

int32_t ProgressController::GetDifficultyEventItemsMultiplier(::Dozered::Common::DifficultyGrade grade) {
    switch (grade) {
        case ::Dozered::Common::DifficultyGrade::Hard: return 2;
        case ::Dozered::Common::DifficultyGrade::SuperHard: return 3;
        default: return 1;
    }
}

// ---- prestige ----

int32_t ProgressController::GetPrestigeBonusPercent() const {
    // Round 3 gives 30 percent. The cap on the trophies reward, 10, limits the bonus to 100.
    return IsPrestigeRunning() ? 10 * PrestigeTrophiesReward() : 0;
}

int32_t ProgressController::GetPrestigeBonusItemsAmount(int32_t baseItems) const {
    if (!IsPrestigeRunning()) return 0;
    // Single precision and halves to the even neighbour, as the reward tables were tuned with.
    const float scaled = static_cast<float>(baseItems * GetPrestigeBonusPercent()) / 100.0f;
    // In round 1, at 10 percent, 25 items give 2.5 and so 2, while 35 give 3.5 and so 4.
    return static_cast<int32_t>(std::nearbyint(scaled));
}

int32_t ProgressController::TotalPrestigeLevels() const {
    return GetTotalPrestigeLevels(FinishedLevelsCount(), PrestigeRound(), FinishedPrestigeLevelsCount());
}

// Earlier rounds are each taken as long as the finished linear progress: 200 linear levels, round
// 3 and 15 levels in this round give 15 + 200 * 2 = 415. Below round 1 there was no prestige play
// and the result is 0.
int32_t ProgressController::GetTotalPrestigeLevels(int32_t finishedLinearLevels, int32_t prestigeRound,
                                                   int32_t finishedRoundLevels) {
    if (prestigeRound < 1) return 0;
    return finishedRoundLevels + finishedLinearLevels * (prestigeRound - 1);
}

// Serves both the first entry into prestige and the step to the next round. A running round first
// calls the PrestigeRoundReset hook, while the old round's data is still there, and takes the
// restaurants from the present configuration. The first entry marks the achievement instead.
void ProgressController::StartNewPrestigeRound() {
    if (IsPrestigeRunning()) {
        if (PrestigeRoundReset) PrestigeRoundReset();
        _prestigeController.SetRestaurants(ConfiguredRestaurants());
    } else if (auto* achievements = Owner().Get<Achievements::AchievementsController>()) {
        achievements->SetAsAchieved(std::string(UnlockPrestigeAchievement));
    }
    UpdateRestaurantsList();
    _prestigeController.StartPrestigeRound();
    // FinishedEpisodes has to be emptied, or TryUnlockNextEpisode would skip the restaurants
    // finished before. The empty current name is what lets TryStartFirstEpisode act, since it does
    // nothing while a name is set.
    _state->FinishedEpisodes.clear();
    _state->CurrentTypeCurrentEpisode().clear();
    TryStartFirstEpisode();
    EventManager::Fire(Events::PrestigeModeRoundStarted{});
}

void ProgressController::Cheat_SetPrestigeRound(int32_t newPrestigeRound) {
    _prestigeController.CheatSetPrestigeRound(newPrestigeRound);
    Owner().SaveAndUpload();
}

void ProgressController::Cheat_IncreaseLevel() {
    // The flag is raised around the record changes alone and lowered again before FinishCheat
    // saves, uploads and reloads.
    Owner().SetIsCheatAction(true);
    IncreaseLevel(CurrentEpisode());
    CountLevelAttempt(true);
    Owner().SetIsCheatAction(false);
    FinishCheat();
}

void ProgressController::Cheat_DecreaseLevel() {
    Owner().SetIsCheatAction(true);
    DecreaseLevel();
    Owner().SetIsCheatAction(false);
    FinishCheat();
}

void ProgressController::Cheat_SetupLevel(int32_t count) {
    Owner().SetIsCheatAction(true);
    // Limits the target to what can be reached, so a request beyond the end stops at the last
    // level and a negative one at the start.
    count = std::clamp(count, 0, TotalGameLevels());
    // Each step moves one level; a step that moves nothing (no record to
    // move) ends the walk instead of looping.
    while (FinishedCurrentTypeLevelsCount() != count) {
        const int32_t before = FinishedCurrentTypeLevelsCount();
        if (before < count) {
            IncreaseLevel(CurrentEpisode());
            CountLevelAttempt(true);
        } else {
            DecreaseLevel();
        }
        if (FinishedCurrentTypeLevelsCount() == before) break;
    }
    Owner().SetIsCheatAction(false);
    if (auto* rewards = Owner().Get<RewardsController>())
        rewards->CollectAllPendingRewards(Core::Rewards::RewardsTrack::General);
    FinishCheat();
}

void ProgressController::DecreaseLevel() {
    auto& episodes = _state->ActiveEpisodesState();
    // A copy, because unfinish may overwrite the stored current name while this one is still
    // needed.
    const std::string name = CurrentEpisode();
    EpisodeState* episode = episodes.Find(name);
    if (!episode) {
        Log::TraceError(DarividIvuDov::Progress,
                        "ProgressController.DecreaseLevel: state for '" + name + "' not found, city isn't started yet?");
        return;
    }
    // Reopens a finished restaurant on its last level. LevelIndex needs no change, because
    // IncreaseLevel leaves it on the last level when the restaurant is completed; the won count,
    // the flag and the FinishedEpisodes entry are what completion had changed.
    auto unfinish = [this](const std::string& restaurant, EpisodeState& state) {
        state.IsCompleted = false;
        state.CompletedLevelsCount = std::max(0, state.CompletedLevelsCount - 1);
        auto& finished = _state->FinishedEpisodes;
        finished.erase(std::remove(finished.begin(), finished.end(), restaurant), finished.end());
        _state->CurrentTypeCurrentEpisode() = restaurant;
    };
    if (episode->IsCompleted) {
        // The finished restaurant's last level is the one taken back.
        unfinish(name, *episode);
    } else if (episode->CompletedLevelsCount > 0 || episode->LevelIndex > 0) {
        // The two counters are lowered separately, each stopping at 0, because they need not be
        // equal: a migration moves the index but not the won count.
        if (episode->LevelIndex > 0) --episode->LevelIndex;
        if (episode->CompletedLevelsCount > 0) --episode->CompletedLevelsCount;
    } else {
        // No level won here: back into the last earlier restaurant with a record.
        std::string previous;
        // The walk ends at the current restaurant, so previous holds the nearest earlier one with
        // a record. If there is none, the method returns with nothing changed, and
        // Cheat_SetupLevel takes that as its sign to stop.
        for (const std::string& restaurant : RestaurantsList()) {
            if (restaurant == name) break;
            if (episodes.Contains(restaurant)) previous = restaurant;
        }
        if (previous.empty()) return;
        if (episodes.size() > 1) episodes.Remove(name);
        // Looked up after the removal, so the record is taken from the map as it now stands. It
        // must exist: previous passed the Contains check and is not the name just removed.
        unfinish(previous, *episodes.Find(previous));
    }
    ForceSave();
    if (auto* leaderboards = Owner().Get<ExternalLeaderboards::ExternalLeaderboardsController>())
        leaderboards->SetLevelProgress(FinishedLevelsCount());
}

void ProgressController::FinishCheat() {
    Owner().SaveAndUpload(true);
    auto* context = Context::HearthmereContext::TryInstance();
    if (context && context->Get<::Dozered::Manager::LoadingService>()) context->Get<::Dozered::Manager::LoadingService>()->GoEntryPoint(true);
}

// Moves just the index of a restaurant and leaves the won count and completed flag of an existing
// record as they were. Returns false, with the record untouched, for an empty name, a negative
// index or an index past the last level. It calls no save itself.
bool ProgressController::Cheat_SetEpisodeLevel(const std::string& episodeName, int32_t levelIndex) {
    if (episodeName.empty() || levelIndex < 0) return false;
    const int32_t levels = LevelsAmount(episodeName);
    if (levelIndex >= levels) {
        // Indexes count from 0 but the message counts from 1; the addition is done in 64 bits so
        // the largest int32_t cannot overflow.
        Log::TraceError(DarividIvuDov::Progress,
                        levels == 0 ? "ProgressController.Cheat_SetEpisodeLevel: no restaurant '" + episodeName + "'"
                                    : "ProgressController.Cheat_SetEpisodeLevel: '" + episodeName + "' has " +
                                          std::to_string(levels) + " levels, not a level " +
                                          std::to_string(static_cast<int64_t>(levelIndex) + 1));
        return false;
    }
    EpisodeState episode;
    if (const EpisodeState* found = _state->ActiveEpisodesState().Find(episodeName)) {
        episode = *found;
    } else {
        // A restaurant not played yet opens as the game opens one: nothing won there (the record's
        // default -1 would count as a level less in the finished total the level's balance reads).
        episode.OpenOrder = static_cast<int32_t>(_state->ActiveEpisodesState().size());
        episode.TotalLevelCount = levels;
        episode.CompletedLevelsCount = 0;
    }
    episode.LevelIndex = levelIndex;
    _state->ActiveEpisodesState().Set(episodeName, episode);
    EventManager::Fire(Events::UpdateProgress{GetCurrentEpisodeLevel(episodeName)});
    return true;
}

// In prestige this is more than a refresh: building the list may store a new restaurant order,
// close linear records and force a save.
void ProgressController::UpdateRestaurantsList() {
    _restaurantsList = IsPrestigeRunning() ? CreatePrestigeRestaurantsList() : ConfiguredRestaurants();
}

std::vector<std::string> ProgressController::CreatePrestigeRestaurantsList() {
    // Works from the configured names and not from RestaurantsList, which would call back into
    // this method while the cache is empty.
    const std::vector<std::string> configured = ConfiguredRestaurants();
    std::vector<std::string> restaurants = _prestigeController.Restaurants();
    if (IsAllEpisodesCompleted(true)) {
        // With the linear progress complete, a stored order is kept as it is, so a round does not
        // change its sequence. The configuration is used and stored when there is no order yet.
        if (!restaurants.empty()) return restaurants;
        _prestigeController.SetRestaurants(configured);
        ForceSave();
        return configured;
    }
    // The configuration gained restaurants the player never played.
    std::vector<std::string> added;
    std::vector<std::string> remaining;
    for (const std::string& name : configured) {
        const EpisodeState* linear = _state->Episodes.Find(name);
        // A restaurant is new if it is absent from the stored order and the player has not
        // completed it, finished it or got past its first level. The rest go to remaining, which
        // is used just to fill an order that was never stored.
        const bool isNew = !IsEpisodeCompleted(name, true) && !IsFinished(name) &&
                           !(linear && linear->LevelIndex >= 1) && !Contains(restaurants, name);
        (isNew ? added : remaining).push_back(name);
    }
    if (restaurants.empty()) {
        restaurants = remaining;
        _prestigeController.SetRestaurants(restaurants);
        ForceSave();
    }
    if (!added.empty()) {
        // A copy, because TryReplaceCurrentPrestigeEpisode sets the prestige current name before
        // it removes the old record by the name passed in.
        const std::string current = _state->CurrentTypeCurrentEpisode();
        auto position = std::find(restaurants.begin(), restaurants.end(), current);
        if (position == restaurants.end()) {
            Log::TraceError(DarividIvuDov::Progress, "ProgressController.CreatePrestigeRestaurantsList: CurrentEpisode '" +
                                                         current + "' is not found in PrestigeState.Restaurants");
            return restaurants;
        }
        // New restaurants come up as soon as possible. With order A B C, current B and new X, a
        // player still on the first level of B moves to X and the order becomes A X B C. Otherwise
        // B is played on and the order becomes A B X C.
        const bool replaced = _prestigeController.TryReplaceCurrentPrestigeEpisode(current, added.front());
        if (!replaced) ++position;
        restaurants.insert(position, added.begin(), added.end());
        _prestigeController.SetRestaurants(restaurants);
        // The added restaurants are played in prestige, so their linear records are closed; left
        // open, they would keep IsAllEpisodesCompleted(true) false.
        TryCompleteLinearEpisodes(added);
        ForceSave();
    }
    return restaurants;
}

// Writes linear records as if the restaurants had been played through, leaving completed ones
// alone. A restaurant of 30 levels without a record ends with index 29 and 30 levels won. A won
// count of at least 1 is kept, so real play is not overwritten.
void ProgressController::TryCompleteLinearEpisodes(const std::vector<std::string>& episodes) {
    for (const std::string& name : episodes) {
        if (IsEpisodeCompleted(name, true)) continue;
        EpisodeState episode;
        if (const EpisodeState* linear = _state->Episodes.Find(name)) {
            episode = *linear;
        } else {
            episode.TotalLevelCount = LevelsAmount(name);
            episode.OpenOrder = static_cast<int32_t>(_state->ActiveEpisodesState().size());
        }
        episode.IsCompleted = true;
        episode.LevelIndex = episode.TotalLevelCount - 1;
        if (episode.CompletedLevelsCount < 1) episode.CompletedLevelsCount = episode.TotalLevelCount;
        _state->Episodes.Set(name, episode);
    }
}

// ---- commands ----

void ProgressController::RegisterLevelAttempt(const ::Dozered::Common::LevelId& levelId) {
    if (!levelId.IsValid()) return;
    // The text form of the id is the key, the same one GetLevelTryCount reads and FinishLevel
    // erases. The first start of a level adds an entry with 1.
    const std::string key = levelId.ToString();
    for (auto& [level, starts] : _state->UnfinishedLevels) {
        if (level == key) {
            ++starts;
            return;
        }
    }
    _state->UnfinishedLevels.emplace_back(key, 1);
}

// LevelTryAttempts counts the attempts since the last win. Two losses and then a win leave
// LastLevelTryAttempts at 2 and the running count at 0.
void ProgressController::CountLevelAttempt(bool win) {
    if (win) {
        _state->LastLevelTryAttempts = _state->LevelTryAttempts;
        _state->LevelTryAttempts = 0;
    } else {
        ++_state->LevelTryAttempts;
    }
    Owner().Save(false);
}

void ProgressController::TryMarkEpisodeAsStarted(const std::string& episodeName) {
    EpisodeState* episode = _state->ActiveEpisodesState().Find(episodeName);
    if (!episode || episode->IsStarted) return;
    episode->IsStarted = true;
    Owner().Save(false);
}

void ProgressController::TryStartFirstEpisode() {
    if (_state->CurrentTypeCurrentEpisode().empty()) OpenEpisode(FirstEpisodeName());
}

// Opens at most one restaurant: the first in play order that is neither finished nor has a record.
// When there is none, nothing happens.
void ProgressController::TryUnlockNextEpisode() {
    for (const std::string& name : RestaurantsList()) {
        if (IsFinished(name) || _state->ActiveEpisodesState().Contains(name)) continue;
        OpenEpisode(name);
        return;
    }
}

void ProgressController::OpenEpisode(const std::string& episodeName, bool checkToken) {
    if (episodeName.empty()) return;
    const int32_t levelCount = LevelsAmount(episodeName);
    // A restaurant without levels could never be completed, so it is not opened. The exception is
    // built for the log and not thrown; the caller carries on.
    if (levelCount == 0) {
        Log::TraceException(std::runtime_error("ProgressController.OpenEpisode: Cannot find balance info for episode '" +
                                               episodeName + "' or it's empty"));
        return;
    }
    // When the record refuses the restaurant, the steps below are skipped, so difficulty, tests
    // and the event follow real openings. The save comes before UpdateProgress is fired.
    if (!_state->TryOpenNewEpisode(episodeName, levelCount, checkToken)) return;
    if (auto* difficulty = Owner().Get<DifficultyController>()) {
        difficulty->RegisterEpisodeStart(IsPayer());
    }
    if (auto* abtest = Owner().Get<AbTestController>()) abtest->StartNewEpisodeTests();
    ForceSave();
    EventManager::Fire(Events::UpdateProgress{GetCurrentEpisodeLevel(episodeName)});
}

void ProgressController::IncreaseLevel(const std::string& episodeName) {
    EpisodeState* episode = _state->ActiveEpisodesState().Find(episodeName);
    if (!episode) {
        Log::TraceError(DarividIvuDov::Progress, "ProgressController.IncreaseLevel: state for '" + episodeName +
                                                     "' not found, city isn't started yet?");
        return;
    }
    const int32_t count = LevelsAmount(episodeName);
    if (count == 0) return;
    // With 20 levels, a win at index 18 moves on to 19. A win at 19 leaves the index there, raises
    // the won count to include the last level and completes the restaurant. Once it is completed,
    // further calls change nothing.
    if (episode->LevelIndex + 1 < count) {
        ++episode->LevelIndex;
        ++episode->CompletedLevelsCount;
        ForceSave();
    } else if (!episode->IsCompleted) {
        ++episode->CompletedLevelsCount;
        CompleteEpisode(episodeName, episode);
    }
}

// The list check keeps a restaurant from being entered or reported to the achievements twice. The
// flag is set before TryUnlockNextEpisode, which may add a record to the same map, and
// episodeState is not used after that.
void ProgressController::CompleteEpisode(const std::string& episodeName, EpisodeState* episodeState) {
    if (!episodeState || episodeName.empty()) return;
    if (!IsFinished(episodeName)) {
        _state->FinishedEpisodes.push_back(episodeName);
        if (auto* achievements = Owner().Get<Achievements::AchievementsController>())
            achievements->ReportRestaurantFinished();
    }
    episodeState->IsCompleted = true;
    TryUnlockNextEpisode();
    ForceSave();
}

void ProgressController::FinishLevel(const ::Dozered::Common::LevelId& levelId, ::Dozered::Common::LevelFinishReason reason) {
    const std::string restaurant = levelId.KitchenId.KitchenName;
    if (IsWin(reason) && levelId.IsNormalLevel()) {
        const EpisodeState* episode = _state->ActiveEpisodesState().Find(restaurant);
        // Winning again in a completed restaurant moves no progress, and an id that fails the
        // validity check does not either. The step comes before LevelFinished is fired, so the
        // record already holds the new level by then.
        if (!(episode && episode->IsCompleted) && ::Dozered::Common::LevelId::CheckLevelValid(levelId, true))
            IncreaseLevel(restaurant);
    }
    EventManager::Fire(Events::LevelFinished{levelId, reason});
    LastLevelFinishReason = reason;
    // Losses end here: their start count stays in UnfinishedLevels, so GetLevelTryCount goes on
    // growing until the level is won.
    if (!IsWin(reason)) return;
    const std::string key = levelId.ToString();
    std::erase_if(_state->UnfinishedLevels, [&](const auto& entry) { return entry.first == key; });
    UpdateCrashReportLevel();
    if (levelId.IsNormalLevel()) EventManager::Fire(Events::UpdateProgress{GetCurrentEpisodeLevel(restaurant)});
    // CompleteEpisode normally opens the next restaurant. If the current one is still a completed
    // one in prestige, the opening is tried again here.
    if (IsPrestigeRunning() && IsEpisodeCompleted(MaxProgressLevel().KitchenId.KitchenName, false))
        TryUnlockNextEpisode();
}

// ---- life cycle ----

// Crash reports name the furthest level reached.
void ProgressController::UpdateCrashReportLevel() const {
    if (auto keys = ::Dozered::Context::HearthmereContext::CrashReportKeys()) keys->SetLevelId(MaxProgressLevel());
}

// The prestige view always reads the record in use.
void ProgressController::Load(std::shared_ptr<BaseState> obj) {
    // The base call comes first because it puts the loaded record in place. The view would
    // otherwise stay on the old record, and the cached list might belong to the other mode.
    BaseStateController::Load(std::move(obj));
    _prestigeController.UpdateState(_state);
    _restaurantsList.clear();
}

void ProgressController::Reset() {
    BaseStateController::Reset();
    _prestigeController.UpdateState(_state);
    _restaurantsList.clear();
}

void ProgressController::PostLoad() {
    BaseStateController::PostLoad();
    _prestigeController.UpdateState(_state);
    // The order matters: the list must be current before TryStartFirstEpisode picks from it, and a
    // current restaurant must be set before the check for a completed one.
    UpdateRestaurantsList();
    TryStartFirstEpisode();
    // A player who had finished the last restaurant gets the next one here when the configuration
    // has gained one since.
    if (IsEpisodeCompleted(_state->CurrentTypeCurrentEpisode(), false)) TryUnlockNextEpisode();
    auto* achievements = Owner().Get<Achievements::AchievementsController>();
    if (IsPrestigeRunning() && achievements) achievements->SetAsAchieved(std::string(UnlockPrestigeAchievement));
    if (auto* leaderboards = Owner().Get<ExternalLeaderboards::ExternalLeaderboardsController>())
        leaderboards->SetLevelProgress(FinishedLevelsCount());
    UpdateCrashReportLevel();
    // Subscribes once even if PostLoad runs again. The handler captures this, and the destructor
    // removes it.
    if (!_onLevelStarted) {
        _onLevelStarted = QF::Events::Action<Events::LevelStarted>(
            [this](const Events::LevelStarted&) { MovedFromLevel = true; });
        EventManager::Subscribe<Events::LevelStarted>(this, _onLevelStarted);
    }
}

// Moves the index back by the number of levels removed, but no lower than its place in its block
// of five. From 30 levels to 25, index 12 becomes 7, while index 3 stays 3, because 3 - 5 is less
// than 3 % 5.
int32_t ProgressController::MigratedLevelIndex(int32_t levelIndex, int32_t oldCount, int32_t newCount) {
    const int32_t moved = std::max(levelIndex - (oldCount - newCount), levelIndex % 5);
    // Keeping the place in the block of five can still land past a list cut
    // short (30 levels down to 3, standing on 24, gives 4): stay on the last level.
    return std::clamp(moved, 0, std::max(newCount - 1, 0));
}

// Compares the level count stored in each active record with the present one. A longer list just
// updates the count, so the player stays on the same index; a shorter one also moves the index.
// Exceptions are logged and go no further, so a config refresh continues.
void ProgressController::TryMigrateLevels() {
    try {
        bool changed = false;
        const std::string current = _state->CurrentTypeCurrentEpisode();
        for (auto& [name, episode] : _state->ActiveEpisodesState()) {
            const int32_t newCount = LevelsAmount(name);
            const int32_t oldCount = episode.TotalLevelCount;
            if (newCount == oldCount) continue;
            if (newCount > oldCount) {
                episode.TotalLevelCount = newCount;
            } else {
                const int32_t oldIndex = episode.LevelIndex;
                const int32_t newIndex = MigratedLevelIndex(oldIndex, oldCount, newCount);
                // The count and the index are written before the events are fired, because
                // GetCurrentEpisodeLevel reads the index from this record.
                episode.TotalLevelCount = newCount;
                episode.LevelIndex = newIndex;
                if (newIndex != oldIndex) {
                    EventManager::Fire(Events::ProgressMigrationEpisodeLevelIndexChanged{name, oldIndex, newIndex});
                    if (name == current) EventManager::Fire(Events::UpdateProgress{GetCurrentEpisodeLevel(name)});
                }
            }
            Analytics::GameAnalytics::Instance().LogEvent(QF::Analytics::BasicAnalyticsEvent("episode_level_changed"));
            changed = true;
        }
        if (changed) ForceSave();
    } catch (...) {
        Log::TraceException(std::current_exception());
    }
}

void ProgressController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    // The level lists must be the new ones before the progress is fitted to them.
    if (auto* defs = Owner().Get<DefsController>()) defs->TryRefreshConfig();
    if (KitchenController* kitchen = Kitchen()) kitchen->TryRefreshConfig();
    UpdateRestaurantsList();
    TryMigrateLevels();
    const auto& list = RestaurantsList();
    const std::string current = _state->CurrentTypeCurrentEpisode();
    // While nothing has been won, the player follows a changed first restaurant. The old record
    // and the current name both have to go: FirstEpisodeName would find the old restaurant again
    // through its record, and TryStartFirstEpisode does nothing while a name is set.
    if (FinishedLevelsCount() == 0 && !list.empty() && current != list.front()) {
        _state->ActiveEpisodesState().Remove(current);
        _state->CurrentTypeCurrentEpisode().clear();
        TryStartFirstEpisode();
    }
}

}  // namespace Dozered::Core::Controller
