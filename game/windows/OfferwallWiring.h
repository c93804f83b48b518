#pragma once

#include <functional>

#include "engine/async/Task.h"

namespace Dozered::Game {

// The offerwall in the program: the simulated offerwall stands in for the SDK
// (the program has none), the shop's slide and the offerwall flow open it, the
// entry flow connects it, and the meta screen converts its currency on opening.
// With OfferwallThroughSdk the supported stores go through the SDK wrapper over
// the simulated SDK instead, which shows the same offerwall window and books a
// completed offer on its service's balance.
inline bool OfferwallThroughSdk = false;
void InstallOfferwall();
// The entry flow's connection, and the meta screen's conversion started without waiting.
engine::Task<void> InitializeOfferwall();
void ReceiveOfferwallRewards();

}  // namespace Dozered::Game
