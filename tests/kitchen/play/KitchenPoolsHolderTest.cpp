/*
 * Follows one pools holder through the life of its timer pool: none found, an inactive one passed
 * over, an active one found and kept, and a new search once the kept one is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "kitchen/play/common/KitchenPoolsHolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Kitchen::KitchenPoolsHolder;
using Dozered::Kitchen::Pools::TimerPoolsHolder;

class KitchenPoolsHolderTest : public testkit::EngineFixture {};

TEST_F(KitchenPoolsHolderTest, MissingPoolIsSearchedAgainAndFoundOneCachedWhileItLives) {
    auto& object = GetWorld().CreateObject("Pools");
    auto& holder = object.AddComponent<KitchenPoolsHolder>();
    EXPECT_EQ(holder.TimerPoolsHolder(), nullptr);

    auto& inactive = GetWorld().CreateObject("Hidden");
    inactive.SetParent(&object);
    inactive.AddComponent<TimerPoolsHolder>();
    inactive.SetActive(false);
    // The child has the component but is inactive, and the search passes over it. The earlier null
    // answer was not kept either, as the next child is found.
    EXPECT_EQ(holder.TimerPoolsHolder(), nullptr);

    auto& child = GetWorld().CreateObject("Timers");
    child.SetParent(&object);
    auto& timers = child.AddComponent<TimerPoolsHolder>();
    EXPECT_EQ(holder.TimerPoolsHolder(), &timers);
    // Cached: a pool that shows up earlier among the children is not taken.
    inactive.SetActive(true);
    EXPECT_EQ(holder.TimerPoolsHolder(), &timers);
    GetWorld().Destroy(child);
    // With the kept pool destroyed the holder searches again, and the first child now counts
    // because it was made active above.
    EXPECT_EQ(holder.TimerPoolsHolder(), inactive.GetComponent<TimerPoolsHolder>());
    EXPECT_EQ(holder.FoodPoolsHolder(), nullptr);
    EXPECT_EQ(holder.FlyingOrdersPool(), nullptr);
}

}  // namespace
