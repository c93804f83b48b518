#pragma once

namespace Dozered::Game {

// Sets the hooks through which the lower layers reach the features above them:
// the end of a level (ads, sales, tournament, leaderboard), the notice dialogs,
// the live events of the rewards flow, the kitchen's windows, the meta screen's
// open flow, the upgrade and offer ads and the offerwall. A feature this build
// does not have answers through its stand-in.
void InstallFeatureHooks();

}  // namespace Dozered::Game
