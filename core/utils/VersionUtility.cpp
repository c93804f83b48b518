/*
 * Reduces versions to single numbers and compares those. IsMore makes the one comparison; the
 * other checks reach it by choosing which version goes first, and by counting major and minor
 * alone.
 */
#include "core/utils/VersionUtility.h"

#include "foundation/util/ProjectContextResolver.h"

namespace Dozered::Utils {

using QF::Context::VersionInfo;

VersionInfo VersionUtility::Current() {
    if (const auto version = QF::Context::ProjectContextResolver::Version()) return *version;
    return VersionInfo(0, 0, 0, 0);
}

bool VersionUtility::IsMore(const VersionInfo& current, const VersionInfo& other, bool byMajor, bool byMinor,
                            bool byRev, bool byQa) {
    return other.ToUniqueVersion(byMajor, byMinor, byRev, byQa) < current.ToUniqueVersion(byMajor, byMinor, byRev, byQa);
}

bool VersionUtility::IsLess(const VersionInfo& current, const VersionInfo& other) {
    // Swapping the operands turns more into less. With revisions left out, 1.2.0 and 1.2.5 are
    // equal, so neither is less than the other.
    return IsMore(other, current, true, true, false, false);
}

bool VersionUtility::IsVersionFromPast(int64_t clientUniqueVer) {
    return IsMore(Current(), VersionInfo::FromUniqueVersion(clientUniqueVer), true, true, false, false);
}

bool VersionUtility::IsVersionFromFuture(int64_t clientUniqueVer) {
    return IsMore(VersionInfo::FromUniqueVersion(clientUniqueVer), Current(), true, true, false, false);
}

}  // namespace Dozered::Utils
