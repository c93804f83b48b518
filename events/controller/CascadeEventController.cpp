/*
 * Connects the cascade event engine to the game: its saved state, clock, player level, network,
 * analytics, art and rewards. PostLoad builds the engine and then the rewards flow on top of it,
 * feeds both the current config and restores the engine's saved text. Earned items first collect
 * in PendingItems and enter the event later through AddEventItems, which queues the rewards they
 * reach before it moves the progress. The engine reports its own changes through a save callback
 * that ends in UpdateStateAndSave. Until PostLoad has run there is no engine, and most queries
 * answer with null, zero or nothing.
 */
#include "events/controller/CascadeEventController.h"


#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "analytics/client/GameAnalytics.h"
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
#include "events/controller/StagedEventBundlesSource.h"
#include "progress/controller/ProgressController.h"
#include "values/DarividIvuDov.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"
#include "config/model/WindowsConfig.h"

namespace Dozered::Core::Controller::State {

void to_json(nlohmann::ordered_json& json, const CascadeEventControllerState& state) {
    // The cast picks the base class overload; without it the call would resolve to this same
    // function and recurse.
    to_json(json, static_cast<const BaseState&>(state));
    // The engine's state is stored as one opaque text, which this controller never looks into:
    // GetState produces it and LoadState takes it back.
    StateJson::WriteText(json, "CascadeEventSystemStateRaw", state.CascadeEventSystemStateRaw);
    json["PendingItems"] = state.PendingItems;
    json["CacheVer"] = state.CacheVer;
    json["AllowConvertPickaxesToCoins"] = state.AllowConvertPickaxesToCoins;
}

void from_json(const nlohmann::ordered_json& json, CascadeEventControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    state.CascadeEventSystemStateRaw = StateJson::ReadText(json, "CascadeEventSystemStateRaw");
    // A damaged count never turns into items owed or taken.
    state.PendingItems = std::max(0, StateJson::ReadInt(json, "PendingItems").value_or(0));
    state.CacheVer = StateJson::ReadInt(json, "CacheVer").value_or(0);
    state.AllowConvertPickaxesToCoins = StateJson::ReadBool(json, "AllowConvertPickaxesToCoins").value_or(false);
}

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

namespace {

namespace CE = QF::CascadeEvent;
using Config::RewardItemType;

// A function-local static returned by reference, so the setter for tests assigns straight into it.
// It is one slot for the whole process, not one per controller.
CascadeEventController::ResourcesFactory& Factory() {
    static CascadeEventController::ResourcesFactory factory;
    return factory;
}

bool Online() { return ::Dozered::Common::InternetWatcher::IsInternetAvailable(); }

}  // namespace

// Only keeps the pointers; the engine and the rewards flow are not created before PostLoad. Both
// passed controllers must outlive this one.
CascadeEventController::CascadeEventController(Core::State::GameState& owner, DefsController& defs,
                                               ArcheologyEventController& archeology)
    : BaseStateController(owner), _defs(&defs), _archeology(&archeology) {}

CascadeEventController::~CascadeEventController() {
    // The flow unsubscribes from the engine, so it goes first.
    _rewardsFlow.reset();
    _system.reset();
}

// PostLoad asks for the resources, so a factory set afterwards has no effect until the next
// PostLoad. Setting an empty one brings back the normal path.
void CascadeEventController::SetResourcesFactoryForTests(ResourcesFactory factory) { Factory() = std::move(factory); }

// Order of choice: the factory for tests if set, then null without a content track, else resources
// over the shared provider. The null is passed on to the engine, and LoadArtOnDevice checks for
// it.
std::shared_ptr<CascadeEventController::Resources> CascadeEventController::MakeResources() {
    if (Factory()) return Factory()();
    // Without the content track (tools, bare tests) the events have no art, so none starts.
    if (!::Dozered::Bundles::TrackLoaders::Get(::Dozered::Bundles::BundleTrack::CascadeEvent)) return nullptr;
    return std::make_shared<CE::CdnCascadeEventResources>(ResourcesProvider());
}

void CascadeEventController::PostLoad() {
    BaseStateController::PostLoad();
    // The flow was built on the old engine's event manager, so it has to go before that engine
    // does. This makes a second PostLoad start from nothing.
    _rewardsFlow.reset();
    if (_system) _system->Reset();
    _system.reset();

    // The callbacks capture this controller. It owns the engine, so they cannot be called by an
    // engine that has outlived it.
    auto dependencies = EngineDependencies(
        DarividIvuDov::CascadeEvent, [this] { return CurrentTime(); }, [this] { UpdateStateAndSave(); },
        [this] { return Owner().Require<ProgressController>().TotalCompletedLevelsCount(); }, MakeResources(),
        EventType);
    _system = std::make_unique<CE::CascadeEventSystem>(std::move(dependencies));
    // Built after the engine because it takes that engine's event manager. It also gets the
    // archeology event's manager and a callback that turns a pack with pickaxes into one with
    // coins.
    _rewardsFlow = std::make_unique<CascadeEventRewardsFlow>(
        RewardSource, Rewards::RewardsTrack::CascadeEvent, _system->ActiveEventManager(),
        &_archeology->ArcheologySystem().ActiveEventManager(), Owner().Require<RewardsController>(),
        [this](const CascadeEventRewardsFlow::PackPtr& pack) { return ConvertPickaxesToCoins(pack); });
    _rewardsFlow->LoadState(_state);
    // The config goes in before the saved text, so that the engine already knows its events when
    // it restores the progress in them.
    TryRefreshConfig();
    _system->LoadState(_state->CascadeEventSystemStateRaw.value_or(""));
}

// Without a loaded config it returns early, and the engine and the flow keep what they had. A
// config without a root still reaches the engine, as an empty root.
void CascadeEventController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    auto* configs = Configs::VevovivOrididOdariv::Current();
    auto config = configs ? configs->GetLatest<Config::CascadeEvent::CascadeEventConfig>() : nullptr;
    if (!config) return;
    // Holds a share of the loaded config for as long as this controller uses it.
    _config = config;
    // The loader's object is shared: the engine runs on a copy with the common minimum level.
    auto root = config->CascadeEventEventRootInfo
                    ? std::make_shared<CE::Configs::CascadeEventRootInfo>(*config->CascadeEventEventRootInfo)
                    : std::make_shared<CE::Configs::CascadeEventRootInfo>();
    const auto events = _defs->EventsInfo();
    // Without events info the common minimum level is 0.
    root->SetupCommonMinLevel(events ? events->CascadeMinLevel : 0);
    if (_rewardsFlow) _rewardsFlow->UpdateRewards(config->RewardInfos);
    if (_system) _system->UpdateConfig(std::move(root));
    // Comes last, since the views needed in the next day are asked of the engine, which must have
    // the new config by then.
    LoadArtOnDevice();
}

