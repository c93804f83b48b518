/*
 * Runs bot tournaments on top of the cascade event engine and keeps their saved state. PostLoad
 * builds the engine and the rewards flow around it, feeds both engine and bot tournament with
 * config and then with saved state; Update afterwards watches for the end of the event time. Items
 * gather in PendingItems until ProcessPendingEventItems moves them into the engine or, once the
 * event is won or out of time, into AdditionalItemsCount; the player's score is the sum of the
 * engine's total and that count. An event ended by time or victory is held until FinishEvent sets
 * AllowFinishTournament, which also lets OnEventConcluded take the final place and clear the
 * record. Most queries answer with an empty or neutral value while no event is active.
 */
#include "events/controller/TournamentController.h"


#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/controller/PlayerInfoController.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/DefsController.h"
#include "config/model/LiveEventConfigs.h"
#include "content/tracks/TrackLoaders.h"
#include "core/common/InternetWatcher.h"
#include "core/controller/StateJson.h"
#include "core/controller/TimeController.h"
#include "core/logging/LogInitializer.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/controller/PickaxesToCoinsConverter.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "events/tournament/TournamentStateJson.h"
#include "foundation/logging/Log.h"
#include "events/staged/CascadeEventExceptions.h"
#include "events/controller/StagedEventBundlesSource.h"
#include "foundation/util/CompositeFormat.h"
#include "progress/controller/ProgressController.h"
#include "util/controller/LocaleController.h"
#include "values/DarividIvuDov.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"
#include "config/model/WindowsConfig.h"

namespace Dozered::Core::Controller::State {

void to_json(nlohmann::ordered_json& json, const TournamentControllerState& state) {
    // The cast picks the overload for the base state; without it the call would resolve to this
    // same function and recurse without end. Base fields come first, and ordered_json keeps that
    // order in the save.
    to_json(json, static_cast<const CascadeEventControllerState&>(state));
    json["StartEventTime"] = StateJson::Date(state.StartEventTime);
    json["AllowFinishTournament"] = state.AllowFinishTournament;
    nlohmann::ordered_json tournament;
    if (state.TournamentState) QF::Tournament::to_json(tournament, *state.TournamentState);
    // The key is written even without a tournament, with null as its value, so the shape of the
    // save stays the same.
    json["TournamentState"] = state.TournamentState ? std::move(tournament) : nlohmann::ordered_json(nullptr);
    json["LastEventTimeCompleted"] = state.LastEventTimeCompleted;
    json["AdditionalItemsCount"] = state.AdditionalItemsCount;
    json["WindowWasShown"] = state.WindowWasShown;
}

void from_json(const nlohmann::ordered_json& json, TournamentControllerState& state) {
    // Starts from defaults so that a state object being reused keeps nothing from its earlier
    // content when keys are absent.
    state = TournamentControllerState();
    from_json(json, static_cast<CascadeEventControllerState&>(state));
    // DateTime::min() stands for "not started". IsActiveTournament tests for it, so a save without
    // a readable start date gives an inactive tournament even if the engine still has an event.
    state.StartEventTime = StateJson::ReadDate(json, "StartEventTime").value_or(TournamentControllerState::DateTime::min());
    state.AllowFinishTournament = StateJson::ReadBool(json, "AllowFinishTournament").value_or(false);
    // If the key is not found the pointer stays empty here, and PostLoad puts a fresh record in
    // its place before the bots are loaded.
    if (const auto* tournament = StateJson::Find(json, "TournamentState")) {
        auto record = std::make_shared<QF::Tournament::TournamentState>();
        QF::Tournament::from_json(*tournament, *record);
        state.TournamentState = std::move(record);
    }
    state.LastEventTimeCompleted = StateJson::ReadBool(json, "LastEventTimeCompleted").value_or(false);
    // A damaged count never turns into items owed or taken.
    state.AdditionalItemsCount = std::max(0, StateJson::ReadInt(json, "AdditionalItemsCount").value_or(0));
    state.WindowWasShown = StateJson::ReadBool(json, "WindowWasShown").value_or(false);
}

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

namespace {

namespace CE = QF::CascadeEvent;
using Config::RewardItemType;
using QF::Utils::Logger::LogType;

// One factory shared by all controllers, created on first use. While it is empty, MakeResources
// takes the normal path.
TournamentController::ResourcesFactory& Factory() {
    static TournamentController::ResourcesFactory factory;
    return factory;
}

bool Online() { return ::Dozered::Common::InternetWatcher::IsInternetAvailable(); }

// Adds in 64 bits and clamps to 0..INT32_MAX, so a sum neither wraps nor goes negative: 2147483640
// + 100 gives 2147483647, and 5 + (-8) gives 0. Pending items, additional items and the player's
// score all go through it.
int32_t SaturatingAdd(int32_t a, int64_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, 0, INT32_MAX));
}

