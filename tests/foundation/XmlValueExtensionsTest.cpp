/*
 * Pins down how typed values, lists, dictionaries and objects are written to XML attributes and
 * elements and read back. A Try call returns whether the text was usable and overwrites the result
 * even on failure, while a Get call returns the caller's default when the text is missing or bad.
 * The type of the result or default argument selects the overload. Collections build on that,
 * taking either direct children or the children of the first wrapper element. Objects come in
 * through Load and go out through Save, as Item shows. Expected texts are compared literally, so
 * attribute order matters.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

#include "foundation/util/TimeUtils.h"
#include "foundation/xml/XmlDocumentExtensions.h"
#include "foundation/xml/XmlElementExtensions.h"
#include "foundation/xml/XmlNodeExtensions.h"
#include "tests/foundation/LogCapture.h"

namespace {

using DateTime = std::chrono::system_clock::time_point;
const DateTime MinDateTime = DateTime::min();
using QF::Utils::TimeDelta;
using QF::Utils::Xml::XmlDocumentExtensions;
using QF::Utils::Xml::XmlElementExtensions;
using QF::Utils::Xml::XmlNodeExtensions;
using QF::Xml::XmlDocument;
using QF::Xml::XmlNode;

XmlNode Element(std::string_view xml) {
    // A growing vector relocates its documents, so nodes handed out by earlier calls have to stay
    // valid when their document moves. The object list test uses its node after such a further
    // call.
    static std::vector<XmlDocument> keep;
    keep.push_back(XmlDocument::Parse(xml));
    return keep.back().DocumentElement();
}

XmlNode WithAttr(const std::string& value) {
    // The document is local, so the returned node is used after the XmlDocument object is gone;
    // the tests count on a node staying usable then. Setting the value through SetAttribute avoids
    // escaping it for a parser.
    auto doc = XmlDocument();
    auto root = doc.CreateRoot("e");
    root.SetAttribute("v", value);
    return root;
}

TEST(XmlValues, IntegersAcceptEveryNumberStyleOfTheInvariantCulture) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // A group comma is dropped, brackets or a trailing minus negate, and an exponent is applied:
    // 1.5e1 is 15. A fraction passes only when it is zero, so 2.0 reads 2 and 2.5 is refused.
    // 2147483648 is one past the largest int32_t. The literal before "3" is split because a hex
    // escape takes in all hex digits that follow, so the 3 would become part of it.
    const Case cases[] = {
        {"1,000", 1000},  {"2.0", 2},        {"2.5", {}},          {"(5)", -5},         {" (12) ", -12},
        {"5-", -5},       {"+7", 7},         {"1e3", 1000},        {"1.5e1", 15},       {"\xC2\xA4" "3", 3},
        {"-0", 0},        {"007", 7},        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", {}}, {"", {}},        {"- 5", {}},          {",5", {}},          {".", {}},
        {"0x10", {}},     {"5e", {}},        {"(5", {}},           {"1 2", {}},         {"abc", {}},
    };
    for (const Case& c : cases) {
        // Starts at 99 so that the 0 expected after a refusal proves the result was overwritten.
        int32_t result = 99;
        EXPECT_EQ(XmlNodeExtensions::TryGetAttrValue(WithAttr(c.text), "v", result), c.value.has_value()) << c.text;
        EXPECT_EQ(result, c.value.value_or(0)) << c.text;
        EXPECT_EQ(XmlNodeExtensions::GetAttrValue(WithAttr(c.text), "v", 42), c.value.value_or(42)) << c.text;
    }
}

TEST(XmlValues, WideAndUnsignedIntegersKeepTheirRanges) {
    // 0u, int64_t{0} and uint64_t{0} choose the target type. -1 is out of range for unsigned and
    // yields the default 7 instead of wrapping round; 18446744073709551616 is one past UINT64_MAX
    // and yields 3.
    EXPECT_EQ(XmlNodeExtensions::GetAttrValue(WithAttr("4294967295"), "v", 0u), 4294967295u);
    EXPECT_EQ(XmlNodeExtensions::GetAttrValue(WithAttr("-1"), "v", 7u), 7u);
    EXPECT_EQ(XmlNodeExtensions::GetAttrValue(WithAttr("-9223372036854775808"), "v", int64_t{0}), INT64_MIN);
    EXPECT_EQ(XmlNodeExtensions::GetAttrValue(WithAttr("18446744073709551615"), "v", uint64_t{0}), UINT64_MAX);
    EXPECT_EQ(XmlNodeExtensions::GetAttrValue(WithAttr("18446744073709551616"), "v", uint64_t{3}), 3u);
}

TEST(XmlValues, FloatsReadFractionsAndWriteTheGeneralForm) {
    EXPECT_FLOAT_EQ(XmlNodeExtensions::GetAttrValue(WithAttr(" 1,234.5 "), "v", 0.0f), 1234.5f);
    EXPECT_FLOAT_EQ(XmlNodeExtensions::GetAttrValue(WithAttr("(0.25)"), "v", 0.0f), -0.25f);
    EXPECT_FLOAT_EQ(XmlNodeExtensions::GetAttrValue(WithAttr("1e39"), "v", 2.0f), 2.0f);  // out of range
    double d = 0;
    EXPECT_TRUE(XmlNodeExtensions::TryGetAttrValue(WithAttr("1e39"), "v", d));
    EXPECT_DOUBLE_EQ(d, 1e39);

    struct Case {
        float value;
        const char* text;
    };
    // Seven significant digits are written: 123456789 becomes 1.234568E+08 and 1234567.5 becomes
    // 1234568. The exponent form is used from 1e7 upwards and below 0.0001, with at least two
    // exponent digits, so 0.00001 gives 1E-05.
    const Case cases[] = {{0.1f, "0.1"},         {1.5f, "1.5"},       {-2.25f, "-2.25"},      {1e7f, "1E+07"},
                          {123456789.0f, "1.234568E+08"}, {1234567.5f, "1234568"}, {0.0001f, "0.0001"},
                          {0.00001f, "1E-05"},   {0.0f, "0"},         {100.0f, "100"}};
    for (const Case& c : cases) {
        auto root = XmlDocument().CreateRoot("e");
        XmlElementExtensions::AddAttrValue(root, "v", c.value);
        EXPECT_EQ(root.Attribute("v"), c.text);
    }
}

TEST(XmlValues, BooleansAndStrings) {
    bool flag = false;
    EXPECT_TRUE(XmlNodeExtensions::TryGetAttrValue(WithAttr(" TRUE "), "v", flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(XmlNodeExtensions::TryGetAttrValue(WithAttr("yes"), "v", flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(XmlNodeExtensions::GetAttrValue(WithAttr("no"), "v", true));

    std::string text = "x";
    // A missing attribute fails and clears the string, while a present but empty one succeeds with
    // ""; the return value is what tells them apart.
    EXPECT_FALSE(XmlNodeExtensions::TryGetAttrValue(WithAttr("a"), "missing", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(XmlNodeExtensions::TryGetAttrValue(WithAttr(""), "v", text));
    EXPECT_EQ(XmlNodeExtensions::GetAttrValue(WithAttr("a"), "missing", "def"), "def");
    EXPECT_EQ(XmlNodeExtensions::GetNotEmptyStringAttr(WithAttr("a"), "v"), "a");
    try {
        XmlNodeExtensions::GetNotEmptyStringAttr(WithAttr(""), "v");
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "GetNotEmptyStringAttr: string attribute wrong(v)");
    }
    // The document itself has no attributes.
    auto doc = XmlDocument::Parse("<root v='1'/>");
    EXPECT_FALSE(XmlNodeExtensions::HasAttrValue(doc.AsNode(), "v"));
    EXPECT_TRUE(XmlNodeExtensions::HasAttrValue(doc.DocumentElement(), "v"));
}

TEST(XmlValues, DatesReadSecondsFirstThenTheTwoTextForms) {
    struct Case {
        const char* text;
        DateTime expected;
        bool accepted;
    };
    // A whole number is taken as seconds from the start of 1970, so 86400 is 2 January. Otherwise
    // the text must be a date with two-digit month and day, optionally with hours and minutes
    // joined by a hyphen; hence 14-30 passes and 14:30 does not. A day that the calendar lacks,
    // like 29 February 2023, is refused.
    const Case cases[] = {
        {"86400", QF::Utils::TimeUtils::FromCalendar(1970, 1, 2), true},
        {"-1", QF::Utils::TimeUtils::FromCalendar(1969, 12, 31, 23, 59, 59), true},
        {"2024-03-05 14-30", QF::Utils::TimeUtils::FromCalendar(2024, 3, 5, 14, 30), true},
        {"2024-03-05", QF::Utils::TimeUtils::FromCalendar(2024, 3, 5), true},
        {"2024-03-05 14:30", MinDateTime, false},
        {"2024-3-5", MinDateTime, false},
        {"2023-02-29", MinDateTime, false},
        {"999999999999999", MinDateTime, false},  // beyond the range of a time point
        {"0001-01-01", MinDateTime, false},
        {"", MinDateTime, false},
    };
    for (const Case& c : cases) {
        DateTime result;
        EXPECT_EQ(XmlNodeExtensions::TryGetAttrValue(WithAttr(c.text), "v", result), c.accepted) << c.text;
        EXPECT_EQ(result, c.expected) << c.text;
    }
    auto root = XmlDocument().CreateRoot("e");
    XmlElementExtensions::AddAttrValue(root, "d", QF::Utils::TimeUtils::FromCalendar(1970, 1, 2) + QF::Utils::TimeSpan(9'999'999));
    EXPECT_EQ(root.Attribute("d"), "86400");
    // Fractions of a second are cut towards the past: a time between -1 and 0 is written as -1,
    // where cutting towards zero would give 0.
    XmlElementExtensions::AddAttrValue(root, "d", QF::Utils::TimeUtils::FromCalendar(1969, 12, 31, 23, 59, 59) + QF::Utils::TimeSpan(5'000'000));
    EXPECT_EQ(root.Attribute("d"), "-1");
}

TEST(XmlValues, DurationsReadMillisecondsThenTheCompactForm) {
    struct Case {
        const char* text;
        int64_t ms;
        bool accepted;
    };
    // A whole number is milliseconds; otherwise units are added up, 1m 30s giving 60000 + 30000.
    // 500ms is refused, yet abc is accepted as zero. The last number fits int64_t but is refused
    // all the same.
    const Case cases[] = {{"1500", 1500, true}, {"1m 30s", 90000, true}, {"500ms", 0, false},
                          {"abc", 0, true},     {"", 0, false},          {"99999999999999999", 0, false}};
    for (const Case& c : cases) {
        TimeDelta result = TimeDelta::FromSec(7);
        EXPECT_EQ(XmlNodeExtensions::TryGetAttrValue(WithAttr(c.text), "v", result), c.accepted) << c.text;
        EXPECT_EQ(result.MsLong(), c.ms) << c.text;
    }
    auto root = XmlDocument().CreateRoot("e");
    // Written in milliseconds, the form a reader tries first, so 1.5 s comes back as 1500 without
    // the compact form.
    XmlElementExtensions::AddAttrValue(root, "t", TimeDelta::FromSec(1.5f));
    EXPECT_EQ(root.Attribute("t"), "1500");
}

TEST(XmlValues, DeviceLanguagesByName) {
    using engine::SystemLanguage;
    SystemLanguage language = SystemLanguage::English;
    EXPECT_FALSE(XmlNodeExtensions::TryGetAttrValue(WithAttr("x"), "missing", language));
    EXPECT_EQ(language, SystemLanguage::Unknown);
    EXPECT_TRUE(XmlNodeExtensions::TryGetAttrValue(WithAttr("German"), "v", language));
    EXPECT_EQ(language, SystemLanguage::German);
    {
        testlog::LogCapture capture;  // the factory reports the bad name
        EXPECT_EQ(XmlNodeExtensions::GetAttrValue(WithAttr("Klingon"), "v", SystemLanguage::Polish), SystemLanguage::Polish);
        EXPECT_FALSE(XmlNodeExtensions::TryGetAttrValue(WithAttr("Klingon"), "v", language));
        EXPECT_EQ(language, SystemLanguage::Unknown);
    }
    auto root = XmlDocument().CreateRoot("e");
    XmlElementExtensions::AddAttrValue(root, "lang", SystemLanguage::ChineseSimplified);
    EXPECT_EQ(root.Attribute("lang"), "ChineseSimplified");
}

TEST(XmlValues, AttributesAreReplacedAndPlacedLast) {
    auto root = XmlDocument().CreateRoot("e");
    XmlElementExtensions::AddAttrValue(root, "a", 1);
    XmlElementExtensions::AddAttrValue(root, "b", true);
    XmlElementExtensions::AddAttrValue(root, "a", int64_t{-5});
    EXPECT_EQ(root.OuterXml(), R"(<e b="true" a="-5"/>)");
}

TEST(XmlValues, NonDefaultValuesOnly) {
    auto root = XmlDocument().CreateRoot("e");
    // A value equal to the default is left out, so f2, i1 and s1 are missing from the text. A
    // reader must pass the same default, or a left-out value comes back changed.
    XmlElementExtensions::AddNonDefaultValue(root, "f1", -1.0f, 1.0f);
    XmlElementExtensions::AddNonDefaultValue(root, "f2", 1.0f, 1.0f);
    XmlElementExtensions::AddNonDefaultValue(root, "i1", 3, 3);
    XmlElementExtensions::AddNonDefaultValue(root, "i2", 4u, 3u);
    XmlElementExtensions::AddNonDefaultValue(root, "s1", "x", "x");
    XmlElementExtensions::AddNonDefaultValue(root, "s2", "y", "x");
    XmlElementExtensions::AddNonDefaultValue(root, "b", false, true);
    EXPECT_EQ(root.OuterXml(), R"(<e f1="-1" i2="4" s2="y" b="false"/>)");
}

TEST(XmlValues, ChangingAnAttributeMapsItsValue) {
    auto node = Element(R"(<e b="false" i="41" s="x" bad="q"/>)");
    // Reads the attribute as the given type, applies the function and writes the result back. If
    // the read fails, as for q as int32_t or the absent none, it returns false and the attribute
    // stays as it was.
    EXPECT_TRUE(XmlNodeExtensions::TryChangeAttr<bool>(node, "b", [](bool v) { return !v; }));
    EXPECT_TRUE(XmlNodeExtensions::TryChangeAttr<int32_t>(node, "i", [](int32_t v) { return v + 1; }));
    EXPECT_TRUE(XmlNodeExtensions::TryChangeAttr<std::string>(node, "s", [](std::string v) { return v + "y"; }));
    EXPECT_FALSE(XmlNodeExtensions::TryChangeAttr<int32_t>(node, "bad", [](int32_t v) { return v; }));
    EXPECT_FALSE(XmlNodeExtensions::TryChangeAttr<bool>(node, "none", [](bool v) { return v; }));
    // Written as True here, while AddAttrValue writes true; reading ignores case, so both forms
    // load.
    EXPECT_EQ(node.Attribute("b"), "True");
    EXPECT_EQ(node.Attribute("i"), "42");
    EXPECT_EQ(node.Attribute("s"), "xy");
    EXPECT_EQ(node.Attribute("bad"), "q");
}

TEST(XmlCollections, SimpleListsAndOnlyTheFirstWrapper) {
    auto node = Element(R"(<r><i v="1"/><i v="x"/><i/><p><i v="5"/><s n="a"/><s/></p><p><i v="6"/></p></r>)");
    // The direct i children read 1, x and nothing; the last two become the default -1, so the list
    // keeps its length. The i inside p is not a direct child and is left out.
    EXPECT_EQ(XmlNodeExtensions::LoadNodeList(node, "i", "v", -1), (std::vector<int32_t>{1, -1, -1}));
    EXPECT_EQ(XmlNodeExtensions::LoadNodeList(node, "p", "i", "v", 0), (std::vector<int32_t>{5}));
    EXPECT_EQ(XmlNodeExtensions::LoadNodeList(node, "p", "s", "n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(XmlNodeExtensions::LoadNodeList(node, "none", "i", "v", 0).empty());
    // Neither wrapper nor default is given here, and the third i has no v: this form throws where
    // the wrapped string form above yields "".
    EXPECT_THROW(XmlNodeExtensions::LoadNodeList(node, "i", "v"), std::logic_error);

    auto root = XmlDocument().CreateRoot("r");
    XmlElementExtensions::SaveNodeList(root, "f", "v", std::vector<float>{1.5f, 2.0f});
    XmlElementExtensions::SaveNodeListWithParent(root, "names", "n", "v", std::vector<std::string>{"a"});
    EXPECT_EQ(root.OuterXml(), R"(<r><f v="1.5"/><f v="2"/><names><n v="a"/></names></r>)");
    EXPECT_EQ(XmlNodeExtensions::LoadNodeList(root, "f", "v", 0.0f), (std::vector<float>{1.5f, 2.0f}));
}

struct Item {
    std::string name;
    int count = 0;
    std::shared_ptr<Item> self;

    std::shared_ptr<Item> Load(const XmlNode& node) {
        name = XmlNodeExtensions::GetAttrValue(node, "n", "");
        count = XmlNodeExtensions::GetAttrValue(node, "c", 0);
        // Returns a copy of this object, filled with the values just read, so the result is not
        // the object Load was called on.
        return std::make_shared<Item>(*this);
    }
    void Save(XmlNode element) const {
        XmlElementExtensions::AddAttrValue(element, "n", name);
        // Load uses the same default 0, so a left-out c reads back as 0.
        XmlElementExtensions::AddNonDefaultValue(element, "c", count, 0);
    }
};

TEST(XmlCollections, ObjectListsSkipNullItemsAndCountOnlyTheLoaded) {
    auto node = Element(R"(<r><it n="a"/><it n="b"/><it n="c"/><it n="d"/></r>)");
    std::vector<int> positions;
    int calls = 0;
    // The position counts items loaded so far, not nodes. a gets 0; b gets 1 and is turned down by
    // the null of the second call; c gets 1 again and d gets 2.
    auto list = XmlNodeExtensions::LoadNodeList(node, "it", [&](int position) -> std::shared_ptr<Item> {
        positions.push_back(position);
        return calls++ == 1 ? nullptr : std::make_shared<Item>();
    });
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->name, "a");
    EXPECT_EQ(list[1]->name, "c");
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 1, 2}));

    auto durations = XmlNodeExtensions::LoadNodeList(Element(R"(<r><t time="5"/><t time="7"/></r>)"), "t",
                                                     [](int) { return std::optional<TimeDelta>(TimeDelta()); });
    EXPECT_EQ(durations, (std::vector<TimeDelta>{TimeDelta::FromMsLong(5), TimeDelta::FromMsLong(7)}));

    auto raw = XmlNodeExtensions::LoadNodeRawList(node, "it", [](const XmlNode& child) -> std::optional<std::string> {
        const std::string name = child.Attribute("n").value_or("");
        if (name == "b") return std::nullopt;
        return name;
    });
    EXPECT_EQ(raw, (std::vector<std::string>{"a", "c", "d"}));
}

TEST(XmlCollections, ObjectListsWriteInOrderAfterExistingChildren) {
    auto root = XmlDocument().CreateRoot("r");
    root.AppendElement("first");
    std::vector<std::shared_ptr<Item>> items{std::make_shared<Item>(Item{"a", 2, nullptr}),
                                             std::make_shared<Item>(Item{"b", 0, nullptr})};
    XmlElementExtensions::SaveNodeList(root, "it", items);
    XmlElementExtensions::SaveNodeList(root, "wrap", "it", std::vector<TimeDelta>{TimeDelta::FromMsLong(3)});
    XmlElementExtensions::SaveNodeRawList(root, "raw", std::vector<int>{7},
                                          [](int v, XmlNode e) { e.SetAttribute("v", std::to_string(v)); });
    XmlElementExtensions::SaveToNewChild(root, "one", Item{"z", 1, nullptr});
    XmlElementExtensions::SaveListToNewChild(root, "many", "it", items);
    EXPECT_EQ(root.OuterXml(),
              R"(<r><first/><it n="a" c="2"/><it n="b"/><wrap><it time="3"/></wrap><raw v="7"/><one n="z" c="1"/>)"
              R"(<many><it n="a" c="2"/><it n="b"/></many></r>)");

    auto back = XmlNodeExtensions::LoadNodeList(root, "many", "it", [](int) { return std::make_shared<Item>(); });
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->count, 2);
}

TEST(XmlCollections, DictionariesNeedKeysAndTheLaterKeyWins) {
    auto node = Element(R"(<r><e name="a" value="1"/><e name="b" value="x"/><e name="a" value="3"/></r>)");
    auto dict = XmlNodeExtensions::LoadNodeDict(node, "e", -1);
    EXPECT_EQ(dict, (QF::Utils::Xml::XmlDictionary<int32_t>{{"a", 3}, {"b", -1}}));
    // A missing key and an empty one both throw; there is no default for keys as there is for
    // values.
    EXPECT_THROW(XmlNodeExtensions::LoadNodeDict(Element(R"(<r><e value="1"/></r>)"), "e", 0), std::logic_error);
    EXPECT_THROW(XmlNodeExtensions::LoadNodeDict(Element(R"(<r><e name="" value="1"/></r>)"), "e", "d"),
                 std::logic_error);

    auto wrapped = XmlNodeExtensions::LoadNodeDict(
        Element(R"(<r><p><e name="k" value="true"/></p><p><e name="j" value="true"/></p></r>)"), "p", "e", false);
    EXPECT_EQ(wrapped, (QF::Utils::Xml::XmlDictionary<bool>{{"k", true}}));

    auto objects = Element(R"(<r><p><it name="x" n="1"/><it name="y" n="2"/><it name="x" n="3"/></p></r>)");
    std::vector<std::pair<std::string, int>> calls;
    // The callback runs for a repeated key too: the third call gets x again with position 2, and
    // its item, with n of 3, takes the place of the first.
    auto items = XmlNodeExtensions::LoadNodeDict(objects, "p", "it", [&](const std::string& key, int position) {
        calls.emplace_back(key, position);
        return std::make_shared<Item>();
    });
    EXPECT_EQ(items.size(), 2u);
    EXPECT_EQ(items["x"]->name, "3");
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, int>>{{"x", 0}, {"y", 1}, {"x", 2}}));
}

TEST(XmlCollections, DictionariesWriteInTheMapsOrder) {
    auto root = XmlDocument().CreateRoot("r");
    XmlElementExtensions::SaveNodeDict(root, "e", std::map<std::string, int>{{"a", 1}, {"b", 2}});
    // The key goes into the name attribute ahead of the object's own. Item saves under n, so the
    // two do not collide.
    XmlElementExtensions::SaveNodeDictWithParent(root, "p", "o",
                                                 std::map<std::string, Item>{{"k", Item{"n", 0, nullptr}}});
    EXPECT_EQ(root.OuterXml(),
              R"(<r><e name="a" value="1"/><e name="b" value="2"/><p><o name="k" n="n"/></p></r>)");
    auto back = XmlNodeExtensions::LoadNodeDict(root, "e", 0);
    EXPECT_EQ(back.at("b"), 2);
}

TEST(XmlCollections, FirstNodesAndLoadingFromAChild) {
    auto node = Element(R"(<r><a><b n="1"/><b n="2"/></a><a><c/></a><t time="250"/></r>)");
    EXPECT_EQ(XmlNodeExtensions::SelectFirstNode(node, "a", "b").Attribute("n"), "1");
    // c exists, but in the second a. The search goes on in the first match of a alone, unlike the
    // path a/c.
    EXPECT_FALSE(XmlNodeExtensions::SelectFirstNode(node, "a", "c"));
    EXPECT_FALSE(XmlNodeExtensions::SelectFirstNode(XmlNode(), "a"));

    // The last argument doubles as target and fallback: with no match it comes back as given.
    EXPECT_EQ(XmlNodeExtensions::LoadFromXPath(node, "t", TimeDelta::FromSec(9)), TimeDelta::FromMsLong(250));
    EXPECT_EQ(XmlNodeExtensions::LoadFromXPath(node, "missing", TimeDelta::FromSec(9)), TimeDelta::FromSec(9));
    // A null target stays null although a exists, as there is no object to load into.
    EXPECT_EQ(XmlNodeExtensions::LoadFromXPath(node, "a", std::shared_ptr<Item>()), nullptr);
    // XPath positions count from 1, so b[2] is the one with n of 2.
    EXPECT_EQ(XmlNodeExtensions::LoadFromXPathStrict(node, "a/b[2]", std::make_shared<Item>())->name, "2");
    auto untouched = std::make_shared<Item>(Item{"keep", 0, nullptr});
    EXPECT_EQ(XmlNodeExtensions::LoadFromXPathStrict(node, "a/b[3]", untouched), untouched);
    // A null node throws here, whereas SelectFirstNode returns an empty node for it.
    EXPECT_THROW(XmlNodeExtensions::LoadFromXPath(XmlNode(), "t", TimeDelta()), std::invalid_argument);
}

TEST(XmlCollections, VectorsRoundTrip) {
    auto root = XmlDocument().CreateRoot("v");
    XmlNodeExtensions::SaveVectorToNode({1.5f, -2.25f}, root);
    EXPECT_EQ(XmlNodeExtensions::CreateVectorFromNode(root), (engine::Vector2{1.5f, -2.25f}));
    EXPECT_EQ(XmlNodeExtensions::CreateVectorFromNode(Element("<v x='q'/>")), (engine::Vector2{0, 0}));
}

TEST(XmlDocuments, CreateFromAndLoadAsUseTheRootElement) {
    XmlDocument doc;
    XmlDocumentExtensions::CreateFrom(doc, Item{"top", 4, nullptr});
    EXPECT_EQ(doc.DocumentElement().OuterXml(), R"(<root n="top" c="4"/>)");
    // The document already has its root from the first call, and a document can hold just one.
    EXPECT_THROW(XmlDocumentExtensions::CreateFrom(doc, Item{}), std::logic_error);

    auto loaded = XmlDocumentExtensions::LoadAs<Item>(doc);
    EXPECT_EQ(loaded->name, "top");
    EXPECT_EQ(XmlDocumentExtensions::LoadAs<TimeDelta>(XmlDocument::Parse("<root time='8'/>")),
              TimeDelta::FromMsLong(8));
    // A document element not named root is passed over, which gives a default TimeDelta and no
    // exception.
    EXPECT_EQ(XmlDocumentExtensions::LoadAs<TimeDelta>(XmlDocument::Parse("<other time='8'/>")), TimeDelta());
}

}  // namespace
