#pragma once

#include <cstdint>

#include "foundation/util/VersionInfo.h"

namespace Dozered::Utils {

// Comparisons of client versions in their number form. A save or cloud state
// counts as newer only by major and minor version: revisions and QA revisions
// are compatible both ways.
class VersionUtility {
public:
    // The running client; 0.0.0.0 when the program has no version.
    static QF::Context::VersionInfo Current();

    // other's number over the chosen parts is below current's.
    static bool IsMore(const QF::Context::VersionInfo& current, const QF::Context::VersionInfo& other,
                       bool byMajor = true, bool byMinor = true, bool byRev = true, bool byQa = true);
    // current is below other, by major and minor only.
    static bool IsLess(const QF::Context::VersionInfo& current, const QF::Context::VersionInfo& other);
    // The running client is newer than clientUniqueVer, by major and minor.
    static bool IsVersionFromPast(int64_t clientUniqueVer);
    // clientUniqueVer is newer than the running client, by major and minor.
    static bool IsVersionFromFuture(int64_t clientUniqueVer);
};

}  // namespace Dozered::Utils