void LogTournament(LogType type, const std::string& message) {
    QF::Utils::Logger::Log::Trace(DarividIvuDov::Tournament, type, message);
}

// How often the running board is written to the log, in game time.
constexpr auto BoardLogInterval = std::chrono::minutes(1);

}  // namespace

TournamentController::TournamentController(Core::State::GameState& owner, TimeController& time,
                                           ProgressController& progress, PlayerInfoController& playerInfo,
                                           DefsController& defs, ArcheologyEventController& archeology)
    : BaseStateController(owner),
      _time(&time),
      _progress(&progress),
      _playerInfo(&playerInfo),
      _defs(&defs),
      _archeology(&archeology),
      _onStarted([this] { OnEventStarted(); }),
      _onConcluded([this](FinishReason reason) { OnEventConcluded(reason); }) {
    // These callbacks capture this and may run before PostLoad has made _system, so the getters
    // they call have to cope with a null engine. The bot tournament itself is built once here and
    // lives as long as the controller, while the engine is rebuilt on each PostLoad.
    QF::Tournament::TournamentSystemExternalDependencies d;
    d.IsActiveFunc = [this] { return IsActiveTournament(); };
    d.CurrentTimeGetter = [this] { return CurrentTime(); };
    d.StartTimeGetter = [this] { return GetStartEventTime(); };
    d.EndTimeGetter = [this] { return GetEndEventTime(); };
    d.FinishedPrestigeLevelsGetter = [this] { return GetFinishedPrestigeLevelsCount(); };
    d.PlayerScoreGetter = [this] { return GetPlayerScore(); };
    d.SaveStateAction = [this](bool force) { SaveState(force); };
    d.LogCallback = ::Dozered::Logging::LogInitializer::LogCallback(DarividIvuDov::Tournament);
    d.PlayerDisplayNameGetter = [this] { return _playerInfo->PlayerDisplayName(); };
    d.PlayerJoinedTournament = [this] { return PlayerJoinedTournament(); };
    d.FirstStageItems = [this] { return GetFirstStageItems(); };
    // The locale controller is looked up on each call instead of being stored, and the raw id
    // serves as the text when there is none.
    d.TranslateFunction = [this](const std::string& id) {
        auto* locale = Owner().Get<LocaleController>();
        return locale ? locale->Translate(id) : id;
    };
    _tournament = std::make_unique<QF::Tournament::TournamentSystem>(std::move(d));
}

TournamentController::~TournamentController() {
    // Has to run while _system is alive, since the handlers are removed through its event manager.
    Unsubscribe();
    // The flow unsubscribes from the engine, so it goes first.
    _rewardsFlow.reset();
    _system.reset();
    _tournament.reset();
}

// Takes effect at the next PostLoad, where MakeResources is called; an engine already built keeps
// the resources it has. Passing an empty factory brings back the normal path.
void TournamentController::SetResourcesFactoryForTests(ResourcesFactory factory) { Factory() = std::move(factory); }

std::shared_ptr<TournamentController::Resources> TournamentController::MakeResources() {
    if (Factory()) return Factory()();
    // Without the content track (tools, bare tests) the tournaments have no art, so none starts.
    if (!::Dozered::Bundles::TrackLoaders::Get(::Dozered::Bundles::BundleTrack::TournamentEvent)) return nullptr;
    // Uses the same provider that BundlesSource hands to the background loader, so art loaded
    // there ahead of time lands where the engine looks for it.
    return std::make_shared<CE::CdnCascadeEventResources>(ResourcesProvider());
}

