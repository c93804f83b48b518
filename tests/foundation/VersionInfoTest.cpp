/*
 * Checks a four-part version in its text form, its single-number form and its ordering, and that a
 * dump record starts out empty. Text and number must both lead back to an equal version, and the
 * number must rise with the version.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "foundation/util/ClientDump.h"
#include "foundation/util/VersionInfo.h"

namespace {

using QF::Context::VersionInfo;

TEST(VersionInfo, TextsAndNumberForm) {
    const VersionInfo v(1, 19, 1, 37);
    EXPECT_EQ(v.ClientVerString(), "1.19.1.37");
    EXPECT_EQ(v.ClientShortVerString(), "1.19.1");
    // Major × 100,000,000 + minor × 1,000,000 + third × 1,000 + fourth, so the last two parts have
    // three digits each.
    EXPECT_EQ(v.ClientUniqueVer(), 119001037);
    // A part whose flag is false counts as zero.
    EXPECT_EQ(v.ToUniqueVersion(true, true, false, false), 119000000);
    EXPECT_EQ(VersionInfo::FromUniqueVersion(119001037), v);
    EXPECT_EQ(VersionInfo::FromString(v.ClientVerString()), v);
}

TEST(VersionInfo, ParsingTable) {
    struct Case {
        const char* text;
        std::optional<VersionInfo> expected;
    };
    // The first three parts are required. An absent or unreadable fourth reads as 0, and so does
    // "37.5", the rest of the five-part text.
    const Case cases[] = {
        {"1.19.1", VersionInfo(1, 19, 1, 0)},        {"1.19.1.37", VersionInfo(1, 19, 1, 37)},
        {"1.19.1.x", VersionInfo(1, 19, 1, 0)},      {"1.19.1.37.5", VersionInfo(1, 19, 1, 0)},
        {" 1 . 19 .+1. 2", VersionInfo(1, 19, 1, 2)}, {"1.19", std::nullopt},
        {"1.x.1", std::nullopt},                     {"", std::nullopt},
        {"1.19.", std::nullopt},                     {"1,0.2.3", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(VersionInfo::FromString(c.text), c.expected) << c.text;
}

TEST(VersionInfo, NumberFormNeverGoesBackwards) {
    // A 32-bit form would wrap to a negative number from major 22 on.
    const VersionInfo v21(21, 99, 999, 999), v22(22, 0, 0, 0), v40(40, 1, 2, 3);
    EXPECT_EQ(v22.ClientUniqueVer(), 2200000000);
    // Neighbours in number form: 2,199,999,999 and 2,200,000,000.
    EXPECT_TRUE(v21 < v22);
    EXPECT_TRUE(v40 > v22);
    EXPECT_EQ(VersionInfo::FromUniqueVersion(v40.ClientUniqueVer()), v40);
}

TEST(VersionInfo, ComparisonsEqualityAndHash) {
    const VersionInfo a(1, 2, 3, 4), b(1, 2, 3, 4), c(1, 2, 3, 5);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(std::hash<VersionInfo>{}(a), std::hash<VersionInfo>{}(b));
    EXPECT_LT(a.CompareTo(c), 0);
    EXPECT_GT(c.CompareTo(a), 0);
    EXPECT_EQ(a.CompareTo(b), 0);
    // Against null, greater, less and equal are all false, so one cannot be inferred from the
    // others.
    EXPECT_FALSE(VersionInfo::Greater(&c, nullptr));
    EXPECT_FALSE(VersionInfo::Less(&c, nullptr));
    EXPECT_FALSE(VersionInfo::Equals(&c, nullptr));
    EXPECT_TRUE(VersionInfo::Equals(nullptr, nullptr));
    EXPECT_TRUE(VersionInfo::Greater(&c, &a));
    // Equal versions must hash alike, or the set would keep both a and b.
    std::unordered_set<VersionInfo> set{a, b, c};
    EXPECT_EQ(set.size(), 2u);
}

TEST(ContentRecords, StartEmpty) {
    const QF::Core::Reporting::ClientDump dump;
    EXPECT_TRUE(dump.Docs.empty() && dump.Keys.empty() && dump.Common.Version.empty());
}

}  // namespace
