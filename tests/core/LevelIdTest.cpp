/*
 * Checks how kitchen and level ids print, how TryParse reads text back, and how ids compare, hash
 * and validate. Two tests walk a table of cases, and the round-trip test feeds ToString output
 * straight into TryParse, so the printed and the parsed form have to change together. The tests
 * share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "values/LevelId.h"

namespace {

using Dozered::Common::KitchenId;
using Dozered::Common::LevelHandlerType;
using Dozered::Common::LevelId;

TEST(KitchenId, EmptyNameIsUnknownAndInvalid) {
    EXPECT_EQ(KitchenId().ToString(), "Unknown");
    EXPECT_FALSE(KitchenId::Empty.IsValid());
    EXPECT_EQ(KitchenId(), KitchenId(""));
    EXPECT_TRUE(KitchenId("Diner").IsValid());
    EXPECT_EQ(KitchenId("Diner").ToString(), "Diner");
}

TEST(KitchenId, NamesCompareCaseSensitively) {
    EXPECT_NE(KitchenId("Diner"), KitchenId("diner"));
    // Hashing has to agree with equality: the repeated "Diner" collapses into one entry while
    // "diner" stays apart, which leaves 2.
    std::unordered_set<KitchenId> ids{KitchenId("Diner"), KitchenId("diner"), KitchenId("Diner")};
    EXPECT_EQ(ids.size(), 2u);
}

TEST(LevelId, TextForms) {
    struct Case {
        LevelId id;
        std::string text;
        std::string start;
        std::string restaurant;
    };
    // Scenes are counted from one, so index 0 starts "Scene 1" and index 2 "Scene 3". A negative
    // index hides even a filled kitchen name.
    const std::vector<Case> cases{
        {LevelId(KitchenId("k"), 0), "k,0", "Scene 1", "k"},
        {LevelId(KitchenId("k"), 3), "k,3", "Scene 4", "k"},
        {LevelId(KitchenId("k"), -1), "Unknown", "Unknown", ""},
        {LevelId("k", 2, static_cast<LevelHandlerType>(7)), "k,2,7", "Scene 3", "k"},
        {LevelId::Empty, "Unknown", "Unknown", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.id.ToString(), c.text);
        EXPECT_EQ(c.id.ToStartLevelString(), c.start);
        EXPECT_EQ(c.id.RestaurantName(), c.restaurant);
    }
}

TEST(LevelId, TryParse) {
    struct Case {
        std::string text;
        std::string kitchen;
        int index;
        LevelHandlerType type;
    };
    const auto normal = LevelHandlerType::Normal;
    // Without a comma nothing is kept, so "k" loses its name. With one, an unreadable or
    // overflowing index becomes 0 and the kitchen stays. Spaces survive in the name but not around
    // the number, and fields after the third are ignored.
    const std::vector<Case> cases{
        {"k,3", "k", 3, normal},
        {"k,x", "k", 0, normal},
        {"k", "", 0, normal},
        {"", "", 0, normal},
        {"k,3,normal", "k", 3, normal},
        {"k,3,Chaos", "k", 3, normal},
        {",3", "", 3, normal},
        {" k , 4 ", " k ", 4, normal},
        {"k,+5", "k", 5, normal},
        {"k,-2", "k", -2, normal},
        {"k,+-2", "k", 0, normal},
        {"k,99999999999", "k", 0, normal},
        {"k,1,5,extra", "k", 1, static_cast<LevelHandlerType>(5)},
        {"k,,", "k", 0, normal},
    };
    for (const auto& c : cases) {
        const LevelId id = LevelId::TryParse(c.text);
        EXPECT_EQ(id.KitchenId.KitchenName, c.kitchen) << c.text;
        EXPECT_EQ(id.LevelIndex, c.index) << c.text;
        EXPECT_EQ(id.LevelType, c.type) << c.text;
    }
    EXPECT_EQ(LevelId::TryParse("k"), LevelId::Empty);
    EXPECT_FALSE(LevelId::TryParse(",3").IsValid());
}

TEST(LevelId, TextRoundTripsForValidIds) {
    // Valid ids alone can make this trip, since an invalid one prints as "Unknown" and loses its
    // fields.
    for (const LevelId& id : {LevelId(KitchenId("Diner"), 0), LevelId(KitchenId("Bar b"), 41),
                              LevelId("x", 7, static_cast<LevelHandlerType>(3))}) {
        EXPECT_EQ(LevelId::TryParse(id.ToString()), id) << id.ToString();
    }
}

TEST(LevelId, EqualityIgnoresValidity) {
    EXPECT_EQ(LevelId(KitchenId(""), -4), LevelId(KitchenId(""), -4));
    EXPECT_NE(LevelId(KitchenId("a"), 1), LevelId(KitchenId("a"), 2));
    EXPECT_NE(LevelId(KitchenId("a"), 1), LevelId(KitchenId("A"), 1));
    std::unordered_set<LevelId> ids{LevelId(KitchenId("a"), 1), LevelId(KitchenId("a"), 1)};
    EXPECT_EQ(ids.size(), 1u);
}

TEST(LevelId, CheckLevelValid) {
    EXPECT_TRUE(LevelId::CheckLevelValid(LevelId(KitchenId("a"), 0), true));
    // The flag does not change the verdict: the empty id fails with it and without it.
    EXPECT_FALSE(LevelId::CheckLevelValid(LevelId::Empty, false));
    EXPECT_FALSE(LevelId::CheckLevelValid(LevelId::Empty, true));
}

}  // namespace
