#pragma once

#include <cstddef>

namespace QF::Localization {

// Bounds of a translation table read from a file (built in or downloaded): an
// entry over a length bound is skipped, a table over the count or the total
// bound is refused whole, so the table in use stays.
struct LocalizationLimits {
    static constexpr std::size_t MaxEntries = 20'000;
    static constexpr std::size_t MaxIdBytes = 256;
    static constexpr std::size_t MaxTextBytes = 4'096;
    static constexpr std::size_t MaxTableBytes = 4 * 1024 * 1024;
};

}  // namespace QF::Localization