// Answers the engine's question whether an ended event may be wiped. Time and Victory wait for
// FinishEvent, so the result can still be shown to the player; Config, Cheat and Resources need no
// such consent.
bool TournamentController::AllowResetState(FinishReason reason) const {
    switch (reason) {
        case FinishReason::Config:
        case FinishReason::Cheat:
        case FinishReason::Resources: return true;
        case FinishReason::Time:
        case FinishReason::Victory: return _state->AllowFinishTournament;
        case FinishReason::None: return false;
    }
    // Reached only by a value outside the enumeration; it is refused like None.
    return false;
}

void TournamentController::Init() {
    BaseStateController::Init();
    Subscribe();
}

// Does nothing before PostLoad has made the engine, so the call from Init has an effect only if
// one already exists. The flag keeps repeated calls from adding the handlers twice.
void TournamentController::Subscribe() {
    if (_subscribed || !_system) return;
    _system->ActiveEventManager().OnEventStarted.Subscribe(this, _onStarted);
    _system->ActiveEventManager().OnEventConcluded.Subscribe(this, _onConcluded);
    _subscribed = true;
}

void TournamentController::Unsubscribe() {
    if (!_subscribed || !_system) return;
    _system->ActiveEventManager().OnEventStarted.Unsubscribe(_onStarted);
    _system->ActiveEventManager().OnEventConcluded.Unsubscribe(_onConcluded);
    _subscribed = false;
}

// Rebuilds the engine from the loaded state. The teardown order matters: handlers come off first,
// so that resetting the old engine can't reach OnEventStarted or OnEventConcluded and alter the
// state just loaded; then goes the rewards flow, which was given the old engine's event manager;
// the engine goes last.
void TournamentController::PostLoad() {
    BaseStateController::PostLoad();
    Unsubscribe();
    _rewardsFlow.reset();
    if (_system) _system->Reset();
    _system.reset();

    auto dependencies = CascadeEventController::EngineDependencies(
        DarividIvuDov::Tournament, [this] { return CurrentTime(); }, [this] { UpdateStateAndSave(); },
        [this] { return _progress->TotalCompletedLevelsCount(); }, MakeResources(), EventType);
    // Overrides the reset rule in the common dependencies, so that an event ended by time or
    // victory stays until the player has been through FinishEvent.
    dependencies.AllowResetState = [this](FinishReason reason) { return AllowResetState(reason); };
    _system = std::make_unique<CE::CascadeEventSystem>(std::move(dependencies));
    Subscribe();
    // Works on two event managers, the tournament's and the archeology event's, and has reward
    // packs passed through the pickaxes converter. It refers to _system's manager, so it must be
    // created after the engine and dropped before it.
    _rewardsFlow = std::make_unique<CascadeEventRewardsFlow>(
        RewardSource, Rewards::RewardsTrack::ComboTournament, _system->ActiveEventManager(),
        &_archeology->ArcheologySystem().ActiveEventManager(), Owner().Require<RewardsController>(),
        [](const CascadeEventRewardsFlow::PackPtr& pack) { return PickaxesToCoinsConverter::Convert(pack); });
    _rewardsFlow->LoadState(_state);
    // Config goes in before state, so stages, rewards and bot settings are in place when the saved
    // progress is read.
    TryRefreshConfig();
    if (!_state->TournamentState) _state->TournamentState = std::make_shared<QF::Tournament::TournamentState>();
    // The bot record is loaded ahead of the engine's state. The handlers are already subscribed,
    // so should the engine start or conclude an event while loading, OnEventStarted and
    // OnEventConcluded find the bots' state ready.
    _tournament->LoadState(_state->TournamentState);
    _system->LoadState(_state->CascadeEventSystemStateRaw.value_or(""));
    // Reports an event whose time ran out while the game was closed without waiting for the first
    // Update.
    CheckTime();
}

