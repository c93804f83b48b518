/*
 * Checks how the XML mapper fills records from attributes and child elements, and what it does
 * with versions, missing values and errors. Most cases go through ReadShelf, which parses one text
 * into a new Shelf and returns the record, the result and the logged errors together. The Shelf
 * mapper is shared by these tests, so its error list must be emptied before each read whose errors
 * are compared. The values a constructor sets, such as a Count of 3 and the Numbers 7 and 8, serve
 * as markers for members that the mapper left alone.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "config/mapper/SampleConfig.h"
#include "tests/config/MapperFixture.h"
#include "tests/config/TestRecords.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace configtest;
using QF::Core::ConfigSerializer::ConfigTypes;
using QF::Core::ConfigSerializer::DateTime;
using QF::Core::ConfigSerializer::SampleConfig;

// One mapper for all Shelf tests, built on first use. Its logger keeps errors from one read to the
// next.
Mapper& ShelfMapper() {
    static Mapper mapper(ConfigTypes::Of<Shelf>());
    return mapper;
}

// What one read leaves behind. The errors are a copy, so a later read through the shared mapper
// does not change them.
struct Read {
    Shelf shelf;
    bool result = false;
    std::vector<std::string> errors;
};

// Clears the shared error list first, so the returned errors belong to this read alone. An
// exception from the mapper passes straight through to the test.
Read ReadShelf(std::string_view xml) {
    Mapper& mapper = ShelfMapper();
    mapper.logger->Errors.clear();
    Read read;
    read.result = mapper.Read(read.shelf, xml);
    read.errors = mapper.logger->Errors;
    return read;
}

// The Shelf class is at version 0, so a document of version 1 is refused before any member is
// touched: Count stays 3 although the text says 9, the list keeps its constructor values and the
// hook does not run.
TEST(ObjectMapper, RefusesAFormatVersionAboveTheClasses) {
    Read read = ReadShelf(R"(<shelf cfg_ver="1" count="9"><number value="1"/></shelf>)");
    EXPECT_FALSE(read.result);
    EXPECT_EQ(read.errors, std::vector<std::string>{"ReflectingParser: Version of 'configtest.Shelf' is 1, which, max supported is 0"});
    EXPECT_EQ(read.shelf.Count, 3);
    EXPECT_EQ(read.shelf.Numbers, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(read.shelf.HookRuns, 0);
}

// A missing, empty or unreadable version does not refuse the document. Each of these texts is read
// as version 0, so count="9" arrives and no error is logged.
TEST(ObjectMapper, VersionTextsThatCountAsZero) {
    for (const char* version : {R"(cfg_ver="0")", "", R"(cfg_ver="abc")", R"(cfg_ver="")", R"(cfg_ver=" 0.0 ")"}) {
        Read read = ReadShelf(std::string("<shelf ") + version + R"( count="9"/>)");
        EXPECT_TRUE(read.result) << version;
        EXPECT_EQ(read.shelf.Count, 9) << version;
        EXPECT_TRUE(read.errors.empty()) << version;
    }
}

// Unlike a version that is too high, a negative one counts as a success. No member is read, not
// even the lists, which is why Numbers keeps 7 and 8 where a normal read would empty it.
TEST(ObjectMapper, ANegativeVersionReadsNothingButRunsTheHook) {
    Read read = ReadShelf(R"(<shelf cfg_ver="-1" count="9"><tags><tag value="a"/></tags></shelf>)");
    EXPECT_TRUE(read.result);
    EXPECT_EQ(read.shelf.Count, 3);
    EXPECT_EQ(read.shelf.Numbers, (std::vector<int32_t>{7, 8}));
    EXPECT_TRUE(read.shelf.Tags.empty());
    EXPECT_EQ(read.shelf.HookRuns, 1);
}

TEST(ObjectMapper, SimpleValuesFromAttributes) {
    struct Case {
        const char* xml;
        int32_t count;
        std::string label;
    };
    const Case cases[] = {
        {R"(<shelf count="" label=""/>)", 3, "shelf"},      // empty keeps the constructor's value
        {R"(<shelf count="many"/>)", 0, "shelf"},           // malformed gives the codec's fallback
        {R"(<shelf count="   "/>)", 0, "shelf"},            // blanks are not empty
        {R"(<shelf count="1,000" label=" x "/>)", 1000, " x "},
        {R"(<shelf Count="5" LABEL="y"/>)", 3, "shelf"},    // names match exactly
    };
    for (const Case& c : cases) {
        Read read = ReadShelf(c.xml);
        EXPECT_EQ(read.shelf.Count, c.count) << c.xml;
        EXPECT_EQ(read.shelf.Label, c.label) << c.xml;
    }
    Read read = ReadShelf(R"(<shelf ratio="0.125" flag="FALSE" kind=" Plum "/>)");
    // Only two decimals survive the read: 0.125 arrives as 0.12.
    EXPECT_FLOAT_EQ(read.shelf.Ratio, 0.12f);
    EXPECT_FALSE(read.shelf.Flag);
    // Blanks around an enum name are dropped, while a string such as ' x ' above keeps them.
    EXPECT_EQ(read.shelf.Kind, Fruit::Plum);
}

// A list is always replaced, unlike a simple value, which keeps the constructor's value when its
// attribute is missing. Items with no value or an empty one are skipped without leaving a gap, so
// five children give just 4 and 5.
TEST(ObjectMapper, AnAbsentListIsEmptyEvenWhenTheConstructorFilledIt) {
    EXPECT_TRUE(ReadShelf("<shelf/>").shelf.Numbers.empty());
    EXPECT_EQ(ReadShelf(R"(<shelf><number value="4"/><x/><number/><number value=""/><number value="5"/></shelf>)")
                  .shelf.Numbers,
              (std::vector<int32_t>{4, 5}));
}

// Tags are read from inside the tags element only. An item directly under the shelf is ignored,
// and so is a second wrapper, whose 'c' is not added.
TEST(ObjectMapper, ListItemsOnlyInsideTheFirstWrapper) {
    EXPECT_TRUE(ReadShelf(R"(<shelf><tag value="out"/></shelf>)").shelf.Tags.empty());
    Read read = ReadShelf(R"(<shelf><tags><tag value="a"/><tag value="b"/></tags><tags><tag value="c"/></tags></shelf>)");
    EXPECT_EQ(read.shelf.Tags, (std::vector<std::string>{"a", "b"}));
}

TEST(ObjectMapper, RecordListItemsGetTheirPositions) {
    Read read = ReadShelf(
        R"(<shelf><rewards><reward name="a"/><other/><reward name="b" index="7"/><reward name="c"/></rewards></shelf>)");
    ASSERT_EQ(read.shelf.Rewards.size(), 3u);
    EXPECT_EQ(read.shelf.Rewards[0].Index, 0);
    EXPECT_EQ(read.shelf.Rewards[1].Index, 7);  // the attribute is read after the position was set
    // Only matching elements are counted: a is 0, b is 1 and c is 2. Had the other element counted
    // too, c would be at 3.
    EXPECT_EQ(read.shelf.Rewards[2].Index, 2);
    EXPECT_EQ(read.shelf.Rewards[2].Name, "c");
    EXPECT_EQ(read.shelf.Rewards[2].HookRuns, 1);
}

// Later elements of the same name are ignored, so the second bonus neither replaces the first nor
// is merged into it. Without an element the pointer stays null.
TEST(ObjectMapper, OnlyTheFirstElementOfANestedRecord) {
    Read read = ReadShelf(R"(<shelf><bonus name="first"/><bonus name="second"/></shelf>)");
    ASSERT_TRUE(read.shelf.Bonus);
    EXPECT_EQ(read.shelf.Bonus->Name, "first");
    EXPECT_FALSE(ReadShelf("<shelf/>").shelf.Bonus);
}

// An entry needs its key, and one with a simple value needs that as well. The limit without a name
// and the limit without a value are both skipped, which leaves only a = 1.
TEST(ObjectMapper, Dictionaries) {
    Read read = ReadShelf(R"(<shelf><limit name="a" value="1"/><limit value="2"/><limit name="c"/>)"
                          R"(<named name="x" value="4"/><named value="5"/></shelf>)");
    EXPECT_EQ(read.shelf.Limits, (std::map<std::string, int32_t>{{"a", 1}}));
    ASSERT_EQ(read.shelf.Named.size(), 1u);
    EXPECT_EQ(read.shelf.Named.at("x").Value, 4);
    EXPECT_EQ(read.shelf.Named.at("x").Index, 0);
}

// A repeated key is not settled by first or last. The exception leaves the read, both for simple
// values and for records, so a caller has to be ready for it as well as for a false result.
TEST(ObjectMapper, ADuplicateDictionaryKeyFailsTheDocument) {
    for (const char* xml : {R"(<shelf><limit name="a" value="1"/><limit name="a" value="2"/></shelf>)",
                            R"(<shelf><named name="a"/><named name="a"/></shelf>)"}) {
        Shelf shelf;
        EXPECT_THROW(ShelfMapper().Read(shelf, xml), std::invalid_argument) << xml;
    }
}

// The id inside ids is not found, because the set is read from the direct children only. The
// repeated 1 is no error here, unlike a repeated dictionary key.
TEST(ObjectMapper, HashSetsHoldRepeatsOnceAndUseNoWrapper) {
    Read read = ReadShelf(R"(<shelf><id value="1"/><id value="1"/><ids><id value="2"/></ids><id value="3"/></shelf>)");
    EXPECT_EQ(read.shelf.Ids, (std::unordered_set<int32_t>{1, 3}));
}

// A refused nested record does not fail its owner. It is still created and keeps its place in the
// list, with the constructor's level of 1. The class supports version 1, so the three levels are 2
// without a version, 1 for the refused version 2 and 4 for version 1.
TEST(ObjectMapper, ANestedRecordOfANewerFormatKeepsItsConstructorValues) {
    Read read = ReadShelf(R"(<shelf count="4"><next cfg_ver="5" level="9"/><future level="2"/>)"
                          R"(<future cfg_ver="2" level="3"/><future cfg_ver="1" level="4"/></shelf>)");
    EXPECT_TRUE(read.result);
    EXPECT_EQ(read.shelf.Count, 4);
    ASSERT_TRUE(read.shelf.Next);
    EXPECT_EQ(read.shelf.Next->Level, 1);
    ASSERT_EQ(read.shelf.Futures.size(), 3u);
    EXPECT_EQ(read.shelf.Futures[0].Level, 2);
    EXPECT_EQ(read.shelf.Futures[1].Level, 1);
    EXPECT_EQ(read.shelf.Futures[2].Level, 4);
    EXPECT_EQ(read.errors, (std::vector<std::string>{
                               "ReflectingParser: Version of 'configtest.Future' is 5, which, max supported is 1",
                               "ReflectingParser: Version of 'configtest.Future' is 2, which, max supported is 1"}));
    EXPECT_EQ(read.shelf.HookRuns, 1);
}

TEST(ObjectMapper, AnEnumTextInTheWrongCaseGivesZeroAndOneError) {
    testlog::LogCapture log;
    Read read = ReadShelf(R"(<shelf kind="plum"/>)");
    EXPECT_EQ(read.shelf.Kind, Fruit::Apple);
    // This message goes to the captured log and not to the mapper's own logger, so a test that
    // looks only at read.errors would miss it.
    EXPECT_EQ(log.Count("Requested value 'plum' was not found."), 1);
    // Digits are taken as the number of the enum value and are not looked up as a name.
    EXPECT_EQ(ReadShelf(R"(<shelf kind="7"/>)").shelf.Kind, static_cast<Fruit>(7));
}

TEST(ObjectMapper, ARecordOfAClassWithoutDescriptorIsRefused) {
    Mapper& mapper = ShelfMapper();
    mapper.logger->Errors.clear();
    Future future;  // reached by Shelf, so it is described; SampleConfig is not
    EXPECT_TRUE(mapper.Read(future, R"(<future level="3"/>)"));
    SampleConfig sample;
    EXPECT_FALSE(mapper.Read(sample, "<root/>"));
    // An empty node is refused in the same way as an unknown class, with the same text, hence the
    // two equal errors below.
    EXPECT_FALSE(mapper.parser.ParseConfig(future, QF::Xml::XmlNode(), 0));
    EXPECT_EQ(mapper.logger->Errors,
              (std::vector<std::string>{"ReflectingParser: Cannot parse config.'", "ReflectingParser: Cannot parse config.'"}));
}

// A hook that fails makes the whole document unreadable.
struct Strict : IParseableConfig {
    std::string Place;
    static void Describe(ConfigClass<Strict>& d) { d.Value(&Strict::Place, "place"); }

protected:
    // Runs once the members have been read, so it can tell a missing place by the empty string.
    void OnAfterParsing() override {
        if (Place.empty()) throw std::runtime_error("place is required");
    }
};

TEST(ObjectMapper, AnErrorInAHookLeavesTheRead) {
    Mapper mapper(ConfigTypes::Of<Strict>());
    Strict strict;
    EXPECT_THROW(mapper.Read(strict, "<x/>"), std::runtime_error);
    // The same mapper and record are used again after the exception, which shows that a failed
    // read does not spoil the mapper.
    EXPECT_TRUE(mapper.Read(strict, R"(<x place="1"/>)"));
}

TEST(SampleConfigExample, VersionsDecideWhatIsReadable) {
    Mapper mapper(ConfigTypes::Of<SampleConfig>());
    std::string text(SampleConfig::RawText);
    // Puts the version and two extra attributes into the sample's root tag. The tag must be
    // present in the text, as replace throws when find gives npos.
    text.replace(text.find("<root "), 6, R"(<root cfg_ver="2" introduced_value="true" deprecated_value="true" )");
    SampleConfig atTwo;
    ASSERT_TRUE(mapper.Read(atTwo, text));
    // At version 2 the introduced value is read, while the deprecated one is ignored although the
    // text sets it to true.
    EXPECT_TRUE(atTwo.IntroducedValue);
    EXPECT_FALSE(atTwo.DeprecatedValue);
    EXPECT_EQ(atTwo.StringField, "The quick brown fox jumps over the lazy dog.");

    // The replaced piece is 11 characters long: cfg_ver is 7, then the equals sign, two quotes and
    // one digit.
    text.replace(text.find("cfg_ver=\"2\""), 11, "cfg_ver=\"3\"");
    SampleConfig atThree;
    EXPECT_FALSE(mapper.Read(atThree, text));
    // A refused document leaves the new record as constructed, so its string is still empty.
    EXPECT_TRUE(atThree.StringField.empty());
    EXPECT_EQ(mapper.logger->Errors.back(),
              "ReflectingParser: Version of 'QF.Core.ConfigSerializer.SampleConfig' is 3, which, max supported is 2");
}

}  // namespace

#include <atomic>
#include <thread>

namespace {

// One parser serves several threads at once: it only reads the cache.
TEST(ObjectMapper, ReadsFromSeveralThreadsAtOnce) {
    Mapper mapper(ConfigTypes::Of<SampleConfig>());
    const std::string text(SampleConfig::RawText);
    // Atomic, because four threads add to it. The sum is compared once, after the joins, with 4 *
    // 50 = 200.
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                // A new record for each read, so the threads have only the mapper, the text and
                // the counter in common.
                SampleConfig config;
                if (mapper.Read(config, text) && config.IntList.size() == 6 && config.ChildConfig.SetField.size() == 3)
                    ++good;
            }
        });
    // The threads use local variables of this test by reference, so they must all end before it
    // returns.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(good, 200);
}

}  // namespace