void CascadeEventController::LoadArtOnDevice() {
    // An engine made without a resources provider has nowhere to load art from.
    if (!_system || !_system->ResourcesProvider()) return;
    // Passing true leaves out views without valid resources in the cache, so only art already on
    // the device is triggered here, for events up to 24 hours ahead.
    for (const std::string& viewId : GetNeededToLoadEventViewIds(QF::Utils::TimeDelta::FromHours(24), true))
        _system->TriggerBundlesDownloadForView(viewId);
}

// Resets the engine and the flow but keeps both objects; PostLoad is what replaces them.
void CascadeEventController::Reset() {
    BaseStateController::Reset();
    if (_system) _system->Reset();
    if (_rewardsFlow) _rewardsFlow->Reset();
}

// Null before PostLoad. Callers should not keep the pointer, because each PostLoad destroys the
// engine behind it and builds another.
CE::CascadeEventActiveEventManager* CascadeEventController::ActiveEventManager() const {
    return _system ? &_system->ActiveEventManager() : nullptr;
}

bool CascadeEventController::IsEventActive() const {
    return _system && _system->ActiveEventManager().IsActiveEventRunning();
}

std::optional<CascadeEventController::Progress> CascadeEventController::EventProgress() const {
    return _system ? _system->ActiveEventManager().GetEventProgress() : std::nullopt;
}

