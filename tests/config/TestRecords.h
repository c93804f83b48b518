/*
 * Supplies small config records that between them use many of the field kinds the mapper handles:
 * scalars, an enum, lists, maps, a set, optional records and versioned members. Each record names
 * its element and binds members to XML names in a static Describe function, and two of them count
 * their after-parsing hook. Member defaults are what remains when a document leaves a value out.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "config/mapper/ConfigClass.h"
#include "config/mapper/IParseableConfig.h"
#include "foundation/util/EnumDescription.h"

// Small configuration classes for the mapper's tests.
namespace configtest {

using QF::Core::ConfigSerializer::ConfigClass;
using QF::Core::ConfigSerializer::DescriptionOf;
using QF::Core::ConfigSerializer::IParseableConfig;
using QF::Core::ConfigSerializer::SerializationMode;

enum class Fruit : int32_t { Apple = 0, Pear = 1, Plum = 2 };
// A new enumerator needs both a name pair here and a higher count in the template argument.
constexpr auto DescribeEnum(Fruit) {
    return QF::Utils::Enums::EnumDescription<Fruit, 3>{
        "Fruit", {{{Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}, {Fruit::Plum, "Plum"}}}};
}

struct Reward : IParseableConfig {
    std::string Name;
    int32_t Value = 0;
    // Filled through SequenceIndex below; the default -1 lies outside the valid positions, so an
    // index that was not set stands out.
    int32_t Index = -1;
    int HookRuns = 0;

    static void Describe(DescriptionOf<Reward> auto& d) {
        d.Item("reward");
        d.Value(&Reward::Name, "name");
        d.Value(&Reward::Value, "value");
        d.Value(&Reward::Index, "index").SequenceIndex();
    }
    // Index and HookRuns are left out, so two rewards at different positions still compare equal.
    // A test that cares about those must check them itself.
    friend bool operator==(const Reward& a, const Reward& b) { return a.Name == b.Name && a.Value == b.Value; }

protected:
    // Counting the runs, instead of setting a flag, lets a test notice a hook that runs twice.
    void OnAfterParsing() override { ++HookRuns; }
};

// A record of a newer format than the reader knows at cfg_ver 2 and above.
struct Future : IParseableConfig {
    int32_t Level = 1;
    static void Describe(DescriptionOf<Future> auto& d) {
        d.Item("future", 1);
        d.Value(&Future::Level, "level");
    }
};

// Most scalar defaults are neither zero nor empty, so a test can tell an absent attribute from one
// read as 0 or false.
struct Shelf : IParseableConfig {
    int32_t Count = 3;
    float Ratio = 0.5f;
    bool Flag = true;
    Fruit Kind = Fruit::Pear;
    std::string Label = "shelf";
    // Starts with two numbers so that a test can see what reading does to a list that already has
    // content.
    std::vector<int32_t> Numbers{7, 8};
    std::vector<std::string> Tags;
    std::vector<Reward> Rewards;
    std::map<std::string, int32_t> Limits;
    std::map<std::string, Reward> Named;
    std::unordered_set<int32_t> Ids;
    // The pointer and the optional both start empty, which keeps an absent child distinct from one
    // present with default values.
    std::shared_ptr<Reward> Bonus;
    std::optional<Future> Next;
    std::vector<Future> Futures;
    int HookRuns = 0;

    static void Describe(DescriptionOf<Shelf> auto& d) {
        d.Item("shelf");
        d.Value(&Shelf::Count, "count");
        d.Value(&Shelf::Ratio, "ratio");
        d.Value(&Shelf::Flag, "flag");
        d.Value(&Shelf::Kind, "kind");
        d.Value(&Shelf::Label, "label");
        d.Value(&Shelf::Numbers, "number");
        // Parent names an element wrapped around the entries; Numbers above has none, so its
        // entries belong directly under the shelf.
        d.Value(&Shelf::Tags, "tag").Parent("tags");
        d.Value(&Shelf::Rewards, "reward").Parent("rewards");
        d.Value(&Shelf::Limits, "limit");
        d.Value(&Shelf::Named, "named");
        d.Value(&Shelf::Ids, "id").Parent("ids");
        d.Value(&Shelf::Bonus, "bonus");
        d.Value(&Shelf::Next, "next");
        d.Value(&Shelf::Futures, "future");
    }

protected:
    void OnAfterParsing() override { ++HookRuns; }
};

// Members of two format versions.
struct Versions : IParseableConfig {
    int32_t A = 0, B = 0, C = 0, D = 0;
    static void Describe(DescriptionOf<Versions> auto& d) {
        d.Item("versions", 1);
        // Marked and unmarked members alternate, so a reader that stops at the first newer member,
        // instead of passing over it, would miss the unmarked ones after it.
        d.Value(&Versions::A, "a").IntroducedIn(1);
        d.Value(&Versions::B, "b");
        d.Value(&Versions::C, "c").IntroducedIn(1);
        d.Value(&Versions::D, "d");
    }
};

}  // namespace configtest
