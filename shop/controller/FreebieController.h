#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>
#include <nlohmann/json_fwd.hpp>

#include "config/model/FreebieConfig.h"
#include "core/controller/TimeController.h"
#include "core/state/BaseStateController.h"
#include "economy/controller/RewardsController.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "progress/controller/ProgressController.h"

namespace Dozered::Core::Controller {

class FreebieControllerState : public Core::Controller::State::BaseState {
public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr std::string_view FullName = "Dozered.Core.Controller.FreebieControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    // From when the chest can be claimed (game clock); the minimum date until set up.
    DateTime RewardTime = DateTime::min();
    // Which configured pack comes next.
    int32_t RewardPackIndex = 0;
};

void to_json(nlohmann::ordered_json& json, const FreebieControllerState& state);
void from_json(const nlohmann::ordered_json& json, FreebieControllerState& state);

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller {

// Key "freebie". The shop's free chest: a reward pack claimed for free once its
// timer has run out, cycling through the configured packs.
class FreebieController
    : public Core::State::BaseStateController<FreebieControllerState, Core::Controller::State::BaseState> {
public:
    FreebieController(Core::State::GameState& owner, TimeController& time, RewardsController& rewards,
                      ProgressController& progress, ArcheologyEventController& archeology);

    void TryRefreshConfig() override;

    bool IsActive() const;
    QF::Utils::TimeSpan LeftTime();
    FreebieControllerState::DateTime NextRewardTime();
    bool IsRewardReadyToClaim();
    bool AllowPushNotification() const { return _config && _config->PushNotification; }
    void ClaimRewards();
    Config::RewardItemInfoList GetCurrentRewards() const;
    int32_t RewardPackIndex() const { return _state->RewardPackIndex; }

private:
    void SetupRewardTime();
    void AdvancePackIndex();

    TimeController* _time;
    RewardsController* _rewards;
    ProgressController* _progress;
    ArcheologyEventController* _archeology;
    std::shared_ptr<Config::FreebieConfig> _config;
};

}  // namespace Dozered::Core::Controller
