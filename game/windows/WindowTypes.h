#pragma once

namespace Dozered::Game {

// Makes every feature's windows and views known to the asset readers: the
// kitchen's windows, the notice dialogs, the live events' views and windows
// with their art containers, the account's, the settings', the meta screen's
// and the shop's windows.
void RegisterWindowTypes();

// Every type the asset readers make: the kitchen's play types and every
// feature's windows and views (RegisterWindowTypes).
void RegisterAssetTypes();

}  // namespace Dozered::Game
