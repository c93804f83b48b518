/*
 * Keeps the saved state behind the settings button's attention dot and the one-time reward for
 * visiting the social page. Two flags record the visit and the shown reward, and a time records
 * the dot; each setter changes one of them and saves at once. The reward takes two separate steps:
 * ProduceSoftReward queues the currency on the General track, and TryShowFacebookReward later
 * opens that track's window and closes the matter by setting the second flag.
 */
#include "account/windows/SettingsWindowController.h"

#include "config/codecs/CurrencyType.h"
#include "config/controller/DefsController.h"
#include "config/model/RewardItemInfo.h"
#include "core/controller/StateJson.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "foundation/util/SaturatingTime.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"
#include "config/model/WindowsConfig.h"

namespace Dozered::Core::Controller {

void to_json(nlohmann::ordered_json& json, const SettingsWindowState& state) {
    // The cast selects the base class's overload. Without it this call would resolve to this very
    // function and recurse without end.
    to_json(json, static_cast<const State::BaseState&>(state));
    json["IsFacebookVisited"] = state.IsFacebookVisited;
    json["IsFacebookVisitRewardCollected"] = state.IsFacebookVisitRewardCollected;
    json["SettingsButtonDotIconShown"] = StateJson::Date(state.SettingsButtonDotIconShown);
}

void from_json(const nlohmann::ordered_json& json, SettingsWindowState& state) {
    from_json(json, static_cast<State::BaseState&>(state));
    state.IsFacebookVisited = StateJson::ReadBool(json, "IsFacebookVisited").value_or(false);
    state.IsFacebookVisitRewardCollected = StateJson::ReadBool(json, "IsFacebookVisitRewardCollected").value_or(false);
    state.SettingsButtonDotIconShown =
        StateJson::ReadDate(json, "SettingsButtonDotIconShown").value_or(SettingsWindowState::MinDateTime);
}

SettingsWindowController::SettingsWindowController(Core::State::GameState& owner) : BaseStateController(owner) {}

bool SettingsWindowController::CanShowDotIcon() const {
    if (_state->IsFacebookVisited) return false;
    // Never shown (the minimum) or shown centuries ago: any time-out has passed.
    const auto elapsed = QF::Utils::SaturatingSpanBetween(_state->SettingsButtonDotIconShown,
                                                          Owner().Require<TimeController>().InterpolatedTime());
    // Without a window configuration the time-out is zero, so the dot may show at once. With a
    // time-out of 24 hours, a dot shown 23 hours ago gives false and one shown exactly 24 hours
    // ago gives true.
    const auto info = Owner().Require<DefsController>().SettingsWindowInfo();
    return elapsed >= (info ? info->FacebookTimeout : QF::Utils::TimeDelta::Zero).Span();
}

void SettingsWindowController::SetFacebookVisited() {
    _state->IsFacebookVisited = true;
    Owner().Save(true);
}

void SettingsWindowController::SetFacebookVisitRewardCollected() {
    _state->IsFacebookVisitRewardCollected = true;
    Owner().Save(true);
}

void SettingsWindowController::SetSettingsButtonDotIconLastShownTime() {
    _state->SettingsButtonDotIconShown = Owner().Require<TimeController>().InterpolatedTime();
    Owner().Save(true);
}

// Each call queues a reward: the flags are not consulted here, so the caller decides when one is
// due. Without a configuration the amount is 0, and the entry is queued all the same.
void SettingsWindowController::ProduceSoftReward() {
    const auto info = Owner().Require<DefsController>().SettingsWindowInfo();
    const int32_t award = info ? info->FacebookAward : 0;
    Config::RewardItemInfoList rewards{std::make_shared<Config::RewardItemInfo>(
        ::Dozered::Common::CurrencyTypeFactoryExtensions::ConvertToString(::Dozered::Common::Enum::CurrencyType::Soft),
        Config::RewardItemType::Currency, award)};
    Owner().Require<RewardsController>().AddPendingRewards(rewards, "facebook_visit_reward",
                                                           Rewards::RewardsTrack::General);
}

void SettingsWindowController::TryShowFacebookReward() {
    if (!_state->IsFacebookVisited || _state->IsFacebookVisitRewardCollected) return;
    ::Dozered::Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow({}, Rewards::RewardsTrack::General);
    // Marked right after the window is requested, without waiting for it to close, so a second
    // call returns at the check above instead of opening another window.
    SetFacebookVisitRewardCollected();
}

}  // namespace Dozered::Core::Controller
