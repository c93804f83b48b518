/*
 * Packs the four version parts into one decimal number, unpacks it and parses dotted texts.
 * Ordering goes through the packed number, which keeps the parts apart only for a minor of 0 to 99
 * and a revision and QA revision of 0 to 999.
 */
#include "foundation/util/VersionInfo.h"

#include <vector>

#include "foundation/util/NumberParsing.h"
#include "foundation/util/StringExtensions.h"

namespace QF::Context {

VersionInfo::VersionInfo(int32_t major, int32_t minor, int32_t revision, int32_t qaRevision)
    : _major(major),
      _minor(minor),
      _revision(revision),
      _qaRevision(qaRevision),
      _clientVerString(std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision) + "." +
                       std::to_string(qaRevision)),
      _clientShortVerString(std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision)) {}

int64_t VersionInfo::ToUniqueVersion(bool withMajor, bool withMinor, bool withRev, bool withQa) const {
    return (withMajor ? _major * MajorMul : 0) + (withMinor ? _minor * MinorMul : 0) +
           (withRev ? _revision * RevMul : 0) + (withQa ? _qaRevision : 0);
}

// Each remainder drops the higher parts before the division: 119001037 % 100000000 = 19001037, and
// divided by 1000000 that is minor 19.
VersionInfo VersionInfo::FromUniqueVersion(int64_t version) {
    return VersionInfo(static_cast<int32_t>(version / MajorMul), static_cast<int32_t>((version % MajorMul) / MinorMul),
                       static_cast<int32_t>((version % MinorMul) / RevMul), static_cast<int32_t>(version % RevMul));
}

std::optional<VersionInfo> VersionInfo::FromString(std::string_view value) {
    if (value.empty()) return std::nullopt;
    const std::vector<std::string_view> pieces = Utils::Extensions::StringExtensions::Split(value, '.');
    if (pieces.size() < 3) return std::nullopt;
    // The zeros supply the QA revision when there are three pieces or more than four.
    int32_t numbers[4] = {};
    for (size_t i = 0; i < 3; ++i)
        if (!Utils::NumberParsing::TryParseInt32(pieces[i], Utils::NumberStyles::Integer, numbers[i])) return std::nullopt;
    if (pieces.size() == 4 && !Utils::NumberParsing::TryParseInt32(pieces[3], Utils::NumberStyles::Integer, numbers[3]))
        numbers[3] = 0;
    return VersionInfo(numbers[0], numbers[1], numbers[2], numbers[3]);
}

int VersionInfo::CompareTo(const VersionInfo& other) const {
    const int64_t a = ClientUniqueVer();
    const int64_t b = other.ClientUniqueVer();
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace QF::Context
