/*
 * Runs the shop's timed free chest from two saved values: the date from which it can be claimed
 * and the index of the pack it holds. LeftTime compares the date with the game clock; ClaimRewards
 * hands out the current pack, moves the index on and sets the next date. Until TryRefreshConfig
 * has found a configuration the chest is inactive and nothing can be claimed. Asking for the date
 * can itself set and save it, so those queries are not const.
 */
#include "shop/controller/FreebieController.h"

#include <algorithm>

#include "config/access/VevovivOrididOdariv.h"
#include "core/controller/StateJson.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "events/archeology/controller/PickaxesToCoinsConverter.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "foundation/logging/Log.h"
#include "foundation/util/SaturatingTime.h"

namespace Dozered::Core::Controller {

namespace J = StateJson;

void to_json(nlohmann::ordered_json& json, const FreebieControllerState& state) {
    to_json(json, static_cast<const State::BaseState&>(state));
    json["RewardTime"] = J::Date(state.RewardTime);
    json["RewardPackIndex"] = state.RewardPackIndex;
}

void from_json(const nlohmann::ordered_json& json, FreebieControllerState& state) {
    // Starts from defaults, so nothing of the old object survives. A missing date becomes the
    // minimum, which NextRewardTime treats as not set up.
    state = FreebieControllerState();
    from_json(json, static_cast<State::BaseState&>(state));
    state.RewardTime = J::ReadDate(json, "RewardTime").value_or(FreebieControllerState::DateTime::min());
    state.RewardPackIndex = J::ReadInt(json, "RewardPackIndex").value_or(0);
}

FreebieController::FreebieController(Core::State::GameState& owner, TimeController& time, RewardsController& rewards,
                                     ProgressController& progress, ArcheologyEventController& archeology)
    : BaseStateController(owner), _time(&time), _rewards(&rewards), _progress(&progress), _archeology(&archeology) {}

void FreebieController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    auto* configs = Configs::VevovivOrididOdariv::Current();
    auto latest = configs ? configs->GetLatest<Config::FreebieConfig>() : nullptr;
    if (!latest) {
        // The earlier _config stays in use on this path, so a failed refresh does not close a
        // running chest.
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Freebie,
                                           "FreebieController.TryRefreshConfig: FreebieConfig is null");
        return;
    }
    _config = std::move(latest);
}

bool FreebieController::IsActive() const {
    // With a StartLevel of 5 the chest opens once five levels are finished.
    return _config && _progress->FinishedLevelsCount() >= _config->StartLevel;
}

FreebieControllerState::DateTime FreebieController::NextRewardTime() {
    // The first use sets the date to now, so the first chest can be claimed at once and not after
    // a full timeout.
    if (_state->RewardTime == FreebieControllerState::DateTime::min()) SetupRewardTime();
    return _state->RewardTime;
}

QF::Utils::TimeSpan FreebieController::LeftTime() {
    if (!IsActive()) return QF::Utils::TimeSpan::zero();
    // A saved date far in the past (saves accept down to the clock's minimum) must not wrap.
    const auto left = QF::Utils::SaturatingSpanBetween(_time->InterpolatedTime(), NextRewardTime());
    return std::max(left, QF::Utils::TimeSpan::zero());
}

bool FreebieController::IsRewardReadyToClaim() { return IsActive() && LeftTime() == QF::Utils::TimeSpan::zero(); }

void FreebieController::ClaimRewards() {
    if (!IsRewardReadyToClaim()) return;
    // The rewards must be read before the index moves on. The readiness check above has already
    // set the date, so SetupRewardTime now adds the timeout.
    _rewards->AddPendingRewards(GetCurrentRewards(), "free_chest_reward", Rewards::RewardsTrack::General);
    AdvancePackIndex();
    SetupRewardTime();
}

void FreebieController::SetupRewardTime() {
    // The timeout counts from the claim, not from when the chest became ready: ready at 12:00,
    // claimed at 15:00 with a timeout of 4 hours, it opens again at 19:00.
    const auto now = _time->InterpolatedTime();
    if (_state->RewardTime == FreebieControllerState::DateTime::min())
        _state->RewardTime = now;
    else
        _state->RewardTime = QF::Utils::SaturatingAdd(
            now, QF::Utils::SaturatingCast<FreebieControllerState::DateTime::duration>(
                     _config ? _config->LoopTimeout.Span() : QF::Utils::TimeSpan::zero()));
    Owner().Save(false);
}

Config::RewardItemInfoList FreebieController::GetCurrentRewards() const {
    if (!_config || _config->Rewards.empty()) return {};
    const auto& pack = _config->Rewards[static_cast<size_t>(_config->PackIndex(_state->RewardPackIndex))];
    // Outside a running, visibly started archeology event its pickaxes are paid as coins.
    auto& dig = _archeology->ArcheologyActiveEventManager();
    const bool digging = dig.HasActiveEvent() && dig.IsActiveEventVisiblyStarted() && !dig.IsActiveEventConcluded();
    return digging ? pack.Rewards : PickaxesToCoinsConverter::Convert(pack).Rewards;
}

void FreebieController::AdvancePackIndex() {
    if (!_config || _config->Rewards.empty()) return;
    // From the pack just given: after the last one (also a saved index past a shrunk list) comes the first.
    _state->RewardPackIndex = _config->NextPackIndex(_state->RewardPackIndex);
    Owner().Save(false);
}

}  // namespace Dozered::Core::Controller
