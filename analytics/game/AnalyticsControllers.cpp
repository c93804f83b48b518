/*
 * Registers four controllers with the game state, each under its own string key. Only the
 * analytics controller needs a factory, because its constructor takes the analytics client and the
 * builder of the sub-controllers besides the state.
 */
#include "analytics/game/AnalyticsControllers.h"

#include <memory>

#include "analytics/client/GameAnalytics.h"
#include "analytics/controller/AchievementsController.h"
#include "analytics/controller/AnalyticsController.h"
#include "analytics/controller/ExternalLeaderboardsController.h"
#include "analytics/game/AnalyticsSubControllers.h"
#include "analytics/game/notifications/NotificationsController.h"
#include "core/state/GameState.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterAnalyticsControllers(GameState& state) {
    state.Register<ExternalLeaderboards::ExternalLeaderboardsController>("external_leaderboards");
    state.Register<Achievements::AchievementsController>("achievements");
    // The client instance is fetched when the factory runs, and the builder is passed on for the
    // constructor.
    state.Register<AnalyticsController>("analytics", [](GameState& s) {
        return std::make_shared<AnalyticsController>(s, ::Dozered::Analytics::GameAnalytics::Instance(),
                                                     &Analytics::AddAnalyticsSubControllers);
    });
    state.Register<State::NotificationsController>("notifications");
}

}  // namespace Dozered::Core::Controller
