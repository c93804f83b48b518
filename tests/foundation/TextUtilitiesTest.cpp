/*
 * Pins down the small text, collection, command-line and type-name helpers by feeding them fixed
 * inputs and comparing whole results, down to the exact message text. Most helpers are called as
 * static functions on local data, so those checks do not depend on each other. The command-line
 * helper keeps its argument list between calls, so its test puts the list back at the end. Several
 * expected values also fix what happens on null, empty or malformed input.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "foundation/util/BoolExtensions.h"
#include "foundation/util/CollectionExtensions.h"
#include "foundation/util/CollectionFormat.h"
#include "foundation/util/CommandLineUtils.h"
#include "foundation/util/Demangle.h"
#include "foundation/util/DictionaryExtensions.h"
#include "foundation/util/StringComparator.h"
#include "foundation/util/StringExtensions.h"
#include "foundation/util/StringFormatter.h"
#include "foundation/util/StringSanitizer.h"
#include "foundation/util/Utf16.h"

namespace {

using namespace QF::Utils;
using namespace QF::Utils::Extensions;
using namespace QF::Utils::Text;

TEST(Utf16, ConvertsBothWaysAndCountsCodeUnits) {
    // One, two, three and four bytes per character: 10 bytes become 5 units, because the last
    // character lies above U+FFFF and takes the pair D83D DE00.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
    const std::u16string units = Utf16::FromUtf8(text);
    EXPECT_EQ(units, (std::u16string{u'a', 0xE9, 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf16::ToUtf8(units), text);
    EXPECT_EQ(Utf16::Length(text), 5u);
    // Broken input: one replacement per bad sequence; encoded halves stay lone halves.
    EXPECT_EQ(Utf16::FromUtf8("a\xFF" "b\xE2\x82"), (std::u16string{u'a', 0xFFFD, u'b', 0xFFFD}));
    // The two directions treat a lone half differently. Its three-byte form is kept as one unit on
    // the way in, but a lone unit on the way out becomes the bytes EF BF BD, which is U+FFFD. Such
    // text therefore does not survive a round trip.
    EXPECT_EQ(Utf16::FromUtf8("\xED\xB0\x80"), std::u16string(1, char16_t{0xDC00}));
    EXPECT_EQ(Utf16::ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

TEST(CollectionExtensions, ListHelpers) {
    const std::vector<int> list{10, 20, 30};
    EXPECT_EQ(CollectionExtensions::FindByClampIndex(list, -5), 10);
    EXPECT_EQ(CollectionExtensions::FindByClampIndex(list, 99), 30);
    // The two extra arguments narrow the clamp range: 99 is cut to index 1 and gives 20, not the
    // last element.
    EXPECT_EQ(CollectionExtensions::FindByClampIndex(list, 99, 0, 1), 20);
    EXPECT_EQ(CollectionExtensions::GetAtOrElse(list, 3, -1), -1);
    EXPECT_EQ(CollectionExtensions::GetAtOrElse(list, 2, -1), 30);
    // A null list counts as one without elements, so the answer is int's default.
    EXPECT_EQ(CollectionExtensions::GetAtOrDefault<int>(nullptr, 0), 0);
    EXPECT_EQ(CollectionExtensions::FirstOrDef(std::vector<int>{}), 0);
    EXPECT_EQ(CollectionExtensions::FirstOrDef(list), 10);

    std::vector<std::string> names{"a", "b", "c"};
    // A match is overwritten in place and keeps its index; without a match the value goes to the
    // end.
    CollectionExtensions::AddOrReplace(names, [](const std::string& s) { return s == "b"; }, std::string("B"));
    CollectionExtensions::AddOrReplace(names, [](const std::string& s) { return s == "z"; }, std::string("z"));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "B", "c", "z"}));

    EXPECT_FALSE(CollectionExtensions::HasDuplicates({"a", "b"}));
    EXPECT_TRUE(CollectionExtensions::HasDuplicates({"a", "b", "a"}));
    EXPECT_FALSE(CollectionExtensions::HasDuplicates({"a", "A"}));

    std::unordered_set<std::string> set;
    EXPECT_FALSE(CollectionExtensions::AddIfNotEmpty(set, ""));
    EXPECT_TRUE(CollectionExtensions::AddIfNotEmpty(set, "x"));
    CollectionExtensions::AddRange(set, std::vector<std::string>{"y", "x"});
    EXPECT_EQ(set.size(), 2u);

    std::map<std::string, int> dict{{"c", 1}};
    // The range is added entry by entry, not as a whole: "a" goes in, the taken key "c" throws and
    // keeps its old value 1, and "d" is not reached. Callers that catch the exception hold a
    // partly filled map.
    EXPECT_THROW(CollectionExtensions::AddRange(dict, std::map<std::string, int>{{"a", 2}, {"c", 3}, {"d", 4}}),
                 std::invalid_argument);
    EXPECT_EQ(dict, (std::map<std::string, int>{{"a", 2}, {"c", 1}}));
}

TEST(DictionaryExtensions, MapHelpers) {
    std::unordered_map<std::string, int> counts;
    // A missing key counts from zero, so the first increment by 3 returns 3.
    EXPECT_EQ(DictionaryExtensions::Increment(counts, "x", 3), 3);
    EXPECT_EQ(counts.at("x"), 3);
    EXPECT_EQ(DictionaryExtensions::GetOrElse(counts, "y", 7), 7);
    // The 0 also shows that the fallback 7 of the line before was returned without being stored.
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(counts, "y"), 0);
    int created = 0;
    auto& made = DictionaryExtensions::GetOrCreate(counts, "z", [&] { return ++created; });
    EXPECT_EQ(made, 1);
    // The key now exists, so the factory must not run again; a second run would raise the counter
    // to 2.
    DictionaryExtensions::GetOrCreate(counts, "z", [&] { return ++created; });
    EXPECT_EQ(created, 1);
    EXPECT_THROW(DictionaryExtensions::GetOrCreate(counts, "w", std::function<int()>()), std::invalid_argument);
    // Just the callback for the case at hand is needed, the other may be null: "x" exists and goes
    // from 3 to 30, "n" is new and is created as 5.
    DictionaryExtensions::AddOrUpdate<decltype(counts)>(counts, "x", nullptr, [](int& v) { v *= 10; });
    DictionaryExtensions::AddOrUpdate<decltype(counts)>(counts, "n", [] { return 5; }, nullptr);
    EXPECT_EQ(counts.at("x"), 30);
    EXPECT_EQ(counts.at("n"), 5);
    const std::map<int, std::string> texts{{1, "one"}};
    EXPECT_EQ(DictionaryExtensions::GetOrEmpty(texts, 2), "");
    EXPECT_EQ(DictionaryExtensions::GetOrEmpty(texts, 1), "one");
}

TEST(TextBuilders, SpansEscapesAndLists) {
    // Both ends are inclusive, and dots mark a side where text was cut off: indices 2 to 4 are
    // "cde".
    EXPECT_EQ(StringFormatter::GetSpan("abcdefgh", 2, 4), "[2-4]: '...cde...'");
    // Out-of-range ends are clamped, here to 0 and 2. Nothing is cut, so there are no dots.
    EXPECT_EQ(StringFormatter::GetSpan("abc", -3, 10), "[0-2]: 'abc'");
    // The cut counts raw characters and the escaping comes on top: the tab is one of the three
    // although it prints as two.
    EXPECT_EQ(StringFormatter::GetPartAtStart("a\tb\\c", 2), "[0-2]: 'a\\tb...'");
    // Null text, or a start of 3 with an end of 0, gives a fixed text instead of an exception, so
    // building a message cannot fail on them.
    EXPECT_EQ(StringFormatter::GetSpan(std::nullopt, 0, 1), "internal_error");
    EXPECT_EQ(StringFormatter::GetSpan("abc", 3, 0), "internal_error");
    // Indices count UTF-16 units: "é" is one, "😀" two.
    EXPECT_EQ(StringFormatter::GetSpan("aé😀bc", 1, 4), "[1-4]: '...é😀b...'");
    // The pair fills indices 2 and 3, so "b" is 4 and "c" is 5; the end 9 is clamped to 5.
    EXPECT_EQ(StringFormatter::GetSpan("aé😀bc", 4, 9), "[4-5]: '...bc'");
    // The length 10 is needed because the text begins with a zero byte, at which a plain C string
    // would end.
    EXPECT_EQ(StringFormatter::GetWriteSafeString(std::string("\0\a\b\t\n\v\f\r\\x", 10)), "\\0\\a\\b\\t\\n\\v\\f\\r\\\\x");
    EXPECT_EQ(CollectionFormat::Write("Missing", std::vector<std::string>{"a", "b"}, ", "), "Missing (2):\na, b");
    // The set iterates in sorted order, hence 1 before 3.
    EXPECT_EQ(CollectionFormat::Write("Ids", std::set<int>{3, 1}, "|"), "Ids (2):\n1|3");
    EXPECT_EQ(StringExtensions::StripQuotes("'a\"b'"), "ab");
    // Left to right, a replacement not searched again; an empty pattern changes nothing.
    EXPECT_EQ(StringExtensions::ReplaceAll("a::b::c", "::", "."), "a.b.c");
    EXPECT_EQ(StringExtensions::ReplaceAll("aa", "a", "aa"), "aaaa");
    EXPECT_EQ(StringExtensions::ReplaceAll("abc", "", "x"), "abc");
    EXPECT_STREQ(BoolExtensions::ToStringLowerCase(true), "true");
}

TEST(TextBuilders, CompareTellsTheFirstDifference) {
    struct Case {
        std::optional<std::string_view> expected, actual;
        bool ignoreCase;
        bool equal;
        std::string message;
    };
    // The message depends on the kind of difference: null against text, unequal length, or the
    // first differing position. When case is ignored, the two characters are shown in upper case,
    // while the quoted spans keep the original spelling, as the last row shows with 'D' and 'abD'.
    const Case cases[] = {
        {"abc", "abc", false, true, ""},
        {"abc", "ABC", true, true, ""},
        {"\xC3\xA9", "\xC3\x89", true, true, ""},  // é and É
        {std::nullopt, std::nullopt, false, true, ""},
        {std::nullopt, "a", false, false, "expected value is null, but actual value is not null"},
        {"ab", "abc", false, false, "expected value length is 2, but actual length is 3"},
        {"abc", "abd", false, false,
         "at position 2 expected char is 'c', but got 'd' (expected [0-2]: 'abc', actual [0-2]: 'abd')"},
        {"abc", "abD", true, false,
         "at position 2 expected char is 'C', but got 'D' (expected [0-2]: 'abc', actual [0-2]: 'abD')"},
    };
    for (const auto& c : cases) {
        const auto result = StringComparator::Compare(c.expected, c.actual, c.ignoreCase);
        EXPECT_EQ(result.Equal, c.equal) << c.message;
        EXPECT_EQ(result.Message, c.message);
    }
}

TEST(TextBuilders, SanitizeDropsWhatXmlCannotHold) {
    struct Case {
        std::string input;
        std::string output;
    };
    // Below 0x20, XML 1.0 allows just tab, line feed and carriage return. The first row passes its
    // length so that the zero byte becomes part of the input.
    const Case cases[] = {
        {std::string("a\0b", 3), "ab"},
        {"a\tb\nc\rd", "a\tb\nc\rd"},
        {"x\xED\xB0\x80y", "xy"},                   // lone low half
        {"x\xED\xA0\x80y", "xy"},                   // lone high half
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // a proper pair stays
        {"\x1F" "ok", "ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringSanitizer::Sanitize(c.input, "test"), c.output);
    EXPECT_EQ(StringSanitizer::Sanitize(std::nullopt), std::nullopt);
    EXPECT_TRUE(StringSanitizer::IsValidUnescapedXmlChar(u'\t'));
    EXPECT_FALSE(StringSanitizer::IsValidUnescapedXmlChar(u'\x1F'));
}

TEST(CommandLine, ArgumentsByName) {
    // Names are asked for without the dash: "level" finds "-level" and returns the element after
    // it.
    CommandLineUtils::SetArguments(std::vector<std::string>{"game", "-level", "5", "-batchmode"});
    EXPECT_EQ(CommandLineUtils::GetArgument("level"), "5");
    EXPECT_TRUE(CommandLineUtils::IsBatchMode());
    try {
        // A name must match the whole argument, so the beginning of "-level" is not enough.
        CommandLineUtils::GetArgument("lev");
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Can't find argument '-lev' in command line!");
    }
    // Drops the made-up list, which later tests in the same process would otherwise see.
    CommandLineUtils::SetArguments(std::nullopt);
    EXPECT_FALSE(CommandLineUtils::Arguments().empty());
}

namespace shop::windows {
// Both types exist for their names alone. They sit in nested namespaces, and one takes a type
// argument, so there is something to strip.
struct SaleWindow {};
template <typename T>
struct Slot {};
}  // namespace shop::windows

// The names windows, controllers and ad handlers are known by.
TEST(ShortTypeName, DropsNamespacesAndTemplateArguments) {
    using namespace shop::windows;
    EXPECT_EQ(QF::Utils::ShortTypeName(typeid(SaleWindow).name()), "SaleWindow");
    // The full name holds both type names; the outer one must be left, not the argument.
    EXPECT_EQ(QF::Utils::ShortTypeName(typeid(Slot<SaleWindow>).name()), "Slot");
    EXPECT_EQ(QF::Utils::ShortTypeName(typeid(int).name()), "int");
    // Text that cannot be demangled comes back unchanged.
    EXPECT_EQ(QF::Utils::ShortTypeName("not a mangled name"), "not a mangled name");
}

}  // namespace
