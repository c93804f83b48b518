/*
 * Builds accuracy-game configuration rows for tests: the level and coin thresholds are stored as
 * given, and the visuals and multipliers are wrapped one by one into the configuration's own entry
 * types, in the order passed.
 */
#pragma once

#include <utility>
#include <vector>

#include "config/model/AdsConfig.h"
#include "kitchen/windows/controller/AccuracyGameController.h"

namespace accuracytest {

using Visual = Dozered::Core::Controller::AccuracyGameController::VisualType;
using Position = Dozered::Core::Controller::AccuracyGameController::Position;

// A configuration row of the accuracy game: from which level and coins, its looks, its multipliers.
inline Dozered::Core::Config::MultiplicationInfo AccuracyRow(int32_t startLevel, int32_t minCoins,
                                                             std::vector<Visual> visuals,
                                                             std::vector<std::pair<Position, float>> multipliers) {
    Dozered::Core::Config::MultiplicationInfo row;
    row.StartLevel = startLevel;
    row.MinCoinsForMult = minCoins;
    for (Visual v : visuals) {
        Dozered::Core::Config::MultiplicationInfoVisual visual;
        visual.Type = v;
        row.Visuals.push_back(visual);
    }
    // Nothing is merged or checked here: a position listed twice gives two rewards, and an empty
    // list adds none.
    for (const auto& [position, value] : multipliers) {
        Dozered::Core::Config::AccuracyGameReward reward;
        reward.Position = position;
        reward.MultValue = value;
        row.Rewards.push_back(reward);
    }
    return row;
}

// Maximum 3, average 2, lateral 1.5.
inline std::vector<std::pair<Position, float>> StandardMultipliers() {
    // Passed to AccuracyRow, the first pair becomes a reward with Position Max and MultValue 3.
    return {{Position::Max, 3.0f}, {Position::Average, 2.0f}, {Position::Lateral, 1.5f}};
}

}  // namespace accuracytest
