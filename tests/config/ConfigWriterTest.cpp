/*
 * Checks the XML that the serializer writes from described records, mostly by comparing exact
 * text. Each record names its elements and options in Describe, a Mapper is built over a set of
 * those types, and the tests write records and sometimes read them back. The cases cover default
 * values, child order, format versions, failures while writing and the values that survive a round
 * trip. A type must be in the mapper's set, directly or through a member, before it can be
 * written.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "config/mapper/GameMetadata.h"
#include "config/mapper/SampleConfig.h"
#include "config/mapper/VersionInfo.h"
#include "foundation/util/TimeDelta.h"
#include "foundation/util/TimeUtils.h"
#include "tests/config/MapperFixture.h"
#include "tests/config/TestRecords.h"

namespace configtest {

using QF::Core::ConfigSerializer::DateTime;
using QF::Utils::TimeDelta;

// One member of each kind, all written with the same mode, so that the three instantiations differ
// in nothing but the treatment of defaults.
template <SerializationMode Mode>
struct Defaults : IParseableConfig {
    int32_t Int = 0;
    float Float = 0;
    std::string Text;
    bool Flag = false;
    Fruit Kind = Fruit::Apple;
    DateTime Date = DateTime::min();
    TimeDelta Duration;
    // Holds one zero and is not empty, which shows that a default value inside a list is still
    // written as an item.
    std::vector<int32_t> Items{0};
    // Empty and inside a wrapper element, so the output shows whether the mode keeps an empty
    // wrapper.
    std::vector<int32_t> Wrapped;
    std::map<std::string, int32_t> Dict;

    static void Describe(ConfigClass<Defaults>& d) {
        d.Item("defaults");
        d.Value(&Defaults::Int, "int").Mode(Mode);
        d.Value(&Defaults::Float, "float").Mode(Mode);
        d.Value(&Defaults::Text, "text").Mode(Mode);
        d.Value(&Defaults::Flag, "flag").Mode(Mode);
        d.Value(&Defaults::Kind, "kind").Mode(Mode);
        d.Value(&Defaults::Date, "date").Mode(Mode);
        d.Value(&Defaults::Duration, "duration").Mode(Mode);
        d.Value(&Defaults::Items, "item").Mode(Mode);
        d.Value(&Defaults::Wrapped, "w").Parent("wrapped").Mode(Mode);
        d.Value(&Defaults::Dict, "e").Parent("dict").Mode(Mode);
    }
};

// Uses -1 as the default in place of zero, given once as a number and once as text. Both forms
// must behave alike.
struct Levels : IParseableConfig {
    int32_t Value = 0;
    int32_t Other = 0;
    static void Describe(ConfigClass<Levels>& d) {
        d.Item("levels");
        d.Value(&Levels::Value, "value").Mode(SerializationMode::TrySkipDefaultValue).DefaultFormat(-1);
        d.Value(&Levels::Other, "other").Mode(SerializationMode::TrySkipDefaultValue).DefaultFormat("-1");
    }
};

// Members are declared, described and numbered in three different orders, so the output shows
// which one decides.
struct Ordered : IParseableConfig {
    Reward Second, First, Third;
    std::vector<int32_t> AlsoFirst{1};
    std::map<float, int32_t> Keys;
    static void Describe(ConfigClass<Ordered>& d) {
        d.Item("ordered");
        d.Value(&Ordered::Second, "second").Position(2);
        d.Value(&Ordered::First, "first").Position(0);
        d.Value(&Ordered::Third, "third").Position(1);
        // Has no position and comes out between First and Third, that is, as if it had position 0.
        // Members with equal positions keep the order in which they are described.
        d.Value(&Ordered::AlsoFirst, "also_first");
        d.Value(&Ordered::Keys, "key").KeyFormat("1").Position(3);
    }
};

// Reads and writes itself through its own Load and Save instead of a description. Save throws, to
// show what the serializer does with an error from inside a member.
struct Failing {
    int32_t Ignored = 0;
    void Load(const QF::Xml::XmlNode&) {}
    void Save(QF::Xml::XmlNode) const { throw std::runtime_error("disk full"); }
};

struct HoldsFailing : IParseableConfig {
    Failing Part;
    static void Describe(ConfigClass<HoldsFailing>& d) { d.Value(&HoldsFailing::Part, "part"); }
};

}  // namespace configtest

namespace {

using namespace configtest;
using namespace QF::Core::ConfigSerializer;
using QF::Utils::TimeUtils;

TEST(ConfigWriter, DefaultValuesByMode) {
    Mapper mapper(ConfigTypes::Of<Defaults<SerializationMode::NotSpecified>, Defaults<SerializationMode::TrySkipDefaultValue>,
                                  Defaults<SerializationMode::AlwaysUseDefaultValue>>());
    // With no mode given, the default number, text, date and duration are left out, while the
    // flag, the enum and the empty wrappers are written.
    EXPECT_EQ(mapper.Write(Defaults<SerializationMode::NotSpecified>()),
              R"(<defaults flag="false" kind="Apple"><item value="0"/><wrapped/><dict/></defaults>)");
    // This mode also drops the flag, the enum and the empty list wrapper. The empty dictionary
    // element stays.
    EXPECT_EQ(mapper.Write(Defaults<SerializationMode::TrySkipDefaultValue>()),
              R"(<defaults><item value="0"/><dict/></defaults>)");
    // Everything is written. The smallest date has no text of its own and comes out as an empty
    // attribute.
    EXPECT_EQ(mapper.Write(Defaults<SerializationMode::AlwaysUseDefaultValue>()),
              R"(<defaults int="0" float="0" text="" flag="false" kind="Apple" date="" duration="0">)"
              R"(<item value="0"/><wrapped/><dict/></defaults>)");
    Defaults<SerializationMode::NotSpecified> set;
    set.Int = 5;
    set.Text = "x";
    // The expected text has no date attribute although this is not the member's initial value:
    // 1899-12-31 also counts as an unset date.
    set.Date = TimeUtils::FromCalendar(1899, 12, 31);
    set.Duration = TimeDelta::FromSec(1.5f);
    EXPECT_EQ(mapper.Write(set),
              R"(<defaults int="5" text="x" flag="false" kind="Apple" duration="1.5"><item value="0"/><wrapped/><dict/></defaults>)");
}

TEST(ConfigWriter, DefaultTextsAreLeftOut) {
    Mapper mapper(ConfigTypes::Of<Levels>());
    Levels levels;
    // The value equal to the declared default is left out, and the zero is written because it is
    // no longer the default. The second half swaps the two members to check the other form of
    // default.
    levels.Value = -1;
    levels.Other = 0;
    EXPECT_EQ(mapper.Write(levels), R"(<levels other="0"/>)");
    levels.Value = 0;
    levels.Other = -1;
    EXPECT_EQ(mapper.Write(levels), R"(<levels value="0"/>)");
}

TEST(ConfigWriter, ChildElementsByPosition) {
    Mapper mapper(ConfigTypes::Of<Ordered>());
    Ordered ordered;
    // With one decimal, 1.25 is written as 1.2, the half going to the even digit. The key read
    // back is therefore 1.2 and not 1.25.
    ordered.Keys = {{1.25f, 3}};
    EXPECT_EQ(mapper.Write(ordered), R"(<ordered><first index="-1"/><also_first value="1"/><third index="-1"/>)"
                                     R"(<second index="-1"/><key name="1.2" value="3"/></ordered>)");
    Ordered back;
    ASSERT_TRUE(mapper.Read(back, mapper.Write(ordered)));
    EXPECT_EQ(back.Keys, (std::map<float, int32_t>{{1.2f, 3}}));  // written with the key format, read without
}

TEST(ConfigWriter, FormatVersionsAndWindows) {
    Mapper mapper(ConfigTypes::Of<SampleConfig, Shelf>());
    SampleConfig sample;
    sample.StringField = "s";
    // Both flags are set to true, so a missing one can't be explained by a default value. The
    // introduced one appears for version 2 and the deprecated one does not.
    sample.IntroducedValue = true;
    sample.DeprecatedValue = true;
    // Compares the first 80 characters, up to the start of the first child. The rest of the output
    // is not checked here.
    EXPECT_EQ(mapper.Write(sample).substr(0, 80),
              R"(<root cfg_ver="2" string_field="s" float_field="0" introduced_value="true"><chil)");
    // The root of this class carries no cfg_ver attribute, unlike the one above.
    EXPECT_EQ(mapper.Write(Shelf()).substr(0, 20), R"(<shelf count="3" rat)");
}

TEST(ConfigWriter, AVersionTableSetsTheVersionPerClass) {
    Mapper mapper(ConfigTypes::Of<Versions, VersionInfo>());
    std::unique_ptr<VersionInfo> table = SerializationContext::CreateVersionInfo("1.0", mapper.cache.get());
    ASSERT_TRUE(table);
    // The table starts with the current version of each versioned class, stored under its full
    // name as text.
    EXPECT_EQ(table->RawElementVersions.at("configtest.Versions"), 1);
    // The lookup by type is separate from the names and is still empty in a table that was created
    // and not read from XML.
    EXPECT_TRUE(table->GetElementVersions().empty());
    table->RawElementVersions["configtest.Versions"] = 0;
    // Writing the table and reading it into a new object fills the lookup by type, which the
    // serializer below is given.
    auto read = std::make_shared<VersionInfo>();
    ASSERT_TRUE(mapper.Read(*read, mapper.Write(*table)));
    EXPECT_EQ(read->GetElementVersions().at(TypeRef::Of<Versions>()), 0);

    // Shares the mapper's cache and logger and differs in the version table alone, so differences
    // in output come from the table.
    CustomXmlSerializer atTable(mapper.cache, mapper.logger, read);
    Versions versions;
    // All four members hold 1, so one that is missing from the output was left out because of its
    // version.
    versions.A = versions.B = versions.C = versions.D = 1;
    // At version 0 from the table, the members a and c are not written, and neither is cfg_ver.
    // The plain writer uses version 1 and writes all of them.
    EXPECT_EQ(atTable.SerializeToNewDocument(versions).DocumentElement().OuterXml(), R"(<versions b="1" d="1"/>)");
    EXPECT_EQ(mapper.Write(versions), R"(<versions cfg_ver="1" b="1" d="1" a="1" c="1"/>)");
}

TEST(ConfigWriter, WriteFailures) {
    Mapper mapper(ConfigTypes::Of<HoldsFailing>());
    // The exception is not swallowed. The serializer logs the type, the element and the message,
    // and the caller still gets the error.
    EXPECT_THROW(mapper.Write(HoldsFailing()), std::runtime_error);
    EXPECT_EQ(mapper.logger->Errors,
              (std::vector<std::string>{"CustomXmlSerializer: failed to save object of type 'Failing' in 'part': disk full"}));
    mapper.logger->Errors.clear();
    QF::Xml::XmlDocument document;
    QF::Xml::XmlNode root = document.CreateRoot("x");
    // Reward is not reachable from this mapper's types, so it has no schema. The call logs an
    // error and leaves the node as it was.
    mapper.writer.SerializeToNode(Reward(), root);
    // A null object is skipped without an error, which is why three calls leave two log lines.
    mapper.writer.SerializeToNewNode(nullptr, root, nullptr, "y");
    // The parent node is empty, so there is no document to create an element in. The cast to a
    // const reference gives an object whose address can be taken, and the temporary lives until
    // the call returns.
    mapper.writer.SerializeToNewNode(&static_cast<const IParseableConfig&>(Reward()), QF::Xml::XmlNode(), nullptr, "");
    EXPECT_EQ(mapper.logger->Errors,
              (std::vector<std::string>{"CustomXmlSerializer.SerializeToNode: Cannot find schema for type 'configtest.Reward'",
                                        "CustomXmlSerializer: Document is null for 'configtest.Reward'"}));
    EXPECT_EQ(root.OuterXml(), "<x/>");
}

// Writing a record and reading the result gives back every written value.
TEST(ConfigWriter, WriteThenReadKeepsTheValues) {
    Mapper mapper(ConfigTypes::Of<Shelf, SampleConfig>());
    Shelf shelf;
    shelf.Count = -4;
    shelf.Ratio = 0.254f;
    shelf.Flag = false;
    shelf.Kind = Fruit::Plum;
    // Quotes and angle brackets have to be escaped in XML, so this value checks escaping in both
    // directions.
    shelf.Label = "a \"b\" <c>";
    // The zeros must survive: dropping them as defaults would shorten the list and shift the five.
    shelf.Numbers = {0, 5, 0};
    shelf.Tags = {"x", ""};
    shelf.Rewards = {Reward(), Reward()};
    shelf.Rewards[1].Name = "gold";
    shelf.Rewards[1].Value = 7;
    // The second entry has a zero value and must come back with its key.
    shelf.Limits = {{"a", 1}, {"b", 0}};
    shelf.Named["k"].Value = 9;
    shelf.Named["k"].Name = "k";  // a record's own "name" shares the key's attribute
    shelf.Ids = {3, 4};
    shelf.Bonus = std::make_shared<Reward>();
    shelf.Bonus->Name = "bonus";
    shelf.Next = Future();
    // Differs from the default record in the list below, so a lost value would show.
    shelf.Next->Level = 6;
    shelf.Futures = {Future()};

    Shelf back;
    ASSERT_TRUE(mapper.Read(back, mapper.Write(shelf)));
    EXPECT_EQ(back.Count, -4);
    EXPECT_FLOAT_EQ(back.Ratio, 0.25f);  // two digits, halves to even
    EXPECT_EQ(back.Flag, false);
    EXPECT_EQ(back.Kind, Fruit::Plum);
    EXPECT_EQ(back.Label, shelf.Label);
    EXPECT_EQ(back.Numbers, shelf.Numbers);
    EXPECT_EQ(back.Tags, (std::vector<std::string>{"x"}));  // an item without value is not read
    EXPECT_EQ(back.Rewards, shelf.Rewards);
    EXPECT_EQ(back.Limits, shelf.Limits);
    EXPECT_EQ(back.Named, shelf.Named);
    EXPECT_EQ(back.Ids, shelf.Ids);
    ASSERT_TRUE(back.Bonus);
    EXPECT_EQ(back.Bonus->Name, "bonus");
    ASSERT_TRUE(back.Next);
    EXPECT_EQ(back.Next->Level, 6);
    EXPECT_EQ(back.Futures.size(), 1u);

    QF::Xml::XmlDocument document = QF::Xml::XmlDocument::Parse(SampleConfig::RawText);
    SampleConfig sample, sampleBack;
    ASSERT_TRUE(mapper.parser.ParseConfig(sample, document));
    // Adds 42 seconds, which the date format can't carry, so the value read back is exactly 20:00.
    sample.ChildConfig.DateField = TimeUtils::FromCalendar(2019, 12, 19, 20, 0) + std::chrono::seconds(42);
    ASSERT_TRUE(mapper.parser.ParseConfig(sampleBack, mapper.writer.SerializeToNewDocument(sample)));
    EXPECT_EQ(sampleBack.StringField, sample.StringField);
    EXPECT_EQ(sampleBack.IntField, 5);
    EXPECT_FLOAT_EQ(sampleBack.FloatField, 0.1f);
    EXPECT_EQ(sampleBack.IntList, sample.IntList);
    EXPECT_EQ(sampleBack.StringDict, sample.StringDict);
    EXPECT_EQ(sampleBack.ChildConfig.StringField, "qwer");
    EXPECT_FLOAT_EQ(sampleBack.ChildConfig.FloatField, 1.51f);
    EXPECT_EQ(sampleBack.ChildConfig.DateField, TimeUtils::FromCalendar(2019, 12, 19, 20, 0));  // to the minute
    EXPECT_EQ(sampleBack.ChildConfig.SetField, sample.ChildConfig.SetField);
    EXPECT_TRUE(sampleBack.ChildConfig.BoolField);
    // Covers both round trips, since the two records share one mapper and its logger.
    EXPECT_TRUE(mapper.logger->Errors.empty());
}

// A new metadata object lists no content files and no versions. The short version text joins the
// three numbers with dots, with no padding.
TEST(ContentRecords, GameMetadataStartsEmpty) {
    QF::Core::Utils::GameMetadata metadata;
    metadata.ClientVerMajor = 1;
    metadata.ClientVerMinor = 19;
    metadata.ClientVerRevision = 1;
    EXPECT_EQ(metadata.ClientShortVerString(), "1.19.1");
    EXPECT_TRUE(metadata.GetContentFiles().empty());
    EXPECT_TRUE(metadata.SerializerContext.Versions.empty());
}

}  // namespace
