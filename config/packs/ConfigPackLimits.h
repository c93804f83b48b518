#pragma once

#include <cstddef>
#include <cstdint>

namespace QF::Configs::Impl {

// What a downloaded configuration pack may hold. Set far above the game's own
// packs (a few dozen files of some KB each) and low enough that a hostile
// archive can't exhaust memory. They belong with the program's other input
// limits once those share one header.
struct ConfigPackLimits {
    static constexpr size_t MaxEntries = 4096;
    static constexpr uint64_t MaxEntryBytes = uint64_t{16} << 20;
    static constexpr uint64_t MaxArchiveBytes = uint64_t{64} << 20;
};

}  // namespace QF::Configs::Impl
