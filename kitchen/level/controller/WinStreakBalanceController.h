#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/model/WinStreakBalanceConfig.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

class WinStreakCounter : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.WinStreakCounter";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller {

// Key "win_streak_balance". The win-streak counter of dynamic difficulty.
class WinStreakBalanceController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, WinStreakCounter> {
public:
    explicit WinStreakBalanceController(Core::State::GameState& owner);

    // The first scheme, in configuration order, whose ranges hold the player's
    // level (finished levels + 1), the level's difficulty key and the streak,
    // and whose prestige flag matches. None logs the error and gives nullptr.
    static const Config::Scheme* GetScheme(const std::vector<Config::Scheme>& schemes, int32_t currentLevel,
                                           int32_t levelDifficulty, bool isPrestigeRunning, int32_t streakNumber,
                                           int32_t totalGameLevels);
};

}  // namespace Dozered::Core::Controller