// The engine's clock callback uses this too, so the remaining time shown and the engine's own
// decisions follow the same time.
CascadeEventController::DateTime CascadeEventController::CurrentTime() const {
    return Owner().Require<TimeController>().InterpolatedTime();
}

void CascadeEventController::AddPendingEventItems(int32_t itemsAmount) {
    // Added in 64 bits so that the sum cannot overflow before the clamp. With 5 pending, adding -8
    // gives 0, and a sum above INT32_MAX stops there.
    const int64_t sum = static_cast<int64_t>(_state->PendingItems) + itemsAmount;
    _state->PendingItems = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
    Owner().Save(false);
}

void CascadeEventController::ProcessPendingEventItems() {
    // Offline, the items stay in PendingItems and wait for a later call.
    if (_state->PendingItems <= 0 || !Online()) return;
    AddEventItems(_state->PendingItems);
    _state->PendingItems = 0;
    Owner().Save(false);
}

void CascadeEventController::AddEventItems(int32_t value) {
    if (!Online() || !_system) return;
    auto& manager = _system->ActiveEventManager();
    // The rewards crossed are queued before the items enter, so that they are
    // paid wherever the items come in and every view that hears of them finds them queued.
    if (value > 0 && manager.IsActiveEventRunning())
        if (const auto from = manager.GetEventProgress()) TryAddRewardsAsPending(*from, manager.CalcProgressAdvance(*from, value));
    // Runs for a zero value and without a running event as well; only the reward step above has
    // those conditions.
    manager.AddItemsToProgress(value);
}

void CascadeEventController::CollectAllPendingRewards() {
    if (!Online()) return;
    // Also moves waiting items into the event, and that step queues the rewards they reach.
    AddEventItems(_state->PendingItems);
    _state->PendingItems = 0;
    Owner().Save(false);
}

// A forecast: it works out where the waiting items would bring the progress and whether a reward
// lies on the way, without queueing or moving anything.
bool CascadeEventController::WillGiveRewardsOnProgressAdvance(bool hasCakeBonusActive) {
    if (!IsEventActive() || !Online()) return false;
    int64_t queued = 0;
    for (const auto& info :
         Owner().Require<RewardsController>().GetAllPendingRewardInfos(Rewards::RewardsTrack::General))
        if (info && info->Type == RewardItemType::CascadeEvent) queued += info->Value;
    // The cake bonus doubles only the items still queued as rewards, not those already in
    // PendingItems. With 3 queued and 4 pending the total is 3 * 2 + 4 = 10, or 7 without the
    // bonus.
    if (hasCakeBonusActive) queued *= 2;
    // Summed in 64 bits and clamped, so the narrowing cast below keeps the value.
    const int64_t items = std::clamp<int64_t>(queued + _state->PendingItems, 0, INT32_MAX);
    if (items == 0) return false;
    auto& manager = _system->ActiveEventManager();
    const Progress current = *manager.GetEventProgress();
    return !manager.GetAllRewardsIds(current, manager.CalcProgressAdvance(current, static_cast<int32_t>(items))).empty();
}

int32_t CascadeEventController::CalculateTotalItemsCount(int32_t heartCount, int32_t trophiesEarned,
                                                         bool isPrestigeRunning, int32_t difficultyMult) {
    // Outside prestige, trophies do not count: 5 hearts at difficulty 2 give 10.
    if (!isPrestigeRunning) return difficultyMult * heartCount;
    // Each trophy adds a tenth of the hearts, and the sum is rounded up before the difficulty
    // applies. With 5 hearts, 3 trophies and difficulty 2 the bonus is 1.5, the extra 2, and the
    // result 2 * (5 + 2) = 14.
    const float bonus = static_cast<float>(trophiesEarned) * 0.1f * static_cast<float>(heartCount);
    // The clamp keeps the float inside the int32_t range, since converting a larger one is
    // undefined behaviour.
    const int32_t extra = std::isfinite(bonus) ? static_cast<int32_t>(std::ceil(std::clamp(bonus, -1.0e9f, 1.0e9f))) : 0;
    return difficultyMult * (heartCount + extra);
}

