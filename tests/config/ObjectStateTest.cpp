/*
 * Checks the conversion between config records and ObjectState trees, the merging of such trees
 * and the filters that decide which members appear. The small record classes at the top cover each
 * kind of member and the ways in which classes can refer to each other. The serializer turns a
 * record into nodes found by their id, the parser fills a record from such nodes, and Override
 * lays one tree over another. Both tools come from Get, which shares one type cache and one error
 * logger among the tests, so a test that compares the whole error list clears it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/mapper/ConfigClass.h"
#include "config/mapper/ConfigTypes.h"
#include "config/mapper/ObjectStateParser.h"
#include "config/mapper/ObjectStateSerializer.h"
#include "config/mapper/ReflectionCache.h"
#include "config/mapper/ValueCodecs.h"
#include "tests/config/RecordingLogger.h"

namespace objectstatetest {

using QF::Core::ConfigSerializer::ConfigClass;
using QF::Core::ConfigSerializer::CustomValueMode;
using QF::Core::ConfigSerializer::IParseableConfig;

// The constructor values matter: a missing crown and a dictionary entry without a value are both
// expected to show 'leaf' and 1.
struct Leaf : IParseableConfig {
    std::string Label = "leaf";
    int32_t Weight = 1;
    static void Describe(ConfigClass<Leaf>& d) {
        d.Item("leaf");
        d.Value(&Leaf::Label, "label").CustomValue("LeafName");
        // The range gives the node its maximum of 10 and its default of 1. The access rule hides
        // the weight from a role filter that does not name Developer.
        d.Value(&Leaf::Weight, "weight").CustomRange(0, 10, 1).ConfigAccess("Role:Developer");
    }
};

// Has a member of each kind the nodes can describe: simple values, nested records, lists and
// dictionaries, with values and with records as items.
struct Tree : IParseableConfig {
    std::string Name;
    float Height = 0;
    QF::Utils::TimeDelta Age;
    std::shared_ptr<Leaf> Crown;
    std::shared_ptr<Tree> Seedling;  // of its own class
    std::vector<int32_t> Rings;
    std::vector<Leaf> Leaves;
    std::map<std::string, int32_t> Marks;
    std::map<std::string, Leaf> NamedLeaves;
    int32_t Secret = 0;
    // Starts at -1, so a test can tell whether the position passed to the parser has arrived.
    int32_t Position = -1;
    // Not described, so it never appears as a node, and a copy read back counts only its own hook
    // runs.
    int HookRuns = 0;

    // The order here is not quite that of the nodes. Simple values come first, so secret and
    // position stand before the crown, and within each group this order is kept.
    static void Describe(ConfigClass<Tree>& d) {
        d.Item("tree");
        d.Value(&Tree::Name, "name");
        d.Value(&Tree::Height, "height").Format("1");
        d.Value(&Tree::Age, "age").Format("cmplx");
        d.Value(&Tree::Crown, "crown").CustomValue("CrownKind");
        d.Value(&Tree::Seedling, "seedling");
        // The mode says which part the name is for. Value puts RingKind on the elements, while Key
        // below puts MarkKey on the dictionary's keys.
        d.Value(&Tree::Rings, "ring").CustomValue("RingKind", CustomValueMode::Value);
        d.Value(&Tree::Leaves, "leaf").Parent("leaves");
        d.Value(&Tree::Marks, "mark").CustomValue("MarkKey", CustomValueMode::Key);
        d.Value(&Tree::NamedLeaves, "named");
        d.Value(&Tree::Secret, "secret").ConfigAccess("Transient");
        d.Value(&Tree::Position, "position").SequenceIndex();
    }

protected:
    void OnAfterParsing() override { ++HookRuns; }
};

// Two classes that hold each other.
struct Egg;
// Egg is only declared at this point, which is enough for a vector of shared pointers. Describe is
// defined further down, where Egg is complete.
struct Hen : IParseableConfig {
    std::vector<std::shared_ptr<Egg>> Eggs;
    std::string Breed;
    static void Describe(ConfigClass<Hen>& d);
};
struct Egg : IParseableConfig {
    std::shared_ptr<Hen> Mother;
    std::string Colour;
    static void Describe(ConfigClass<Egg>& d) {
        d.Value(&Egg::Mother, "mother");
        d.Value(&Egg::Colour, "colour").CustomValue("Colour");
    }
};
inline void Hen::Describe(ConfigClass<Hen>& d) {
    d.Value(&Hen::Eggs, "egg");
    d.Value(&Hen::Breed, "breed").CustomValue("Breed");
}

// Two classes that each hold one of the other.
struct Pong;
// Each of the two holds the other by pointer, and both pointers are null by default. The count of
// 2 makes an inner default record recognisable.
struct Ping : IParseableConfig {
    std::shared_ptr<Pong> Other;
    int32_t Count = 2;
    static void Describe(ConfigClass<Ping>& d);
};
struct Pong : IParseableConfig {
    std::shared_ptr<Ping> Other;
    static void Describe(ConfigClass<Pong>& d) { d.Value(&Pong::Other, "ping"); }
};
inline void Ping::Describe(ConfigClass<Ping>& d) {
    d.Value(&Ping::Other, "pong");
    d.Value(&Ping::Count, "count");
}

}  // namespace objectstatetest

namespace {

using namespace objectstatetest;
using namespace QF::Core::ConfigSerializer;
using QF::Core::ConfigSerializer::Data::ObjectMode;
using QF::Core::ConfigSerializer::Data::ObjectState;

// Only three classes are listed. Leaf, Egg and Pong get into the cache because members of Tree,
// Hen and Ping lead to them.
struct Tools {
    Tools()
        : cache(std::make_shared<ReflectionCache>(logger, true, ConfigTypes::Of<Tree, Hen, Ping>())),
          serializer(cache, logger),
          parser(cache, logger) {}
    // Has to stay the first member. Members are initialised in the order of declaration, and the
    // cache, the serializer and the parser all take the logger.
    std::shared_ptr<configtest::RecordingLogger> logger = std::make_shared<configtest::RecordingLogger>();
    std::shared_ptr<ReflectionCache> cache;
    ObjectStateSerializer serializer;
    ObjectStateParser parser;
};

// One set for all tests, built on first use. Errors logged by one test are still there for the
// next.
Tools& Get() {
    static Tools tools;
    return tools;
}

// Finds a direct child by its id, not one further down. Empty entries are skipped and null means
// that there is no such child. The pointer belongs to the node, so the tree must outlive it.
const ObjectState* Prop(const ObjectState& node, const std::string& id) {
    for (const auto& prop : node.Props)
        if (prop && prop->Id == id) return prop.get();
    return nullptr;
}
// These two forms allow calls to be chained. They dereference the node at once, so it must not be
// null.
const ObjectState* Prop(const ObjectState::Ptr& node, const std::string& id) { return Prop(*node, id); }
const ObjectState* Prop(const ObjectState* node, const std::string& id) { return Prop(*node, id); }

// Lists the ids in order. An empty entry shows as '(none)', so it makes a comparison fail visibly
// and not by a crash.
std::vector<std::string> Ids(const std::vector<ObjectState::Ptr>& nodes) {
    std::vector<std::string> ids;
    for (const auto& node : nodes) ids.push_back(node ? node->Id : "(none)");
    return ids;
}

// Crown and Seedling are left null on purpose, as the tests check how missing records are shown.
// The first leaf keeps its constructor values, and the 'top' entry is created by the access itself
// and then gets a weight of 7.
Tree SampleTree() {
    Tree tree;
    tree.Name = "oak";
    tree.Height = 12.5f;
    tree.Age = QF::Utils::TimeDelta::FromMin(90);
    tree.Rings = {3, 4};
    tree.Leaves.resize(2);
    tree.Leaves[1].Label = "second";
    tree.Marks = {{"a", 1}, {"b", 2}};
    tree.NamedLeaves["top"].Weight = 7;
    tree.Secret = 9;
    return tree;
}

TEST(ObjectStateSerializer, DescribesARecord) {
    const Tree tree = SampleTree();
    ObjectState::Ptr state =
        Get().serializer.SerializeToNewState(&tree, PropertyFilters::All, "root", "Trees", 1, 2, true);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->Mode, ObjectMode::Complex);
    EXPECT_EQ(state->ToString(), "'root' = ... [objectstatetest.Tree]");
    EXPECT_EQ(state->CustomValueFormat, "Trees");
    EXPECT_TRUE(state->AllowCustomValues);
    // Ten ids for eleven described members: the seedling is null and of Tree's own class, so it
    // has no node.
    EXPECT_EQ(Ids(state->Props), (std::vector<std::string>{"name", "height", "age", "secret", "position", "crown",
                                                           "ring", "leaf", "mark", "named"}));
    EXPECT_EQ(Prop(state, "name")->ToString(), "'name' = 'oak' [System.String]");
    EXPECT_EQ(Prop(state, "height")->Format, "1");
    // 90 minutes in the format set for the age are one hour and thirty minutes.
    EXPECT_EQ(Prop(state, "age")->Value, "1h 30m");
    // Without a range the limits are not numbers, and a comparison with == would be false even for
    // equal nodes. That is why isnan is used.
    EXPECT_TRUE(std::isnan(Prop(state, "name")->MinValue));

    // A missing record is shown as a new one; one of the owner's own class is left out.
    const ObjectState* crown = Prop(state, "crown");
    EXPECT_EQ(crown->Mode, ObjectMode::Complex);
    EXPECT_EQ(crown->CustomValueFormat, "CrownKind");
    EXPECT_EQ(Prop(crown, "label")->Value, "leaf");
    EXPECT_EQ(Prop(state, "seedling"), nullptr);

    const ObjectState* rings = Prop(state, "ring");
    EXPECT_EQ(rings->Mode, ObjectMode::Array);
    EXPECT_EQ(rings->ElementType, "System.Int32");
    EXPECT_EQ(rings->ElementCustomValueFormat, "RingKind");
    // Items have no names of their own, so their position serves as the id.
    EXPECT_EQ(Ids(rings->Items), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(rings->Items[1]->Value, "4");
    // The name set for the elements is repeated on each item, so an item can be used without
    // looking at its list.
    EXPECT_EQ(rings->Items[1]->CustomValueFormat, "RingKind");

    const ObjectState* leaves = Prop(state, "leaf");
    EXPECT_EQ(leaves->ElementType, "objectstatetest.Leaf");
    EXPECT_EQ(leaves->Items[1]->Mode, ObjectMode::Complex);
    EXPECT_EQ(Prop(leaves->Items[1], "label")->Value, "second");
    EXPECT_EQ(Prop(leaves->Items[1], "weight")->MaxValue, 10);
    EXPECT_EQ(Prop(leaves->Items[1], "weight")->DefaultValue, 1);

    const ObjectState* marks = Prop(state, "mark");
    EXPECT_EQ(marks->Mode, ObjectMode::Dictionary);
    EXPECT_EQ(marks->DKeyType, "System.String");
    EXPECT_EQ(marks->DKeyCustomValueFormat, "MarkKey");
    ASSERT_EQ(Ids(marks->Items), (std::vector<std::string>{"0", "1"}));
    // An entry is a node with two children, one for the key and one for the value. Its own id is
    // again the position.
    EXPECT_EQ(marks->Items[0]->Mode, ObjectMode::DictionaryEntry);
    EXPECT_EQ(marks->Items[0]->ToString(), "'key' = 'a' [System.String] => 'value' = '1' [System.Int32]");
    EXPECT_EQ(marks->Items[1]->DKey->CustomValueFormat, "MarkKey");
    EXPECT_EQ(Prop(state, "named")->Items[0]->DValue->Mode, ObjectMode::Complex);
}

TEST(ObjectStateSerializer, FiltersByAccessRule) {
    const Tree tree = SampleTree();
    ObjectState::Ptr state =
        Get().serializer.SerializeToNewState(&tree, PropertyFilters::NonTransient, "", "", 0, 0, false);
    EXPECT_EQ(Prop(state, "secret"), nullptr);
    EXPECT_NE(Prop(state, "name"), nullptr);
    ObjectState::Ptr player =
        Get().serializer.SerializeToNewState(&tree, PropertyFilters::ForRoles({"Player"}), "", "", 0, 0, false);
    // Element 5 is the crown, after name, height, age, secret and position. It is a shown default,
    // and the filter applies inside it too.
    EXPECT_EQ(Prop(player->Props.at(5), "weight"), nullptr);  // the crown's weight is for developers
    // A role filter judges only the rules about roles, so a transient member passes it.
    EXPECT_NE(Prop(player, "secret"), nullptr);
}

// No rule and an empty rule let a member through all three filters. Rules are compared exactly, so
// 'transient' in lower case does not count as Transient.
TEST(PropertyFilters, Table) {
    struct Case {
        std::optional<std::string> rule;
        bool all, nonTransient, developer;
    };
    const Case cases[] = {
        {std::nullopt, true, true, true},   {"", true, true, true},
        {"Transient", true, false, true},   {"Role:Developer", true, true, true},
        {"Role:Tester", true, true, false}, {"transient", true, true, true},
    };
    const PropertyFilter developer = PropertyFilters::ForRoles({"Developer"});
    for (const Case& c : cases) {
        EXPECT_EQ(PropertyFilters::All(c.rule), c.all);
        EXPECT_EQ(PropertyFilters::NonTransient(c.rule), c.nonTransient) << c.rule.value_or("(none)");
        EXPECT_EQ(developer(c.rule), c.developer) << c.rule.value_or("(none)");
    }
    EXPECT_EQ(AccessRules::Developer, "Role:Developer");
}

// Goes from record to nodes and back. This time both nested records exist, and so the seedling
// gets a node although it is of its owner's class.
TEST(ObjectStateParser, ReadsBackWhatWasDescribed) {
    Tree tree = SampleTree();
    tree.Crown = std::make_shared<Leaf>();
    tree.Crown->Label = "crown";
    tree.Seedling = std::make_shared<Tree>();
    tree.Seedling->Name = "sapling";
    ObjectState::Ptr state = Get().serializer.SerializeToNewState(&tree, PropertyFilters::All, "", "", 0, 0, false);
    // Without its own node the sequence index takes the position it is read at.
    std::erase_if(state->Props, [](const ObjectState::Ptr& prop) { return prop && prop->Id == "position"; });
    Tree copy;
    // The 4 is the position the record is read at, and it ends up in Position. With the node left
    // in, the described -1 would be read.
    ASSERT_TRUE(Get().parser.ParseConfig(copy, state.get(), 4));
    EXPECT_EQ(copy.Name, "oak");
    EXPECT_FLOAT_EQ(copy.Height, 12.5f);
    EXPECT_EQ(copy.Age, tree.Age);
    EXPECT_EQ(copy.Rings, tree.Rings);
    ASSERT_EQ(copy.Leaves.size(), 2u);
    EXPECT_EQ(copy.Leaves[1].Label, "second");
    EXPECT_EQ(copy.Marks, tree.Marks);
    EXPECT_EQ(copy.NamedLeaves.at("top").Weight, 7);
    EXPECT_EQ(copy.Secret, 9);
    EXPECT_EQ(copy.Crown->Label, "crown");
    EXPECT_EQ(copy.Seedling->Name, "sapling");
    EXPECT_EQ(copy.Position, 4);
    // The seedling is a record of its own, and its hook run is not added to this count.
    EXPECT_EQ(copy.HookRuns, 1);
}

// A node whose mode does not fit the member is not converted: the simple '5' does not become a
// list of one. The ring that was there before is lost as well, since a list is emptied before it
// is filled.
TEST(ObjectStateParser, CollectionsOfAnotherModeStayEmpty) {
    Tree tree;
    tree.Rings = {1};
    ObjectState::Ptr state =
        ObjectState::CreateComplex("", "objectstatetest.Tree", "", 0, 0, false,
                                   {ObjectState::CreateSimple("ring", "System.Int32", "5", "", "", 0, 0, 0, false),
                                    ObjectState::CreateDictionary("mark", "", "", "", "", "", "", {})});
    ASSERT_TRUE(Get().parser.ParseConfig(tree, state.get(), 0));
    EXPECT_TRUE(tree.Rings.empty());
    EXPECT_TRUE(tree.Marks.empty());
    Get().logger->Errors.clear();
    // A class without a description, which neither the parser nor the serializer can handle. One
    // answers with false, the other with null, and both log an error.
    struct Stranger : IParseableConfig {
    } stranger;
    EXPECT_FALSE(Get().parser.ParseConfig(stranger, state.get(), 0));
    EXPECT_EQ(Get().logger->Errors, std::vector<std::string>{"ReflectingParser: Cannot parse config.'"});
    EXPECT_EQ(Get().serializer.SerializeToNewState(&stranger, PropertyFilters::All, "", "", 0, 0, false), nullptr);
    // The message ends with the name of the type, so only its start is compared: rfind with
    // position 0 matches at the beginning alone.
    EXPECT_EQ(
        Get().logger->Errors.back().rfind("ReflectingSerializer.SerializeToNode: Cannot find schema for type '", 0),
        0u);
}

TEST(ObjectStateParser, ADictionaryEntryWithoutValueNodeAddsADefaultRecord) {
    Tree tree;
    // Builds the key node of an entry, so that the two entries below differ only in what they
    // lack.
    const auto key = [](const char* text) { return ObjectState::CreateSimple("key", "System.String", text, "", "", 0, 0, 0, false); };
    ObjectState::Ptr state = ObjectState::CreateComplex(
        "", "objectstatetest.Tree", "", 0, 0, false,
        {ObjectState::CreateDictionary("named", "", "", "", "", "", "",
                                       {ObjectState::CreateDictionaryEntry("0", key("bare"), nullptr),
                                        ObjectState::CreateDictionaryEntry("1", nullptr, nullptr)})});
    ASSERT_TRUE(Get().parser.ParseConfig(tree, state.get(), 0));
    ASSERT_EQ(tree.NamedLeaves.size(), 1u);  // the entry without a key is skipped
    EXPECT_EQ(tree.NamedLeaves.at("bare").Label, "leaf");
    EXPECT_EQ(tree.NamedLeaves.at("bare").Weight, 1);
}

// Children are matched by id. The updated ones come first, in the order of the update, followed by
// those found only in the base. So name, kind, ring updated with name, ring gives name, ring,
// kind.
TEST(ObjectState, OverrideKeepsBasePropsAfterTheUpdatedOnes) {
    auto simple = [](std::string id, std::string value) {
        return ObjectState::CreateSimple(std::move(id), "System.String", std::move(value), "", "", 0, 0, 0, false);
    };
    ObjectState::Ptr base = ObjectState::CreateComplex(
        "tree", "T", "", 0, 0, false,
        {simple("name", "oak"), simple("kind", "broadleaf"),
         ObjectState::CreateArray("ring", "L", "I", "", "", {simple("0", "1"), simple("1", "2"), simple("2", "3")})});
    ObjectState::Ptr update = ObjectState::CreateComplex(
        "tree", "T2", "Edited", 0, 0, true,
        {simple("name", "elm"), ObjectState::CreateArray("ring", "L", "I", "", "", {simple("1", "20")})});
    ObjectState::Ptr merged = ObjectState::Override(base, update);
    EXPECT_EQ(merged->Type, "T2");
    EXPECT_EQ(merged->CustomValueFormat, "Edited");
    EXPECT_EQ(Ids(merged->Props), (std::vector<std::string>{"name", "ring", "kind"}));
    EXPECT_EQ(Prop(merged, "name")->Value, "elm");
    EXPECT_EQ(Prop(merged, "kind")->Value, "broadleaf");
    // Array items missing from the update are dropped.
    EXPECT_EQ(Ids(Prop(merged, "ring")->Items), std::vector<std::string>{"1"});
    EXPECT_EQ(Prop(merged, "ring")->Items[0]->Value, "20");
    // Without an update the base itself is returned, not a copy, so a change to the result would
    // also change the base.
    EXPECT_EQ(ObjectState::Override(base, nullptr), base);
    EXPECT_EQ(Ids(ObjectState::Merge({}, update->Props)), (std::vector<std::string>{"name", "ring"}));

    // The update has no key node, so the key of the base stays while the value is replaced.
    ObjectState::Ptr entry =
        ObjectState::Override(ObjectState::CreateDictionaryEntry("0", simple("key", "a"), simple("value", "1")),
                              ObjectState::CreateDictionaryEntry("0", nullptr, simple("value", "2")));
    EXPECT_EQ(entry->DKey->Value, "a");
    EXPECT_EQ(entry->DValue->Value, "2");
}

TEST(ObjectState, OverrideOfAnInvalidNodeFails) {
    ObjectState::Ptr invalid = ObjectState::CreateSimple("x", "T", "v", "", "", 0, 0, 0, false);
    // The mode is set by hand after creation, as the factory functions used here each give a node
    // a valid one.
    invalid->Mode = ObjectMode::Invalid;
    EXPECT_EQ(invalid->ToString(), "'x' = 'v' [T]");
    // The message is compared as well as the type, hence the try block. FAIL ends the test when
    // nothing is thrown.
    try {
        ObjectState::Override(nullptr, invalid);
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Unsupported mode: Invalid");
    }
}

// Hen leads to Egg and Egg back to Hen, so a walk without memory would not end. String comes
// before vector because simple members are visited first, although Breed is described last.
TEST(ObjectStateSerializer, TypesAndDomainsReachedVisitEachTypeOnce) {
    const std::vector<TypeRef> henTypes = Get().serializer.GetMemberTypes(TypeRef::Of<Hen>(), PropertyFilters::All);
    std::vector<std::string> names;
    for (TypeRef type : henTypes) names.push_back(type.ShortName());
    EXPECT_EQ(names, (std::vector<std::string>{"Hen", "String", "vector", "Egg"}));
    EXPECT_EQ(Get().serializer.GetCustomValues(TypeRef::Of<Hen>(), PropertyFilters::All),
              (std::vector<std::string>{"Breed", "Colour"}));
    // Tree reaches Leaf through the crown, the leaves and the named leaves, yet LeafName is listed
    // once, at the place of the first visit.
    EXPECT_EQ(Get().serializer.GetCustomValues(TypeRef::Of<Tree>(), PropertyFilters::All),
              (std::vector<std::string>{"CrownKind", "LeafName", "RingKind", "MarkKey"}));
    // The filter removes only the secret, which has no such name, so the count stays at 4.
    EXPECT_EQ(Get().serializer.GetCustomValues(TypeRef::Of<Tree>(), PropertyFilters::NonTransient).size(), 4u);
}

// Makes a node from a type alone, with no object behind it. A simple type has no value, a list has
// no items, and a record shows its constructor values.
TEST(ObjectStateSerializer, BlankStates) {
    ObjectState::Ptr value = Get().serializer.GetState(TypeRef::Of<int32_t>(), PropertyFilters::All);
    EXPECT_EQ(value->Mode, ObjectMode::Simple);
    EXPECT_FALSE(value->Value.has_value());
    ObjectState::Ptr list = Get().serializer.GetState(TypeRef::Of<std::vector<Leaf>>(), PropertyFilters::All);
    EXPECT_EQ(list->Mode, ObjectMode::Array);
    EXPECT_EQ(list->ElementType, "objectstatetest.Leaf");
    EXPECT_TRUE(list->Items.empty());
    EXPECT_EQ(Get().serializer.GetState(TypeRef::Of<std::map<std::string, int32_t>>(), PropertyFilters::All)->Mode,
              ObjectMode::Dictionary);
    ObjectState::Ptr leaf = Get().serializer.GetState(TypeRef::Of<Leaf>(), PropertyFilters::All);
    EXPECT_EQ(leaf->Mode, ObjectMode::Complex);
    EXPECT_EQ(Prop(leaf, "weight")->Value, "1");
    // No described member in this cache is a double, and the answer for it is null and not an
    // empty node.
    EXPECT_EQ(Get().serializer.GetState(TypeRef::Of<double>(), PropertyFilters::All), nullptr);
}

// A missing record is shown as a new one, whose own missing record would be shown in turn, so two
// classes like these need an end. Here it comes at the second pong: ping, pong and the inner ping
// with its count of 2 are shown, and the inner ping has no pong node.
TEST(ObjectStateSerializer, DefaultRecordsThatHoldEachOtherEndTheChain) {
    Ping ping;
    ObjectState::Ptr state = Get().serializer.SerializeToNewState(&ping, PropertyFilters::All, "", "", 0, 0, false);
    ASSERT_NE(state, nullptr);
    const ObjectState* pong = Prop(state, "pong");
    ASSERT_NE(pong, nullptr);
    const ObjectState* innerPing = Prop(pong, "ping");
    ASSERT_NE(innerPing, nullptr);
    EXPECT_EQ(Prop(innerPing, "count")->Value, "2");
    EXPECT_EQ(Prop(innerPing, "pong"), nullptr);
}

}  // namespace