void TournamentController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    auto* configs = Configs::VevovivOrididOdariv::Current();
    auto config = configs ? configs->GetLatest<Config::TournamentConfig>() : nullptr;
    auto names = configs ? configs->GetLatest<Config::BotNamesConfig>() : nullptr;
    // Both configs are required together. If either is missing, nothing is touched and the
    // previous config stays in use.
    if (!config || !names) return;
    _config = config;
    // The loader's object is shared: the engine runs on a copy with the common minimum level.
    auto root = config->CascadeEventEventRootInfo
                    ? std::make_shared<CE::Configs::CascadeEventRootInfo>(*config->CascadeEventEventRootInfo)
                    : std::make_shared<CE::Configs::CascadeEventRootInfo>();
    const auto events = _defs->EventsInfo();
    root->SetupCommonMinLevel(events ? events->TournamentMinLevel : 0);
    // The flow and the engine are checked for null because a refresh can come before PostLoad,
    // which calls this method again once both exist.
    if (_rewardsFlow) _rewardsFlow->UpdateRewards(config->RewardInfos);
    _tournament->UpdateConfig(config->BotsSettingsInfo, names->BotNames);
    if (_system) _system->UpdateConfig(std::move(root));
    LoadArtOnDevice();
}

// Asks for the art of events wanted within the next 24 hours. Returns early when the engine was
// built without resources, as happens when MakeResources finds no content track.
void TournamentController::LoadArtOnDevice() {
    if (!_system || !_system->ResourcesProvider()) return;
    for (const std::string& viewId : GetNeededToLoadEventViewIds(QF::Utils::TimeDelta::FromHours(24), true))
        _system->TriggerBundlesDownloadForView(viewId);
}

void TournamentController::Update() {
    BaseStateController::Update();
    CheckTime();
    LogBoard();
}

void TournamentController::LogBoard() {
    if (!IsActiveTournament() || !_tournament->BotsGenerated()) return;
    const DateTime now = CurrentTime();
    // DateTime::min() means no board has been written yet, so the first one goes out at once. If
    // game time is set back, the difference is negative and the log stays quiet until time is a
    // full minute past the last entry.
    if (_lastBoardLog != DateTime::min() && now - _lastBoardLog < BoardLogInterval) return;
    _lastBoardLog = now;
    const auto rows = GetLeaderboard();
    const auto translate = [this](const std::string& id) {
        auto* locale = Owner().Get<LocaleController>();
        return locale ? locale->Translate(id) : id;
    };
    std::string top;
    for (size_t i = 0; i < rows.size() && i < 3; ++i)
        top += (i ? ", " : "") + rows[i].Name.GetFullName(translate, 12) + " " + std::to_string(rows[i].Score);
    LogTournament(LogType::Log, "TournamentController.LogBoard: group '" + CurrentGroup().value_or("") + "', " +
                                    std::to_string(rows.size() - 1) + " bots; top: " + top + "; the player " +
                                    std::to_string(CurrentPlayerScore()) + " points, place " +
                                    std::to_string(GetPlayerPlaceInLeaderboard()));
}

// Leaves the engine object in place but without this controller's handlers; they return with the
// next Init or PostLoad.
void TournamentController::Reset() {
    BaseStateController::Reset();
    _tournament->Reset();
    if (_system) _system->Reset();
    if (_rewardsFlow) _rewardsFlow->Reset();
    Unsubscribe();
}

// ---- queries --------------------------------------------------------------------

CE::CascadeEventActiveEventManager* TournamentController::ActiveEventManager() const {
    return _system ? &_system->ActiveEventManager() : nullptr;
}

bool TournamentController::IsEventActive() const { return _system && _system->ActiveEventManager().HasActiveEvent(); }

bool TournamentController::IsEventTimeCompleted() const {
    return IsEventActive() && _system->ActiveEventManager().ActiveEventFinishReason() == FinishReason::Time;
}

// Neither won nor out of time: an event resumed after its art came back keeps
// the reason it was stopped for and still runs.
bool TournamentController::IsEventRunning() const {
    if (!IsEventActive()) return false;
    const FinishReason reason = _system->ActiveEventManager().ActiveEventFinishReason();
    return reason != FinishReason::Victory && reason != FinishReason::Time;
}

