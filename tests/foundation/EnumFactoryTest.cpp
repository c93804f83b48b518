/*
 * Checks how enum factories translate between values, names and numbers. An enum takes part by
 * having a DescribeEnum overload that lists its members, and a factory class that passes itself to
 * BaseEnumFactory and adds equality and hashing. The tests go through the static functions of
 * those factories: parsing, listing, converting to text and building keyed containers. Later ones
 * vary the underlying type, let two threads race for the first use, and put a project context in
 * place whose settings replace the names by legacy spellings.
 */
#include <gtest/gtest.h>

#include <thread>

#include "foundation/util/BaseEnumFactory.h"
#include "foundation/util/LogTypeFactory.h"
#include "foundation/util/SystemLanguageFactory.h"
#include "tests/foundation/LoggingFixture.h"

namespace {

using namespace QF::Utils::Enums;
using QF::Utils::Logger::LogType;

// The values are picked for their edge cases: None is negative, Guard repeats Knight's 1, and the
// gap before Flags leaves numbers without a name.
enum class Booster : int32_t { None = -1, Shield = 0, Knight = 1, Flags = 4, Guard = 1 };
// The unnamed parameter just selects the overload for this enum. The count of 5 has to change
// together with the list.
constexpr auto DescribeEnum(Booster) {
    return EnumDescription<Booster, 5>{"Booster",
                                       {{{Booster::None, "None"},
                                         {Booster::Shield, "Shield"},
                                         {Booster::Knight, "Knight"},
                                         {Booster::Flags, "Flags"},
                                         {Booster::Guard, "Guard"}}}};
}

class BoosterFactory : public BaseEnumFactory<Booster, BoosterFactory> {
public:
    bool Equals(Booster a, Booster b) const { return a == b; }
    // None converts to the largest size_t, which is well defined. Knight and Guard hash alike, as
    // they must, being equal.
    size_t GetHashCode(Booster value) const { return static_cast<size_t>(value); }
};

// A number needs to fit int32_t but need not be a member: "7" is accepted, "99999999999" is not. A
// comma list combines its members bit by bit, so "Knight, Flags" is 1 | 4 = 5. One bad part fails
// the whole text, as in "Knight,".
TEST(EnumFactory, ParsesNamesInAnyCaseBlanksListsAndNumbers) {
    struct Case {
        std::string text;
        bool ok;
        Booster value;
    };
    const Case cases[] = {
        {"Knight", true, Booster::Knight},   {"knight", true, Booster::Knight},
        {" Knight ", true, Booster::Knight}, {"GUARD", true, Booster::Knight},
        {"7", true, static_cast<Booster>(7)}, {"-1", true, Booster::None},
        {" +4 ", true, Booster::Flags},      {"Knight, Flags", true, static_cast<Booster>(5)},
        {"", false, Booster::Shield},        {"   ", false, Booster::Shield},
        {"Bishop", false, Booster::Shield},  {"Knight,", false, Booster::Shield},
        {"99999999999", false, Booster::Shield}, {"7x", false, Booster::Shield},
    };
    for (const auto& c : cases) {
        // Starts at a value other than the fallback Shield, so the failing rows prove that
        // TryParse writes the fallback.
        Booster value = Booster::None;
        EXPECT_EQ(BoosterFactory::TryParse(c.text, value, Booster::Shield, true), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(BoosterFactory::Parse("bishop", Booster::None), Booster::None);
}

// Values sort by their bits read as unsigned, so None, at -1, comes last. The alias Guard keeps
// its own place in both lists but goes by the name Knight, and a set counts the two as one: three
// values give a size of 2.
TEST(EnumFactory, ValuesInPlatformOrderAndNames) {
    EXPECT_EQ(BoosterFactory::GetValues(),
              (std::vector<Booster>{Booster::Shield, Booster::Knight, Booster::Knight, Booster::Flags, Booster::None}));
    EXPECT_EQ(BoosterFactory::GetNames(), (std::vector<std::string>{"Shield", "Knight", "Knight", "Flags", "None"}));
    EXPECT_EQ(BoosterFactory::ConvertToString(Booster::Guard), "Knight");
    EXPECT_EQ(BoosterFactory::ConvertToString(static_cast<Booster>(42)), "42");
    auto set = BoosterFactory::HashSet({Booster::Knight, Booster::Guard, Booster::None});
    EXPECT_EQ(set.size(), 2u);
    auto map = BoosterFactory::Dictionary<int>();
    map[Booster::Flags] = 3;
    EXPECT_EQ(map.at(Booster::Flags), 3);
}

TEST(EnumFactory, EngineEnumerations) {
    EXPECT_EQ(LogTypeFactory::GetNames(), (std::vector<std::string>{"Error", "Assert", "Warning", "Log", "Exception"}));
    EXPECT_EQ(LogTypeFactory::Parse("Warning"), LogType::Warning);
    EXPECT_EQ(LogTypeFactoryExtensions::ConvertToString(LogType::Exception), "Exception");
    LogType type = LogType::Log;
    EXPECT_FALSE(LogTypeFactory::TryParse("Verbose", type, {}, true));
    // The fallback {} is the zero value, which is Error, and it has overwritten the Log set above.
    EXPECT_EQ(type, LogType::Error);
    EXPECT_EQ(SystemLanguageFactory::Parse("russian"), engine::SystemLanguage::Russian);
    EXPECT_EQ(SystemLanguageFactoryExtensions::ConvertToString(engine::SystemLanguage::ChineseTraditional),
              "ChineseTraditional");
    EXPECT_EQ(SystemLanguageFactory::GetValues().size(), 44u);
}

enum class Shade : uint8_t { Light = 1, Dark = 2 };
constexpr auto DescribeEnum(Shade) {
    return EnumDescription<Shade, 2>{"Shade", {{{Shade::Light, "Light"}, {Shade::Dark, "Dark"}}}};
}
class ShadeFactory : public BaseEnumFactory<Shade, ShadeFactory> {
public:
    bool Equals(Shade a, Shade b) const { return a == b; }
    size_t GetHashCode(Shade value) const { return static_cast<size_t>(value); }
};

// One thread starts with GetValues and the other with Parse, so both ways in compete to build the
// table. Equal addresses show that they got the same vector.
TEST(EnumFactory, ConcurrentFirstUseBuildsOneTable) {
    // Nothing else touches this factory, so the two threads race for its first use.
    const std::vector<Shade>* seen[2] = {};
    Shade parsed[2] = {};
    std::thread a([&] {
        seen[0] = &ShadeFactory::GetValues();
        parsed[0] = ShadeFactory::Parse("dark");
    });
    std::thread b([&] {
        parsed[1] = ShadeFactory::Parse("Light");
        seen[1] = &ShadeFactory::GetValues();
    });
    // The results may be read only after both joins; until then the threads may still be writing
    // their own array slots.
    a.join();
    b.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0]->size(), 2u);
    EXPECT_EQ(parsed[0], Shade::Dark);
    EXPECT_EQ(parsed[1], Shade::Light);
    // 300 is above 255, the most a uint8_t can hold, so it is refused and not cut down to 44.
    EXPECT_FALSE(ShadeFactory::TryParse("300", parsed[0], Shade::Light, true));
}

// Underlying types of every width and sign: the range a number must fit,
// the order of the values and the text of an unnamed value follow the type.
enum class Tiny : int8_t { Low = -128, Zero = 0, High = 127 };
constexpr auto DescribeEnum(Tiny) {
    return EnumDescription<Tiny, 3>{"Tiny", {{{Tiny::Low, "Low"}, {Tiny::Zero, "Zero"}, {Tiny::High, "High"}}}};
}
enum class Wide : int64_t { Min = INT64_MIN, Max = INT64_MAX };
constexpr auto DescribeEnum(Wide) { return EnumDescription<Wide, 2>{"Wide", {{{Wide::Min, "Min"}, {Wide::Max, "Max"}}}}; }
enum class Huge : uint64_t { Top = UINT64_MAX, One = 1 };
constexpr auto DescribeEnum(Huge) { return EnumDescription<Huge, 2>{"Huge", {{{Huge::Top, "Top"}, {Huge::One, "One"}}}}; }

// Serves for any enum with a DescribeEnum overload. Being instantiated per enum, it gives each one
// a distinct factory type and base class.
template <typename E>
class PlainFactory : public BaseEnumFactory<E, PlainFactory<E>> {
public:
    bool Equals(E a, E b) const { return a == b; }
    size_t GetHashCode(E value) const { return static_cast<size_t>(value); }
};

template <typename E>
struct WidthCase {
    std::string text;
    bool ok;
    E value;
};

// Callers have to name E, because it can't be deduced from nested braces. A failing row must
// expect zero, since E{} is the fallback.
template <typename E>
void ExpectParses(std::initializer_list<WidthCase<E>> cases) {
    for (const auto& c : cases) {
        E value{};
        EXPECT_EQ(PlainFactory<E>::TryParse(c.text, value, E{}, true), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(EnumFactory, NumbersNamesAndOrderFollowTheUnderlyingType) {
    // The rows at -129 and 128 lie one step outside int8_t. "low, high" joins the bits 0x80 and
    // 0x7F into 0xFF, which is -1 when read as int8_t.
    ExpectParses<Tiny>({{"-128", true, Tiny::Low},
                        {"127", true, Tiny::High},
                        {"-129", false, Tiny::Zero},
                        {"128", false, Tiny::Zero},
                        {"-5", true, static_cast<Tiny>(-5)},
                        {"low, high", true, static_cast<Tiny>(-1)}});
    // Unsigned order again: the bytes are 0x00, 0x7F and 0x80, so the smallest signed value comes
    // last.
    EXPECT_EQ(PlainFactory<Tiny>::GetValues(), (std::vector<Tiny>{Tiny::Zero, Tiny::High, Tiny::Low}));
    EXPECT_EQ(PlainFactory<Tiny>::ConvertToString(static_cast<Tiny>(-5)), "-5");
    EXPECT_EQ(PlainFactory<Tiny>::ConvertToString(Tiny::Low), "Low");

    ExpectParses<Wide>({{"-9223372036854775808", true, Wide::Min},
                        {"9223372036854775807", true, Wide::Max},
                        {"9223372036854775808", false, Wide{}},
                        {"-3", true, static_cast<Wide>(-3)}});
    EXPECT_EQ(PlainFactory<Wide>::GetValues(), (std::vector<Wide>{Wide::Max, Wide::Min}));
    EXPECT_EQ(PlainFactory<Wide>::ConvertToString(static_cast<Wide>(-3)), "-3");

    // The second number is 2^64, one too many. "-1" is refused as well and does not wrap round to
    // Top, whose bits it would share.
    ExpectParses<Huge>({{"18446744073709551615", true, Huge::Top},
                        {"18446744073709551616", false, Huge{}},
                        {"-1", false, Huge{}},
                        {"TOP", true, Huge::Top}});
    EXPECT_EQ(PlainFactory<Huge>::GetValues(), (std::vector<Huge>{Huge::One, Huge::Top}));
    EXPECT_EQ(PlainFactory<Huge>::ConvertToString(static_cast<Huge>(7)), "7");
    EXPECT_EQ(PlainFactory<Huge>::GetNames(), (std::vector<std::string>{"One", "Top"}));
}

}  // namespace

namespace {

using testlog::LoggingTest;

enum class Meal : int32_t { Soup = 0, Pie = 1, Cake = 2 };
constexpr auto DescribeEnum(Meal) {
    return EnumDescription<Meal, 3>{"Meal", {{{Meal::Soup, "Soup"}, {Meal::Pie, "Pie"}, {Meal::Cake, "Cake"}}}};
}
class MealFactory : public BaseEnumFactory<Meal, MealFactory> {
public:
    bool Equals(Meal a, Meal b) const { return a == b; }
    size_t GetHashCode(Meal value) const { return static_cast<size_t>(value); }
};

class LegacyContext : public QF::Context::IProjectContext {
public:
    static std::shared_ptr<const QF::Context::VersionInfo> Version() {
        return std::make_shared<QF::Context::VersionInfo>(1, 0, 0, 0);
    }
    static std::shared_ptr<const QF::Utils::Enums::EnumSettings> EnumSettings() {
        QF::Utils::Enums::EnumSettings::LegacyEnumMap legacy;
        // Cake is left out on purpose: it keeps its member name and triggers both messages that
        // the test below expects.
        legacy[typeid(Meal)] = {{"Soup", "soup_old"}, {"Pie", "pie_old"}};
        return std::make_shared<const QF::Utils::Enums::EnumSettings>(
            std::nullopt, "Assets/Scripts/Utils/Enums/Shortcuts/", std::nullopt, legacy);
    }
};

TEST_F(LoggingTest, LegacySpellingsReplaceTheNamesAndMissingOnesAreReported) {
    // The context has to be in place before the first call to MealFactory, because the names are
    // taken from its settings. A test that used this factory earlier could change the outcome.
    QF::Utils::Reflection::TypeProvider::Reset();
    QF::Context::ProjectContextResolver::Reset();
    QF::Utils::Reflection::TypeProvider::Register(QF::Context::ProjectContextType<LegacyContext>("Tests.Legacy", "Tests"));
    EXPECT_EQ(MealFactory::ConvertToString(Meal::Pie), "pie_old");
    EXPECT_EQ(MealFactory::GetNames(), (std::vector<std::string>{"soup_old", "pie_old", "Cake"}));
    Meal meal = Meal::Cake;
    EXPECT_TRUE(MealFactory::TryParse("pie_old", meal));
    EXPECT_EQ(meal, Meal::Pie);
    EXPECT_TRUE(MealFactory::TryParse("soup", meal));  // member names still read, in any case
    EXPECT_EQ(meal, Meal::Soup);
    EXPECT_FALSE(MealFactory::TryParse("PIE_OLD", meal, Meal::Cake, true));  // legacy texts only exactly
    // Five factory calls precede this check, yet each message appears once, so the gap is not
    // reported anew on every call.
    EXPECT_EQ(ConsoleMessages(), (std::vector<std::string>{
                                     "Invalid legacy enum names count for Meal: 2 != 3. EnumSettings in respective "
                                     "Context are not set properly for this enum.",
                                     "legacy enum name Cake not found for type Meal. Fill all values for this enum in "
                                     "EnumSettings (Context)"}));
}

// The last argument of TryParse is the silent flag; both calls fail alike and differ in the log
// alone.
TEST_F(LoggingTest, AFailedParseIsLoggedUnlessSilent) {
    Booster value = Booster::Knight;
    EXPECT_FALSE(BoosterFactory::TryParse("", value, Booster::Shield, true));
    EXPECT_TRUE(Console().empty());
    EXPECT_FALSE(BoosterFactory::TryParse("", value, Booster::Shield, false));
    ASSERT_EQ(Console().size(), 1u);
    // rfind with position 0 can match just at the start, so this is a prefix test and the rest of
    // the message is left open.
    EXPECT_EQ(Console()[0].message.rfind("QF::Utils::Enums::EnumParseException: Failed to convert '' to Booster ---> "
                                         "std::invalid_argument: Must specify valid information for parsing in the string.",
                                         0),
              0u)
        << Console()[0].message;
}

}  // namespace
