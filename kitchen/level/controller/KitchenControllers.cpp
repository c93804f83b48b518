/*
 * Registers the kitchen's controllers with a game state, each under its own string key. Most are
 * registered by type and key alone. The progress and level controllers come with a factory
 * instead, because the same object must also be provided to the state through a booster interface.
 */
#include "kitchen/level/controller/KitchenControllers.h"

#include <memory>

#include "config/controller/DefsController.h"
#include "core/state/GameState.h"
#include "economy/boosters/BoosterLevelPorts.h"
#include "kitchen/level/controller/DifficultyController.h"
#include "kitchen/level/controller/KitchenController.h"
#include "kitchen/level/controller/LevelController.h"
#include "kitchen/level/controller/PauseController.h"
#include "kitchen/level/controller/ProgressController.h"
#include "kitchen/level/controller/VisitorsController.h"
#include "kitchen/level/controller/WinStreakBalanceController.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterKitchenControllers(GameState& state) {
    state.Register<ProgressController>("progress", [](GameState& s) {
        auto controller = std::make_shared<ProgressController>(s);
        // The state is given a plain pointer, while the returned shared_ptr carries the ownership.
        // The interface is therefore valid only as long as the controller itself is kept alive.
        s.Provide<IBoosterProgress>(controller.get());
        return controller;
    });
    state.Register<PauseController>("pause");
    state.Register<KitchenController, DefsController>("kitchen");
    state.Register<VisitorsController>("visitors");
    state.Register<LevelController>("level", [](GameState& s) {
        auto controller = std::make_shared<LevelController>(s);
        s.Provide<ILevelBoosters>(controller.get());
        return controller;
    });
    state.Register<DifficultyController>("difficulty");
    state.Register<WinStreakBalanceController>("win_streak_balance");
}

}  // namespace Dozered::Core::Controller
