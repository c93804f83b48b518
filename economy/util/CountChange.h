#pragma once

#include <cstdint>
#include <string_view>

namespace Dozered::Economy {

// Changes of the player's counts (balances, boosters, lives) by amounts that
// come from the save, the configuration or a reward. Such a count can't be
// negative: the result is kept within 0..2^31-1, and a change that would
// leave that range logs one warning naming the count (`what`), the count, the
// change and what is kept.
int32_t ChangeCount(std::string_view what, int32_t count, int64_t change);

}  // namespace Dozered::Economy
