#pragma once

#include <cstdint>
#include <memory>

#include "config/controller/DefsController.h"
#include "config/model/GameplayConfig.h"
#include "core/state/GameState.h"

namespace Dozered::Progress {

// A controller of the running game state, or null without one.
inline std::shared_ptr<Core::Config::BalanceInfo> Balance() {
    auto* defs = Core::State::GameState::TryGet<Core::Controller::DefsController>();
    return defs ? defs->BalanceInfo() : nullptr;
}

// Coins per like of a fully served visitor.
inline int32_t CoinsFromHearts() {
    const auto balance = Balance();
    return balance ? balance->CoinsFromHearts : 0;
}

inline std::shared_ptr<Core::Config::BoosterParams> BoosterParams() {
    const auto balance = Balance();
    return balance ? balance->BoostersParams : nullptr;
}

}  // namespace Dozered::Progress
