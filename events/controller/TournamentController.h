#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json_fwd.hpp>

#include "config/model/RewardItemInfo.h"
#include "content/background/IBundlesSource.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/CascadeEventRewardsFlow.h"
#include "events/controller/TournamentEventResourcesContainer.h"
#include "events/staged/CascadeEventSystem.h"
#include "events/tournament/TournamentSystem.h"
#include "foundation/events/EventBus.h"
#include "ui/windows/RewardTitleInfo.h"

namespace Dozered::Core::Config {
class TournamentConfig;
}

namespace Dozered::Core::Controller {
class ArcheologyEventController;
class DefsController;
class PlayerInfoController;
class ProgressController;
class TimeController;
}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller::State {

class TournamentControllerState : public CascadeEventControllerState {
public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.TournamentControllerState";
    std::string_view TypeFullName() const override { return FullName; }

    // Clock time when the current event started; the minimum date when none runs.
    DateTime StartEventTime = DateTime::min();
    // The player completed the finished event in the window; the engine may now clear it.
    bool AllowFinishTournament = false;
    std::shared_ptr<QF::Tournament::TournamentState> TournamentState = std::make_shared<QF::Tournament::TournamentState>();
    // The end of the current event by time was already announced.
    bool LastEventTimeCompleted = false;
    // Items that arrived while no stage could take them; they still count on the leaderboard.
    int32_t AdditionalItemsCount = 0;
    bool WindowWasShown = false;
};

void to_json(nlohmann::ordered_json& json, const TournamentControllerState& state);
void from_json(const nlohmann::ordered_json& json, TournamentControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "tournament". The combo tournament: a staged event whose items are the
// combo scores of won levels, and a bot leaderboard on which those items are
// the player's score. It owns the staged-event engine, the leaderboard and the
// rewards flow of the stages; a finished event stays until the player completes
// it in the window, and only then is it cleared and the place logged.
class TournamentController
    : public Core::State::BaseStateController<Core::Controller::State::TournamentControllerState,
                                              Core::Controller::State::BaseState>,
      public ::Dozered::Manager::IBundlesSource {
public:
    using DateTime = std::chrono::system_clock::time_point;
    using Progress = QF::CascadeEvent::CascadeEventProgress;
    using FinishReason = QF::CascadeEvent::CascadeEventFinishReason;
    using Resources = QF::CascadeEvent::ICascadeEventResources;

    static constexpr const char* BundlePrefix = "tournament_event_";
    static constexpr const char* BundleNameFormat = "tournament_event_{0}";
    static constexpr const char* RewardSource = "tournament_event_stage_reward";
    static constexpr const char* EventType = "ComboTournament";
    static constexpr const char* DefaultLeaderboardRewards = "default";

    TournamentController(Core::State::GameState& owner, TimeController& time, ProgressController& progress,
                         PlayerInfoController& playerInfo, DefsController& defs, ArcheologyEventController& archeology);
    ~TournamentController() override;

    void Init() override;
    void PostLoad() override;
    void TryRefreshConfig() override;
    void Update() override;
    void Reset() override;

    // The engine's art, made once per load; by default the bundles of the
    // TournamentEvent content track. Tests and tools put their own.
    using ResourcesFactory = std::function<std::shared_ptr<Resources>()>;
    static void SetResourcesFactoryForTests(ResourcesFactory factory);

    // Once per event, when the current event has ended by time.
    QF::Events::EventBus<> OnEventTimeCompleted;

    // ---- queries
    QF::CascadeEvent::CascadeEventSystem* System() const { return _system.get(); }
    QF::CascadeEvent::CascadeEventActiveEventManager* ActiveEventManager() const;
    QF::Tournament::TournamentSystem& Leaderboard() { return *_tournament; }
    // An event is in place (running, won or out of time) until cleared.
    bool IsEventActive() const;
    bool IsEventTimeCompleted() const;
    // A running event that has not ended by time: won levels pay its items.
    bool IsCollectingItems() const { return IsEventActive() && !IsEventTimeCompleted(); }
    // Items still enter its stages: neither won nor out of time.
    bool IsEventRunning() const;
    Progress EventProgress() const;
    int32_t PendingItemsCount() const { return _state->PendingItems; }
    bool WindowWasShown() const { return _state->WindowWasShown; }
    void SetWindowWasShown(bool shown);
    QF::Events::EventBus<>& OnChangedPlayerScore() { return _tournament->OnChangedPlayerScore; }
    QF::Events::EventBus<>& OnChangedAnyBotScore() { return _tournament->OnChangedAnyBotScore; }
    int32_t CurrentPlayerScore() const { return _tournament->CurrentPlayerScore(); }
    std::optional<std::string> CurrentGroup() const { return _tournament->CurrentGroup(); }
    bool BotsGenerated() { return _tournament->BotsGenerated(); }
    bool CheatDisplayScheduleId() const { return _tournament->CheatDisplayScheduleId; }
    // Stage 0 of an existing event whose reward pack is missing or empty.
    bool IsStageForStartTournament(int32_t stageIndex) const;
    bool PlayerJoinedTournament() const;
    int32_t CascadeEventMaxGiftsCount() const;
    int32_t CascadeEventCollectedGiftsCount() const;
    QF::Utils::TimeDelta GetLeftEventTime(const std::string& eventName) const;
    CascadeEventRewardsFlow::PackPtr GetRewardPackForEvent(const std::string& rewardId) const;
    // Null for an empty id (logged), an empty list for an unknown one.
    std::optional<Config::RewardItemInfoList> GetReward(const std::string& rewardId) const;
    std::shared_ptr<TournamentEventResourcesContainer> GetCurrentEventResources() const;
    std::shared_ptr<TournamentEventResourcesContainer> GetResourcePack(const std::string& eventId) const;
    Rewards::RewardTitleInfo GetRewardTitleInfo(const std::string& titleFormat) const;
    bool TryAddRewardsAsPending(const Progress& from, const Progress& to);
    std::vector<QF::Tournament::LeaderboardViewInfo> GetLeaderboard() { return _tournament->GetLeaderboard(); }
    int32_t GetPlayerPlaceInLeaderboard() { return _tournament->GetPlayerPlaceInLeaderboard(); }
    // The reward of a final place from the table named like the event, else "default".
    const Config::RewardItemInfoList* GetLeaderboardReward(int32_t place) const;
    std::vector<const QF::CascadeEvent::Configs::CascadeEventInfo*> GetValidTournamentsForTimeRange(
        DateTime now, DateTime futureCutoff) const;
    std::shared_ptr<Config::RewardItemInfo> CreateRewardItemInfo() const;
    const State::TournamentControllerState& StateRecord() const { return *_state; }

    // ---- items and completion
    void AddPendingEventItems(int32_t amount);
    void ProcessPendingEventItems();
    bool WillGiveRewardsOnProgressAdvance(bool hasCakeBonusActive);
    void FinishEvent();

    // ---- callbacks of the engine and the leaderboard
    bool IsActiveTournament() const;
    DateTime GetStartEventTime() const { return _state->StartEventTime; }
    DateTime GetEndEventTime() const;
    DateTime CurrentTime() const;
    int32_t GetFinishedPrestigeLevelsCount() const;
    int32_t GetFirstStageItems() const;
    int32_t GetPlayerScore() const;
    void SaveState(bool force);
    void UpdateStateAndSave();

    // ---- developer hooks
    void CheatResetProgress();
    void CheatChangeGroup(const std::string& group) { _tournament->CheatChangeGroup(group); }
    void CheatRegenerateBots() { _tournament->CheatRegenerateBots(); }
    void CheatSwitchScheduleIdDisplay();

    // IBundlesSource
    std::vector<std::string> GetNeededToLoadEventViewIds(QF::Utils::TimeDelta futurePeriod,
                                                         bool checkAvailabilityInCache) override;
    QF::Scripts::Bundles::CdnBundledResourcesProvider& ResourcesProvider() override;
    // This controller as the background loader's source of its event art.
    std::shared_ptr<::Dozered::Manager::IBundlesSource> BundlesSource();

private:
    std::shared_ptr<Resources> MakeResources();
    // Loads the art of the events due within a day that is already on the device
    // (built in or downloaded before), so that the engine can start them.
    void LoadArtOnDevice();
    bool AllowResetState(FinishReason reason) const;
    void OnEventStarted();
    void OnEventConcluded(FinishReason reason);
    void CheckTime();
    // The running board in the log once a minute of game time.
    void LogBoard();
    void Subscribe();
    void Unsubscribe();

    TimeController* _time;
    ProgressController* _progress;
    PlayerInfoController* _playerInfo;
    DefsController* _defs;
    ArcheologyEventController* _archeology;
    std::shared_ptr<const Config::TournamentConfig> _config;
    std::unique_ptr<QF::Tournament::TournamentSystem> _tournament;
    // Shared with the background loader's runs, which may outlive the controller.
    std::shared_ptr<QF::Scripts::Bundles::CdnBundledResourcesProvider> _resourcesProvider;
    std::unique_ptr<QF::CascadeEvent::CascadeEventSystem> _system;
    std::unique_ptr<CascadeEventRewardsFlow> _rewardsFlow;
    QF::Events::Action<> _onStarted;
    QF::Events::Action<FinishReason> _onConcluded;
    bool _subscribed = false;
    DateTime _lastBoardLog = DateTime::min();
};

}  // namespace Dozered::Core::Controller