// A default Progress stands for "no engine" as well as "no active event", so callers can't tell
// the two apart from the result.
TournamentController::Progress TournamentController::EventProgress() const {
    const auto progress = _system ? _system->ActiveEventManager().GetEventProgress() : std::nullopt;
    return progress.value_or(Progress{});
}

// Saves only on a real change, so it can be called repeatedly without causing extra saves.
void TournamentController::SetWindowWasShown(bool shown) {
    if (_state->WindowWasShown == shown) return;
    _state->WindowWasShown = shown;
    Owner().Save(false);
}

// Tells whether a stage is the entry stage, which the player passes to join. Only stage 0 can be
// one, and only if it gives nothing: no reward id, no pack found under the id, or a pack with an
// empty list. If stage 0 has real rewards, the event has no entry stage and the player counts as
// joined from the start.
bool TournamentController::IsStageForStartTournament(int32_t stageIndex) const {
    if (stageIndex != 0 || !IsEventActive()) return false;
    const auto rewardId = _system->ActiveEventManager().GetRewardId(0);
    const auto pack = rewardId ? GetRewardPackForEvent(*rewardId) : nullptr;
    return !pack || pack->Rewards.empty();
}

// Also true when no event is active, because IsStageForStartTournament answers false then. Check
// for an active event first where the difference matters.
bool TournamentController::PlayerJoinedTournament() const {
    return !IsStageForStartTournament(_system ? _system->ActiveEventManager().ActiveEventStageIndex() : 0);
}

// Counts one gift for each substage plus one for the stage itself, leaving out the entry stage.
// With an entry stage followed by stages of 2 and 3 substages the result is 3 + 4 = 7.
int32_t TournamentController::CascadeEventMaxGiftsCount() const {
    const auto* info = IsEventActive() ? _system->ActiveEventManager().ActiveEventInfo() : nullptr;
    if (!info) return 0;
    int32_t gifts = 0;
    for (size_t i = 0; i < info->StageInfos.size(); ++i)
        if (!IsStageForStartTournament(static_cast<int32_t>(i)))
            gifts += static_cast<int32_t>(info->StageInfos[i].SubStageInfos.size()) + 1;
    return gifts;
}

// Counts the gifts already reached, by the same rule as CascadeEventMaxGiftsCount so the two can
// be shown as a ratio. Stages before the current one count in full; the current one is measured by
// its own items. Say a stage of 2 substages is done and the current one has substages at 10, 20
// and 30 and ends at 40: with 25 items the result is 3 + 2 = 5.
int32_t TournamentController::CascadeEventCollectedGiftsCount() const {
    const auto* info = IsEventActive() ? _system->ActiveEventManager().ActiveEventInfo() : nullptr;
    const int32_t current = IsEventActive() ? _system->ActiveEventManager().ActiveEventStageIndex() : -1;
    if (!info || current < 0) return 0;
    const int32_t items = _system->ActiveEventManager().CurrentItemsCount();
    int32_t gifts = 0;
    for (int32_t i = 0; i <= current && i < static_cast<int32_t>(info->StageInfos.size()); ++i) {
        if (IsStageForStartTournament(i)) continue;
        const auto& stage = info->StageInfos[static_cast<size_t>(i)];
        if (i < current) {
            gifts += static_cast<int32_t>(stage.SubStageInfos.size()) + 1;
            continue;
        }
        for (const auto& sub : stage.SubStageInfos)
            if (items >= sub.RequiredItems) ++gifts;
        // The stage's own gift is separate from its substages, hence the extra test against the
        // stage total; a count equal to the requirement is enough.
        if (items >= stage.RequiredItems) ++gifts;
    }
    return gifts;
}

QF::Utils::TimeDelta TournamentController::GetLeftEventTime(const std::string& eventName) const {
    return _system ? _system->GetLeftEventTime(eventName, CurrentTime()) : QF::Utils::TimeDelta::Zero;
}

CascadeEventRewardsFlow::PackPtr TournamentController::GetRewardPackForEvent(const std::string& rewardId) const {
    if (rewardId.empty() || !_rewardsFlow) return nullptr;
    return _rewardsFlow->FindRewardPackWithName(rewardId);
}

