/*
 * Compares two routes from state to JSON text: members written directly through JsonTextWriter,
 * and a tree that JsonSerializer writes. The first test saves a document mixing a record with its
 * own WriteJsonText, records that go through to_json, and a null record. The second drives the
 * writer alone under several settings. Record types are registered before the document is written,
 * and a type that writes itself is registered with RecordText as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/state/RecordText.h"
#include "core/state/StateData.h"
#include "core/state/StateTypes.h"
#include "core/utils/JsonUtils.h"
#include "foundation/json/JsonTextWriter.h"

// A save document written record by record, some records writing their own
// text, is byte for byte the text of the document's whole tree.
namespace {

using Dozered::Core::Controller::State::BaseState;
using Dozered::Core::State::RecordText;
using Dozered::Core::State::StateData;
using Dozered::Core::State::StateTypes;
using QF::Utils::Serializers::Json;
using QF::Utils::Serializers::JsonSerializer;
using QF::Utils::Serializers::JsonSerializerSettings;
using QF::Utils::Serializers::JsonTextWriter;

// A record with a tree among its members, writing its own text.
struct LedgerState : BaseState {
    static constexpr std::string_view FullName = "Tests.State.LedgerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
    std::string Owner;
    Json Entries;
};
// Member order here is part of the result: it must match WriteJsonText for this type, base members
// first, since the tree keeps the order in which members were inserted.
void to_json(Json& json, const LedgerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    json["Owner"] = state.Owner;
    json["Entries"] = state.Entries;
    json["Nothing"] = nullptr;
}
void from_json(const Json& json, LedgerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    // A missing key gives an empty owner, and below a null tree, instead of an error.
    state.Owner = json.value("Owner", std::string());
    state.Entries = json.value("Entries", Json());
}
// Mirrors to_json member by member. A member added, renamed or moved in one of the two has to
// change in the other, or the texts stop being equal.
void WriteJsonText(JsonTextWriter& out, const LedgerState& state) {
    RecordText::BaseMembers(out, state);
    out.Member("Owner", state.Owner);
    out.Member("Entries", state.Entries);
    // Passes the null on instead of skipping it here, so leaving it out is up to the writer and
    // its settings.
    out.Member("Nothing", Json());
}

// A record written through its tree.
struct MemoState : BaseState {
    static constexpr std::string_view FullName = "Tests.State.MemoState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
    std::string Text;
};
void to_json(Json& json, const MemoState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    json["Text"] = state.Text;
}
void from_json(const Json& json, MemoState& state) {
    from_json(json, static_cast<BaseState&>(state));
    state.Text = json.value("Text", std::string());
}

// A record written through its tree whose members name a "$type" of their own
// (after other members) and hold nulls.
struct TaggedState : BaseState {
    static constexpr std::string_view FullName = "Tests.State.TaggedState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};
void to_json(Json& json, const TaggedState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    json["Before"] = nullptr;
    json["Count"] = 7;
    // Set after "Before" and "Count", yet it must come out first and replace the registered type
    // name, so the tree route cannot simply put its own "$type" ahead of the members.
    json["$type"] = "Tests.State.Renamed, Tests";
    json["After"] = Json::array({nullptr, "a<b"});
}
void from_json(const Json& json, TaggedState& state) { from_json(json, static_cast<BaseState&>(state)); }

// Members of every kind, with text that needs escapes.
Json Entries() {
    Json entries = Json::object();
    for (int i = 0; i < 40; ++i) {
        Json entry = Json::object();
        // Mixes HTML characters, both quote marks, control characters and a non-ASCII character,
        // so each kind of escaping has to agree between the two routes.
        entry["Name"] = "Fish & Chips <" + std::to_string(i) + "> \"'\n\t\xE2\x80\xA8";
        entry["Stars"] = Json::array({i % 4, 1.5, true, nullptr, Json::object(), Json::array()});
        entry["Coins"] = i * -1234567LL;
        // The largest unsigned 64-bit value does not fit a signed one, so a route that went
        // through a signed integer would change it. "Coins" covers the negative side, from 0 down
        // to -48148113 at i = 39.
        entry["Big"] = 18446744073709551615ULL;
        entry["Missing"] = nullptr;
        entry["Empty"] = Json::object();
        entries["entry_" + std::to_string(i)] = std::move(entry);
    }
    return entries;
}

TEST(RecordTextTest, ADocumentOfRecordsIsTheTextOfItsTree) {
    StateTypes::Register<LedgerState>();
    StateTypes::Register<MemoState>();
    StateTypes::Register<TaggedState>();
    RecordText::Register<LedgerState>();
    // These two checks prove that the document really uses both routes. If the ledger were not
    // registered, it would go through its tree and the comparison would say nothing about
    // WriteJsonText.
    ASSERT_NE(RecordText::Find(typeid(LedgerState)), nullptr);
    EXPECT_EQ(RecordText::Find(typeid(MemoState)), nullptr);

    auto ledger = std::make_shared<LedgerState>();
    ledger->SetCfgVer(3);
    ledger->Owner = "Ann <&>";
    ledger->Entries = Entries();
    auto memo = std::make_shared<MemoState>();
    memo->Text = "pie\\crust";
    StateData document;
    document.ClientVersion = 102030004;
    document.ChangedExternally = true;
    document.ControllerStates.Add("memo", memo);
    document.ControllerStates.Add("ledger", ledger);
    // A second record of the same type under another key, with its text left empty.
    document.ControllerStates.Add("memo_again", std::make_shared<MemoState>());
    document.ControllerStates.Add("tagged", std::make_shared<TaggedState>());
    // An entry without a record must also give the same text on both routes.
    document.ControllerStates.Add("none", nullptr);

    const JsonSerializer& serializer = Dozered::Utils::JsonUtils::Serializer().Serializer();
    const std::string text = document.CreateJson();
    // The expected text comes from the same document, so a difference points to the
    // record-by-record route and not to the data.
    EXPECT_EQ(text, serializer.Write(serializer.ToTree(document)));
    // The record that wrote itself stands under its type name, first.
    const Json read = Json::parse(text);
    EXPECT_EQ(read["states"]["ledger"].begin().key(), "$type");
    EXPECT_EQ(read["states"]["ledger"]["$type"], StateTypes::TypeName(LedgerState::FullName));
    // WriteJsonText did pass this member, so its absence shows that the null was dropped while
    // writing.
    EXPECT_FALSE(read["states"]["ledger"].contains("Nothing"));
    // A record written through its tree: its own "$type" stands first, in place of its type name.
    EXPECT_EQ(read["states"]["memo"].begin().key(), "$type");
    EXPECT_EQ(read["states"]["tagged"].begin().key(), "$type");
    EXPECT_EQ(read["states"]["tagged"]["$type"], "Tests.State.Renamed, Tests");
}

// The writer under each setting writes what Write writes of the same tree.
TEST(RecordTextTest, TheWriterWritesAsWriteDoesUnderEverySetting) {
    struct Case {
        bool ignoreNullValues;
        bool escapeHtml;
        int indentation;
    };
    // The rows cover all four combinations of the two flags, with four different indentations
    // spread over them.
    const Case cases[] = {{true, true, -1}, {false, false, -1}, {true, false, 2}, {false, true, 0}, {false, false, 4}};
    // These names are not in alphabetical order, so the comparison holds only if the tree keeps
    // insertion order, which the calls on the writer below repeat.
    Json tree = Json::object();
    tree["first"] = 1;
    tree["none"] = nullptr;
    tree["nested"] = Entries();
    tree["empty"] = Json::object();
    tree["last"] = "x<y>";
    for (const Case& c : cases) {
        JsonSerializerSettings settings;
        settings.ignoreNullValues = c.ignoreNullValues;
        settings.escapeHtml = c.escapeHtml;
        settings.indentation = c.indentation;
        const JsonSerializer serializer(settings);
        JsonTextWriter out(serializer);
        out.BeginObject();
        out.Member("first", 1);
        // When nulls are left out, the separator has to go with the member: "nested" must follow
        // "first" with a single comma.
        out.Member("none", Json());
        out.BeginObject("nested");
        // Each entry is itself a tree, written while two objects are open, so its inner lines must
        // be indented from that depth.
        for (const auto& [key, value] : tree["nested"].items()) out.Member(key, value);
        out.EndObject();
        // Opened and closed with no member between, this must match the way Write prints an empty
        // object.
        out.BeginObject("empty");
        out.EndObject();
        out.Member("last", std::string("x<y>"));
        out.EndObject();
        // The text is taken after the outermost object is closed; the streamed settings tell which
        // row failed.
        EXPECT_EQ(out.Take(), serializer.Write(tree))
            << "nulls left out " << c.ignoreNullValues << ", html " << c.escapeHtml << ", indentation " << c.indentation;
    }
}

}  // namespace
