#include "content/bundles/CheckDiskSpaceResult.h"

#include "foundation/files/FileUtils.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::Bundles {

bool CheckDiskSpaceResult::IsEnough() const {
    // A sum past the largest value would wrap round and pass: nothing is that free.
    const uint64_t required = NeededBytes + ThresholdBytes;
    if (required < NeededBytes) return false;
    return AvailableBytes > required;
}

std::string CheckDiskSpaceResult::ToString() const {
    using Utils::FileUtils;
    return Utils::Format("IsEnough: {0}, Needed: {1}, Available: {2}, Threshold: {3}", IsEnough(),
                         FileUtils::FormatSize(NeededBytes, 2), FileUtils::FormatSize(AvailableBytes, 2),
                         FileUtils::FormatSize(ThresholdBytes, 2));
}

}  // namespace QF::Bundles
