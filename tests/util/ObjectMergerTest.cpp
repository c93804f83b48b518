/*
 * These tests merge a main and an override object field by field and check which side wins. Tuning
 * supplies a mix of field types, including a list the merger can't handle and a shared reference.
 * Each type has its own marker for an unset value, and the same rule is checked through whole
 * merges, through the printed report and on single values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/util/LogRecorder.h"
#include "util/merge/ObjectMerger.h"

namespace MergeSample {

struct Tuning {
    int32_t Count = 0;
    std::string Name;
    float Speed = 0;
    int64_t Budget = 0;
    QF::Utils::TimeDelta Cooldown;
    std::vector<int32_t> Steps;
    std::shared_ptr<std::string> Note;

    // Pairs each field with a name; the report prints these names in its first column.
    static void DescribeMerge(Dozered::Utils::MergeProperties<Tuning>& d) {
        d.Property("Count", &Tuning::Count);
        d.Property("Name", &Tuning::Name);
        d.Property("Speed", &Tuning::Speed);
        d.Property("Budget", &Tuning::Budget);
        d.Property("Cooldown", &Tuning::Cooldown);
        d.Property("Steps", &Tuning::Steps);
        d.Property("Note", &Tuning::Note);
    }
};

}  // namespace MergeSample

namespace {

using Dozered::Utils::ObjectMerger;
using MergeSample::Tuning;
using QF::Utils::TimeDelta;

// Returns a new object on each call, so tests can't affect one another through it. Note stays
// null, which the test for a missing reference depends on.
std::shared_ptr<Tuning> Main() {
    auto main = std::make_shared<Tuning>();
    main->Count = 5;
    main->Name = "a";
    main->Speed = 1.5f;
    main->Budget = 7;
    main->Cooldown = TimeDelta::FromMsLong(1500);
    main->Steps = {1, 2};
    return main;
}

TEST(ObjectMergerTest, SetOverrideValuesWinAndUnsetOnesKeepTheMainValue) {
    // The smallest value of an integer or time span means unset, as do NaN and infinity for floats
    // and the empty text for strings.
    const int32_t noInt = std::numeric_limits<int32_t>::min();
    const int64_t noLong = std::numeric_limits<int64_t>::min();
    const TimeDelta noTime = TimeDelta::FromSpan(QF::Utils::TimeSpan::min());
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The first row sets only the speed, so the result is 5, "a", 2.0, 7 and 1500 ms. In the last
    // row the zeros replace 5, 7 and 1500 ms, while the empty name and the infinite speed leave
    // "a" and 1.5 in place.
    struct Case {
        int32_t count;
        std::string name;
        float speed;
        int64_t budget;
        TimeDelta cooldown;
        int32_t wantCount;
        std::string wantName;
        float wantSpeed;
        int64_t wantBudget;
        int64_t wantCooldownMs;
    } cases[] = {
        {noInt, "", 2.0f, noLong, noTime, 5, "a", 2.0f, 7, 1500},
        {3, "b", nan, 9, TimeDelta::FromMsLong(200), 3, "b", 1.5f, 9, 200},
        {0, "", inf, 0, TimeDelta::Zero, 0, "a", 1.5f, 0, 0},  // zero is a set value
    };
    for (const auto& c : cases) {
        auto override = std::make_shared<Tuning>();
        override->Count = c.count;
        override->Name = c.name;
        override->Speed = c.speed;
        override->Budget = c.budget;
        override->Cooldown = c.cooldown;
        override->Steps.clear();
        // The recorder has to exist before the merger to catch its message. Each pass has its own,
        // so the expected count is one for each merge.
        testkit::LogRecorder log;
        ObjectMerger<Tuning> merger(Main(), override);
        ASSERT_TRUE(merger.Result());
        const Tuning& r = *merger.Result();
        EXPECT_EQ(r.Count, c.wantCount);
        EXPECT_EQ(r.Name, c.wantName);
        EXPECT_EQ(r.Speed, c.wantSpeed);
        EXPECT_EQ(r.Budget, c.wantBudget);
        EXPECT_EQ(r.Cooldown.MsLong(), c.wantCooldownMs);
        // The list can't be merged: the main one stays, and the merge says so once.
        EXPECT_EQ(r.Steps, (std::vector<int32_t>{1, 2}));
        EXPECT_EQ(log.Count("ObjectMerger.ChooseParam: unsupported type 'std.vector<int, std.allocator<int> >'"), 1);
    }
}

TEST(ObjectMergerTest, WithoutAnOverrideTheResultCopiesTheMainObject) {
    testkit::LogRecorder log;
    auto main = Main();
    main->Note = std::make_shared<std::string>("shared");
    ObjectMerger<Tuning> merger(main, nullptr);
    ASSERT_TRUE(merger.Result());
    EXPECT_EQ(merger.Result()->Count, 5);
    EXPECT_EQ(merger.Result()->Name, "a");
    EXPECT_EQ(merger.Result()->Steps, main->Steps);
    EXPECT_EQ(merger.Result()->Note, main->Note);  // the same object, not a copy
    // With no override there is nothing to choose between, so even the unsupported list is copied
    // without a message.
    EXPECT_TRUE(log.Lines().empty());

    // A reference the main object lacks comes from the override.
    auto override = std::make_shared<Tuning>();
    override->Note = std::make_shared<std::string>("override");
    // Compares pointers: the result refers to the override's own string.
    EXPECT_EQ(ObjectMerger<Tuning>(Main(), override).Result()->Note, override->Note);
}

TEST(ObjectMergerTest, NoMainObjectGivesNoResult) {
    ObjectMerger<Tuning> merger(nullptr, Main());
    EXPECT_EQ(merger.Result(), nullptr);
    // The override remains readable although there is no result; its 5 comes from Main().
    EXPECT_EQ(merger.OverrideObject()->Count, 5);
}

TEST(ObjectMergerTest, TheReportIsATableWithUnsetOverridesAsDashes) {
    auto override = std::make_shared<Tuning>();
    // Name is left at its default, the empty text, so it counts as unset and prints as a dash just
    // like the count and the cooldown.
    override->Count = std::numeric_limits<int32_t>::min();
    override->Speed = 2.0f;
    override->Cooldown = TimeDelta::FromSpan(QF::Utils::TimeSpan::min());
    ObjectMerger<Tuning> merger(Main(), override);
    const std::string text = merger.ToString();
    // rfind with position 0 can match only at the start, so this checks that the report begins
    // with the header.
    EXPECT_EQ(text.rfind("Dozered.Utils.ObjectMerger`1[MergeSample.Tuning] MergeSample.Tuning\nProperties:\n", 0), 0u)
        << text;
    // Builds an expected line with columns at least 30, 10, 10 and 10 characters wide, separated
    // by one space. The max() keeps a longer text from being cut. "Count" gets 25 spaces of
    // padding and then the separator.
    auto row = [](std::string a, std::string b, std::string c, std::string d) {
        a.resize(std::max<size_t>(a.size(), 30), ' ');
        b.resize(std::max<size_t>(b.size(), 10), ' ');
        c.resize(std::max<size_t>(c.size(), 10), ' ');
        d.resize(std::max<size_t>(d.size(), 10), ' ');
        return a + " " + b + " " + c + " " + d + "\n";
    };
    EXPECT_NE(text.find(row("Property", "Merged", "Main", "Override")), std::string::npos);
    EXPECT_NE(text.find(row("Count", "5", "5", "-")), std::string::npos) << text;
    EXPECT_NE(text.find(row("Name", "a", "a", "-")), std::string::npos) << text;
    // Speed is the field the override really sets: the merged column shows 2 while the main column
    // still shows 1.5.
    EXPECT_NE(text.find(row("Speed", "2", "1.5", "2")), std::string::npos) << text;
    EXPECT_NE(text.find(row("Cooldown", "(1500)", "(1500)", "-")), std::string::npos) << text;
}

TEST(ObjectMergerTest, LocalValuesWinUnlessUnset) {
    using M = ObjectMerger<Tuning>;
    EXPECT_EQ(M::GetLocalOrGlobalParam(std::string(), std::string("g")), "g");
    EXPECT_EQ(M::GetLocalOrGlobalParam(std::string("l"), std::string("g")), "l");
    EXPECT_EQ(M::GetLocalOrGlobalParam(std::numeric_limits<int32_t>::min(), 4), 4);
    // Only the smallest integer means unset, so an ordinary negative value such as -1 wins.
    EXPECT_EQ(M::GetLocalOrGlobalParam(int64_t{-1}, int64_t{4}), -1);
    // Negative infinity counts as unset too, just like the positive one in the merge test.
    EXPECT_EQ(M::GetLocalOrGlobalParam(-std::numeric_limits<float>::infinity(), 4.0f), 4.0f);
    EXPECT_EQ(M::GetLocalOrGlobalParam(TimeDelta::FromSpan(QF::Utils::TimeSpan::min()), TimeDelta::FromMsLong(9)),
              TimeDelta::FromMsLong(9));
}

}  // namespace
