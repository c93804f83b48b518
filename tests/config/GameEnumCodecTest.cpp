/*
 * Pins how enum values, time spans and level ids turn into text and back. The factories and the
 * dedicated codecs are called directly, the registry's codecs through the lists of EnumParsers,
 * and a mapper reads and writes a small record that mixes them. Factories and dedicated parsers
 * accept names in another letter case where the tests try it, while the registry's currency parser
 * does not. Each LogCapture is created before the calls it watches, since several tests check the
 * messages as well as the values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/codecs/ConfigPack.h"
#include "config/codecs/CurrencyType.h"
#include "config/codecs/DifficultyGrade.h"
#include "config/codecs/EnumParsers.h"
#include "config/codecs/LevelHandlerTypeFactory.h"
#include "config/codecs/LevelIdCodecs.h"
#include "config/codecs/LevelLimitType.h"
#include "config/codecs/LevelTarget.h"
#include "config/codecs/OfferRewardTextType.h"
#include "config/codecs/PopupTrigger.h"
#include "config/codecs/PurchaseType.h"
#include "config/codecs/SaleShowTrigger.h"
#include "config/codecs/SceneTypeFactory.h"
#include "config/codecs/TimeSpanCodecs.h"
#include "tests/config/GameMapper.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace Dozered::Common;
using Dozered::Common::Enum::BoosterType;
using Dozered::Common::Enum::CurrencyType;
using Dozered::Core::Common::ConfigPack;
using Dozered::Core::Common::ConfigPackFactory;
using Dozered::Core::Config::PurchaseType;
using QF::Core::ConfigSerializer::ConfigClass;
using QF::Core::ConfigSerializer::ConfigTypes;
using QF::Core::ConfigSerializer::IParseableConfig;
using QF::Utils::TimeSpan;

// A record with one member of each codec kind: dedicated, lower-case writer, registry and read-only.
struct EnumHolder : IParseableConfig {
    DifficultyGrade Grade = DifficultyGrade::Normal;
    LevelTarget Target = LevelTarget::Unknown;
    PurchaseType Purchase = PurchaseType::Unknown;
    CurrencyType Currency = CurrencyType::Unknown;
    Dozered::Core::Common::OfferRewardTextType RewardText = Dozered::Core::Common::OfferRewardTextType::Disabled;

    // The order of the Value calls is also the order of the attributes in the written document.
    static void Describe(ConfigClass<EnumHolder>& d) {
        d.Item("holder");
        d.Value(&EnumHolder::Grade, "grade");
        d.Value(&EnumHolder::Target, "target");
        d.Value(&EnumHolder::Purchase, "purchase");
        d.Value(&EnumHolder::Currency, "currency");
        d.Value(&EnumHolder::RewardText, "reward_text");
    }
};

// The mapper is built on first use and then shared by the tests that ask for it. The errors its
// logger gathers therefore add up, and a check that there are none also covers earlier reads in
// the same process.
configtest::GameMapper& EnumMapper() {
    static configtest::GameMapper mapper(ConfigTypes::Of<EnumHolder>());
    return mapper;
}

TEST(GameEnumFactories, TextsToValues) {
    struct Case {
        const char* text;
        DifficultyGrade expected;
        bool parsed;
    };
    // Names match without regard to letter case or surrounding blanks, and digits are taken as the
    // number even when it is not a named grade here: '7' gives the value 7. A blank inside a name
    // makes the parse fail.
    const Case cases[] = {
        {"SuperHard", DifficultyGrade::SuperHard, true},
        {"superhard", DifficultyGrade::SuperHard, true},
        {"2", DifficultyGrade::SuperHard, true},
        {" Hard ", DifficultyGrade::Hard, true},
        {"7", static_cast<DifficultyGrade>(7), true},
        {"Super Hard", DifficultyGrade::Normal, false},
        {"", DifficultyGrade::Normal, false},
    };
    for (const Case& c : cases) {
        testlog::LogCapture log;
        // Starts at Hard so that a failed parse is seen to overwrite the argument with Normal.
        DifficultyGrade value = DifficultyGrade::Hard;
        EXPECT_EQ(DifficultyGradeFactory::TryParse(c.text, value), c.parsed) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
        // The message must appear for each failure and be absent for each success, hence the
        // comparison with the negated flag.
        EXPECT_EQ(log.Contains("Failed to convert '" + std::string(c.text) + "' to DifficultyGrade"), !c.parsed)
            << c.text;
    }
}

TEST(GameEnumFactories, DefaultsOfAFailedParse) {
    testlog::LogCapture log;
    EXPECT_EQ(LevelLimitFactory::Parse("nolimit?"), LevelLimitType::Unknown);
    EXPECT_EQ(static_cast<int>(BoosterTypeFactory::Parse("KingFeast")), 0);
    EXPECT_EQ(static_cast<int>(CurrencyTypeFactory::DefaultValue), 0);
    EXPECT_EQ(LevelHandlerTypeFactory::Parse("Special"), LevelHandlerType::Normal);
    EXPECT_EQ(Dozered::Core::Common::SceneTypeFactory::Parse("Kitchen"), Dozered::Core::Common::SceneType::Kitchen);
    // The three failures are 'nolimit?', 'KingFeast' and 'Special'. 'Kitchen' parses, and looking
    // at DefaultValue parses nothing.
    EXPECT_EQ(log.Count("Failed to convert"), 3);
}

TEST(GameEnumFactories, ValuesToTexts) {
    EXPECT_EQ(BoosterTypeFactoryExtensions::ConvertToString(BoosterType::KingsFeast), "KingsFeast");
    // A number without a name is written as its digits.
    EXPECT_EQ(BoosterTypeFactoryExtensions::ConvertToString(static_cast<BoosterType>(7)), "7");
    EXPECT_EQ(LevelTargetFactoryExtensions::ConvertToString(LevelTarget::money), "money");
    EXPECT_EQ(Dozered::Core::Common::ConfigPackFactoryExtensions::ConvertToString(ConfigPack::PartialRollout),
              "PartialRollout");
    // The comparison is between vectors, so the order of the packs counts as well as which packs
    // there are.
    EXPECT_EQ(ConfigPackFactory::GetValues(),
              (std::vector<ConfigPack>{ConfigPack::Main, ConfigPack::Balance, ConfigPack::Locales, ConfigPack::Version,
                                       ConfigPack::Tutorials, ConfigPack::PartialRollout, ConfigPack::Events}));
}

// Equal numbers collapse in the set, so three entries with TrashCan repeated leave two. The hash
// of a value is its own number, 15 for TrashCan.
TEST(GameEnumFactories, CompareByNumber) {
    auto set = BoosterTypeFactory::HashSet({BoosterType::TrashCan, BoosterType::TrashCan, BoosterType::AdTime});
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(BoosterTypeFactory::Comparer().GetHashCode(BoosterType::TrashCan), 15u);
}

TEST(GameEnumCodecs, DedicatedParsers) {
    testlog::LogCapture log;
    LevelTargetTypeParser target;
    EXPECT_EQ(target.Parse("money", ""), LevelTarget::money);
    EXPECT_EQ(target.Parse("Money", ""), LevelTarget::money);
    // A format text makes no difference to the result.
    EXPECT_EQ(target.Parse("dish", "any format"), LevelTarget::dish);
    LevelLimitTypeTypeParser limit;
    // Empty text gives 0 without a message, while unreadable text gives Unknown with one. The
    // count of 1 below therefore also proves that the empty text and the three targets logged
    // nothing.
    EXPECT_EQ(static_cast<int>(*limit.Parse("", "")), 0);
    EXPECT_EQ(limit.Parse("unreadable", ""), LevelLimitType::Unknown);
    EXPECT_EQ(log.Count("Failed to convert"), 1);
}

TEST(GameEnumCodecs, LowerCaseWritersReadBack) {
    PurchaseTypeTypeSerializer writer;
    PurchaseTypeTypeParser reader;
    // The writer lowers the whole name, so the text reads back only because the reader ignores
    // letter case. The booster writer below keeps the capitals.
    const std::string text = *writer.Serialize(PurchaseType::StarterPack, "");
    EXPECT_EQ(text, "starterpack");
    EXPECT_EQ(reader.Parse(text, ""), PurchaseType::StarterPack);
    EXPECT_EQ(*BoosterTypeTypeSerializer().Serialize(BoosterType::KitchenKnight, ""), "KitchenKnight");
}

TEST(GameEnumCodecs, TheMapperPrefersDedicatedCodecsToTheRegistrys) {
    configtest::GameMapper& mapper = EnumMapper();
    EnumHolder holder;
    testlog::LogCapture log;
    // 'superhard', 'Money' and 'softpack' differ in letter case from their enumerators, so they
    // read only through codecs that ignore it. 'Prestige' is spelled exactly, as the registry's
    // currency parser requires.
    ASSERT_TRUE(mapper.Read(
        holder,
        R"(<holder grade="superhard" target="Money" purchase="softpack" currency="Prestige" reward_text="DisabledWhenSingleIAP"/>)"));
    EXPECT_EQ(holder.Grade, DifficultyGrade::SuperHard);
    EXPECT_EQ(holder.Target, LevelTarget::money);
    EXPECT_EQ(holder.Purchase, PurchaseType::SoftPack);
    EXPECT_EQ(holder.Currency, CurrencyType::Prestige);
    EXPECT_EQ(holder.RewardText, Dozered::Core::Common::OfferRewardTextType::DisabledWhenSingleIAP);
    EXPECT_FALSE(log.Contains("Failed"));
    EXPECT_TRUE(mapper.logger->Errors.empty());
    // The read-only enum has no text in written documents.
    EXPECT_EQ(mapper.Write(holder),
              R"(<holder grade="SuperHard" target="money" purchase="softpack" currency="Prestige"/>)");
}

TEST(GameEnumCodecs, TheRegistrysCurrencyParserIsCaseSensitive) {
    configtest::GameMapper& mapper = EnumMapper();
    EnumHolder holder;
    testlog::LogCapture log;
    // The read still succeeds: a text that cannot be parsed costs the member, which becomes 0, and
    // not the whole record.
    ASSERT_TRUE(mapper.Read(holder, R"(<holder currency="soft"/>)"));
    EXPECT_EQ(static_cast<int>(holder.Currency), 0);
    EXPECT_TRUE(log.Contains("Requested value 'soft' was not found."));
    CurrencyType value{};
    // The same text parses through the factory, so the strictness belongs to the registry's codec
    // and not to the enum.
    EXPECT_TRUE(CurrencyTypeFactory::TryParse("soft", value));
    EXPECT_EQ(value, CurrencyType::Soft);
}

TEST(GameEnumCodecs, RegistryLists) {
    const auto parsers = Dozered::EnumParsers::GetParsers();
    const auto serializers = Dozered::EnumParsers::GetSerializers();
    ASSERT_EQ(parsers.size(), 54u);
    ASSERT_EQ(serializers.size(), 52u);
    // The list comes back with room for at least 256 entries although it holds 54.
    EXPECT_GE(parsers.capacity(), 256u);
    // Positions are counted from 1 in the tables below, hence the subtraction before indexing.
    auto parserName = [&](std::size_t position) { return parsers[position - 1]->GetParserType().ShortName(); };
    auto serializerName = [&](std::size_t position) {
        return serializers[position - 1]->GetSerializerType().ShortName();
    };
    const std::pair<std::size_t, const char*> parserOrder[] = {
        {1, "PopupTrigger"},      {7, "CdnMode"},
        {9, "LevelHandlerType"},  {17, "BoosterType"},
        {18, "CurrencyType"},     {30, "ConfigPack"},
        {38, "ObjectMode"},       {47, "RateDialogueTriggerType"},
        {48, "RateDialogueType"}, {50, "AccuracyGamePosition"},
        {54, "AdBreakType"},
    };
    for (const auto& [position, name] : parserOrder) EXPECT_EQ(parserName(position), name) << position;
    const std::pair<std::size_t, const char*> serializerOrder[] = {
        {17, "BoosterType"}, {18, "AccuracyGamePosition"},   {19, "CurrencyType"}, {47, "SaleShowTrigger"},
        {48, "PromoType"},   {49, "AccuracyGameVisualType"}, {52, "AdBreakType"},
    };
    for (const auto& [position, name] : serializerOrder) EXPECT_EQ(serializerName(position), name) << position;
    // The same order otherwise: the parsers without the two read-only enums, AccuracyGamePosition moved up.
    std::vector<std::string> expected;
    // Leaving out positions 47, 48 and 50 of the 54 parsers gives 51 names, and the insertion
    // below brings them to the 52 serializers.
    for (std::size_t i = 1; i <= parsers.size(); ++i)
        if (i != 47 && i != 48 && i != 50) expected.push_back(parserName(i));
    // Index 17 is position 18, right after BoosterType. The insertion moves CurrencyType from 18
    // among the parsers to 19 among the serializers.
    expected.insert(expected.begin() + 17, "AccuracyGamePosition");
    std::vector<std::string> actual;
    for (std::size_t i = 1; i <= serializers.size(); ++i) actual.push_back(serializerName(i));
    EXPECT_EQ(actual, expected);
    // A second call makes new parser objects instead of handing out the earlier ones again.
    EXPECT_NE(Dozered::EnumParsers::GetParsers()[0], parsers[0]);
}

TEST(GameEnumCodecs, GenericCodecsOfTheRegistry) {
    testlog::LogCapture log;
    const auto parsers = Dozered::EnumParsers::GetParsers();
    const auto serializers = Dozered::EnumParsers::GetSerializers();
    // SaleShowTrigger (46) combines its names.
    EXPECT_EQ(std::any_cast<Dozered::Core::Config::SaleShowTrigger>(parsers[45]->ParseValue("Meta, LevelWon", "")),
              static_cast<Dozered::Core::Config::SaleShowTrigger>(5));
    // A named value is written as its name, and 9, which has no name, as its digit.
    EXPECT_EQ(*serializers[0]->SerializeValue(std::any(Dozered::Manager::Common::PopupTrigger::LevelWon), ""),
              "LevelWon");
    EXPECT_EQ(*serializers[0]->SerializeValue(std::any(static_cast<Dozered::Manager::Common::PopupTrigger>(9)), ""),
              "9");
    EXPECT_FALSE(log.Contains("Failed"));
}

TEST(GameCodecs, TimeSpans) {
    struct Case {
        const char* text;
        TimeSpan expected;
    };
    using namespace std::chrono_literals;
    // Days are set off by a dot and hours must stay below 24, so '1:02:03:04' and '24:00:00' fail.
    // Seven decimals are the finest step: .1234567 s is 1234567 units of 100 ns, and an eighth
    // digit makes the whole text unreadable.
    const Case cases[] = {
        {"", TimeSpan::zero()},
        {"10:30:00", 10h + 30min},
        {"1.02:03:04", 24h + 2h + 3min + 4s},
        {"-00:00:01.5", -1500ms},
        {"00:00:00.1234567", TimeSpan(1234567)},
        {"00:00:00.12345678", TimeSpan::zero()},
        {"24:00:00", TimeSpan::zero()},
        {"1:02:03:04", TimeSpan::zero()},
        {"noon", TimeSpan::zero()},
    };
    testlog::LogCapture log;
    TimeSpanTypeParser parser;
    for (const Case& c : cases) EXPECT_EQ(parser.Parse(c.text, ""), c.expected) << c.text;
    // Failures are silent here, and since they give zero, the result alone cannot tell an
    // unreadable text from an empty one.
    EXPECT_TRUE(log.Text().empty());
    Dozered::BrindlecourtConfigs::TypeSerializers::TimeSpanTypeSerializer writer;
    EXPECT_EQ(writer.Serialize(10h + 30min, ""), "10:30:00");
    // 26 hours become one day and two hours. A fraction is written with all seven digits, while a
    // span of whole seconds, as above, gets none.
    EXPECT_EQ(writer.Serialize(24h + 2h + 3min + 4s + 500ms, ""), "1.02:03:04.5000000");
}

TEST(GameCodecs, LevelIds) {
    LevelIdTypeParser parser;
    // A missing third part means Normal. In the next line the number 'x' becomes 0 instead of
    // spoiling the id, and the fourth part is ignored. A text without a comma gives the default
    // id.
    EXPECT_EQ(parser.Parse("Diner,3", ""), LevelId("Diner", 3, LevelHandlerType::Normal));
    EXPECT_EQ(parser.Parse("Diner,x,normal,extra", ""), LevelId("Diner", 0, LevelHandlerType::Normal));
    EXPECT_EQ(parser.Parse("Diner", ""), LevelId());
    LevelIdTypeSerializer writer;
    // Normal is left out of the text, an unnamed handler is written as its number, and an empty
    // name gives 'Unknown' with the level number dropped.
    EXPECT_EQ(writer.Serialize(LevelId("Diner", 3, LevelHandlerType::Normal), ""), "Diner,3");
    EXPECT_EQ(writer.Serialize(LevelId("Diner", 3, static_cast<LevelHandlerType>(4)), ""), "Diner,3,4");
    EXPECT_EQ(writer.Serialize(LevelId("", 3, LevelHandlerType::Normal), ""), "Unknown");
}

}  // namespace
