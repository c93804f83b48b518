#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "config/model/WinStreakBalanceConfig.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// The signed streak of the last results, kept on the device only.
class WinStreakCounter : public Core::Controller::State::BaseState {
public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr std::string_view FullName = "Dozered.Core.Controller.WinStreakCounter";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    int32_t StreakNumber = 0;
    int32_t LevelStartStreakNumber = 0;
    // False while a level runs; true once its end was counted.
    bool IsLevelCompleted = true;
    DateTime LastActiveTime = DateTime::min();
};

void to_json(nlohmann::ordered_json& json, const WinStreakCounter& state);
void from_json(const nlohmann::ordered_json& json, WinStreakCounter& state);

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller {

// Key "win_streak_balance". Counts wins (positive) and losses (negative) in a
// row and picks the balance scheme that tunes the next level's timings.
class WinStreakBalanceController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, WinStreakCounter> {
public:
    static constexpr int32_t StreakValueLimit = 1000;

    explicit WinStreakBalanceController(Core::State::GameState& owner);

    void Init() override;
    void TryRefreshConfig() override;
    // A level that was running when the program ended counts as one loss.
    void PostLocalLoad() override;

    void OnWin();
    void OnLoss();
    void ResetIsLevelCompletedState();
    void SetIsLevelCompletedState();
    int32_t GetStreakCounter(bool useLevelStartValue) const;
    // Developer menu: values outside the limits are refused with a warning.
    void SetStreakCounter(int32_t value);
    // After a long pause the streak starts again from 0 (saved with the next save).
    void CheckAndResetStreakCounter();
    // The scheme for the player's level number and the level's difficulty, or nullptr.
    const Config::Scheme* GetScheme(int32_t currentLevel, int32_t levelDifficulty) const;
    const std::vector<Config::Scheme>& Schemes() const;
    bool IsLevelCompleted() const { return _localState->IsLevelCompleted; }

    // The first scheme, in configuration order, whose ranges hold the player's
    // level (finished levels + 1), the level's difficulty key and the streak,
    // and whose prestige flag matches. None logs the error and gives nullptr.
    static const Config::Scheme* GetScheme(const std::vector<Config::Scheme>& schemes, int32_t currentLevel,
                                           int32_t levelDifficulty, bool isPrestigeRunning, int32_t streakNumber,
                                           int32_t totalGameLevels);
    // The streak after one more win or loss, never past the limits.
    static int32_t StreakAfterWin(int32_t streak);
    static int32_t StreakAfterLoss(int32_t streak);

private:
    WinStreakCounter::DateTime Now() const;
    void ForceSave();

    std::shared_ptr<Config::WinStreakBalanceConfig> _config;
};

}  // namespace Dozered::Core::Controller
