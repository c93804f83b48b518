#pragma once

#include <cstddef>

namespace QF::Analytics {

// Bounds on everything the analytics library reads from disk or the network.
// Larger input is refused as unreadable; the last good state is kept.
struct AnalyticsLimits {
    // "state.json": a user id, a handful of outside ids and a few texts.
    static constexpr std::size_t MaxStateFileBytes = 64 * 1024;
    // One event record: its properties and the user-property snapshot.
    static constexpr std::size_t MaxEventFileBytes = 256 * 1024;
    // An upload answer for one batch (30 results and a few user ids).
    static constexpr std::size_t MaxResponseBytes = 1024 * 1024;
    // The IP echo answer: one address.
    static constexpr std::size_t MaxIpResponseBytes = 1024;
    // Nesting of any JSON document read.
    static constexpr int MaxJsonDepth = 16;
};

}  // namespace QF::Analytics
