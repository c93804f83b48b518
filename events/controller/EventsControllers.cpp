/*
 * Enters the live-event controllers into a GameState, each under its own key string. The types
 * listed after a controller name the other controllers it works with. For the cross promo and
 * prestige leaderboard controllers they repeat the constructor's parameters after the GameState,
 * in the same order, so a change to either constructor has to be matched here.
 */
#include "events/controller/EventsControllers.h"

#include "account/controller/PlayerInfoController.h"
#include "config/controller/DefsController.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/controller/CurrencyController.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/controller/CakeSeriesController.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/CrossPromoController.h"
#include "events/controller/PrestigeLeaderboardController.h"
#include "events/controller/TournamentController.h"
#include "events/controller/WinStreakEventController.h"
#include "progress/controller/ProgressController.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterEventsControllers(GameState& state) {
    state.Register<CrossPromoController, TimeController>("cross_promo");
    // The prestige record is saved under this key, so renaming it would cut existing players off
    // from their stored event.
    state.Register<Progress::PrestigeLeaderboardController, TimeController, ProgressController, CurrencyController,
                   PlayerInfoController>("prestige_leaderboard");
    state.Register<CascadeEventController, DefsController, ArcheologyEventController>("cascadeEvent");
    state.Register<TournamentController, TimeController, ProgressController, PlayerInfoController, DefsController,
                   ArcheologyEventController>("tournament");
    state.Register<CakeSeriesController>("cake_series");
    state.Register<WinStreakEvent::WinStreakEventController>("win_streak_event");
}

}  // namespace Dozered::Core::Controller
