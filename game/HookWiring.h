#pragma once

#include <string>

namespace engine {
class GameObject;
struct Vector2;
}  // namespace engine
namespace Dozered::Events::UI {
struct CrossPromoRewardLayout;
}

namespace Dozered::Game {

// Sets the hooks through which the lower layers reach the features above them:
// the end of a level (ads, sales, tournament, leaderboard), the notice dialogs,
// the live events of the rewards flow, the kitchen's windows, the meta screen's
// open flow, the upgrade and offer ads and the offerwall. A feature this build
// does not have answers through its stand-in.
void InstallFeatureHooks();

// A reward layout of the promo window: the offers' cross-promotion reward view.
Events::UI::CrossPromoRewardLayout MakeCrossPromoRewardLayout(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                                              engine::Vector2 max, bool small);

}  // namespace Dozered::Game