// Separates two failures: an empty id gives nullopt and logs an exception, while an unknown id
// gives an empty list and logs an error. A caller that tests only for nullopt will treat an
// unknown reward as one with no items.
std::optional<Config::RewardItemInfoList> TournamentController::GetReward(const std::string& rewardId) const {
    if (rewardId.empty()) {
        QF::Utils::Logger::Log::TraceException(std::make_exception_ptr(CE::Exceptions::ArgumentNullException(
            "rewardId: TournamentController.GetReward: rewardId is null or empty")));
        return std::nullopt;
    }
    const auto pack = GetRewardPackForEvent(rewardId);
    if (!pack) {
        LogTournament(LogType::Error, "TournamentController.GetReward: Reward with id " + rewardId + " not found");
        return Config::RewardItemInfoList{};
    }
    return pack->Rewards;
}

std::shared_ptr<TournamentEventResourcesContainer> TournamentController::GetCurrentEventResources() const {
    const auto id = _system ? _system->ActiveEventManager().ActiveEventId() : std::nullopt;
    return id ? GetResourcePack(*id) : nullptr;
}

std::shared_ptr<TournamentEventResourcesContainer> TournamentController::GetResourcePack(const std::string& eventId) const {
    return _system ? _system->GetResource<TournamentEventResourcesContainer>(eventId) : nullptr;
}

Rewards::RewardTitleInfo TournamentController::GetRewardTitleInfo(const std::string& titleFormat) const {
    const auto viewId = _system ? _system->ActiveEventManager().ActiveEventViewId() : std::nullopt;
    std::string text;
    // The format comes from outside this method, so a malformed one must not break the window: the
    // unformatted text is shown instead. The header is null if the event's art is not available.
    try {
        text = QF::Utils::Format(titleFormat, viewId.value_or(""));
    } catch (const std::exception&) {
        text = titleFormat;
    }
    const auto resources = GetCurrentEventResources();
    return {text, resources ? resources->EventWindowHeader : nullptr, Rewards::RewardTitleType::Tournament};
}

bool TournamentController::TryAddRewardsAsPending(const Progress& from, const Progress& to) {
    return _rewardsFlow && _rewardsFlow->TryAddRewardsAsPending(from, to);
}

const Config::RewardItemInfoList* TournamentController::GetLeaderboardReward(int32_t place) const {
    const auto& manager = *_system;
    const auto* info = IsEventActive() ? manager.ActiveEventManager().ActiveEventInfo() : nullptr;
    // While the player is still in the entry stage there is no leaderboard reward, whatever the
    // place.
    if (!info || !_config || IsStageForStartTournament(manager.ActiveEventManager().ActiveEventStageIndex())) return nullptr;
    auto table = _config->FindLeaderboardRewardsInfo(info->Id);
    // A table made for this event wins; the default one serves events that have none of their own.
    if (!table) table = _config->FindLeaderboardRewardsInfo(DefaultLeaderboardRewards);
    return table ? table->GetRewards(place) : nullptr;
}

std::vector<const CE::Configs::CascadeEventInfo*> TournamentController::GetValidTournamentsForTimeRange(
    DateTime now, DateTime futureCutoff) const {
    return CascadeEventController::EventsForTimeRange(_system.get(), _progress->TotalCompletedLevelsCount(), now,
                                                      futureCutoff);
}

std::shared_ptr<Config::RewardItemInfo> TournamentController::CreateRewardItemInfo() const {
    // Only describes the pending items as a reward; they stay pending until
    // ProcessPendingEventItems takes them.
    if (_state->PendingItems <= 0) return nullptr;
    return std::make_shared<Config::RewardItemInfo>("", RewardItemType::Tournament, _state->PendingItems);
}

// ---- items and completion -------------------------------------------------------

void TournamentController::AddPendingEventItems(int32_t amount) {
    _state->PendingItems = SaturatingAdd(_state->PendingItems, amount);
    Owner().Save(false);
}

