#pragma once

#include <string_view>

namespace Dozered::Game {

// What the program answers where a feature of the game is not in this build
// (ads, the offerwall, the archeology event's scene, the
// cheat menu, ...): the hook is set to a stand-in that logs, once per feature
// and run, that the feature is missing, and answers "not available".
void NotInThisBuild(std::string_view feature);

}  // namespace Dozered::Game
