#pragma once

#include <cstdint>
#include <string>

namespace QF::Bundles {

// One free-space check: the bytes a download needs, the free bytes and the
// reserve that must stay free afterwards.
struct CheckDiskSpaceResult {
    uint64_t NeededBytes = 0;
    uint64_t AvailableBytes = 0;
    uint64_t ThresholdBytes = 0;

    CheckDiskSpaceResult(uint64_t neededBytes, uint64_t availableBytes, uint64_t thresholdBytes)
        : NeededBytes(neededBytes), AvailableBytes(availableBytes), ThresholdBytes(thresholdBytes) {}

    // Strictly more free than needed plus the reserve.
    bool IsEnough() const;
    // "IsEnough: True, Needed: 512 B, Available: 2 GB, Threshold: 21 MB"
    std::string ToString() const;
};

}  // namespace QF::Bundles
