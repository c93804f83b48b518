/*
 * Resolves the reward ids of the staged-event manager to packs by name and queues their rewards
 * with the rewards controller, under one source label and track. UpdateRewards supplies the packs
 * and LoadState the record that holds the pickaxes-to-coins flag; before them no pack is found and
 * the flag reads as false. The flag is applied at lookup and recomputed when the staged event
 * starts, when the archeology event concludes and after a stage reward is queued.
 */
#include "events/controller/CascadeEventRewardsFlow.h"

#include "config/model/RewardPackInfo.h"
#include "economy/controller/RewardsController.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "events/controller/CascadeEventController.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace Dozered::Core::Controller {

using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

CascadeEventRewardsFlow::CascadeEventRewardsFlow(std::string source, Rewards::RewardsTrack rewardsTrack,
                                                 QF::CascadeEvent::CascadeEventActiveEventManager& activeEventManager,
                                                 Archeology::ArcheologyActiveEventManager* archeologyActiveEventManager,
                                                 RewardsController& rewards, PickaxesConverter pickaxesToCoins)
    : _source(std::move(source)),
      _rewardsTrack(rewardsTrack),
      _cascadeEventActiveEventManager(&activeEventManager),
      _archeology(archeologyActiveEventManager),
      _rewards(&rewards),
      _pickaxesToCoins(std::move(pickaxesToCoins)),
      _onStarted(QF::Events::Action<>::Bind(this, &CascadeEventRewardsFlow::OnCascadeEventStarted)),
      _onConcluded([this](const Archeology::ArcheologyEventFinishReason&) { OnArcheologyEventConcluded(); }) {}

// The subscribed handlers point at this object, so they have to leave the buses before it goes.
CascadeEventRewardsFlow::~CascadeEventRewardsFlow() { Reset(); }

// May be called again after another load: the record is replaced each time, while the handlers are
// subscribed only once until Reset.
void CascadeEventRewardsFlow::LoadState(std::shared_ptr<State::CascadeEventControllerState> state) {
    _cascadeEventControllerState = std::move(state);
    if (_subscribed) return;
    _subscribed = true;
    _cascadeEventActiveEventManager->OnEventStarted.Subscribe(this, _onStarted);
    _startedBus = _cascadeEventActiveEventManager->OnEventStarted.WeakReference();
    if (!_archeology) return;
    _archeology->OnEventConcluded.Subscribe(this, _onConcluded);
    _concludedBus = _archeology->OnEventConcluded.WeakReference();
}

void CascadeEventRewardsFlow::Reset() {
    if (!_subscribed) return;
    _subscribed = false;
    // The manager is held by a raw pointer, so it is touched only while the weak reference shows
    // that its bus still exists.
    if (!_startedBus.expired()) _cascadeEventActiveEventManager->OnEventStarted.Unsubscribe(_onStarted);
    if (_archeology && !_concludedBus.expired()) _archeology->OnEventConcluded.Unsubscribe(_onConcluded);
}

void CascadeEventRewardsFlow::UpdateRewards(const std::vector<std::shared_ptr<Pack>>& rewards) {
    _rewardsByNames.clear();
    for (const auto& pack : rewards) {
        if (!pack) continue;
        // The first pack with a name wins; a later one is logged and dropped.
        if (!_rewardsByNames.emplace(pack->Name, pack).second)
            Log::TraceError(LogTag::Configs,
                            "CascadeEventRewardsFlow: duplicate reward entries found: '" + pack->Name + "'");
    }
}

CascadeEventRewardsFlow::PackPtr CascadeEventRewardsFlow::FindRewardPackWithName(const std::string& packName) const {
    if (packName.empty()) return nullptr;
    const auto found = _rewardsByNames.find(packName);
    if (found == _rewardsByNames.end()) return nullptr;
    // The map keeps the packs unconverted, so a change of the flag shows at the next lookup
    // without a rebuild.
    return TryConvertPickaxesToCoins(found->second);
}

CascadeEventRewardsFlow::PackPtr CascadeEventRewardsFlow::TryConvertPickaxesToCoins(const PackPtr& pack) const {
    if (!pack) return nullptr;
    return AllowConvertPickaxesToCoins() && _pickaxesToCoins ? _pickaxesToCoins(pack) : pack;
}

bool CascadeEventRewardsFlow::AllowConvertPickaxesToCoins() const {
    return _cascadeEventControllerState && _cascadeEventControllerState->AllowConvertPickaxesToCoins;
}

void CascadeEventRewardsFlow::SetAllowConvertPickaxesToCoins(bool allow) {
    if (_cascadeEventControllerState) _cascadeEventControllerState->AllowConvertPickaxesToCoins = allow;
}

void CascadeEventRewardsFlow::UpdateAllowConvertPickaxesToCoinsFlag() {
    // Pickaxes are worth something only while the player can dig with them.
    const bool archeologyUsesPickaxes = _archeology && _archeology->HasActiveEvent() &&
                                        _archeology->IsActiveEventVisiblyStarted() &&
                                        !_archeology->IsActiveEventConcluded();
    // Without an archeology event, or with one not visibly started or already concluded, the flag
    // becomes true and pickaxes turn into coins.
    SetAllowConvertPickaxesToCoins(!archeologyUsesPickaxes);
}

// False means that nothing was queued: no id, an unknown name, or a pack without rewards.
bool CascadeEventRewardsFlow::QueuePack(const std::optional<std::string>& rewardId) {
    if (!rewardId) return false;
    const PackPtr pack = FindRewardPackWithName(*rewardId);
    if (!pack || pack->Rewards.empty()) return false;
    _rewards->AddPendingRewards(pack->Rewards, _source, _rewardsTrack);
    return true;
}

bool CascadeEventRewardsFlow::SetStageRewardsAsPending(int32_t stageIndex) {
    return QueuePack(_cascadeEventActiveEventManager->GetRewardId(stageIndex));
}

bool CascadeEventRewardsFlow::SetSubStageRewardsAsPending(const Progress& from, const Progress& to) {
    bool queued = false;
    // QueuePack stands left of the "or" so that it runs for each id, even after an earlier one was
    // queued.
    if (const auto ids = _cascadeEventActiveEventManager->GetSubRewardsIds(from, to))
        for (const std::string& id : *ids) queued = QueuePack(id) || queued;
    return queued;
}

bool CascadeEventRewardsFlow::TryAddRewardsAsPending(const Progress& from, const Progress& to) {
    bool queued = SetSubStageRewardsAsPending(from, to);
    // The stage reached is not complete yet and is left out: from stage 2 to stage 4, the rewards
    // of stages 2 and 3 are queued.
    for (int32_t stage = from.Stage; stage < to.Stage; ++stage) {
        if (!SetStageRewardsAsPending(stage)) continue;
        queued = true;
        // Recomputed after the queueing, so this stage's pack was still resolved with the earlier
        // flag and the next stage's pack uses the new one.
        UpdateAllowConvertPickaxesToCoinsFlag();
    }
    // The loop stops before the stage of `to`, so a maxed position that still stands on the last
    // stage gets that stage's reward only here.
    if (_cascadeEventActiveEventManager->IsMaxedProgress(to) &&
        SetStageRewardsAsPending(_cascadeEventActiveEventManager->MaxStageIndex())) {
        queued = true;
        UpdateAllowConvertPickaxesToCoinsFlag();
    }
    return queued;
}

}  // namespace Dozered::Core::Controller
