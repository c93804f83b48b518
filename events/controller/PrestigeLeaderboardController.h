#pragma once

#include <cstdint>
#include <string_view>

#include "account/controller/PlayerInfoController.h"
#include "core/controller/TimeController.h"
#include "core/state/BaseStateController.h"
#include "economy/controller/CurrencyController.h"
#include "kitchen/level/controller/ProgressController.h"

namespace Dozered::Core::Controller::Progress {

class PrestigeLeaderboardState : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.Progress.PrestigeLeaderboardState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::Progress

namespace Dozered::Core::Controller::Progress {

// Key "prestige_leaderboard". The prestige leaderboard with bots.
class PrestigeLeaderboardController
    : public Core::State::BaseStateController<PrestigeLeaderboardState, Core::Controller::State::BaseState> {
public:
    PrestigeLeaderboardController(Core::State::GameState& owner, Core::Controller::TimeController& time,
                                  Core::Controller::ProgressController& progress,
                                  Core::Controller::CurrencyController& currency,
                                  Core::Controller::PlayerInfoController& playerInfo);

private:
    Core::Controller::TimeController* _time;
    Core::Controller::ProgressController* _progress;
    Core::Controller::CurrencyController* _currency;
    Core::Controller::PlayerInfoController* _playerInfo;
};

}  // namespace Dozered::Core::Controller::Progress
