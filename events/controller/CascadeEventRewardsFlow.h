#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "events/archeology/core/ArcheologyTypes.h"
#include "events/staged/CascadeEventActiveEventManager.h"
#include "values/RewardsTrack.h"

namespace Dozered::Core::Config {
class RewardPackInfo;
}

namespace QF::Archeology::Core {
class ArcheologyActiveEventManager;
}

namespace Dozered::Core {
namespace Archeology = ::QF::Archeology::Core;
}

namespace Dozered::Core::Controller {
class RewardsController;
namespace State {
class CascadeEventControllerState;
}

// Turns the staged-event engine's reward ids between two positions into
// pending rewards on a track with a source label. The cascade event and the
// combo tournament each hold one.
class CascadeEventRewardsFlow {
public:
    using Pack = Config::RewardPackInfo;
    using PackPtr = std::shared_ptr<const Pack>;
    using Progress = QF::CascadeEvent::CascadeEventProgress;
    // A pack with its pickaxes paid as coins (the pack itself when it has none).
    using PickaxesConverter = std::function<PackPtr(const PackPtr&)>;

    CascadeEventRewardsFlow(std::string source, Rewards::RewardsTrack rewardsTrack,
                            QF::CascadeEvent::CascadeEventActiveEventManager& activeEventManager,
                            Archeology::ArcheologyActiveEventManager* archeologyActiveEventManager,
                            RewardsController& rewards, PickaxesConverter pickaxesToCoins);
    ~CascadeEventRewardsFlow();
    CascadeEventRewardsFlow(const CascadeEventRewardsFlow&) = delete;
    CascadeEventRewardsFlow& operator=(const CascadeEventRewardsFlow&) = delete;

    void LoadState(std::shared_ptr<State::CascadeEventControllerState> state);
    void Reset();
    void UpdateRewards(const std::vector<std::shared_ptr<Pack>>& rewards);

    PackPtr FindRewardPackWithName(const std::string& packName) const;
    PackPtr TryConvertPickaxesToCoins(const PackPtr& pack) const;
    bool AllowConvertPickaxesToCoins() const;
    void SetAllowConvertPickaxesToCoins(bool allow);
    Archeology::ArcheologyActiveEventManager* ArcheologyActiveEventManager() const { return _archeology; }

    bool SetStageRewardsAsPending(int32_t stageIndex);
    bool SetSubStageRewardsAsPending(const Progress& from, const Progress& to);
    // Sub-stage rewards first, then each completed stage in order, then the
    // last stage again when `to` is maxed. True when anything was queued.
    bool TryAddRewardsAsPending(const Progress& from, const Progress& to);
    void UpdateAllowConvertPickaxesToCoinsFlag();

private:
    bool QueuePack(const std::optional<std::string>& rewardId);
    void OnCascadeEventStarted() { UpdateAllowConvertPickaxesToCoinsFlag(); }
    void OnArcheologyEventConcluded() { UpdateAllowConvertPickaxesToCoinsFlag(); }

    std::string _source;
    Rewards::RewardsTrack _rewardsTrack;
    QF::CascadeEvent::CascadeEventActiveEventManager* _cascadeEventActiveEventManager;
    Archeology::ArcheologyActiveEventManager* _archeology;
    RewardsController* _rewards;
    PickaxesConverter _pickaxesToCoins;
    std::map<std::string, PackPtr> _rewardsByNames;
    std::shared_ptr<State::CascadeEventControllerState> _cascadeEventControllerState;
    // The buses may go first (the game state drops its controllers in table order).
    std::weak_ptr<QF::Events::BaseEventBus> _startedBus;
    std::weak_ptr<QF::Events::BaseEventBus> _concludedBus;
    QF::Events::Action<> _onStarted;
    QF::Events::Action<Archeology::ArcheologyEventFinishReason> _onConcluded;
    bool _subscribed = false;
};

}  // namespace Dozered::Core::Controller