QF::Utils::TimeDelta CascadeEventController::GetLeftEventTime(const std::string& eventId) const {
    return _system ? _system->GetLeftEventTime(eventId, CurrentTime()) : QF::Utils::TimeDelta::Zero;
}

std::shared_ptr<CascadeEventResourcesContainer> CascadeEventController::GetCurrentEventResources() const {
    // Null is returned both without an engine and when no event is active.
    const auto id = _system ? _system->ActiveEventManager().ActiveEventId() : std::nullopt;
    return id ? GetEventResources(*id) : nullptr;
}

std::shared_ptr<CascadeEventResourcesContainer> CascadeEventController::GetEventResources(
    const std::string& eventId) const {
    return _system ? _system->GetResource<CascadeEventResourcesContainer>(eventId) : nullptr;
}

CascadeEventRewardsFlow::PackPtr CascadeEventController::GetRewardPackForEvent(const std::string& rewardId) const {
    return _rewardsFlow ? _rewardsFlow->FindRewardPackWithName(rewardId) : nullptr;
}

// False also when there is no rewards flow yet.
bool CascadeEventController::TryAddRewardsAsPending(const Progress& from, const Progress& to) {
    return _rewardsFlow && _rewardsFlow->TryAddRewardsAsPending(from, to);
}

void CascadeEventController::UpdateStateAndSave() {
    // The engine's save callback lands here. It can do so while the engine is being built or
    // destroyed, when _system is null and there is no state to read.
    if (!_system) return;
    _state->CascadeEventSystemStateRaw = _system->GetState();
    Owner().Save(false);
}

void CascadeEventController::FinishActiveEvent(FinishReason finishReason) {
    if (_system) _system->FinishActiveEvent(finishReason);
}

std::vector<const CE::Configs::CascadeEventInfo*> CascadeEventController::GetEventsForTimeRange(
    DateTime now, DateTime futureCutoff) const {
    return EventsForTimeRange(_system.get(), Owner().Require<ProgressController>().TotalCompletedLevelsCount(), now,
                              futureCutoff);
}

// Picks events that overlap the range, fit the level and have valid art in the cache. Both time
// limits are strict: for a range from 100 to 200, an event from 50 to 150 is in, while one ending
// at 100 or starting at 200 is out.
std::vector<const CE::Configs::CascadeEventInfo*> CascadeEventController::EventsForTimeRange(
    const CE::CascadeEventSystem* system, int32_t level, DateTime now, DateTime futureCutoff) {
    // The pointers lead into the config's own list, so they are valid only as long as that config
    // lives.
    std::vector<const CE::Configs::CascadeEventInfo*> events;
    const auto config = system ? system->ActiveEventManager().Config() : nullptr;
    if (!config) return events;
    for (const auto& info : config->EventInfos)
        if (info.StartTime < futureCutoff && info.EndTime > now && level >= info.MinLevel &&
            system->HasValidResourcesInCache(info.ViewId))
            events.push_back(&info);
    return events;
}

std::vector<std::string> CascadeEventController::GetNeededToLoadEventViewIds(QF::Utils::TimeDelta futurePeriod,
                                                                             bool checkAvailabilityInCache) {
    return NeededViewIds(_system.get(), futurePeriod, checkAvailabilityInCache);
}

// Leaves out views whose art is already loaded. With checkAvailabilityInCache false the result
// includes views that still have to be downloaded; with true it holds only those that can be
// loaded from the cache.
std::vector<std::string> CascadeEventController::NeededViewIds(CE::CascadeEventSystem* system,
                                                               QF::Utils::TimeDelta futurePeriod,
                                                               bool checkAvailabilityInCache) {
    std::vector<std::string> ids;
    if (!system) return ids;
    for (const std::string& id : system->GetFutureEventViewIds(futurePeriod)) {
        if (system->HasLoadedResources(id)) continue;
        if (checkAvailabilityInCache && !system->HasValidResourcesInCache(id)) continue;
        ids.push_back(id);
    }
    return ids;
}