void TournamentController::ProcessPendingEventItems() {
    // Nothing pending means no save either.
    if (_state->PendingItems <= 0) return;
    // Items of an event that no longer runs (won or out of time) still count on the leaderboard.
    if (IsEventRunning()) {
        auto& manager = _system->ActiveEventManager();
        // The rewards crossed are queued before the items enter (see the cascade event's controller).
        if (manager.IsActiveEventRunning())
            if (const auto from = manager.GetEventProgress())
                TryAddRewardsAsPending(*from, manager.CalcProgressAdvance(*from, _state->PendingItems));
        manager.AddItemsToProgress(_state->PendingItems);
    } else _state->AdditionalItemsCount = SaturatingAdd(_state->AdditionalItemsCount, _state->PendingItems);
    // Cleared once the items have been moved; otherwise the next call would count them a second
    // time. The move and the clearing are covered by the same save.
    _state->PendingItems = 0;
    Owner().Save(false);
}

// Predicts whether the items on their way would cross a reward, without changing any progress. It
// adds the tournament reward still queued on the general track to PendingItems and asks the engine
// for the rewards between the present progress and the one after that advance. Answers false
// offline.
bool TournamentController::WillGiveRewardsOnProgressAdvance(bool hasCakeBonusActive) {
    if (!IsEventRunning() || !Online()) return false;
    int64_t queued = 0;
    for (const auto& info :
         Owner().Require<RewardsController>().GetAllPendingRewardInfos(Rewards::RewardsTrack::General))
        if (info && info->Type == RewardItemType::Tournament) {
            queued = info->Value;
            // Only the first tournament entry in the queue is counted.
            break;
        }
    // The cake bonus doubles the queued reward but not the items already pending: 30 queued and 5
    // pending make 65, not 70. The sum is kept in 64 bits until the clamp.
    if (hasCakeBonusActive) queued *= 2;
    const int64_t items = std::clamp<int64_t>(queued + _state->PendingItems, 0, INT32_MAX);
    if (items == 0) return false;
    auto& manager = _system->ActiveEventManager();
    const Progress current = *manager.GetEventProgress();
    return !manager.GetAllRewardsIds(current, manager.CalcProgressAdvance(current, static_cast<int32_t>(items))).empty();
}

// Gives consent to close the event but does not conclude it. The engine sees the flag through
// AllowResetState, and OnEventConcluded clears it for the next event.
void TournamentController::FinishEvent() {
    if (!IsEventActive()) return;
    _state->AllowFinishTournament = true;
    Owner().Save(false);
}

// ---- callbacks ------------------------------------------------------------------

bool TournamentController::IsActiveTournament() const {
    // An active engine event is not enough: both the start and the end time must be known, since
    // DateTime::min() marks either as missing.
    return IsEventActive() && _state->StartEventTime != DateTime::min() && GetEndEventTime() != DateTime::min();
}

TournamentController::DateTime TournamentController::GetEndEventTime() const {
    return _system ? _system->ActiveEventManager().ActiveEventEndTime() : DateTime::min();
}

int32_t TournamentController::GetFinishedPrestigeLevelsCount() const { return _progress->FinishedPrestigeLevelsCount(); }

TournamentController::DateTime TournamentController::CurrentTime() const { return _time->InterpolatedTime(); }

int32_t TournamentController::GetFirstStageItems() const {
    // An event whose configuration lost its stages starts its bots at 0.
    const auto* stage = IsEventActive() ? _system->ActiveEventManager().GetStageInfo(0, false) : nullptr;
    return stage ? std::max(0, stage->RequiredItems) : 0;
}

// Adds the items collected after the event was won or ran out of time, which the engine doesn't
// count. With 120 items in the engine and 15 additional ones the score is 135.
int32_t TournamentController::GetPlayerScore() const {
    const int32_t total = _system ? _system->ActiveEventManager().TotalItemsCount() : 0;
    return SaturatingAdd(total, _state->AdditionalItemsCount);
}

void TournamentController::SaveState(bool force) { Owner().Save(force); }

void TournamentController::UpdateStateAndSave() {
    // The engine calls this through its dependencies, so it may be reached while no engine is
    // stored yet; there is no state to take then.
    if (!_system) return;
    _state->CascadeEventSystemStateRaw = _system->GetState();
    Owner().Save(false);
}

// ---- event steps ----------------------------------------------------------------

