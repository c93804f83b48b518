#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/tournament/BotsSystem.h"
#include "events/tournament/TournamentRecords.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/events/EventBus.h"
#include "foundation/logging/LogCallbacks.h"

namespace QF::Tournament {

// Everything the leaderboard asks of its owner.
struct TournamentSystemExternalDependencies {
    // An event runs for which the leaderboard counts.
    std::function<bool()> IsActiveFunc;
    std::function<DateTime()> CurrentTimeGetter;
    // The event's start and end; the minimum date when there is none.
    std::function<DateTime()> StartTimeGetter;
    std::function<DateTime()> EndTimeGetter;
    // Levels finished in prestige mode: the bots' strength.
    std::function<int32_t()> FinishedPrestigeLevelsGetter;
    std::function<int32_t()> PlayerScoreGetter;
    std::function<void(bool force)> SaveStateAction;
    Init::LogCallback LogCallback;
    std::function<std::string()> PlayerDisplayNameGetter;
    // The player takes part now, so bots may be generated.
    std::function<bool()> PlayerJoinedTournament;
    // The lowest score a newly generated bot starts with.
    std::function<int32_t()> FirstStageItems;
    std::function<std::string(const std::string&)> TranslateFunction;
};

// The player's difficulty group for the next generation of bots.
class GroupAssigner {
public:
    struct Groups {
        static constexpr const char* First = "first";
        static constexpr const char* WelcomeBack = "welcome_back";
        static constexpr const char* Easy = "easy";
        static constexpr const char* Medium = "medium";
        static constexpr const char* Hard = "hard";
    };
    static constexpr std::array<const char*, 5> AllGroups{Groups::First, Groups::WelcomeBack, Groups::Easy,
                                                          Groups::Medium, Groups::Hard};

    // Up after a top-three finish; "hard" down after three finishes outside the
    // top ten; after more than 10 days away through "welcome_back".
    static std::string GetNextGroup(DateTime lastPlayingTime, DateTime now, const std::vector<int32_t>& lastPlaces,
                                    const std::optional<std::string>& currentGroup,
                                    const std::optional<std::string>& previousGroup);
};

// A bot leaderboard: the player in a difficulty group against 49 simulated
// players generated when the player joins an event, the player's score kept
// in step with the owner's, the bots' scores advancing with the clock, and the
// sorted board with the player's place. It knows the game only through its
// dependencies.
class TournamentSystem {
public:
    static constexpr int32_t NeedBotsAmount = 49;
    // The most characters of a name in the sort of equal rows.
    static constexpr int32_t SortNameCharacters = 10;
    static constexpr const char* PlayerFallbackName = "You";

    explicit TournamentSystem(TournamentSystemExternalDependencies dependencies);
    ~TournamentSystem();
    TournamentSystem(const TournamentSystem&) = delete;
    TournamentSystem& operator=(const TournamentSystem&) = delete;

    Events::EventBus<> OnChangedPlayerScore;
    Events::EventBus<> OnChangedAnyBotScore;
    // Rows of bots show the bot's schedule id instead of its name (not saved).
    bool CheatDisplayScheduleId = false;

    // ---- the saved state (each read without one logs an error)
    std::optional<std::string> CurrentGroup() const;
    void SetCurrentGroup(std::optional<std::string> group);
    std::optional<std::string> PreviousGroup() const;
    void SetPreviousGroup(std::optional<std::string> group);
    int32_t CurrentPlayerScore() const;
    DateTime LastPlayingTime() const;
    std::vector<int32_t> LastPlaces() const;
    const std::shared_ptr<TournamentState>& GetTournamentState() const { return _state; }
    void SetTournamentState(std::shared_ptr<TournamentState> state) { _state = std::move(state); }

    // ---- the owner's values
    bool IsActive() const;
    // The clock on the 100-ns grid the saved dates keep.
    DateTime CurrentTime() const;
    DateTime StartTime() const;
    DateTime EndTime() const;
    int32_t FinishedPrestigeLevelsCount() const;
    int32_t PlayerScore() const;
    std::string PlayerDisplayName() const;
    bool BotsGenerated();

    void UpdateConfig(std::shared_ptr<const TournamentBots::Configs::BotsSettingsInfo> settings,
                      std::shared_ptr<const TournamentBots::Configs::BotNamesInfo> names);
    // Keeps the state, hands its bots to the bots system and starts the 1 s tick (which refreshes at once).
    void LoadState(std::shared_ptr<TournamentState> state);
    // Stops the tick.
    void Reset();
    bool IsTicking() const { return _ticker.IsActive(); }

    void StartTournament();
    void Refresh();
    void TrySavePlayingTime(bool force);
    void TryRefreshPlayerProgress();
    void UpdateBots();
    void GenerateBots(const std::optional<std::string>& forcedGroup = std::nullopt);
    // The player's final place; the score goes to 0 and the place is logged.
    int32_t FinishTournament();
    std::vector<LeaderboardViewInfo> GetLeaderboard();
    // 1-based; -1 without the player's row.
    int32_t GetPlayerPlaceInLeaderboard();

    // ---- developer hooks
    void CheatChangeGroup(const std::string& group) { GenerateBots(group); }
    void CheatRegenerateBots() { GenerateBots(CurrentGroup()); }

    TournamentBots::BotsSystem& Bots() { return _bots; }

private:
    void Log(Utils::Logger::LogType type, const std::string& message) const;
    bool HasState() const;
    void Save(bool force) const;

    TournamentSystemExternalDependencies _dependencies;
    TournamentBots::BotsSystem _bots;
    std::shared_ptr<TournamentState> _state;
    Utils::AsyncUpdater::IntervalAsyncUpdater _ticker;
    bool _playingTimeSaved = false;
    // Generation runs a refresh, which must not generate again.
    bool _generating = false;
};

}  // namespace QF::Tournament
