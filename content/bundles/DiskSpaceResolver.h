#pragma once

#include <cstdint>
#include <functional>

#include "content/bundles/CheckDiskSpaceResult.h"

namespace QF::Bundles {

// Whether a download of a given size fits into the free storage with a reserve
// left over. The free space is asked anew at every check. Main thread.
class DiskSpaceResolver {
public:
    DiskSpaceResolver(std::function<uint64_t()> getAvailableSpace, uint64_t threshold)
        : _getAvailableSpace(std::move(getAvailableSpace)), _threshold(threshold) {}

    CheckDiskSpaceResult GetResult(uint64_t neededBytes) const {
        return CheckDiskSpaceResult(neededBytes, _getAvailableSpace(), _threshold);
    }
    // What a download that needs no space (a built-in bundle) gets.
    static CheckDiskSpaceResult GetAlwaysEnough() { return CheckDiskSpaceResult(0, UINT64_MAX, 0); }

private:
    std::function<uint64_t()> _getAvailableSpace;
    uint64_t _threshold;
};

}  // namespace QF::Bundles