void TournamentController::OnEventStarted() {
    // Must be set before StartTournament: the bot tournament asks IsActiveTournament through its
    // callback, and that is false while the start time is DateTime::min().
    _state->StartEventTime = CurrentTime();
    _state->AllowFinishTournament = false;
    _state->LastEventTimeCompleted = false;
    _state->WindowWasShown = false;
    _tournament->StartTournament();
    LogTournament(LogType::Log, "TournamentController.OnEventStarted: " +
                                    _system->ActiveEventManager().ActiveEventId().value_or(""));
    Owner().Save(false);
}

void TournamentController::OnEventConcluded(FinishReason) {
    // Without consent from FinishEvent no final place is taken and the record stays as it is. This
    // also applies to conclusions that AllowResetState permits without the flag, such as Config.
    if (!_state->AllowFinishTournament) return;
    // Goes before the fields below are cleared, because the bot tournament reads the player's
    // score and the active state through callbacks that depend on AdditionalItemsCount and
    // StartEventTime.
    const int32_t place = _tournament->FinishTournament();
    LogTournament(LogType::Log, "TournamentController.OnEventConcluded: final place " + std::to_string(place));
    _state->StartEventTime = DateTime::min();
    _state->AllowFinishTournament = false;
    _state->LastEventTimeCompleted = false;
    _state->WindowWasShown = false;
    _state->AdditionalItemsCount = 0;
    Owner().Save(false);
}

// Announces the end of time once per event. The flag is saved, so a restart doesn't repeat the
// announcement, and it is set before the event fires, so a listener that leads back here doesn't
// set it off again. OnEventStarted clears it for the next event.
void TournamentController::CheckTime() {
    if (!IsEventTimeCompleted() || _state->LastEventTimeCompleted) return;
    _state->LastEventTimeCompleted = true;
    OnEventTimeCompleted.Fire();
    Owner().Save(false);
}

// ---- developer hooks ------------------------------------------------------------

void TournamentController::CheatResetProgress() {
    if (_system) _system->ActiveEventManager().ConcludeActiveEvent(FinishReason::Cheat);
    _state->AdditionalItemsCount = 0;
    if (_state->TournamentState) _state->TournamentState->CurrentPlayerScore = 0;
    Owner().Save(false);
}

void TournamentController::CheatSwitchScheduleIdDisplay() {
    _tournament->CheatDisplayScheduleId = !_tournament->CheatDisplayScheduleId;
    // The score hasn't changed; firing makes its listeners refresh and pick up the switched
    // display.
    _tournament->OnChangedPlayerScore.Fire();
}

// ---- bundles --------------------------------------------------------------------

std::vector<std::string> TournamentController::GetNeededToLoadEventViewIds(QF::Utils::TimeDelta futurePeriod,
                                                                           bool checkAvailabilityInCache) {
    return CascadeEventController::NeededViewIds(_system.get(), futurePeriod, checkAvailabilityInCache);
}

// Created on first use and kept afterwards, so the engine's resources and the background loader
// share one provider even when PostLoad rebuilds the engine.
QF::Scripts::Bundles::CdnBundledResourcesProvider& TournamentController::ResourcesProvider() {
    if (!_resourcesProvider)
        _resourcesProvider =
            CascadeEventController::MakeProvider(::Dozered::Bundles::BundleTrack::TournamentEvent, BundleNameFormat);
    return *_resourcesProvider;
}

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller {

std::shared_ptr<::Dozered::Manager::IBundlesSource> TournamentController::BundlesSource() {
    // Called for its side effect: it makes sure _resourcesProvider exists before the pointer is
    // shared below. Otherwise the source could be given a null provider.
    ResourcesProvider();
    // The lambda captures nothing and finds the controller through the game state on each use, so
    // a loader still running after this controller is gone holds no dangling pointer to it. The
    // shared pointer keeps the provider alive for that run.
    return std::make_shared<StagedEventBundlesSource>(_resourcesProvider, []() -> ::Dozered::Manager::IBundlesSource* {
        return Core::State::GameState::TryGet<TournamentController>();
    });
}

}  // namespace Dozered::Core::Controller
