/*
 * Pins how a player id becomes an A/B group: a device identifier gives a 32-digit hexadecimal id,
 * a slice of that id is the cohort text, the text parses to a number, and the number picks a group
 * by its bounds. The plain tests call these steps one at a time on fixed input and need no engine.
 * The tests on the fixture need the running engine, because the id is seeded by its device
 * identifier. Exact values are pinned where a changed result would move players to other groups.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/abtests/AbTestUtils.h"
#include "tests/support/EngineFixture.h"

namespace {

using QF::AbTests::AbTestGroupInfo;
using QF::AbTests::AbTestUtils;

// Has the length of a real id; the expected start digits below follow from these 32 characters.
const std::string kId(32, '0');

AbTestUtils Quiet() { return AbTestUtils({}); }

struct GroupCase {
    std::vector<AbTestGroupInfo> groups;
    int32_t cohort;
    const char* expected;  // nullptr: no group
};

TEST(AbTestCohorts, TheFirstGroupWhoseEffectiveRangeHoldsTheCohortIsChosen) {
    // 0xC is 12, above A's 7 and inside B's 8 to 15, so B is chosen. In the overlapping pair 7
    // fits both ranges and the earlier A wins, while 10 is past A's 9 and falls to B. 0x10 is 16,
    // beyond the only group, and gives null.
    const std::vector<GroupCase> cases = {
        {{{"A", "0", "7"}, {"B", "8", "F"}}, 0xC, "B"},
        {{{"A", "0", "7"}, {"B", "8", "F"}}, 0x3, "A"},
        // Listed the other way round, A's lower bound becomes B's upper one.
        {{{"B", "8", "F"}, {"A", "0", "7"}}, 0x3, nullptr},
        {{{"A", "0", "9"}, {"B", "5", "F"}}, 0x7, "A"},
        {{{"A", "0", "9"}, {"B", "5", "F"}}, 0xA, "B"},
        // A group whose bound does not parse is skipped and leaves the bound alone.
        {{{"X", "zz", "F"}, {"A", "0", "7"}}, 0x3, "A"},
        {{{"A", "0", "7"}}, 0x10, nullptr},
    };
    const AbTestUtils utils = Quiet();
    for (const GroupCase& c : cases) {
        const AbTestGroupInfo* group = utils.SelectCurrentTestGroup(c.cohort, c.groups);
        if (!c.expected) {
            EXPECT_EQ(group, nullptr) << c.cohort;
        } else {
            // Stops the test here, since the next line dereferences the pointer.
            ASSERT_NE(group, nullptr) << c.cohort;
            EXPECT_EQ(group->Name, c.expected);
        }
    }
}

TEST(AbTestCohorts, StartDigitsOutsideTheIdAreBroughtBackIntoIt) {
    struct Case {
        int startDigit, length, expected;
    };
    // A start of 40 lands on 8, which is 32 less. 64 is not wrapped twice to 0 but lands on 28,
    // the last start that leaves room for four digits. -1 also lands on the last start that fits:
    // 28 for four digits, 31 for one. 31 with two digits would run past the end and becomes 0.
    for (const Case& c : std::vector<Case>{{31, 2, 0}, {40, 4, 8}, {-1, 4, 28}, {-1, 1, 31}, {5, 3, 5}, {64, 4, 28}})
        EXPECT_EQ(AbTestUtils::GetSafeStartDigit(kId, c.startDigit, c.length), c.expected)
            << c.startDigit << "/" << c.length;
}

TEST(AbTestCohorts, CohortsThatDoNotParseGiveNoValue) {
    const AbTestUtils utils = Quiet();
    const std::string id = "0123456789abcdef0123456789abcdef";
    // -1 means the last digit here, because the start is brought to 31 first.
    EXPECT_EQ(utils.GetCohort(id, -1, 1), "f");
    EXPECT_EQ(utils.GetCohort(id, 0, 4), "0123");
    int32_t value = 0;
    // Nine digits are a valid slice but too many for 32 bits, so the failure comes from parsing
    // and not from cutting.
    const auto nine = utils.GetCohort(id, 0, 9);
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->size(), 9u);
    EXPECT_FALSE(AbTestUtils::TryParseCohortValue(*nine, value));
    // A length of zero gives a text that is present but empty, unlike the lengths below that
    // exceed the id and give nullopt.
    const auto empty = utils.GetCohort(id, 0, 0);
    EXPECT_EQ(empty, "");
    EXPECT_FALSE(AbTestUtils::TryParseCohortValue(*empty, value));
    EXPECT_EQ(utils.GetCohort(id, 0, 33), std::nullopt);
    EXPECT_EQ(utils.GetCohort("", 0, 1), std::nullopt);
}

TEST(AbTestCohorts, HexadecimalCohortTextsReadAsSignedIntegers) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // 8000 stays positive 32768, so no 16-bit sign is applied; only the full 32-bit pattern
    // FFFFFFFF turns into -1. Surrounding blanks are accepted, a 0x prefix is not.
    for (const Case& c : std::vector<Case>{{"7fff", true, 0x7fff},
                                           {" 8000 ", true, 0x8000},
                                           {"FFFFFFFF", true, -1},
                                           {"123456789", false, 0},
                                           {"0x10", false, 0},
                                           {"", false, 0},
                                           {"g", false, 0}}) {
        // What a failed parse leaves in the value is not checked; the start of 42 only keeps a
        // success from passing by chance.
        int32_t value = 42;
        EXPECT_EQ(AbTestUtils::TryParseCohortValue(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(AbTestCohorts, TheStableHashIsFixed) {
    EXPECT_EQ(AbTestUtils::GetStableHashCode("abc"), 1099313834);
    EXPECT_EQ(AbTestUtils::GetStableHashCode(""), 0);
    // A zero character ends the walk.
    EXPECT_EQ(AbTestUtils::GetStableHashCode(std::string("abc\0def", 7)), 1099313834);
}

// The id comes from the running engine's device.
class AbTestDeviceId : public testkit::EngineFixture {
protected:
    void UseDevice(std::string id) { GetEngine().Device().SetUniqueIdentifier(std::move(id)); }
};

TEST_F(AbTestDeviceId, TheIdIsThirtyTwoLowerCaseDigitsFixedPerDevice) {
    UseDevice("device-1");
    const std::string id = Quiet().GetId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A second instance agrees, so the id depends on the device and not on the object.
    EXPECT_EQ(AbTestUtils({}).GetId(), id);
    // Pinned: a change of hash or generator would move every player.
    EXPECT_EQ(id, "326065950c60f13b96cf6e5e15dd6ca5");
    UseDevice("device-2");
    EXPECT_NE(Quiet().GetId(), id);
    // Every digit value turns up across devices.
    std::set<char> lastDigits;
    // 400 ids over 16 possible digits make about 25 for each. The identifiers are fixed, so the
    // outcome is the same on every run.
    for (int i = 0; i < 400; ++i) {
        UseDevice("d" + std::to_string(i));
        lastDigits.insert(Quiet().GetId().back());
    }
    EXPECT_EQ(lastDigits.size(), 16u);
}

TEST_F(AbTestDeviceId, TheEnginesDeviceIdentifierSeedsTheId) {
    const std::string device = GetEngine().Device().UniqueIdentifier();
    // The last check below compares against an empty identifier and would mean nothing if the
    // engine's own were empty.
    ASSERT_FALSE(device.empty());
    const std::string fromEngine = Quiet().GetId();
    // The identifier is kept in the data folder: the same one gives the same id.
    UseDevice(device);
    EXPECT_EQ(Quiet().GetId(), fromEngine);
    UseDevice("");
    EXPECT_NE(Quiet().GetId(), fromEngine);
}

TEST(AbTestCohorts, PackageHelpers) {
    EXPECT_EQ(AbTestUtils::GenerateCohortDigit(50, 10, 100), 5);
    EXPECT_EQ(AbTestUtils::GenerateCohortDigit(25, 10, 100), 2);  // 2.5 goes to even
    // 5 is halfway through 0 to 10, and halfway through 100 to 200 is 150.
    EXPECT_FLOAT_EQ(AbTestUtils::Remap(5, 0, 10, 100, 200), 150);
    const int offset = AbTestUtils::GetIdOffset("test", 31);
    // Both ends of the range count as valid offsets, and the same name gives the same offset
    // again.
    EXPECT_GE(offset, 0);
    EXPECT_LE(offset, 31);
    EXPECT_EQ(AbTestUtils::GetIdOffset("test", 31), offset);
    EXPECT_LE(AbTestUtils::GetIdOffset("test", 3), 3);
    // A value-initialised time counts as not set; one minute later is already valid.
    EXPECT_FALSE(AbTestUtils::IsTimeValid(QF::Core::ConfigSerializer::DateTime{}));
    EXPECT_TRUE(AbTestUtils::IsTimeValid(QF::Core::ConfigSerializer::DateTime{} + std::chrono::minutes(1)));
}

}  // namespace
