#pragma once

#include <functional>

namespace Dozered::Core::Controller {

// Whether the player has paid. The purchases, which stand above the
// configuration controllers, answer through the lookup set when the game is
// installed; without it the player counts as not paying.
void SetPayerLookup(std::function<bool()> isPayer);
bool HasPayerLookup();
bool IsPayer();

}  // namespace Dozered::Core::Controller
