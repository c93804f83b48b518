/*
 * Registers the controllers for the rules of a level with the game state, each under its own
 * string key. Two of them, progress and level, use a factory because the same object is also
 * published under an interface that the booster code asks for.
 */
#include "progress/controller/KitchenControllers.h"

#include <memory>

#include "config/controller/DefsController.h"
#include "core/state/GameState.h"
#include "economy/boosters/BoosterLevelPorts.h"
#include "progress/controller/DifficultyController.h"
#include "progress/controller/KitchenController.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/PauseController.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/VisitorsController.h"
#include "progress/controller/WinStreakBalanceController.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterKitchenControllers(GameState& state) {
    state.Register<ProgressController>("progress", [](GameState& s) {
        auto controller = std::make_shared<ProgressController>(s);
        // The interface gets a raw pointer to the object returned below, so it is usable only
        // while that controller lives.
        s.Provide<IBoosterProgress>(controller.get());
        return controller;
    });
    state.Register<PauseController>("pause");
    // The second type matches the DefsController reference that the constructor of
    // KitchenController takes after the state.
    state.Register<KitchenController, DefsController>("kitchen");
    state.Register<VisitorsController>("visitors");
    state.Register<LevelController>("level", [](GameState& s) {
        auto controller = std::make_shared<LevelController>(s);
        // Both routes lead to one object, so changes made through ILevelBoosters act on the same
        // active list that LevelController uses.
        s.Provide<ILevelBoosters>(controller.get());
        return controller;
    });
    state.Register<DifficultyController>("difficulty");
    state.Register<WinStreakBalanceController>("win_streak_balance");
}

}  // namespace Dozered::Core::Controller
