/*
 * Checks how records become JSON text and come back, and how damaged or loosely typed JSON is
 * treated. A small family of records with a common base is registered under type names, and an
 * adapter built from settings and that registry does the converting. A record held through a
 * pointer to its base is written with its type name, and on reading that name decides which type
 * is made. The later tests turn to the plain serializer, the tokenizer for state texts, tolerant
 * member reads and loading with a backup file. Failures show as exceptions, as result values, or
 * as defaults with a log entry, which LogCapture collects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/io/FileSystem.h"
#include "foundation/files/DocumentFile.h"
#include "foundation/files/FileUtils.h"
#include "foundation/json/JsonExtensions.h"
#include "foundation/json/JsonLoadResult.h"
#include "foundation/json/JsonSerializerAdapter.h"
#include "foundation/json/JsonSerializerExtensions.h"
#include "foundation/json/JsonStateUtils.h"
#include "tests/foundation/ErrorTestHelpers.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using QF::Utils::Extensions::JsonExtensions;
using QF::Utils::Extensions::JsonSerializerExtensions;
using QF::Utils::JsonUtils::JsonLoadResult;
using QF::Utils::JsonUtils::JsonLoadResultType;
using QF::Utils::Serializers::Json;
using QF::Utils::Serializers::JsonReaderException;
using QF::Utils::Serializers::JsonSerializationException;
using QF::Utils::Serializers::JsonSerializer;
using QF::Utils::Serializers::JsonSerializerAdapter;
using QF::Utils::Serializers::JsonSerializerSettings;
using QF::Utils::Serializers::JsonStateUtils;
using QF::Utils::Serializers::JsonTypeRegistry;
using Tokenize = QF::Utils::Serializers::JsonStateUtils::JsonTokenizeResult;

// A small family of saved records, shaped like the game's state records.
struct BaseState {
    // Makes the family polymorphic, which the dynamic casts in the tests need to tell the real
    // type behind a base pointer.
    virtual ~BaseState() = default;
    int cfg_ver = 0;
};
struct PlayerState : BaseState {
    std::string Name;
    // Without a value this is written as null, which the save settings then leave out.
    std::optional<int> Level;
    // Declared as the base, so the real type must travel in the text as a type name.
    std::shared_ptr<BaseState> Extra;
};
struct ShopState : BaseState {
    std::vector<std::string> Bought;
};

void to_json(Json& j, const BaseState& s) { j["cfg_ver"] = s.cfg_ver; }
// A missing version gives 0, so it overwrites whatever the object held before.
void from_json(const Json& j, BaseState& s) { s.cfg_ver = j.value("cfg_ver", 0); }
// The base part goes first, which puts cfg_ver ahead of the record's own members. The tree keeps
// members in the order they were added, and tests that compare whole texts rely on it.
void to_json(Json& j, const PlayerState& s) {
    to_json(j, static_cast<const BaseState&>(s));
    j["Name"] = s.Name;
    j["Level"] = s.Level ? Json(*s.Level) : Json(nullptr);
    j["Extra"] = s.Extra;
}
// A member missing from the text leaves its field as it was, which is what lets Populate change
// only what is given. A null Level counts as missing too.
void from_json(const Json& j, PlayerState& s) {
    from_json(j, static_cast<BaseState&>(s));
    if (j.contains("Name")) s.Name = j.at("Name").get<std::string>();
    if (j.contains("Level") && !j.at("Level").is_null()) s.Level = j.at("Level").get<int>();
    // Reading through a pointer to the base lets the type name in the text choose the record type,
    // at any level of nesting.
    if (j.contains("Extra")) s.Extra = j.at("Extra").get<std::shared_ptr<BaseState>>();
}
void to_json(Json& j, const ShopState& s) {
    to_json(j, static_cast<const BaseState&>(s));
    j["Bought"] = s.Bought;
}
void from_json(const Json& j, ShopState& s) {
    from_json(j, static_cast<BaseState&>(s));
    // A missing list empties the field, unlike the members of PlayerState, which keep their
    // values.
    s.Bought = j.value("Bought", std::vector<std::string>{});
}

// The document: records in a fixed order under "states".
struct Document {
    int client_ver = 0;
    // Pairs in a vector keep the order of the records, where a std::map would sort them by key.
    std::vector<std::pair<std::string, std::shared_ptr<BaseState>>> states;
};
void to_json(Json& j, const Document& d) {
    j["client_ver"] = d.client_ver;
    // Set before the loop so that a document without records still has this member; reading
    // requires it.
    j["states"] = Json::object();
    for (const auto& [key, state] : d.states) j["states"][key] = state;
}
void from_json(const Json& j, Document& d) {
    d.client_ver = j.value("client_ver", 0);
    // Records already in the document are replaced by those in the text, not added to.
    d.states.clear();
    // A text without "states" throws here, while a missing client_ver just gives 0.
    for (const auto& [key, state] : j.at("states").items()) d.states.emplace_back(key, state.get<std::shared_ptr<BaseState>>());
}

// These strings are what stands in the saved text. They do not depend on the C++ type names, so
// renaming a struct leaves saved texts readable.
constexpr const char* PlayerName = "Game.State.PlayerState, Game";
constexpr const char* ShopName = "Game.State.ShopState, Game";

// Both records are registered with BaseState as their base, so a pointer to it can be read as
// either of them.
std::shared_ptr<JsonTypeRegistry> Types() {
    auto types = std::make_shared<JsonTypeRegistry>();
    types->Register<PlayerState, BaseState>(PlayerName);
    types->Register<ShopState, BaseState>(ShopName);
    return types;
}

// The settings of the adapter tests. A serializer built without settings keeps nulls and leaves
// HTML characters as they are, as the tests further down show.
JsonSerializerSettings SaveSettings() {
    JsonSerializerSettings settings;
    settings.ignoreNullValues = true;
    settings.escapeHtml = true;
    settings.typeNames = true;
    return settings;
}

class JsonAdapterTest : public ::testing::Test {
protected:
    JsonSerializerAdapter _adapter{std::make_shared<JsonSerializer>(SaveSettings(), Types())};
};

// The name holds the five characters that HTML escaping changes, and Level is left empty to give a
// null. The shop hangs both under the player and in its own entry; it is written out in full at
// each place.
Document SampleDocument() {
    Document d;
    d.client_ver = 119001037;
    auto player = std::make_shared<PlayerState>();
    player->cfg_ver = 2;
    player->Name = "Ann <\"&'>";
    auto shop = std::make_shared<ShopState>();
    shop->Bought = {"pack"};
    player->Extra = shop;
    d.states = {{"player_info", player}, {"shop", shop}};
    return d;
}

// The document itself gets no type name, since it is not held through a base pointer. Level is
// absent because it was null.
TEST_F(JsonAdapterTest, RecordsCarryTheirTypeNameFirstAndNullsAreLeftOut) {
    EXPECT_EQ(_adapter.ToJson(SampleDocument(), false),
              R"({"client_ver":119001037,"states":{"player_info":{"$type":"Game.State.PlayerState, Game","cfg_ver":2,)"
              R"("Name":"Ann \u003c\u0022\u0026\u0027\u003e","Extra":{"$type":"Game.State.ShopState, Game","cfg_ver":0,)"
              R"("Bought":["pack"]}},"shop":{"$type":"Game.State.ShopState, Game","cfg_ver":0,"Bought":["pack"]}}})");
}

TEST_F(JsonAdapterTest, RenamingTurnsEveryTypePropertyIntoTheTransportName) {
    const std::string json = _adapter.ToJson(SampleDocument(), true);
    EXPECT_EQ(json.find("\"$type\""), std::string::npos);
    size_t count = 0;
    for (size_t at = json.find("\"__type\""); at != std::string::npos; at = json.find("\"__type\"", at + 1)) ++count;
    // One for the player, one for the shop inside it and one for the shop's own entry.
    EXPECT_EQ(count, 3u);  // nested ones included

    // The same flag on reading turns the names back before the records are made, so the real types
    // return, the nested shop included.
    const auto back = _adapter.ToObject<Document>(json, true);
    ASSERT_EQ(back.states.size(), 2u);
    const auto player = std::dynamic_pointer_cast<PlayerState>(back.states[0].second);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Name, "Ann <\"&'>");
    EXPECT_EQ(player->cfg_ver, 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<ShopState>(player->Extra));
    EXPECT_FALSE(player->Level.has_value());

    // Without renaming "__type" is just another member: the declared type is made.
    const auto plain = _adapter.ToObject<Document>(json, false);
    // The entry comes back as a plain BaseState, which reads cfg_ver and ignores the rest.
    EXPECT_FALSE(std::dynamic_pointer_cast<PlayerState>(plain.states[0].second));
    EXPECT_EQ(plain.states[0].second->cfg_ver, 2);

    // The replacement is textual: a string value that is exactly the name changes too.
    EXPECT_EQ(JsonSerializerAdapter::ToTransportTypeName(R"({"note":"$type","x":"a$type"})"),
              R"({"note":"__type","x":"a$type"})");
}

// What counts is the declared type of the pointer against the type it holds. A PlayerState behind
// its own pointer type needs no name, since a reader asking for that type knows it already; behind
// a base pointer the name is needed.
TEST_F(JsonAdapterTest, TypeNamesOnlyWhereTheRunTimeTypeDiffers) {
    auto player = std::make_shared<PlayerState>();
    player->Name = "a";
    EXPECT_EQ(_adapter.ToJson(player, false), R"({"cfg_ver":0,"Name":"a"})");
    EXPECT_EQ(_adapter.ToJson(std::shared_ptr<BaseState>(player), false),
              R"({"$type":"Game.State.PlayerState, Game","cfg_ver":0,"Name":"a"})");
    // Leaving out nulls concerns members of objects; a null at the top is still written.
    EXPECT_EQ(_adapter.ToJson(std::shared_ptr<BaseState>(), false), "null");
}

// An unknown name, a known name of a type that does not fit the pointer, and a value of the wrong
// kind are errors in the data. Text that is not JSON at all gives a different exception, so a
// caller can tell the two apart.
TEST_F(JsonAdapterTest, UnknownOrIncompatibleTypeNamesFail) {
    EXPECT_THROW(_adapter.ToObject<std::shared_ptr<BaseState>>(R"({"$type":"Game.Gone, Game"})", false),
                 JsonSerializationException);
    EXPECT_THROW(_adapter.ToObject<std::shared_ptr<PlayerState>>(R"({"$type":"Game.State.ShopState, Game"})", false),
                 JsonSerializationException);
    EXPECT_THROW(_adapter.ToObject<Document>(R"({"states":{"a":{"cfg_ver":"two"}}})", false),
                 JsonSerializationException);
    EXPECT_THROW(_adapter.ToObject<Document>(R"({"states":)", false), JsonReaderException);
    auto registry = Types();
    EXPECT_TRUE(registry->IsTypeSupported(PlayerName));
    EXPECT_FALSE(registry->IsTypeSupported("Game.Gone, Game"));
}

TEST_F(JsonAdapterTest, PopulateFillsAnExistingObject) {
    PlayerState player;
    player.Name = "kept";
    player.Level = 4;
    // Only cfg_ver is given, so the name and level set above must survive.
    _adapter.Populate(player, R"({"cfg_ver":3})", false);
    EXPECT_EQ(player.cfg_ver, 3);
    EXPECT_EQ(player.Name, "kept");
    EXPECT_EQ(player.Level, 4);

    Document document;
    // The transport name is turned back while the tree is made, so filling the document from the
    // tree needs no flag of its own.
    _adapter.PopulateFromToken(document, _adapter.ToJObject(R"({"client_ver":5,"states":{"p":{"__type":")" +
                                                                std::string(PlayerName) + R"(","Name":"n"}}})",
                                                            true));
    EXPECT_EQ(document.client_ver, 5);
    ASSERT_EQ(document.states.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<PlayerState>(document.states[0].second)->Name, "n");
}

// The library's own dump is the reference. The values cover the ends of the 64-bit range, negative
// zero, the smallest double and numbers on both sides of the switch to exponents.
TEST(JsonSerializer, NumbersAndLiteralsAreWrittenAsTheLibraryDumpsThem) {
    Json tree = Json::array({0, -1, 42u, INT64_MIN, INT64_MAX, UINT64_MAX, 1.0, -0.0, 0.1, 1.5e300, 5e-324, 2.5e-5,
                             123456789.125, 1e21, 1e15, true, false, nullptr});
    // JSON has no form for infinity or NaN. The library writes null for them, and the writer must
    // do the same.
    tree.push_back(std::numeric_limits<double>::infinity());
    tree.push_back(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(JsonSerializer().Write(tree), tree.dump());
}

TEST(JsonSerializer, SettingsShapeTheText) {
    const Json tree = Json::parse(R"({"a":null,"b":[1,null,"x<y"],"c":{"d":1.5}})");
    // Without settings the text is compact, nulls stay and "<" is not escaped.
    EXPECT_EQ(JsonSerializer().Write(tree), R"({"a":null,"b":[1,null,"x<y"],"c":{"d":1.5}})");
    JsonSerializerSettings settings;
    settings.ignoreNullValues = true;
    settings.escapeHtml = true;
    settings.indentation = 2;
    // The null member a disappears, but the null inside the array stays, as dropping it would
    // shift the elements after it.
    EXPECT_EQ(JsonSerializer(settings).Write(tree), "{\n  \"b\": [\n    1,\n    null,\n    \"x\\u003cy\"\n  ],\n"
                                                    "  \"c\": {\n    \"d\": 1.5\n  }\n}");
    EXPECT_EQ(JsonSerializer().Write(Json("tab\tnl\n\x01 \xE2\x80\xA8 \xC3\xA9")),
              "\"tab\\tnl\\n\\u0001 \\u2028 \xC3\xA9\"");
    // The parser skips comments, which strict JSON does not allow.
    EXPECT_EQ(JsonSerializer::Parse("// comment\n{\"a\":1}")["a"], 1);
}

// Every character that is escaped, in both escaping modes, in runs and alone,
// and long texts that outgrow the writer's first buffer.
TEST(JsonSerializer, StringsAreEscapedTheSameInEveryMode) {
    JsonSerializerSettings html;
    html.escapeHtml = true;
    const std::vector<std::tuple<std::string, std::string, std::string>> cases{
        {"plain", R"("plain")", R"("plain")"},
        {"\"q\" \\ /", R"("\"q\" \\ /")", R"("\u0022q\u0022 \\ /")"},
        {"<a href='x'>&</a>", R"("<a href='x'>&</a>")", R"("\u003ca href=\u0027x\u0027\u003e\u0026\u003c/a\u003e")"},
        {"\b\f\n\r\t\x1f\x7f", R"("\b\f\n\r\t\u001f)" "\x7f\"", R"("\b\f\n\r\t\u001f)" "\x7f\""},
        {"\xC2\x85|\xC2\xA0|\xE2\x80\xA9|\xE2\x80\xA0|\xE2", "\"\\u0085|\xC2\xA0|\\u2029|\xE2\x80\xA0|\xE2\"",
         "\"\\u0085|\xC2\xA0|\\u2029|\xE2\x80\xA0|\xE2\""},
        {std::string("a\0b", 3), R"("a\u0000b")", R"("a\u0000b")"},
        {"", R"("")", R"("")"},
    };
    for (const auto& [text, plain, escaped] : cases) {
        EXPECT_EQ(JsonSerializer().Write(Json(text)), plain) << plain;
        EXPECT_EQ(JsonSerializer(html).Write(Json(text)), escaped) << escaped;
    }
    Json many = Json::object();
    // Runs of 0 to 49 plain characters before the escaped ones make the escapes fall at many
    // different positions in the buffer.
    for (int i = 0; i < 3000; ++i) many["k" + std::to_string(i)] = std::string(i % 50, 'x') + "<\n" + std::to_string(i);
    EXPECT_EQ(JsonSerializer().Write(many), many.dump());
}

TEST(JsonSerializer, ReleaseEmptiesATreeOfAnyDepth) {
    Json deep = Json::array();
    Json* at = &deep;
    // Each round adds an object and an array inside it, so the tree ends 10,001 levels deep with
    // its outer array. The pointer stays valid because no array gets a second element that could
    // move the first.
    for (int i = 0; i < 5000; ++i) at = &at->emplace_back(Json::object({{"n", i}, {"next", Json::array()}}))["next"];
    Json wide = Json::parse(R"({"a":[1,{"b":["c",{}]}],"d":"e"})");
    // Recursing once per level would use stack in proportion to the depth. The tree is null
    // afterwards, so its destructor has nothing left to walk.
    JsonSerializer::Release(deep);
    JsonSerializer::Release(wide);
    EXPECT_TRUE(deep.is_null());
    EXPECT_TRUE(wide.is_null());
}

TEST_F(JsonAdapterTest, TokenizingStateJson) {
    // Empty text and exactly {} or [] count as no input. Next the text must begin and end with its
    // brackets, untrimmed, so one space in front or one line break behind is refused before
    // parsing. What passes is parsed: [1,2] gets this far and fails because the result is not an
    // object.
    const std::vector<std::pair<std::string, Tokenize>> cases{
        {"", Tokenize::NullInput},
        {"{}", Tokenize::NullInput},
        {"[]", Tokenize::NullInput},
        {" {\"a\":1}", Tokenize::InvalidStartToken},
        {"{\"a\":1}\n", Tokenize::InvalidStartToken},
        {"   ", Tokenize::InvalidStartToken},
        {"[1,2]", Tokenize::TokenizeException},  // valid, but no object
        {"{\"a\":}", Tokenize::TokenizeException},
        {"{\"a\":1}", Tokenize::Success},
    };
    for (const auto& [json, expected] : cases) {
        testlog::LogCapture log;
        // Filled beforehand, so that the check below shows a failed call emptying it.
        std::optional<Json> tree = Json::object();
        EXPECT_EQ(JsonStateUtils::TokenizeStateJson(_adapter, json, false, tree), expected) << json;
        EXPECT_EQ(tree.has_value(), expected == Tokenize::Success) << json;
        // Only a text that got as far as parsing and failed there is logged; the other refusals
        // stay silent.
        EXPECT_EQ(log.Text().empty(), expected != Tokenize::TokenizeException) << json << log.Text();
    }
    std::optional<Json> tree;
    ASSERT_EQ(JsonStateUtils::TokenizeStateJson(_adapter, R"({"__type":"x","n":1})", true, tree), Tokenize::Success);
    EXPECT_EQ((*tree)["$type"], "x");
    EXPECT_FALSE(JsonStateUtils::IsValidJson("{\"a\":1]"));
    // Any valid JSON will do here, an array included, while the tokenizer above accepts only an
    // object.
    EXPECT_TRUE(JsonStateUtils::IsValidJson("[1]"));
    // The comparison is exact, so the space inside the braces makes this text not empty.
    EXPECT_FALSE(JsonStateUtils::IsEmptyJson("{ }"));
}

TEST_F(JsonAdapterTest, TryParseLogsOnceAndGivesTheDefault) {
    Document document;
    // Left from before the call, to show that a failed parse resets the object to its default and
    // does not leave it as it was.
    document.client_ver = 9;
    testlog::LogCapture log;
    EXPECT_FALSE(JsonSerializerExtensions::TryParse(_adapter, "{\"client_ver\":", document));
    EXPECT_EQ(document.client_ver, 0);
    EXPECT_EQ(log.Count("[Exception!]"), 1) << log.Text();

    // The transport name is understood here although no flag is passed, so this call does the
    // renaming by itself.
    EXPECT_TRUE(JsonSerializerExtensions::TryParse(
        _adapter, R"({"client_ver":3,"states":{"s":{"__type":")" + std::string(ShopName) + R"("}}})", document));
    EXPECT_TRUE(std::dynamic_pointer_cast<ShopState>(document.states.at(0).second));
}

TEST(JsonExtensions, LooselyTypedReads) {
    // One member for each kind of value. "huge" is the largest unsigned 64-bit number and does not
    // fit int64_t; "wide" fits 64 bits but not 32.
    const Json dict = Json::parse(R"({"s":"text","n":12,"big":1234567890123,"neg":-5,"d":3.5,"t":"12.9",)"
                                  R"("nt":"abc","b":true,"bs":"true","o":{"x":1},"l":[1],"huge":18446744073709551615,)"
                                  R"("wide":"5000000000"})");
    EXPECT_EQ(JsonExtensions::GetStr(dict, "s"), "text");
    EXPECT_EQ(JsonExtensions::GetStr(dict, "missing"), "");
    // A value of the wrong type gives no string at all, while a missing key gives an empty one, so
    // a caller can tell them apart.
    EXPECT_EQ(JsonExtensions::GetStr(dict, "n"), std::nullopt);

    struct LongCase {
        const char* key;
        int64_t value;
        // Whether reading this key must leave a log entry. A missing key gives 0 silently; a value
        // that cannot be used gives 0 and is logged.
        bool logged;
    };
    // Text is cut at the decimal point, so "12.9" reads as 12, whereas the real number 3.5 is
    // refused and gives 0.
    const LongCase longs[] = {{"n", 12, false},   {"big", 1234567890123, false}, {"neg", -5, false},
                              {"t", 12, false},   {"missing", 0, false},         {"d", 0, true},
                              {"nt", 0, true},    {"huge", 0, true},             {"o", 0, true}};
    for (const auto& c : longs) {
        testlog::LogCapture log;
        EXPECT_EQ(JsonExtensions::GetLong(dict, c.key), c.value) << c.key;
        EXPECT_EQ(!log.Text().empty(), c.logged) << c.key << log.Text();
    }
    {
        testlog::LogCapture log;
        // 5,000,000,000 is above the largest 32-bit value, 2,147,483,647, so the result is 0 with
        // a log entry and not a wrapped number. The read of "neg" adds no entry, which leaves the
        // count at one.
        EXPECT_EQ(JsonExtensions::GetInt(dict, "wide"), 0);
        EXPECT_EQ(JsonExtensions::GetInt(dict, "neg"), -5);
        EXPECT_EQ(log.Count("[Exception!]"), 1) << log.Text();
    }
    {
        testlog::LogCapture log;
        EXPECT_TRUE(JsonExtensions::GetBool(dict, "b"));
        EXPECT_FALSE(JsonExtensions::GetBool(dict, "missing"));
        // The text "true" is not taken as a boolean. Of the three reads this is the one that is
        // logged.
        EXPECT_FALSE(JsonExtensions::GetBool(dict, "bs"));
        EXPECT_EQ(log.Count("[Exception!]"), 1) << log.Text();
    }
    // The result points into the tree that was passed in and is no copy, so it is valid only as
    // long as that tree. A value of another kind gives null, as does null itself.
    EXPECT_EQ(JsonExtensions::GetDict(dict, "o"), &dict["o"]);
    EXPECT_EQ(JsonExtensions::GetDict(dict, "l"), nullptr);
    EXPECT_EQ(JsonExtensions::GetList(dict, "l"), &dict["l"]);
    EXPECT_EQ(JsonExtensions::AsList(&dict["o"]), nullptr);
    EXPECT_EQ(JsonExtensions::AsDict(nullptr), nullptr);
}

// Keeps the raw text, so a test can tell from which file a document was loaded.
struct Payload : QF::Utils::IJsonPayload {
    std::string text;
};

// The JSON save documents keep the safe-document rules of the files layer.
TEST(JsonLoadResult, SaveDocumentsShareTheFileRules) {
    EXPECT_EQ(JsonLoadResult::NotFound().ToString(), "Type: NotFound, Document: , Exception: ");
    EXPECT_TRUE(JsonLoadResult::Loaded(std::make_shared<Payload>()).Success());
    EXPECT_NE(JsonLoadResult::Loaded(std::make_shared<Payload>()).ToString().find("Payload"), std::string::npos);
    EXPECT_FALSE(JsonLoadResult::Invalid(nullptr).Success());
    EXPECT_TRUE(QF::Utils::JsonUtils::JsonSaveResult::Saved().Success());

    testkit::TempDir dir;
    const std::string path = (dir / "save.json").string();
    // The main file is cut short and the backup beside it is whole, so only a loader that falls
    // back to the backup can succeed.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(path, "{\"broken"));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(path + ".bac", "{\"good\":1}"));
    // Turns the text of a file into a result. Load calls it for the broken main file first, and
    // its Failed result leads on to the backup.
    const auto parse = [](const std::string& text, const std::string&) {
        if (!JsonStateUtils::IsValidJson(text)) return JsonLoadResult::Failed(nullptr);
        auto payload = std::make_shared<Payload>();
        payload->text = text;
        return JsonLoadResult::Loaded(payload);
    };
    const auto result = QF::Utils::DocumentFile<JsonLoadResult>::Load(path, false, parse);
    EXPECT_EQ(result.Type(), JsonLoadResultType::Loaded);
    EXPECT_EQ(std::static_pointer_cast<Payload>(result.Document())->text, "{\"good\":1}");
    // The good text has also been put back into the main file, so the next load would find it
    // there.
    EXPECT_EQ(QF::Utils::FileUtils::ReadAllText(path), "{\"good\":1}");
}

}  // namespace