QF::Scripts::Bundles::CdnBundledResourcesProvider& CascadeEventController::ResourcesProvider() {
    // Made on first use and then kept, so the engine's resources and BundlesSource work on the
    // same provider.
    if (!_resourcesProvider) _resourcesProvider = MakeProvider(::Dozered::Bundles::BundleTrack::CascadeEvent, BundleNameFormat);
    return *_resourcesProvider;
}

// Reads no member: whatever differs between events comes in as a parameter, and the logging,
// analytics and network hooks are the same for each caller.
CE::CascadeEventSystemExternalDependencies CascadeEventController::EngineDependencies(
    int logTag, std::function<DateTime()> clock, std::function<void()> save, std::function<int32_t()> level,
    std::shared_ptr<Resources> resources, std::string eventType) {
    CE::CascadeEventSystemExternalDependencies dependencies;
    dependencies.LogCallback = ::Dozered::Logging::LogInitializer::LogCallback(logTag);
    dependencies.LogExceptionCallback = ::Dozered::Logging::LogInitializer::LogExceptionCallback();
    dependencies.CurrentTimeGetter = std::move(clock);
    dependencies.SaveCallback = std::move(save);
    // The analytics object is looked up when an event is logged, not when the engine is built.
    dependencies.AmplitudeLogEventCallback = [](const std::string& name, const QF::Analytics::AnalyticsProperties& p) {
        ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(name, p);
    };
    dependencies.AmplitudeUpdatePropertyCallback = [](const std::string& name, const std::string& value) {
        ::Dozered::Analytics::GameAnalytics::Instance().SetUserProperty(name, value);
    };
    dependencies.CurrentLevelGetter = std::move(level);
    dependencies.ResourcesProvider = std::move(resources);
    dependencies.EventType = std::move(eventType);
    // Asks for the raw reachability, whereas Online, which guards this controller's own item
    // methods, asks IsInternetAvailable.
    dependencies.NetworkReachableGetter = [] {
        return ::Dozered::Common::InternetWatcher::CurrentReachability() != engine::NetworkReachability::NotReachable;
    };
    return dependencies;
}

std::unique_ptr<QF::Scripts::Bundles::CdnBundledResourcesProvider> CascadeEventController::MakeProvider(
    ::Dozered::Bundles::BundleTrack track, const char* nameFormat) {
    return std::make_unique<QF::Scripts::Bundles::CdnBundledResourcesProvider>(
        QF::Scripts::Bundles::CdnBundledResourcesProviderExternalSettings{
            ::Dozered::Bundles::TrackLoaders::Get(track), nameFormat,
            ::Dozered::Logging::LogInitializer::LogCallback(DarividIvuDov::CascadeEvent),
            ::Dozered::Logging::LogInitializer::LogExceptionCallback()});
}

// Called by the rewards flow through the callback given to it in PostLoad.
CascadeEventRewardsFlow::PackPtr CascadeEventController::ConvertPickaxesToCoins(
    const CascadeEventRewardsFlow::PackPtr& pack) const {
    return PickaxesToCoinsConverter::Convert(pack);
}

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller {

std::shared_ptr<::Dozered::Manager::IBundlesSource> CascadeEventController::BundlesSource() {
    // Called for its effect: it fills _resourcesProvider, which the next line passes on and which
    // may still be empty here.
    ResourcesProvider();
    // The lambda captures nothing and looks the controller up at each call, so the returned source
    // holds no pointer to this controller that could outlive it.
    return std::make_shared<StagedEventBundlesSource>(_resourcesProvider, []() -> ::Dozered::Manager::IBundlesSource* {
        return Core::State::GameState::TryGet<CascadeEventController>();
    });
}

}  // namespace Dozered::Core::Controller
