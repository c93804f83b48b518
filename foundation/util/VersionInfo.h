#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace QF::Context {

// The client version: major, minor, revision and QA revision, with its texts
// "1.19.1.37" and "1.19.1" and its single-number form 1 19 001 037.
//
// The number form is 64-bit: a 32-bit one wraps from major 22 on, and the
// saved "client_ver" and the configuration index must never go backwards.
// Up to major 21 both forms are the same number.
class VersionInfo {
public:
    static constexpr int64_t MajorMul = 100000000;
    static constexpr int64_t MinorMul = 1000000;
    static constexpr int64_t RevMul = 1000;

    VersionInfo(int32_t major, int32_t minor, int32_t revision, int32_t qaRevision);

    int32_t Major() const { return _major; }
    int32_t Minor() const { return _minor; }
    int32_t Revision() const { return _revision; }
    int32_t QARevision() const { return _qaRevision; }

    const std::string& ClientVerString() const { return _clientVerString; }
    const std::string& ClientShortVerString() const { return _clientShortVerString; }
    int64_t ClientUniqueVer() const { return ToUniqueVersion(true, true, true, true); }
    // The number form from the selected parts only (an unselected part counts as 0).
    int64_t ToUniqueVersion(bool withMajor, bool withMinor, bool withRev, bool withQa) const;

    static VersionInfo FromUniqueVersion(int64_t version);
    // Three or four numbers joined by "." (blanks and a sign allowed around
    // each); none for fewer than three or an unreadable one of the first three.
    // A fourth that is no number, or a fifth piece, gives QA revision 0.
    static std::optional<VersionInfo> FromString(std::string_view value);

    // Ordering by the number form; equality by the four numbers.
    int CompareTo(const VersionInfo& other) const;
    friend bool operator<(const VersionInfo& a, const VersionInfo& b) { return a.CompareTo(b) < 0; }
    friend bool operator>(const VersionInfo& a, const VersionInfo& b) { return a.CompareTo(b) > 0; }
    friend bool operator==(const VersionInfo& a, const VersionInfo& b) {
        return a._major == b._major && a._minor == b._minor && a._revision == b._revision &&
               a._qaRevision == b._qaRevision;
    }

    // Comparisons where either side may be absent: an absent side is neither
    // greater nor less; two absent sides are equal.
    static bool Greater(const VersionInfo* a, const VersionInfo* b) { return a && b && *a > *b; }
    static bool Less(const VersionInfo* a, const VersionInfo* b) { return a && b && *a < *b; }
    static bool Equals(const VersionInfo* a, const VersionInfo* b) { return a == b || (a && b && *a == *b); }

    size_t Hash() const { return std::hash<int64_t>{}(ClientUniqueVer()); }

private:
    int32_t _major;
    int32_t _minor;
    int32_t _revision;
    int32_t _qaRevision;
    // Built at construction: several threads may ask for them at once.
    std::string _clientVerString;
    std::string _clientShortVerString;
};

}  // namespace QF::Context

template <>
struct std::hash<QF::Context::VersionInfo> {
    size_t operator()(const QF::Context::VersionInfo& version) const { return version.Hash(); }
};
