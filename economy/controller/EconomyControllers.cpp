/*
 * Adds five controllers to the game state, each under its own string key. For "energy" and
 * "random_booster" the types after the controller repeat its constructor parameters after the
 * owner, in the same order. BoostersController is registered before RandomBoosterController, which
 * takes it.
 */
#include "economy/controller/EconomyControllers.h"

#include "config/controller/DefsController.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/boosters/BoosterLevelPorts.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/EnergyController.h"
#include "economy/controller/RandomBoosterController.h"
#include "economy/controller/RewardsController.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterEconomyControllers(GameState& state) {
    state.Register<CurrencyController>("currency");
    state.Register<RewardsController>("rewards");
    state.Register<BoostersController, TimeController>("boosters");
    state.Register<EnergyController, DefsController, TimeController>("energy");
    state.Register<RandomBoosterController, IBoosterProgress, BoostersController>("random_booster");
}

}  // namespace Dozered::Core::Controller
