#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json_fwd.hpp>

#include "account/controller/PlayerInfoController.h"
#include "config/model/LiveEventConfigs.h"
#include "core/controller/TimeController.h"
#include "core/state/BaseStateController.h"
#include "economy/controller/CurrencyController.h"
#include "events/tournament/TournamentSystem.h"
#include "foundation/events/EventBus.h"
#include "progress/controller/ProgressController.h"

namespace Dozered::Core::Controller::Progress {

// Saved under "prestige_leaderboard".
class PrestigeLeaderboardState : public Core::Controller::State::BaseState {
public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr std::string_view FullName = "Dozered.Core.Controller.Progress.PrestigeLeaderboardState";
    static constexpr size_t MaxPlacesCount = 3;
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    // The running event; none when no event runs.
    std::optional<std::string> CurrentEventId;
    // The event whose start window was last shown; never cleared.
    std::optional<std::string> LastShownStartEventId;
    DateTime StartEventTime = DateTime::min();
    // The end of the running event's time has been announced.
    bool LastEventTimeCompleted = false;
    std::shared_ptr<QF::Tournament::TournamentState> TournamentState =
        std::make_shared<QF::Tournament::TournamentState>();
    // The older fields below have been moved into TournamentState. A new record
    // has nothing to move; a saved one without the flag is moved at its load.
    bool TournamentStateMigrated = true;
    bool LeaderboardWindowShown = false;

    // Older fields, read and written as before, used only by the one-time move.
    int32_t CurrentPlayerCups = 0;
    std::shared_ptr<QF::TournamentBots::BotsState> BotsState = std::make_shared<QF::TournamentBots::BotsState>();
    std::optional<std::string> CurrentGroup;
    std::optional<std::string> PreviousGroup;
    DateTime LastPlayingTime = DateTime::min();
    std::vector<int32_t> LastPlaces;

    // Moves the older fields into TournamentState once; true when it did.
    bool TryTournamentStateMigrate();
};

// Reading refuses (JsonSerializationException) a record beyond the input limits,
// so that the save loader keeps its last good copy.
void to_json(nlohmann::ordered_json& json, const PrestigeLeaderboardState& state);
void from_json(const nlohmann::ordered_json& json, PrestigeLeaderboardState& state);

// A prestige event that ended: its id and the player's place from 1 (0 at the
// time's end and -1 at the finish without the player's row).
struct CompleteEventInfo {
    std::string EventId;
    int32_t Place = 0;
};

// The int value of the text, or defaultValue when it is not one.
int32_t SafeParseInt(std::string_view text, int32_t defaultValue);

// A range of ints, Max exclusive. From a text "a,b" the range is a to b
// inclusive; a value that does not parse reads as 0. A text without exactly
// one comma logs an error and gives the empty range 0..0.
struct RandomValueRange {
    int32_t Min = 0;
    int32_t Max = 0;

    RandomValueRange() = default;
    RandomValueRange(int32_t min, int32_t max) : Min(min), Max(max) {}
    explicit RandomValueRange(std::string_view text);
};

// Key "prestige_leaderboard". During a prestige round the player's prestige
// currency is the score on a bot leaderboard for the configured event that
// runs now (the first in file order); the end of its time is announced once,
// and finishing it spends the score, so the next event starts from zero.
class PrestigeLeaderboardController
    : public Core::State::BaseStateController<PrestigeLeaderboardState, Core::Controller::State::BaseState> {
public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr const char* SpendSource = "prestige_event_finish";

    PrestigeLeaderboardController(Core::State::GameState& owner, Core::Controller::TimeController& time,
                                  Core::Controller::ProgressController& progress,
                                  Core::Controller::CurrencyController& currency,
                                  Core::Controller::PlayerInfoController& playerInfo);
    ~PrestigeLeaderboardController() override;

    void PostLoad() override;
    void TryRefreshConfig() override;
    void Update() override;
    void Reset() override;

    // The id of the event that started.
    QF::Events::EventBus<std::string> OnEventStarted;
    // Once per event when its time is over while the internet is available.
    QF::Events::EventBus<CompleteEventInfo> OnEventTimeCompleted;
    // When the event is finished and its prestige currency is spent.
    QF::Events::EventBus<CompleteEventInfo> OnEventFinished;

    bool IsActiveEvent() const { return _state->CurrentEventId && !_state->CurrentEventId->empty(); }
    QF::Utils::TimeDelta GetRemainingTime() const;
    // Also true while the internet is unavailable.
    bool IsEventTimeCompleted() const;
    bool IsActiveTournament() const { return IsActiveEvent() && !IsEventTimeCompleted(); }
    bool IsEventInTime(const Config::PrestigeEventInfo& eventInfo) const;
    // The first configured event of that id; null for an empty id.
    const Config::PrestigeEventInfo* GetEventInfo(const std::optional<std::string>& id) const;
    // The running event's rewards for that place; null when there are none.
    const Config::RewardItemInfoList* GetLeaderboardReward(int32_t playerPlace) const;
    std::vector<QF::Tournament::LeaderboardViewInfo> GetLeaderboard() { return _tournament->GetLeaderboard(); }
    int32_t GetPlayerPlaceInLeaderboard() { return _tournament->GetPlayerPlaceInLeaderboard(); }
    std::optional<std::string> CurrentGroup() const { return _tournament->CurrentGroup(); }
    QF::Events::EventBus<>& OnChangedPlayerScore() { return _tournament->OnChangedPlayerScore; }
    QF::Events::EventBus<>& OnChangedAnyBotScore() { return _tournament->OnChangedAnyBotScore; }
    bool CheatDisplayScheduleId() const { return _tournament->CheatDisplayScheduleId; }
    QF::Tournament::TournamentSystem& Leaderboard() { return *_tournament; }
    const PrestigeLeaderboardState& StateRecord() const { return *_state; }

    // Offered only for the first event ever.
    bool ShouldShowStartWindow() const;
    void MarkCurrentEventAsShown();
    void MarkLeaderboardWindowAsShown();
    bool IsEndGame() const;
    bool IsPrestigeRunning() const { return _progress->IsPrestigeRunning(); }
    bool IsPrestigeWindowShown() const { return _state->LeaderboardWindowShown; }

    // At load, when the start scene starts and after a finish.
    void TryStartNewEvent();
    // From the leaderboard window once the time is over.
    void FinishEvent();

    // ---- developer hooks
    void CheatChangeGroup(const std::string& group) { _tournament->CheatChangeGroup(group); }
    void CheatRegenerateBots() { _tournament->CheatRegenerateBots(); }
    void CheatSwitchScheduleIdDisplay();

private:
    DateTime Now() const;
    DateTime GetEndEventTime() const;
    void CheckTime();
    void LoadConfigs();
    void GiveConfigToBoard();
    void RequestSave(bool force);

    Core::Controller::TimeController* _time;
    Core::Controller::ProgressController* _progress;
    Core::Controller::CurrencyController* _currency;
    Core::Controller::PlayerInfoController* _playerInfo;
    std::shared_ptr<const Config::PrestigeLeaderboardConfig> _config;
    std::shared_ptr<const Config::BotNamesConfig> _names;
    std::unique_ptr<QF::Tournament::TournamentSystem> _tournament;
    bool _startingRound = false;
};

}  // namespace Dozered::Core::Controller::Progress
