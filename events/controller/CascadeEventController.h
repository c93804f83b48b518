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

#include "content/background/IBundlesSource.h"
#include "core/state/BaseStateController.h"
#include "events/controller/CascadeEventResourcesContainer.h"
#include "events/controller/CascadeEventRewardsFlow.h"
#include "events/staged/CascadeEventSystem.h"
#include "values/BundleTrack.h"

namespace Dozered::Core::Config::CascadeEvent {
class CascadeEventConfig;
}

namespace Dozered::Core::Controller {
class ArcheologyEventController;
class DefsController;
}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller::State {

class CascadeEventControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.CascadeEventControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    // The engine's own document; none before its first save.
    std::optional<std::string> CascadeEventSystemStateRaw;
    // Items received from reward windows and not yet added to the event.
    int32_t PendingItems = 0;
    int32_t CacheVer = 0;
    // Pickaxes in this event's reward packs are paid as coins.
    bool AllowConvertPickaxesToCoins = false;
};

void to_json(nlohmann::ordered_json& json, const CascadeEventControllerState& state);
void from_json(const nlohmann::ordered_json& json, CascadeEventControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "cascadeEvent". The cascade event: it builds and feeds the staged-event
// engine, keeps the items earned but not yet in the event, serves the event's
// art and queues the rewards of the stages the items cross.
class CascadeEventController
    : public Core::State::BaseStateController<Core::Controller::State::CascadeEventControllerState,
                                              Core::Controller::State::BaseState>,
      public ::Dozered::Manager::IBundlesSource {
public:
    using DateTime = std::chrono::system_clock::time_point;
    using Progress = QF::CascadeEvent::CascadeEventProgress;
    using FinishReason = QF::CascadeEvent::CascadeEventFinishReason;
    using Resources = QF::CascadeEvent::ICascadeEventResources;

    static constexpr const char* BundlePrefix = "cascade_event_";
    static constexpr const char* BundleNameFormat = "cascade_event_{0}";
    static constexpr const char* RewardSource = "cascade_event_stage_reward";
    static constexpr const char* EventType = "CascadeEvent";

    CascadeEventController(Core::State::GameState& owner, DefsController& defs, ArcheologyEventController& archeology);
    ~CascadeEventController() override;

    void PostLoad() override;
    void TryRefreshConfig() override;
    void Reset() override;

    // The engine's art, made once per load; by default the bundles of the
    // CascadeEvent content track. Tests and tools put their own.
    using ResourcesFactory = std::function<std::shared_ptr<Resources>()>;
    static void SetResourcesFactoryForTests(ResourcesFactory factory);

    // Nullptr before the first load.
    QF::CascadeEvent::CascadeEventSystem* System() const { return _system.get(); }
    QF::CascadeEvent::CascadeEventActiveEventManager* ActiveEventManager() const;
    // An event runs and is not won.
    bool IsEventActive() const;
    std::optional<Progress> EventProgress() const;
    DateTime CurrentTime() const;

    bool HasPendingItems() const { return _state->PendingItems > 0; }
    // Items earned from rewards and not yet in the event's progress.
    int32_t PendingItemsCount() const { return _state->PendingItems; }
    // Adds to the pending items and asks for a save (not forced).
    void AddPendingEventItems(int32_t itemsAmount);
    // Online only: the pending items enter the event.
    void ProcessPendingEventItems();
    void AddEventItems(int32_t value);
    void CollectAllPendingRewards();
    // Whether the items waiting (pending, and queued cascade rewards, doubled
    // with the cake bonus) would cross a reward.
    bool WillGiveRewardsOnProgressAdvance(bool hasCakeBonusActive);
    static int32_t CalculateTotalItemsCount(int32_t heartCount, int32_t trophiesEarned, bool isPrestigeRunning,
                                            int32_t difficultyMult);

    QF::Utils::TimeDelta GetLeftEventTime(const std::string& eventId) const;
    std::shared_ptr<CascadeEventResourcesContainer> GetCurrentEventResources() const;
    std::shared_ptr<CascadeEventResourcesContainer> GetEventResources(const std::string& eventId) const;
    CascadeEventRewardsFlow::PackPtr GetRewardPackForEvent(const std::string& rewardId) const;
    bool TryAddRewardsAsPending(const Progress& from, const Progress& to);
    void UpdateStateAndSave();
    void FinishActiveEvent(FinishReason finishReason);
    // The configured events that may run between now and the cutoff for this
    // player and whose art is on the device.
    std::vector<const QF::CascadeEvent::Configs::CascadeEventInfo*> GetEventsForTimeRange(DateTime now,
                                                                                       DateTime futureCutoff) const;
    CascadeEventRewardsFlow* RewardsFlow() const { return _rewardsFlow.get(); }
    const State::CascadeEventControllerState& StateRecord() const { return *_state; }

    // What the staged-event hosts share: the configured events that may run
    // between now and the cutoff at that level and whose art is on the device,
    // and the view ids of the art to load.
    static std::vector<const QF::CascadeEvent::Configs::CascadeEventInfo*> EventsForTimeRange(
        const QF::CascadeEvent::CascadeEventSystem* system, int32_t level, DateTime now, DateTime futureCutoff);
    static std::vector<std::string> NeededViewIds(QF::CascadeEvent::CascadeEventSystem* system,
                                                  QF::Utils::TimeDelta futurePeriod, bool checkAvailabilityInCache);

    // The engine's dependencies as every staged-event host gives them: logs of
    // its tag, the game's analytics and network, and the host's clock, save,
    // level and art.
    static QF::CascadeEvent::CascadeEventSystemExternalDependencies EngineDependencies(
        int logTag, std::function<DateTime()> clock, std::function<void()> save, std::function<int32_t()> level,
        std::shared_ptr<Resources> resources, std::string eventType);
    // The bundles provider of an event art track.
    static std::unique_ptr<QF::Scripts::Bundles::CdnBundledResourcesProvider> MakeProvider(
        ::Dozered::Bundles::BundleTrack track, const char* nameFormat);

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
    CascadeEventRewardsFlow::PackPtr ConvertPickaxesToCoins(const CascadeEventRewardsFlow::PackPtr& pack) const;

    DefsController* _defs;
    ArcheologyEventController* _archeology;
    std::shared_ptr<const Config::CascadeEvent::CascadeEventConfig> _config;
    // Shared with the background loader's runs, which may outlive the controller.
    std::shared_ptr<QF::Scripts::Bundles::CdnBundledResourcesProvider> _resourcesProvider;
    std::unique_ptr<QF::CascadeEvent::CascadeEventSystem> _system;
    std::unique_ptr<CascadeEventRewardsFlow> _rewardsFlow;
};

}  // namespace Dozered::Core::Controller
