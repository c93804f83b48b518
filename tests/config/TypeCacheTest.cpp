/*
 * Checks how ReflectionCache turns the Describe calls of a class into property lists, and which
 * codec it picks for a member's type. The records at the top are the input, each built to hit one
 * rule: supported and refused member types, inherited annotations, enums with codecs of their own.
 * Tests either wrap the record types in a Mapper or build a ReflectionCache by hand to control
 * which codecs it gets. They then compare the looked-up info and the logged errors with exact
 * values. The last test runs the generator of the enum codec list and searches the text it writes.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "config/mapper/ConfigTypes.h"
#include "config/mapper/EnumTypeParser.h"
#include "config/mapper/ReflectionCache.h"
#include "foundation/util/TimeDelta.h"
#include "tests/config/MapperFixture.h"
#include "tests/config/TestRecords.h"

namespace configtest {

// A value that loads and saves itself and has no codec.
struct Point {
    int32_t X = 0, Y = 0;
    // Fills this object and returns a copy of it. A missing attribute counts as "0", while text
    // that doesn't start with a number makes std::stoi throw.
    Point Load(const QF::Xml::XmlNode& node) {
        X = std::stoi(node.Attribute("x").value_or("0"));
        Y = std::stoi(node.Attribute("y").value_or("0"));
        return *this;
    }
    void Save(QF::Xml::XmlNode element) const {
        element.SetAttribute("x", std::to_string(X));
        element.SetAttribute("y", std::to_string(Y));
    }
    friend bool operator==(const Point&, const Point&) = default;
};

// Neither this type nor Undescribed has a codec, a description or a Load, so the cache has no way
// to handle them. Kinds uses them for members that must be refused.
struct NoCodec {};
enum class Undescribed { A };

enum class Grade : int32_t { Easy = 0, Hard = 1 };
constexpr auto DescribeEnum(Grade) {
    return QF::Utils::Enums::EnumDescription<Grade, 2>{"Grade", {{{Grade::Easy, "Easy"}, {Grade::Hard, "Hard"}}}};
}

// Fifteen members of supported types, then five that the cache refuses. A new member must also go
// into the expected table or the list of refused names in the tests, and a refused one raises the
// error count of 5.
struct Kinds : IParseableConfig {
    int32_t Int = 0;
    QF::Utils::TimeDelta Duration;
    Point Where;
    Reward Single;
    std::shared_ptr<Reward> Shared;
    std::optional<Reward> Maybe;
    std::vector<int32_t> Ints;
    std::vector<QF::Utils::TimeDelta> Durations;
    std::vector<Reward> Rewards;
    std::vector<std::shared_ptr<Reward>> SharedRewards;
    std::vector<Point> Points;
    std::map<std::string, int32_t> IntDict;
    std::map<std::string, Reward> RewardDict;
    std::unordered_set<int32_t> IntSet;
    std::unordered_set<std::shared_ptr<Reward>> RewardSet;
    std::pair<int32_t, int32_t> Pair;
    std::vector<std::pair<int32_t, int32_t>> Pairs;
    NoCodec Opaque;
    Undescribed Plain = Undescribed::A;
    std::map<NoCodec*, int32_t> OpaqueKeys;

    static void Describe(ConfigClass<Kinds>& d) {
        d.Value(&Kinds::Int, "int");
        d.Value(&Kinds::Duration, "duration");
        d.Value(&Kinds::Where, "where");
        d.Value(&Kinds::Single, "single");
        d.Value(&Kinds::Shared, "shared");
        d.Value(&Kinds::Maybe, "maybe");
        d.Value(&Kinds::Ints, "ints");
        d.Value(&Kinds::Durations, "durations");
        d.Value(&Kinds::Rewards, "rewards");
        d.Value(&Kinds::SharedRewards, "shared_rewards");
        d.Value(&Kinds::Points, "points");
        d.Value(&Kinds::IntDict, "int_dict");
        d.Value(&Kinds::RewardDict, "reward_dict");
        d.Value(&Kinds::IntSet, "int_set");
        d.Value(&Kinds::RewardSet, "reward_set");
        // The refused members are described from here on, and their order fixes their place in the
        // error log: pair is Errors[0] and plain is Errors[3].
        d.Value(&Kinds::Pair, "pair");
        d.Value(&Kinds::Pairs, "pairs");
        d.Value(&Kinds::Opaque, "opaque");
        d.Value(&Kinds::Plain, "plain");
        d.Value(&Kinds::OpaqueKeys, "opaque_keys");
    }
};

struct Plain : IParseableConfig {
    int32_t Value = 0;
    static void Describe(ConfigClass<Plain>& d) { d.Value(&Plain::Value, "value"); }
};

struct Parent : IParseableConfig {
    int32_t Inherited = 0;
    static void Describe(ConfigClass<Parent>& d) {
        // Sets the node name and the version. Child makes no such call and takes both over through
        // its Base call.
        d.Item("parent", 3);
        d.Value(&Parent::Inherited, "inherited");
    }
};

struct Child : Parent {
    int32_t Own = 0;
    static void Describe(ConfigClass<Child>& d) {
        // Although this call comes first, the cache lists "own" before "inherited".
        d.Base<Parent>();
        d.Value(&Child::Own, "own");
    }
};

// Forgets to describe its base.
struct Orphan : Parent {
    int32_t Own = 0;
    static void Describe(ConfigClass<Orphan>& d) { d.Value(&Orphan::Own, "own"); }
};

struct Graded : IParseableConfig {
    Grade Level = Grade::Easy;
    static void Describe(ConfigClass<Graded>& d) { d.Value(&Graded::Level, "level"); }
};

// A codec class of its own beats the generic enum codec.
class GradeTypeParser final : public QF::Core::ConfigSerializer::SimpleTypeParserOf<Grade> {
public:
    // Accepts the spelling "HARD", which DescribeEnum(Grade) doesn't know: there the name is
    // "Hard". The same text gives Hard here and Easy from the generic codec, so a test can tell
    // which one ran.
    std::optional<Grade> Parse(std::string_view value, std::string_view) const override {
        return value == "HARD" ? Grade::Hard : Grade::Easy;
    }
};

enum class Rank : int32_t { Low = 0, High = 1 };
constexpr auto DescribeEnum(Rank) {
    return QF::Utils::Enums::EnumDescription<Rank, 2>{"Rank", {{{Rank::Low, "Low"}, {Rank::High, "High"}}}};
}
class RankTypeParser final : public QF::Core::ConfigSerializer::SimpleTypeParserOf<Rank> {
public:
    std::optional<Rank> Parse(std::string_view value, std::string_view) const override {
        return value == "top" ? Rank::High : Rank::Low;
    }
};
class RankTypeSerializer final : public QF::Core::ConfigSerializer::SimpleTypeSerializerOf<Rank> {
public:
    std::optional<std::string> Serialize(const Rank& value, std::string_view) const override {
        return value == Rank::High ? "top" : "bottom";
    }
};

}  // namespace configtest

// C++ doesn't allow a specialization after the template has been instantiated for the same type,
// so this one must precede whatever needs the codec of Rank. That is why the namespace closes here
// and Ranked, which describes a Rank member, follows.
template <>
struct QF::Core::ConfigSerializer::ConfigCodec<configtest::Rank> {
    using Parser = configtest::RankTypeParser;
    using Serializer = configtest::RankTypeSerializer;
};

namespace configtest {

struct Ranked : IParseableConfig {
    Rank Level = Rank::Low;
    static void Describe(ConfigClass<Ranked>& d) { d.Value(&Ranked::Level, "level"); }
};

}  // namespace configtest

namespace {

using namespace configtest;
using namespace QF::Core::ConfigSerializer;

// Searches the four property lists by config name and returns the first match, or null when the
// cache left the member out. The pointer leads into info, so it must not be used after the cache
// is gone.
const ParseablePropertyInfo* FindProperty(const ParseableConfigInfo& info, std::string_view name) {
    for (const auto* list : {&info.SimpleProperties, &info.ComplexProperties, &info.DataStructureProperties,
                             &info.LegacyProperties})
        for (const ParseablePropertyInfo& property : *list)
            if (property.PropertyConfigName == name) return &property;
    return nullptr;
}

// A codec is preferred to Load: TimeDelta has both and becomes a SimpleValue, Point has Load alone
// and becomes LegacyComplex. Shared pointers and optionals count as the object they hold.
TEST(TypeCache, KindsFollowTheMemberTypes) {
    Mapper mapper(ConfigTypes::Of<Kinds>());
    const ParseableConfigInfo& info = *mapper.cache->GetImplementationInfo(TypeRef::Of<Kinds>());
    const std::pair<const char*, PropertyType> expected[] = {
        {"int", PropertyType::SimpleValue},
        {"duration", PropertyType::SimpleValue},  // self-loading, but it has a codec
        {"where", PropertyType::LegacyComplex},
        {"single", PropertyType::ComplexObject},
        {"shared", PropertyType::ComplexObject},
        {"maybe", PropertyType::ComplexObject},
        {"ints", PropertyType::SimpleValueList},
        {"durations", PropertyType::SimpleValueList},
        {"rewards", PropertyType::ComplexObjectList},
        {"shared_rewards", PropertyType::ComplexObjectList},
        {"points", PropertyType::LegacyComplexList},
        {"int_dict", PropertyType::SimpleValueDict},
        {"reward_dict", PropertyType::ComplexObjectDict},
        {"int_set", PropertyType::SimpleValueHashSet},
        {"reward_set", PropertyType::ComplexObjectHashSet},
    };
    for (const auto& [name, kind] : expected) {
        const ParseablePropertyInfo* property = FindProperty(info, name);
        ASSERT_NE(property, nullptr) << name;
        EXPECT_EQ(property->PropertyType, kind) << name;
    }
    // Fifteen entries for twenty described members: a refused member that slipped into a list
    // would raise the count.
    EXPECT_EQ(info.PropertiesCount(), std::size(expected));
    EXPECT_TRUE(mapper.cache->IsLegacyObjectType(TypeRef::Of<Point>()));
    // This asks whether the type loads itself, not how a property of it is handled, so TimeDelta
    // answers true although its property is a SimpleValue.
    EXPECT_TRUE(mapper.cache->IsLegacyObjectType(TypeRef::Of<QF::Utils::TimeDelta>()));
    EXPECT_FALSE(mapper.cache->IsLegacyObjectType(TypeRef::Of<int32_t>()));
}

TEST(TypeCache, MembersOfUnsupportedTypesAreReportedAndLeftOut) {
    Mapper mapper(ConfigTypes::Of<Kinds>());
    const ParseableConfigInfo& info = *mapper.cache->GetImplementationInfo(TypeRef::Of<Kinds>());
    for (const char* name : {"pair", "pairs", "opaque", "plain", "opaque_keys"})
        EXPECT_EQ(FindProperty(info, name), nullptr) << name;
    // One error per refused member. ASSERT ends the test on a shorter log, because the indexes 0
    // and 3 below need their entries. The messages name the member's type, not the member.
    ASSERT_EQ(mapper.logger->Errors.size(), 5u);
    EXPECT_EQ(mapper.logger->Errors[0],
              "ReflectingParser: Type of property 'std.pair<int, int>' in class 'configtest.Kinds' is not supported.");
    EXPECT_EQ(mapper.logger->Errors[3],
              "ReflectingParser: Type of property 'configtest.Undescribed' in class 'configtest.Kinds' is not supported.");
}

TEST(TypeCache, PropertiesAreOrderedByVersionThenDeclaration) {
    Mapper mapper(ConfigTypes::Of<Versions>());
    const ParseableConfigInfo& info = *mapper.cache->GetImplementationInfo(TypeRef::Of<Versions>());
    // The names are copied out in list order, as a lookup by name wouldn't show the sequence. Here
    // a, with a MinVersion of 1, lands at index 2 behind b and d.
    std::vector<std::string> order;
    for (const ParseablePropertyInfo& property : info.SimpleProperties) order.push_back(property.PropertyConfigName);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "d", "a", "c"}));
    EXPECT_EQ(info.SimpleProperties[2].ToString(),
              "ParseablePropertyInfo. ConfigName: a, PropertyType: SimpleValue, MinVersion: 1, MaxVersion: 0, "
              "Implementation: 1");
}

TEST(TypeCache, ClassAnnotationsAndInheritedMembers) {
    Mapper mapper(ConfigTypes::Of<Plain, Child>());
    const ParseableConfigInfo& plain = *mapper.cache->GetImplementationInfo(TypeRef::Of<Plain>());
    EXPECT_EQ(plain.Version, 0);
    EXPECT_EQ(plain.NodeName, "error");
    const ParseableConfigInfo& child = *mapper.cache->GetImplementationInfo(TypeRef::Of<Child>());
    EXPECT_EQ(child.Version, 3);
    EXPECT_EQ(child.NodeName, "parent");
    ASSERT_EQ(child.SimpleProperties.size(), 2u);
    EXPECT_EQ(child.SimpleProperties[0].PropertyConfigName, "own");
    EXPECT_EQ(child.SimpleProperties[1].PropertyConfigName, "inherited");
    EXPECT_NE(mapper.cache->GetImplementationInfo(TypeRef::Of<Parent>()), nullptr);  // bases are described too

    Child record;
    EXPECT_TRUE(mapper.Read(record, R"(<parent cfg_ver="3" own="1" inherited="2"/>)"));
    EXPECT_EQ(record.Own, 1);
    EXPECT_EQ(record.Inherited, 2);
}

TEST(TypeCache, ADerivedClassThatDoesNotDescribeItsBaseIsReported) {
    // Child is the counter-example: it derives from Parent too but describes it, so the log must
    // hold the line about Orphan alone.
    Mapper mapper(ConfigTypes::Of<Parent, Orphan, Child>());
    EXPECT_EQ(mapper.logger->Errors,
              (std::vector<std::string>{"ReflectingParser: Class 'configtest.Orphan' derives from 'configtest.Parent' "
                                        "but does not describe it with Base<>()."}));
}

TEST(TypeCache, LookupsAndConstruction) {
    Mapper mapper(ConfigTypes::Of<Shelf>());
    const ReflectionCache& cache = *mapper.cache;
    EXPECT_TRUE(cache.IsValid());
    EXPECT_NE(cache.GetImplementationInfo("configtest.Reward"), nullptr);  // reached through Shelf
    EXPECT_EQ(cache.GetImplementationInfo("configtest.Nothing"), nullptr);
    // The cache hands out a pointer to the base class, so the dynamic_cast is what shows that a
    // Reward was built. A type outside the cache, such as Kinds here, throws instead of giving
    // null.
    std::unique_ptr<IParseableConfig> reward = cache.CreateTypeInstance(TypeRef::Of<Reward>());
    EXPECT_NE(dynamic_cast<Reward*>(reward.get()), nullptr);
    EXPECT_THROW(cache.CreateTypeInstance(TypeRef::Of<Kinds>()), std::invalid_argument);
    EXPECT_TRUE(cache.IsSupportedSimpleType(TypeRef::Of<Fruit>()));
    EXPECT_NE(cache.GetSimpleTypeSerializer(TypeRef::Of<std::string>()), nullptr);
}

TEST(TypeCache, ACacheWithoutClassesIsNotValid) {
    // The braces matter: with parentheses, C++ would read this line as the declaration of a
    // function.
    Mapper mapper{ConfigTypes()};
    EXPECT_FALSE(mapper.cache->IsValid());
    EXPECT_EQ(mapper.logger->Errors,
              (std::vector<std::string>{"ReflectingParser: Cache is not valid.", "ReflectingSerializer: Cache is not valid."}));
}

TEST(TypeCache, AnEnumsOwnCodecClassBeatsTheGenericOne) {
    auto logger = std::make_shared<RecordingLogger>();
    // The generic codec of Rank is even passed in, yet the ConfigCodec specialization must win.
    // The generic one knows the names Low and High, so it couldn't turn "top" into High.
    ReflectionCache cache(logger, true, ConfigTypes::Of<Ranked>(), {std::make_shared<EnumTypeParser<Rank>>()},
                          {std::make_shared<EnumTypeSerializer<Rank>>()});
    // The cache lives on the stack, so the shared_ptr gets a deleter that does nothing. The cache
    // is declared before the parser and is therefore destroyed after it.
    CustomXmlParser parser(std::shared_ptr<const ReflectionCache>(&cache, [](const ReflectionCache*) {}), logger);
    Ranked ranked;
    EXPECT_TRUE(parser.ParseConfig(ranked, QF::Xml::XmlDocument::Parse(R"(<r level="top"/>)").DocumentElement(), 0));
    EXPECT_EQ(ranked.Level, Rank::High);
}

TEST(TypeCache, TheFirstCodecOfATypeWins) {
    auto logger = std::make_shared<RecordingLogger>();
    const ReflectionCache::Parsers parsers{std::make_shared<GradeTypeParser>(), nullptr,
                                           std::make_shared<EnumTypeParser<Grade>>()};
    const ReflectionCache::Serializers serializers{nullptr, std::make_shared<EnumTypeSerializer<Grade>>()};
    ReflectionCache cache(logger, true, ConfigTypes::Of<Graded>(), parsers, serializers);
    // The generic codec met first (with collectGenericParsers) serves, the custom entry is ignored.
    EXPECT_EQ(std::any_cast<Grade>(cache.GetSimpleTypeParser(TypeRef::Of<Grade>())->ParseValue("HARD", "")), Grade::Easy);
    EXPECT_EQ(logger->Errors, (std::vector<std::string>{"ReflectingParser.RegisterSimpleTypeParser: parser is null.",
                                                        "ReflectingParser.RegisterSimpleTypeSerializer: serializer is null."}));

    // With false, generic codecs aren't collected, so GradeTypeParser is the first one for Grade
    // and "HARD" becomes Hard. The same text gave Easy above.
    ReflectionCache custom(logger, false, ConfigTypes::Of<Graded>(), {std::make_shared<GradeTypeParser>()},
                           {std::make_shared<EnumTypeSerializer<Grade>>()});
    EXPECT_EQ(std::any_cast<Grade>(custom.GetSimpleTypeParser(TypeRef::Of<Grade>())->ParseValue("HARD", "")), Grade::Hard);

    // The caches share one logger; without this, the two null messages would still be in the list
    // compared below.
    logger->Errors.clear();
    ReflectionCache none(logger, false, ConfigTypes::Of<Graded>());
    EXPECT_FALSE(none.IsSupportedSimpleType(TypeRef::Of<Grade>()));
    EXPECT_EQ(logger->Errors,
              (std::vector<std::string>{
                  "ReflectingParser: Type of property 'configtest.Grade' in class 'configtest.Graded' is not supported."}));
}

}  // namespace

#include <fstream>
#include <sstream>

#include "tests/support/TempDir.h"

namespace {

TEST(TypeCache, GeneratesTheEnumCodecList) {
    using QF::Utils::Reflection::TypeInfo;
    testkit::TempDir dir;
    // Each entry tries one rule of the filter, which goes by the given name and not by the C++
    // type. Fruit is kept, Reward is no enum, Grade is passed under a name outside "configtest",
    // and the plus sign in "Outer+Rank" marks a nested type that must come out as Outer::Rank.
    const std::vector<TypeInfo> types{
        TypeInfo::Of<configtest::Fruit>("configtest.Fruit", "Game"),
        TypeInfo::Of<configtest::Reward>("configtest.Reward", "Game"),
        TypeInfo::Of<configtest::Grade>("other.Grade", "Game"),
        TypeInfo::Of<configtest::Rank>("configtest.Outer+Rank", "Game"),
    };
    QF::Core::ConfigSerializer::ReflectionCache::GenerateGenericParsersList("Game.Codecs", dir / "EnumParsers.h", types,
                                                                            {"configtest"});
    std::ifstream file(dir / "EnumParsers.h");
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    EXPECT_NE(source.find("namespace Game::Codecs {"), std::string::npos);
    EXPECT_NE(source.find("list.reserve(256);"), std::string::npos);
    // Both lines are matched as one string, so this also fails if another entry is written between
    // Fruit and Rank.
    EXPECT_NE(source.find("EnumTypeParser<configtest::Fruit>>());\n        list.push_back(std::make_shared<"
                          "QF::Core::ConfigSerializer::EnumTypeParser<configtest::Outer::Rank>>());"),
              std::string::npos);
    EXPECT_NE(source.find("EnumTypeSerializer<configtest::Fruit>"), std::string::npos);
    EXPECT_EQ(source.find("Reward"), std::string::npos);
    EXPECT_EQ(source.find("Grade"), std::string::npos);
}

}  // namespace
