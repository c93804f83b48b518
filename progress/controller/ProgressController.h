#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/codecs/DifficultyGrade.h"
#include "values/LevelId.h"
#include "core/state/BaseStateController.h"
#include "economy/boosters/BoosterLevelPorts.h"
#include "foundation/events/EventManager.h"
#include "values/LevelFinishReason.h"
#include "progress/controller/PrestigeController.h"
#include "progress/controller/ProgressState.h"

namespace Dozered::Events {
struct LevelStarted;
}

namespace Dozered::Core::Controller {

class KitchenController;

// Key "progress". The player's progress through the restaurants ("episodes"):
// which are opened and finished, the level each stands on, the tries of the
// current level and the prestige rounds. While a prestige round runs the
// episode operations work on the record's prestige half; the finished-level
// count that gates features always counts the linear progress.
class ProgressController : public Core::State::BaseStateController<Core::Controller::State::ProgressControllerState,
                                                                   ::LocalProgressControllerState>,
                           public IBoosterProgress {
public:
    explicit ProgressController(Core::State::GameState& owner);
    ~ProgressController() override;

    void Load(std::shared_ptr<BaseState> obj) override;
    void PostLoad() override;
    void Reset() override;
    void TryRefreshConfig() override;

    // Queries.
    int32_t FinishedLevelsCount() const { return _state->FinishedLinearLevelsCount(); }
    int32_t TotalCompletedLevelsCount() const { return FinishedLevelsCount(); }
    int32_t FinishedCurrentTypeLevelsCount() const override;
    ::Dozered::Common::LevelId MaxProgressLevel() const;
    const std::string& CurrentEpisode();
    std::string FirstEpisodeName();
    ::Dozered::Common::LevelId DefaultFirstLevelId();
    const std::vector<std::string>& RestaurantsList();
    int32_t LevelTryAttempts() const override { return _state->LevelTryAttempts; }
    int32_t LastLevelTryAttempts() const { return _state->LastLevelTryAttempts; }
    bool HasUnlockToken() const { return _state->HasNewEpisodeToken; }
    const std::vector<std::string>& FinishedEpisodes() const { return _state->FinishedEpisodes; }
    int32_t FinishedEpisodesCount() const { return static_cast<int32_t>(_state->FinishedEpisodes.size()); }
    int32_t MinimalLevelAttemptsForBoosterRecommendation() const;
    int32_t GetLevelTryCount(const ::Dozered::Common::LevelId& levelId) const;
    ::Dozered::Common::LevelId GetCurrentEpisodeLevel(const std::string& episodeName) const;
    bool IsEpisodeCompleted(const std::string& episodeName, bool forceLinearContent) const;
    bool IsAllEpisodesCompleted(bool forceCheckOnLinearProgress) const;
    bool IsAllAvailableEpisodesCompleted() const;
    bool IsOnLastLevelOfEpisode();
    std::optional<std::string> GetNextEpisodeName(const std::string& currentEpisode);
    std::optional<std::string> GetRecentlyFinishedEpisode() const;
    // "level/levels" of the current episode, else the next level number.
    std::string GetCurrentEpisodeProgress();
    int32_t GetLevelIndex(const ::Dozered::Common::LevelId& levelId);
    int32_t GetGlobalIndexForCurrentEpisodeLevel(int32_t levelIndex);
    int32_t TotalGameLevels();
    int32_t GetRealGlobalIndex() const;
    int32_t GetCompletedLevelsCount(const std::string& episodeName) const;
    static int32_t GetDifficultyEventItemsMultiplier(::Dozered::Common::DifficultyGrade grade);

    // Prestige.
    bool IsPrestigeRunning() const override { return _prestigeController.IsPrestigeRunning(); }
    int32_t PrestigeRound() const { return _prestigeController.PrestigeRound(); }
    int32_t FinishedPrestigeLevelsCount() const { return _prestigeController.FinishedPrestigeLevelsCount(); }
    int32_t PrestigeTrophiesReward() const { return _prestigeController.PrestigeTrophiesReward(); }
    int32_t GetPrestigeBonusPercent() const;
    int32_t GetPrestigeBonusItemsAmount(int32_t baseItems) const;
    int32_t TotalPrestigeLevels() const;
    static int32_t GetTotalPrestigeLevels(int32_t finishedLinearLevels, int32_t prestigeRound,
                                          int32_t finishedRoundLevels);
    void StartNewPrestigeRound();
    // What a new prestige round after the first resets beyond the progress (the
    // restaurant upgrades of the running track); the upgrades controller sets it.
    std::function<void()> PrestigeRoundReset;
    void Cheat_SetPrestigeRound(int32_t newPrestigeRound);

    // Developer-menu hooks: each moves the finished levels of the running
    // progress kind, saves and uploads the state and restarts the game at
    // the entry scene, with the game state marked as in a cheat action.
    void Cheat_IncreaseLevel();
    void Cheat_DecreaseLevel();
    // To `count` finished levels (clamped to 0..TotalGameLevels), one level
    // at a time; the general track's pending rewards are collected.
    void Cheat_SetupLevel(int32_t count);
    // One level back in the current episode; from a restaurant without a won
    // level, back into the previous one.
    void DecreaseLevel();
    // The episode's current level becomes that one (a developer's start at any
    // level); false, with an error logged, for a level the restaurant has not.
    bool Cheat_SetEpisodeLevel(const std::string& episodeName, int32_t levelIndex);
    PrestigeController& Prestige() { return _prestigeController; }

    // Commands.
    void RegisterLevelAttempt(const ::Dozered::Common::LevelId& levelId);
    void CountLevelAttempt(bool win);
    void FinishLevel(const ::Dozered::Common::LevelId& levelId, ::Dozered::Common::LevelFinishReason reason);
    void TryMarkEpisodeAsStarted(const std::string& episodeName);
    void TryStartFirstEpisode();
    void TryUnlockNextEpisode();
    void OpenEpisode(const std::string& episodeName, bool checkToken = false);
    void IncreaseLevel(const std::string& episodeName);

    // The level index after a restaurant lost levels: as many levels back as
    // were removed, but not before the start of the player's block of five;
    // never past the new last level.
    static int32_t MigratedLevelIndex(int32_t levelIndex, int32_t oldCount, int32_t newCount);

    bool MovedFromLevel = false;
    ::Dozered::Common::LevelFinishReason LastLevelFinishReason = ::Dozered::Common::LevelFinishReason::None;

private:
    void UpdateCrashReportLevel() const;
    KitchenController* Kitchen() const;
    int32_t LevelsAmount(const std::string& episodeName) const;
    std::vector<std::string> ConfiguredRestaurants() const;
    void UpdateRestaurantsList();
    std::vector<std::string> CreatePrestigeRestaurantsList();
    void TryCompleteLinearEpisodes(const std::vector<std::string>& episodes);
    std::string GetCurrentEpisode();
    void CompleteEpisode(const std::string& episodeName, State::EpisodeState* episodeState);
    void TryMigrateLevels();
    bool IsFinished(std::string_view name) const;
    void ForceSave();
    // Saves and uploads, then loads the entry scene with force.
    void FinishCheat();

    PrestigeController _prestigeController;
    std::vector<std::string> _restaurantsList;
    QF::Events::Action<Events::LevelStarted> _onLevelStarted;
};

}  // namespace Dozered::Core::Controller
